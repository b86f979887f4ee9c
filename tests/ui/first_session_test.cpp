// A newcomer's first session, as a user runs it: a fresh home folder, the program's first start,
// the shipped demo projects opened from the library folder the open dialog offers, compiled
// with the Compiler page's button and run with "Run in Simulator" (the simulator found on the
// search path, as an installed Zenthra finds it), and the debugger driven by its keys.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "debugger/memory_views.h"
#include "debugger/ui/debugger_frame.h"
#include "debugger/ui/stack_editor_dialog.h"
#include "first_start.h"
#include "ide/compiler_page.h"
#include "ide/desktop.h"
#include "ide/main_window.h"
#include "test_classes.h"
#include "ui_support.h"
#include "util/ui/command_registry.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

QString StackText(std::int32_t value) {
    return ToQString(StackItemText(value));
}

// "Edit Stack" on the parameter stack's menu opens the Stack Editor; the value is typed over
// the top entry and accepted.
void EditTopOfStack(TFirstStart& s, std::int32_t value) {
    bool edited = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfEditStack*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->NewList()->setCurrentRow(0);
        dialog->Edit()->setText(QString::number(value));
        dialog->UpdateValue();
        Screenshot(dialog, "first-session-stack-editor");
        edited = true;
        dialog->accept();
    });
    QListWidget* params = s.Debugger->StackList(TStackKind::Param);
    params->setCurrentRow(0);
    params->actions().value(0)->trigger();  // "Edit Stack" on the stack's menu
    QVERIFY(edited);
}

