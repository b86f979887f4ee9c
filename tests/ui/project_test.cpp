// Project files from the window: every setting, the open files, the search path and the top
// file come back after save and reopen; a hand-edited file keeps its own lines; missing files
// are named in a notice and cost no other setting.
#include <QFile>
#include <QLabel>
#include <QTest>

#include "debugger/ui/debugger_frame.h"
#include "editor/ui/editor_frame.h"
#include "ide/compiler_page.h"
#include "library/data_module.h"
#include "test_classes.h"
#include "ui_support.h"
#include "util/files.h"
#include "util/ini_text.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// Builds one settings value that touches the open files, compile input and output, memory,
// optimiser, Spin interface, search path, debug link and window metrics, with every path under the
// given fixture's folder, so two fixtures yield equal settings that differ only in that folder.
TProjectSettings EverySettingChanged(const TWindowFixture& f) {
    TProjectSettings s;
    s.Files = {f.Path("Lib.zt4"), f.Path("Top.zt4")};
    s.Compile.Input = f.Path("Top.zt4");
    s.Compile.Output = f.Path("out.spin");
    s.Compile.Memory = {100, 20, 200, 40, 50};
    s.Compile.Optimiser = {false, true, false, true};
    s.Compile.SpinInterface = {false, true, false, true, false, true, true};
    s.Compile.SearchPath = {"{Zenthra}\\Lib", f.Path("elsewhere")};
    s.Debug = {115200, "/dev/ttyUSB1", false};
    s.Metrics = {40, 30, 700, 500};
    return s;
}

}  // namespace

class ProjectTest : public QObject {
    Q_OBJECT

  private slots:
    // One row per setting, so a failure names the setting at fault; each row runs the whole save
    // and reopen on its own.
    void saveAndReopenRestoresEverySetting_data() {
        QTest::addColumn<QString>("setting");
        for (const char* name : {"Files", "Input", "Output", "Memory", "Optimiser", "Spin",
                                 "SearchPath", "Debug", "Metrics", "ActiveFile"})
            QTest::newRow(name) << name;
    }

    // The first window saves under a scripted Save Project As and is destroyed at the end of the
    // block, so the reopen below happens in a second window with nothing left over from the first.
    void saveAndReopenRestoresEverySetting() {
        QFETCH(QString, setting);
        std::string text;
        std::string oldDir;
        {
            TWindowFixture f;
            f.Window->ApplyProjectSettings(EverySettingChanged(f));
            std::string project = f.Path("Saved.ztp");
            // The queued answer is the path the scripted save dialog hands back.
            f.Files.SaveAnswers.push_back(ToQString(project));
            f.Window->Action(TCommand::SaveProjectAs)->trigger();
            QCOMPARE(f.Window->ProjectPath(), project);
            QCOMPARE(f.Window->CompilerPage()->ProjectLabel()->text(),
                     ToQString("Project File: " + project));
            // Read while the first fixture still exists, since its folder goes with it when the
            // block ends.
            text = *ReadFileBytes(project);
            oldDir = f.Dir.path().toStdString();
        }
        // The second window has a folder of its own: the file names its copies.
        TWindowFixture g;
        // Each pass replaces the first remaining copy of the old folder path, e.g. /tmpA/Top.zt4
        // becomes /tmpB/Top.zt4, so the file names the second fixture's copies.
        for (std::size_t at; (at = text.find(oldDir)) != std::string::npos;)
            text.replace(at, oldDir.size(), g.Dir.path().toStdString());
        QVERIFY(WriteFileBytes(g.Path("Saved.ztp"), text));
        // Built from the second fixture so its paths match the rewritten file.
        TProjectSettings expected = EverySettingChanged(g);
        QVERIFY(g.Window->OpenProjectFile(g.Path("Saved.ztp")));
        TProjectSettings loaded = g.Window->CurrentProjectSettings();
        // Only the current row's setting is compared; the other rows cover the rest.
        if (setting == "Files") QCOMPARE(loaded.Files, expected.Files);
        if (setting == "Input") QCOMPARE(loaded.Compile.Input, expected.Compile.Input);
        if (setting == "Output") QCOMPARE(loaded.Compile.Output, expected.Compile.Output);
        if (setting == "Memory") QVERIFY(loaded.Compile.Memory == expected.Compile.Memory);
        if (setting == "Optimiser") QVERIFY(loaded.Compile.Optimiser == expected.Compile.Optimiser);
        if (setting == "Spin")
            QVERIFY(loaded.Compile.SpinInterface == expected.Compile.SpinInterface);
        if (setting == "SearchPath")
            QVERIFY(loaded.Compile.SearchPath == expected.Compile.SearchPath);
        // The debug link is checked both in the loaded settings and in the debugger frame it was
        // applied to; local echo is off because the saved value is false.
        if (setting == "Debug") {
            QVERIFY(loaded.Debug == expected.Debug);
            QCOMPARE(g.Window->DebuggerFrame()->PortName, expected.Debug.CommPort);
            QCOMPARE(g.Window->DebuggerFrame()->BaudRate, expected.Debug.BaudRate);
            QVERIFY(!g.Window->DebuggerFrame()->LocalEcho());
        }
        if (setting == "Metrics") QVERIFY(loaded.Metrics == expected.Metrics);
        if (setting == "ActiveFile")
            QCOMPARE(g.Window->Editors()->ActiveFrame()->FilePath(), g.Path("Top.zt4"));
    }

