// Start-up on a clean home folder and the key hook's routing of the debugger's keys.
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "editor/ui/editor_frame.h"
#include "ide/compiler_page.h"
#include "ide/desktop.h"
#include "ide/key_hook.h"
#include "ide/main_window.h"
#include "library/data_module.h"
#include "library/ui/help_frame.h"
#include "test_classes.h"
#include "ui_support.h"
#include "util/files.h"
#include "util/ui/qt_text.h"

namespace zt {

// Each slot builds its own desktop or window fixture, so the slots share no state.
class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    void firstStartCreatesDatabaseAndLibraryFolder() {
        // The temporary folder stands in as the home folder and is deleted when the slot ends, so
        // every run starts with no database and no library.
        QTemporaryDir home;
        std::string root = home.path().toStdString();
        // All three library folders lie under the temporary root, so the first start can create
        // and fill them only there.
        TLibraryFolders folders(root + "/data/Pellmoor/Zenthra", root + "/docs/Pellmoor/Zenthra",
                                root + "/docs");
        TDesktop desktop(folders);
        // Constructing TDesktop alone is expected to create the database file and to create the
        // library folder and put files into it.
        QVERIFY(FileExists(root + "/data/Pellmoor/Zenthra/Zenthra.zth"));
        QVERIFY(FolderExists(root + "/docs/Pellmoor/Zenthra"));
        QVERIFY(!QDir(home.filePath("docs/Pellmoor/Zenthra")).isEmpty());
        TfMain& window = desktop.Window();
        QVERIFY(window.Help()->toPlainText().contains("Zenthra compiles Forth programs"));
        QVERIFY(window.Editors()->QuickHelp()->toPlainText().contains("Quick help"));
        QCOMPARE(window.findChild<QLabel*>("lVersion")->text(),
                 ToQString("V" + ProgramVersionText()));
        // A fresh window starts on the page at index 1 of Pages().
        QCOMPARE(window.Pages()->currentIndex(), 1);
        TCompilerPage* page = window.CompilerPage();
        QTabWidget* output = page->OutputTabs();
        // At start the Debugging tab and the output tabs at indices 2 and 3 are hidden.
        QVERIFY(!output->isTabVisible(output->indexOf(page->Debugging())));
        QVERIFY(!output->isTabVisible(2) && !output->isTabVisible(3));
        // Under the application's default locale, 1234.5 is formatted with no group separator.
        QCOMPARE(QLocale().toString(1234.5), QString("1234.5"));
        // A second start opens the database it made.
        TDesktop again(folders);
        // The second desktop over the same folders finds the database the first one made and opens
        // it.
        QVERIFY(again.DataModule().IsOpen());
    }

    void debuggerKeysOnlyOnTheDebuggerPage() {
        TWindowFixture f;
        // Installed on qApp, the hook sees key events for the whole application; it is removed at
        // the end of the slot, before the stack object goes away.
        TKeyObject hook(*f.Window);
        qApp->installEventFilter(&hook);
        QList<int> seen;
        // The handler records each key it is offered and returns true only for F9 and B, which the
        // later checks take as the keys it consumed.
        f.Window->HandleDebugKey = [&seen](const QKeyEvent& key) {
            seen << key.key();
            return key.key() == Qt::Key_F9 || key.key() == Qt::Key_B;
        };
        TEditorFrame* frame = f.Open("Lib.zt4");
        QPlainTextEdit* editor = frame->Editor();
        // The editor page: keys reach the editor, the debugger sees none.
        TypeAtEnd(editor, "B");
        // On the editor page the typed B lands in the editor and the handler is offered nothing.
        QVERIFY(editor->toPlainText().endsWith("B"));
        QVERIFY(seen.isEmpty());

        // The debugger page: its keys go to it, and F9 does not compile.
        f.Window->Pages()->setCurrentWidget(f.Window->DebuggerPage());
        // The window is made active again before the clicks, as the fixture does for its
        // shortcuts.
        QApplication::setActiveWindow(f.Window.get());
        QString before = editor->toPlainText();
        QTest::keyClick(editor, Qt::Key_B);
        QTest::keyClick(editor, Qt::Key_F9);
        QVERIFY(seen.contains(Qt::Key_B) && seen.contains(Qt::Key_F9));
        // Both keys were consumed on the debugger page: the editor text is unchanged, F9 left the
        // compiler's progress empty, and no message box was answered.
        QCOMPARE(editor->toPlainText(), before);
        QVERIFY(f.Window->CompilerPage()->Progress()->toPlainText().isEmpty());
        QCOMPARE(f.Answers->Captions, QStringList());

        // A modal dialog takes its keys itself.
        seen.clear();
        QDialog dialog(f.Window.get());
        // With the dialog as context, the zero-time timer runs inside exec's modal loop, sends F7
        // to the dialog and accepts it; the empty `seen` afterwards shows that the hook does not
        // pass a modal dialog's keys to the debugger.
        QTimer::singleShot(0, &dialog, [&dialog] {
            QTest::keyClick(&dialog, Qt::Key_F7);
            dialog.accept();
        });
        dialog.exec();
        QVERIFY(seen.isEmpty());
        qApp->removeEventFilter(&hook);
    }
};

const TRegisterTest<StartupTest> kRegisterStartupTest;

}  // namespace zt

#include "startup_test.moc"