QString GoldenTranscript(const QString& demo) {
    QFile file(QString(ZENTHRA_FIXTURES) + "/demos/" + demo + ".txt");
    if (!file.open(QIODevice::ReadOnly)) return "(no transcript for " + demo + ")";
    return QString::fromLatin1(file.readAll()).remove('\r');
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class FirstSessionTest : public QObject {
    Q_OBJECT

  private slots:
    void walkthroughFromAFreshHome() {
        TFirstStart s;
        Screenshot(&s.Window, "first-session-start");
        const QString project = s.Library() + "/Demos/Walkthrough.ztp";
        const QByteArray shipped = FileBytes(project);
        QVERIFY(!shipped.isEmpty());
        QVERIFY(s.OpenDemo("Walkthrough"));
        QVERIFY2(s.Compile().contains("Compile Complete!"),
                 qPrintable(s.Window.CompilerPage()->Progress()->toPlainText()));
        Screenshot(&s.Window, "first-session-compiled");

        s.RunInSimulator();
        QTRY_VERIFY2_WITH_TIMEOUT(s.Debugger->Connected(), qPrintable(s.Answers.Texts.join('\n')),
                                  30000);
        // The break: 5 and 7 on the stack, the source on the BREAK line, the disassembly there.
        QTRY_VERIFY_WITH_TIMEOUT(s.Debugger->Link().InBreak(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(s.Stack(TStackKind::Param).size() >= 2, 30000);
        // Break entry goes on while the window runs: it has ended once the grid shows the row.
        QTRY_VERIFY_WITH_TIMEOUT(!s.Debugger->CommandRunning() && s.Row() >= 0, 30000);
        QCOMPARE(s.Stack(TStackKind::Param).mid(0, 2), QStringList({StackText(7), StackText(5)}));
        QVERIFY2(s.Debugger->SourcePanel()->textCursor().selectedText().contains("BREAK"),
                 qPrintable(s.Debugger->StatusLine()->text() + s.Answers.Texts.join('\n')));
        const int atBreak = s.Row();
        QVERIFY(atBreak >= 0 && s.Debugger->Grid()->rowCount() > atBreak);
        QVERIFY(s.Terminal().contains("Before the break"));
        Screenshot(&s.Window, "first-session-break");

        // F7 steps into SUM: the source shows its body.
        s.Press(s.Debugger->Grid(), Qt::Key_F7);
        QTRY_VERIFY_WITH_TIMEOUT(s.Debugger->Link().InBreak() && s.Row() != atBreak, 30000);
        QVERIFY(s.Debugger->SourcePanel()->textCursor().selectedText().contains("+"));

        // The 7 on top becomes 8, so the program goes on with 8 and 5.
        EditTopOfStack(s, 8);
        QTRY_COMPARE_WITH_TIMEOUT(s.Stack(TStackKind::Param).mid(0, 2),
                                  QStringList({StackText(8), StackText(5)}), 30000);

        // F9 runs on: MAIN prints the sum of what the stack now holds.
        s.Press(s.Debugger->Grid(), Qt::Key_F9);
        QTRY_VERIFY_WITH_TIMEOUT(s.Terminal().contains("Sum: 13"), 30000);
        QVERIFY(!s.Debugger->Link().InBreak());
        Screenshot(&s.Window, "first-session-done");

        s.Debugger->Action(TCommand::Disconnect)->trigger();
        QVERIFY(!s.Debugger->Connected());
        QVERIFY(!s.Debugger->SimulatorRunning());
        QCOMPARE(s.Answers.Texts, QStringList());

        // Closing leaves the shipped project as it was: nothing in it changed.
        QVERIFY(s.Window.close());
        QCOMPARE(FileBytes(project), shipped);
    }

    // Every command that hands a path to a dialog gets a real path where the shown name is a
    // {Zenthra} name, and a chosen file in the library folder is shown by its {Zenthra} name.
    void everyCommandTakingAPathGetsARealOne() {
        TFirstStart s;
        QVERIFY(s.OpenDemo("Hello"));
        TCompilerPage* page = s.Window.CompilerPage();
        QCOMPARE(page->OutputEdit()->text(), QString("{Zenthra}\\Spin\\Forth.spin"));
        QStringList offered;
        auto last = [](const QStringList& list) { return list.value(list.size() - 1); };
        page->findChild<QToolButton*>("sbInputFile")->click();
        offered << last(s.Files.OpenFolders);
        s.Files.SaveAnswers.push_back(s.Library() + "/Spin/Mine.spin");
        page->findChild<QToolButton*>("sbOutputFile")->click();
        offered << s.Files.SaveRequests.back().FileName;
        QCOMPARE(page->OutputEdit()->text(), QString("{Zenthra}\\Spin\\Mine.spin"));
        s.Window.Action(TCommand::SaveProjectAs)->trigger();
        offered << s.Files.SaveRequests.back().FileName;
        page->SearchPath()->setCurrentRow(page->SearchPath()->count() - 1);
        page->AddSearchFolder();
        offered << last(s.Files.FolderStarts);
        s.Window.Action(TCommand::Open)->trigger();
        offered << last(s.Files.OpenFolders);
        s.Window.Action(TCommand::SaveAs)->trigger();
        offered << s.Files.SaveRequests.back().FileName;
        s.Window.Compiler()->AddLibraryFilesClick();
        offered << last(s.Files.OpenFolders);
        QCOMPARE(offered.size(), 7);
        for (const QString& path : offered) {
            QVERIFY2(!path.contains("{Zenthra}") && path.startsWith(s.Library()), qPrintable(path));
            QVERIFY2(QFileInfo(path).exists() || QFileInfo(path).dir().exists(), qPrintable(path));
        }
    }

    void everyShippedDemoRunsInTheSimulator_data() {
        QTest::addColumn<QString>("demo");
        QTest::addColumn<QString>("typed");
        for (const char* demo : {"Hello", "Blink", "Cog", "Export", "Overlay"})
            QTest::newRow(demo) << demo << "";
        QTest::newRow("Interpreter") << "Interpreter"
                                     << ": SQUARE DUP * ;\r7 SQUARE .\r2 3 + .\r";
    }

    void everyShippedDemoRunsInTheSimulator() {
        QFETCH(QString, demo);
        QFETCH(QString, typed);
        TFirstStart s;
        QVERIFY(s.OpenDemo(demo));
        QVERIFY2(s.Compile().contains("Compile Complete!"),
                 qPrintable(s.Window.CompilerPage()->Progress()->toPlainText()));
        s.RunInSimulator();
        QTRY_VERIFY2_WITH_TIMEOUT(s.Debugger->Connected(), qPrintable(s.Answers.Texts.join('\n')),
                                  30000);
        const QString expected = GoldenTranscript(demo);
        if (!typed.isEmpty()) {
            // The interpreter's greeting first, then the lines typed at its prompt.
            QTRY_VERIFY_WITH_TIMEOUT(s.Terminal().contains("WORDS"), 30000);
            QTest::keyClicks(s.Debugger->Terminal(), typed);
        }
        QTRY_COMPARE_WITH_TIMEOUT(s.Terminal(), expected, 30000);
        s.Debugger->Action(TCommand::Disconnect)->trigger();
        QVERIFY(!s.Debugger->SimulatorRunning());
        QCOMPARE(s.Answers.Texts, QStringList());
    }
};

const TRegisterTest<FirstSessionTest> kRegisterFirstSessionTest;

}  // namespace zt

#include "first_session_test.moc"
