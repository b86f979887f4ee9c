// Recent files and projects through the File and Project menus: newest first, reopened from
// the menu, kept for the next start, and a file that has gone reported and dropped.
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "editor/ui/editor_frame.h"
#include "first_start.h"
#include "test_classes.h"

namespace zt {

namespace {

// The recent menu's entries as the user sees them when it opens.
QStringList Entries(TfMain& window, const char* name) {
    // Emitting aboutToShow makes the menu rebuild its entries as it would when the user opens it,
    // so the texts read here are current.
    auto* menu = window.findChild<QMenu*>(name);
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction* entry : menu->actions()) texts << entry->text();
    return texts;
}

// Refreshes the menu first; QList::value gives nullptr when the index is past the last entry.
QAction* Entry(TfMain& window, const char* name, int index) {
    Entries(window, name);
    return window.findChild<QMenu*>(name)->actions().value(index);
}

// Queues the path the scripted open dialog returns, then runs File Open as the user would.
void OpenThroughDialog(TFirstStart& s, const QString& path) {
    s.Files.OpenAnswers.push_back({path});
    s.Window.Action(TCommand::Open)->trigger();
}

}  // namespace

class RecentFilesTest : public QObject {
    Q_OBJECT

  private slots:
    // Opening Hello, Blink and Hello again gives two entries, not three: a reopened file moves to
    // the top instead of being listed twice, and library files show under their {Zenthra} name
    // with a numbered accelerator.
    void recentFilesAreListedNewestFirstAndReopen() {
        TFirstStart s;
        QCOMPARE(Entries(s.Window, "RecentFiles"), QStringList{"(none)"});
        OpenThroughDialog(s, s.Library() + "/Demos/Hello.zt4");
        OpenThroughDialog(s, s.Library() + "/Demos/Blink.zt4");
        OpenThroughDialog(s, s.Library() + "/Demos/Hello.zt4");
        QCOMPARE(Entries(s.Window, "RecentFiles"),
                 QStringList({"&1 {Zenthra}\\Demos\\Hello.zt4", "&2 {Zenthra}\\Demos\\Blink.zt4"}));
        s.Window.Editors()->CloseAllTabs();
        // Entry 1 is Blink; opening it from the menu moves it to the top.
        Entry(s.Window, "RecentFiles", 1)->trigger();
        QCOMPARE(ToQString(s.Window.Editors()->ActiveFrame()->FilePath()),
                 s.Library() + "/Demos/Blink.zt4");
        QCOMPARE(Entries(s.Window, "RecentFiles").value(0), "&1 {Zenthra}\\Demos\\Blink.zt4");
    }

    void aFileThatHasGoneIsReportedAndDropped() {
        TFirstStart s;
        QTemporaryDir dir;
        // The ampersand in the name checks that a menu entry shows it literally rather than as an
        // accelerator mark.
        QString path = dir.filePath("Gone & Back.zt4");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(": GONE ;\r\n");
        }
        OpenThroughDialog(s, path);
        QCOMPARE(Entries(s.Window, "RecentFiles"),
                 QStringList{"&1 " + QString(path).replace('&', "&&")});
        s.Window.Editors()->CloseAllTabs();
        QVERIFY(QFile::remove(path));
        // The queued true answers the notice that the file has gone.
        s.Answers.Queue({true});
        Entry(s.Window, "RecentFiles", 0)->trigger();
        QCOMPARE(s.Answers.Texts, QStringList{"The file " + path + " no longer exists."});
        QCOMPARE(Entries(s.Window, "RecentFiles"), QStringList{"(none)"});
    }

    // Projects opened are listed newest first, and the next start lists them too and opens the
    // newest with "Open Recent Project".
    void recentProjectsOutliveTheProgram() {
        // Both desktops below are built in turn under this same home, so the second start reads
        // what the first one kept.
        TFreshHome home;
        QString library;
        {
            TScriptedFiles files;
            TDesktop desktop(TLibraryFolders::FromPlatform(), &files);
            TfMain& window = desktop.Window();
            library = ToQString(desktop.Folders().LibraryFolder());
            for (const char* demo : {"Hello", "Blink"}) {
                files.OpenAnswers.push_back({library + "/Demos/" + demo + ".ztp"});
                window.Action(TCommand::OpenProject)->trigger();
            }
            QCOMPARE(
                Entries(window, "RecentProjects"),
                QStringList({"&1 {Zenthra}\\Demos\\Blink.ztp", "&2 {Zenthra}\\Demos\\Hello.ztp"}));
            // Closing the window and then leaving the block ends the first start before the second
            // begins.
            window.close();
        }
        TScriptedFiles files;
        TDesktop desktop(TLibraryFolders::FromPlatform(), &files);
        TfMain& window = desktop.Window();
        QCOMPARE(Entries(window, "RecentProjects").size(), 2);
        // Entry 1 is the older project, Hello; opening it makes it newest, so Open Recent Project
        // reopens Hello and Blink moves to second place.
        Entry(window, "RecentProjects", 1)->trigger();
        QCOMPARE(ToQString(window.ProjectPath()), "{Zenthra}\\Demos\\Hello.ztp");
        window.Action(TCommand::OpenRecentProject)->trigger();
        QCOMPARE(ToQString(window.ProjectPath()), "{Zenthra}\\Demos\\Hello.ztp");
        QCOMPARE(Entries(window, "RecentProjects").value(1), "&2 {Zenthra}\\Demos\\Blink.ztp");
    }
};

const TRegisterTest<RecentFilesTest> kRegisterRecentFilesTest;

}  // namespace zt

#include "recent_files_test.moc"
