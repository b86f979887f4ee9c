// Screenshots of the main window for looking at it: with ZENTHRA_SCREENSHOTS=folder set, saves
// the Editor page with a coloured Forth file, the same with the editor menu open and with the
// find bar open. Run it under a real display (xvfb-run, QT_QPA_PLATFORM=xcb), also with
// QT_SCALE_FACTOR=2.
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "editor/ui/editor_frame.h"
#include "test_classes.h"
#include "ui_support.h"

namespace zt {

// Each slot skips unless ZENTHRA_SCREENSHOTS names a folder, and puts the QT_SCALE_FACTOR value
// (default "1") into every file name, so runs at scale 1 and 2 can write into the same folder
// without overwriting each other.
class ScreenshotTest : public QObject {
    Q_OBJECT

  private slots:
    void editorPageWithMenu() {
        QString folder = qEnvironmentVariable("ZENTHRA_SCREENSHOTS");
        if (folder.isEmpty()) QSKIP("set ZENTHRA_SCREENSHOTS to a folder to take screenshots");
        QDir().mkpath(folder);
        QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
        TWindowFixture f;
        f.Open("Lib.zt4");
        // Lib.zt4 is opened first so that Top.zt4, opened second, is the active frame that Open
        // returns and the shot shows.
        TEditorFrame* top = f.Open("Top.zt4");
        // After a definition's ";": both ends of the definition are marked.
        PutCaret(top->Editor(), "Early ;", 7);
        QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
        // The short wait lets queued events such as repaints run before the window is grabbed.
        QTest::qWait(200);
        QPixmap window = f.Window->grab();
        QVERIFY(window.save(folder + "/editor-x" + scale + ".png"));

        // The editor's context menu is looked up by its object name, so renaming "PopupEdit" makes
        // this lookup return null.
        QMenu* menu = f.Window->findChild<QMenu*>("PopupEdit");
        QPoint at = top->Editor()->mapToGlobal(QPoint(120, 60));
        menu->popup(at);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QMenu* file = menu->actions().first()->menu();
        // Making the first entry active gives any submenu under it the chance to open during the
        // 400 ms wait, and the submenu is drawn below only if it became visible.
        menu->setActiveAction(menu->actions().first());
        QTest::qWait(400);
        // A popup menu is its own top-level window, so grabbing the main window leaves it out; the
        // menu and the submenu are painted onto a copy of the window shot at their screen
        // positions mapped into window coordinates.
        QPixmap composed = window;
        QPainter painter(&composed);
        painter.drawPixmap(f.Window->mapFromGlobal(menu->pos()), menu->grab());
        if (file->isVisible())
            painter.drawPixmap(f.Window->mapFromGlobal(file->pos()), file->grab());
        painter.end();
        QVERIFY(composed.save(folder + "/menu-x" + scale + ".png"));
        // The menu is hidden before the fixture closes the window.
        menu->hide();
    }

    void editorWithFindBar() {
        QString folder = qEnvironmentVariable("ZENTHRA_SCREENSHOTS");
        if (folder.isEmpty()) QSKIP("set ZENTHRA_SCREENSHOTS to a folder to take screenshots");
        QDir().mkpath(folder);
        QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
        TWindowFixture f;
        TEditorFrame* top = f.Open("Top.zt4");
        PutCaret(top->Editor(), "Quad");
        // Find is triggered to show the find bar and FindNext then runs a search from the caret
        // placed at "Quad", so the shot shows the bar in use.
        f.Window->Action(TCommand::Find)->trigger();
        f.Window->Action(TCommand::FindNext)->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
        QTest::qWait(200);
        QVERIFY(f.Window->grab().save(folder + "/editor-find-x" + scale + ".png"));
    }

    void closeQuestion() {
        QString folder = qEnvironmentVariable("ZENTHRA_SCREENSHOTS");
        if (folder.isEmpty()) QSKIP("set ZENTHRA_SCREENSHOTS to a folder to take screenshots");
        QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
        // AskYesNo blocks in the box's own event loop, so the grab and the No click run from a 300
        // ms timer inside that loop; the save result is carried out in `saved` and checked only
        // after the box has returned.
        TMyMsgBox box;
        bool saved = false;
        QTimer::singleShot(300, [&] {
            saved = box.grab().save(folder + "/question-x" + scale + ".png");
            box.NoButton()->click();
        });
        box.AskYesNo("{Zenthra}\\Lib\\Core.zt4 has been modified. Do you wish to save the changes?",
                     "Save Changes?");
        QVERIFY(saved);
    }
};

// This static object adds the class to TestClasses() before main runs, which is how the test
// main's loop finds it.
const TRegisterTest<ScreenshotTest> kRegisterScreenshotTest;

}  // namespace zt

#include "screenshots_test.moc"
