// The pages a user looks at most, in the light and the dark scheme: the Editor with the find
// bar open and its menu, the Compiler page, the Help page with a search, and the Debugger at a
// break. With ZENTHRA_SCREENSHOTS
// set (under xvfb-run, QT_QPA_PLATFORM=xcb) each is saved for looking at; the run itself checks
// that each scene came about.
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "editor/ui/editor_frame.h"
#include "editor/ui/find_bar.h"
#include "first_start.h"
#include "ide/help_page.h"
#include "library/ui/help_pane.h"
#include "test_classes.h"
#include "util/ui/scheme_palette.h"

namespace zt {

class SchemeScreenshotTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { ApplyScheme(LightScheme()); }

    void pagesInEachScheme_data() {
        QTest::addColumn<int>("scheme");
        QTest::newRow("light") << static_cast<int>(TCommand::SchemeLight);
        QTest::newRow("dark") << static_cast<int>(TCommand::SchemeDark);
    }

    void pagesInEachScheme() {
        QFETCH(int, scheme);
        const QString name = QTest::currentDataTag();
        TFirstStart s;
        s.Window.resize(1000, 700);
        s.Window.Action(static_cast<TCommand>(scheme))->trigger();
        QVERIFY(s.OpenDemo("Walkthrough"));

        // The Editor with the find bar open on a word that is found.
        s.Window.Pages()->setCurrentWidget(s.Window.Editors());
        TEditorFrame* frame = s.Window.Editors()->ActiveFrame();
        PutCaret(frame->Editor(), "BREAK", 1);
        s.Window.Action(TCommand::Find)->trigger();
        QVERIFY(frame->FindBar()->isVisible());
        QVERIFY(frame->FindBar()->Needle().startsWith("BREAK"));
        s.Window.Action(TCommand::FindNext)->trigger();
        Screenshot(&s.Window, "scheme-editor-find-" + name);

        // The Editor page's menu with its View entries and the recent files.
        QMenu* menu = s.Window.findChild<QToolButton*>("sbMenu")->menu();
        menu->popup(s.Window.mapToGlobal(QPoint(40, 40)));
        for (QAction* entry : menu->actions())
            if (entry->menu() && entry->text() == "&View") {
                entry->menu()->popup(s.Window.mapToGlobal(QPoint(200, 40)));
                QVERIFY(QTest::qWaitForWindowExposed(entry->menu()));
                Screenshot(entry->menu(), "scheme-menu-view-" + name);
                entry->menu()->hide();
            }
        Screenshot(menu, "scheme-menu-" + name);
        menu->hide();

        // The Compiler page with its toolbar of commands.
        s.Window.Pages()->setCurrentWidget(s.Window.CompilerPage());
        Screenshot(&s.Window, "scheme-compiler-" + name);

        // The Help page with a search and its results.
        s.Window.Pages()->setCurrentWidget(s.Window.HelpPage());
        QLineEdit* search = s.Window.HelpPane()->SearchBox();
        search->setFocus();
        QTest::keyClicks(search, "stack");
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_VERIFY(s.Window.HelpPane()->Results()->count() > 0);
        Screenshot(&s.Window, "scheme-help-search-" + name);

        // The Debugger at the demo's break.
        QVERIFY(s.Compile().contains("Compile Complete!"));
        s.RunInSimulator();
        QTRY_VERIFY_WITH_TIMEOUT(s.Debugger->Link().InBreak(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!s.Debugger->CommandRunning() && s.Row() >= 0, 30000);
        Screenshot(&s.Window, "scheme-debugger-break-" + name);
    }
};

const TRegisterTest<SchemeScreenshotTest> kRegisterSchemeScreenshotTest;

}  // namespace zt

#include "scheme_screenshots_test.moc"
