// Screenshots of each page for looking at them: with ZENTHRA_SCREENSHOTS=folder set, saves the
// Help page as the program starts, with a search, with its find bar and with the Index, the
// Editor page with compiler messages and with a demo's outline and references, and the Compiler
// page with each of its settings tabs. Run under a real display (xvfb-run, QT_QPA_PLATFORM=xcb).
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "editor/ui/editor_frame.h"
#include "editor/ui/outline_pane.h"
#include "ide/compiler_page.h"
#include "ide/desktop.h"
#include "library/ui/help_find_bar.h"
#include "library/ui/help_frame.h"
#include "library/ui/help_pane.h"
#include "test_classes.h"
#include "ui_support.h"

namespace zt {

class PageScreenshotTest : public QObject {
    Q_OBJECT

  private slots:
    void pages() {
        QString folder = qEnvironmentVariable("ZENTHRA_SCREENSHOTS");
        if (folder.isEmpty()) QSKIP("set ZENTHRA_SCREENSHOTS to a folder to take screenshots");
        QDir().mkpath(folder);
        QTemporaryDir home;
        std::string root = home.path().toStdString();
        TDesktop desktop(TLibraryFolders(root + "/data", root + "/docs", root));
        TfMain& window = desktop.Window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto shoot = [&](const QString& name) {
            QTest::qWait(150);
            QVERIFY(window.grab().save(folder + "/" + name + ".png"));
        };
        window.Pages()->setCurrentIndex(0);
        shoot("page-help");
        // A search with its results, the second result shown with its hits lit, the find bar
        // open on it; then the Index.
        THelpPane* help = window.HelpPane();
        help->SearchBox()->setFocus();
        QTest::keyClicks(help->SearchBox(), "dup");
        QTest::keyClick(help->SearchBox(), Qt::Key_Return);
        QTest::keyClick(help->Results(), Qt::Key_Down);
        QTest::keyClick(help->Results(), Qt::Key_Return);
        shoot("page-help-search");
        window.Action(TCommand::Find)->trigger();
        QTest::keyClicks(help->FindBar()->FindEdit(), "top");
        QTest::keyClick(help->FindBar()->FindEdit(), Qt::Key_Return);
        shoot("page-help-find");
        QTest::keyClick(help->FindBar()->FindEdit(), Qt::Key_Escape);
        window.Action(TCommand::HelpIndex)->trigger();
        shoot("page-help-index");

        QString src = QString(ZENTHRA_FIXTURES) + "/compiler/linker/";
        for (const char* name : {"Top.zt4", "Lib.zt4", "Kernel.pasm"})
            QFile::copy(src + name, home.filePath(name));
        QFile bad(home.filePath("Bad.zt4"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("KERNEL Kernel\r\n: Fine 1 ;\r\n: Broken NoSuchWord ;\r\n: Main Fine ;\r\n");
        bad.close();
        TCompilerPage* page = window.CompilerPage();
        TCompilerPageSettings s = page->Settings();
        s.Input = home.filePath("Bad.zt4").toStdString();
        s.Output = home.filePath("Bad.spin").toStdString();
        s.SearchPath = {"{Zenthra}\\Lib", root + "/elsewhere"};
        page->SetSettings(s);
        window.Editors()->OpenFile(home.filePath("Bad.zt4").toStdString());
        window.Compiler()->GenerateSpin();
        window.Pages()->setCurrentIndex(1);
        window.Editors()->MessagePanel()->setCurrentWidget(window.Editors()->MemoErrors());
        shoot("page-editor-messages");

        // A demo with its outline beside the editor and the references of a word below it.
        QVERIFY(window.OpenProjectFile(desktop.Folders().LibraryFolder() + "/Demos/Blink.ztp"));
        window.Pages()->setCurrentIndex(1);
        PutCaret(window.Editors()->ActiveFrame()->Editor(), "DUP WAITCNT", 1);
        window.Action(TCommand::FindReferences)->trigger();
        QTest::qWait(TOutlinePane::kRefreshDelay);
        shoot("page-editor-navigation");

        window.Pages()->setCurrentWidget(page);
        const char* tabs[] = {"source", "memory", "optimiser", "spin", "searchpath"};
        for (int i = 0; i < page->SettingsTabs()->count(); ++i) {
            page->SettingsTabs()->setCurrentIndex(i);
            shoot(QString("page-compiler-") + tabs[i]);
        }
        page->ShowOutputTab(page->findChild<QWidget*>("tsLibrary"));
        window.Compiler()->ListLibraryFiles();
        shoot("page-compiler-library");

        window.Pages()->setCurrentWidget(window.DebuggerPage());
        shoot("page-debugger");
    }
};

const TRegisterTest<PageScreenshotTest> kRegisterPageScreenshotTest;

}  // namespace zt

#include "page_screenshots_test.moc"