    // A comment line, an empty entry, a comment inside a section, an unknown key and a whole
    // unknown section must all survive a plain save; "Opt3=0" is not in the hand-written text, so
    // its presence shows the save also writes the window's own settings among the kept lines.
    void handEditedFileKeepsItsLines() {
        TWindowFixture f;
        const std::string hand = "; my project\r\n[Files]\r\n1=" + f.Path("Top.zt4") +
                                 "\r\n2=\r\n[Compile]\r\n# top\r\nInput=" + f.Path("Top.zt4") +
                                 "\r\nBoard=demo\r\n[Extra]\r\nKey=Value\r\n";
        QVERIFY(WriteFileBytes(f.Path("Hand.ztp"), hand));
        QVERIFY(f.Window->OpenProjectFile(f.Path("Hand.ztp")));
        f.Window->Action(TCommand::SaveProject)->trigger();
        std::string text = *ReadFileBytes(f.Path("Hand.ztp"));
        for (const char* kept : {"; my project\r\n[Files]\r\n", "# top\r\nInput=", "Board=demo\r\n",
                                 "[Extra]\r\nKey=Value\r\n", "Opt3=0\r\n"})
            QVERIFY2(text.find(kept) != std::string::npos, kept);
    }

    // The project names one file that does not exist and one that does; the single notice is
    // answered by the queued true, and the remaining file and the memory setting still load.
    void missingFilesAreNamedAndOtherSettingsLoad() {
        TWindowFixture f;
        const std::string text = "[Files]\r\n1=" + f.Path("Gone.zt4") +
                                 "\r\n2=" + f.Path("Lib.zt4") +
                                 "\r\n3=\r\n[Memory]\r\nTIBSize=99\r\n";
        QVERIFY(WriteFileBytes(f.Path("Missing.ztp"), text));
        f.Answers->Queue({true});
        QVERIFY(f.Window->OpenProjectFile(f.Path("Missing.ztp")));
        QCOMPARE(f.Answers->Captions, QStringList{"Missing Files"});
        QVERIFY(f.Answers->Texts.first().contains(ToQString(f.Path("Gone.zt4"))));
        // Lib.zt4 is the only listed file that exists, so it is the tab shown.
        QCOMPARE(f.Window->Editors()->ActiveFrame()->FilePath(), f.Path("Lib.zt4"));
        QCOMPARE(f.Window->CompilerPage()->Settings()[TMemory::TibSize], 99);
    }

    // With no project recorded, Open Recent Project shows a notice; after Save Project As and a
    // close query, the data module's RecentProject setting holds the path, and a second window
    // sharing that module opens it.
    void recentProjectFromTheSetting() {
        TWindowFixture f;
        TDM dm(f.Folders, f.LibraryDialogs, nullptr, "00.01.00");
        dm.OpenDatabase(f.Path("library.zth"));
        f.Context->DataModule = &dm;
        f.Answers->Queue({true});
        f.Window->OpenRecentProject();
        QCOMPARE(f.Answers->Texts, QStringList{"No project has been opened yet."});
        f.Files.SaveAnswers.push_back(ToQString(f.Path("Recent.ztp")));
        f.Window->SaveAsProjectClick();
        QVERIFY(f.Window->FormCloseQuery());
        QCOMPARE(dm.ReadSetting("RecentProject", ""), f.Path("Recent.ztp"));

        TWindowFixture g;
        g.Context->DataModule = &dm;
        g.Window->OpenRecentProject();
        QCOMPARE(g.Window->ProjectPath(), f.Path("Recent.ztp"));
        // dm is declared after f and so destroyed before it; both contexts drop the pointer here
        // so neither keeps it past dm's lifetime.
        g.Context->DataModule = nullptr;
        f.Context->DataModule = nullptr;
    }

    // A refused close still writes the project: the edited buffer and a changed Dictionary value
    // are pending, both queued answers refuse, and the file on disk nonetheless holds the new
    // value and the open file list.
    void closeQuerySavesTheProjectEvenWhenRefused() {
        TWindowFixture f;
        f.Files.SaveAnswers.push_back(ToQString(f.Path("P.ztp")));
        f.Window->SaveAsProjectClick();
        TEditorFrame* lib = f.Open("Lib.zt4");
        TypeAtEnd(lib->Editor(), "X");
        TCompilerPageSettings s = f.Window->CompilerPage()->Settings();
        s[TMemory::Dictionary] = 77;
        f.Window->CompilerPage()->SetSettings(s);
        // One refusal is queued for each question the close asks.
        f.Answers->Queue({false, false});
        QVERIFY(!f.Window->FormCloseQuery());
        TIniText ini(*ReadFileBytes(f.Path("P.ztp")));
        QCOMPARE(ini.ReadInteger("Memory", "Dictionary", 0), 77);
        QCOMPARE(ini.ReadString("Files", "1", "?"), f.Path("Lib.zt4"));
    }
};

const TRegisterTest<ProjectTest> kRegisterProjectTest;

}  // namespace zt

#include "project_test.moc"
