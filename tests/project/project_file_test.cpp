// Project files: every setting survives a save and a load, missing keys and the numbered lists
// behave as the program has always read them, and a hand-edited file keeps its own lines.
#include "project/project_file.h"

#include <gtest/gtest.h>

#include "util/files.h"
#include "util/ini_text.h"

namespace zt {
namespace {

// Values chosen to differ from the defaults the new-file test shows, such as Opt3 and Spin3 to
// Spin6 set and EchoChars cleared, so a field lost in save or load breaks the comparison.
TProjectSettings Changed() {
    TProjectSettings s;
    s.Files = {"{Zenthra}\\Demo\\Top.zt4", "/home/u/Lib.zt4"};
    s.Compile.Input = "{Zenthra}\\Demo\\Top.zt4";
    s.Compile.Output = "/out/Top.spin";
    s.Compile.Memory = {100, 20, 200, 40, 50};
    s.Compile.Optimiser = {false, true, false, true};
    s.Compile.SpinInterface = {false, false, false, true, true, true, true};
    s.Compile.SearchPath = {"{Zenthra}\\Lib", "/opt/forth"};
    s.Debug = {115200, "/dev/ttyUSB0", false};
    s.Tools = {"\"/opt/my tools/openspin\" -L {spin} -o {binary} {top}", "proploader -p {port}",
               "-e -r", "{Zenthra}\\Spin\\BoardTop.spin"};
    s.Metrics = {10, 20, 800, 600};
    return s;
}

TEST(ProjectFile, EverySettingSurvivesSaveAndLoad) {
    TIniText ini;
    WriteProjectSettings(ini, Changed());
    // Reading back from ini.Text() shows the written text itself carries every value.
    EXPECT_EQ(ReadProjectSettings(TIniText(ini.Text()), TProjectSettings{}), Changed());
}

TEST(ProjectFile, NewFileSectionsInOrder) {
    TProjectSettings s;
    TIniText ini;
    WriteProjectSettings(ini, s);
    // An empty Files list still writes a blank "1=", and the Path list ends with a blank "3=".
    // These blank keys are where the reader stops (see ListsEndAtFirstBlankAndStaleKeysStay). With
    // default settings, no Tools keys and no BaudRate or CommPort are written.
    EXPECT_EQ(ini.Text(),
              "[Files]\r\n1=\r\n[Path]\r\n1={Zenthra}\\Kernel\r\n2={Zenthra}\\Lib\r\n3=\r\n[Memory]"
              "\r\nParamStack=64\r\nAuxStack=30\r\n"
              "ReturnStack=48\r\nTIBSize=16\r\nDictionary=16\r\n[Compile]\r\nInput=\r\n"
              "Output=\r\nOpt0=1\r\nOpt1=1\r\nOpt2=1\r\nOpt3=0\r\nSpin0=1\r\nSpin1=1\r\n"
              "Spin2=1\r\nSpin3=0\r\nSpin4=0\r\nSpin5=0\r\nSpin6=0\r\n[Debug]\r\nEchoChars=1\r\n"
              "[Metrics]\r\nTop=0\r\nLeft=0\r\nWidth=0\r\nHeight=0\r\n");
}

// Closing the program rewrites a project only when what it says changed: a shipped demo that
// was opened, compiled and closed stays as it was, even as the window moved.
TEST(ProjectFile, ContentChangesOnlyWithTheProjectsSettings) {
    auto lines = ReadTextLines(std::string(ZENTHRA_FIXTURES) + "/../../lib/Demos/Walkthrough.ztp");
    ASSERT_TRUE(lines);
    std::string text;
    // The fixture's lines are joined with CRLF, the line ending the writer uses.
    for (const std::string& line : *lines) text += line + "\r\n";
    TIniText stored(text);
    TProjectSettings s = ReadProjectSettings(stored, TProjectSettings{});
    // Window metrics alone do not count as a content change.
    s.Metrics = {10, 20, 800, 600};
    EXPECT_FALSE(ProjectContentChanged(stored, s));
    s.Compile.Output = "/home/u/Documents/Pellmoor/Zenthra/Spin/Forth.spin";
    EXPECT_TRUE(ProjectContentChanged(stored, s));
    // Each check starts again from the stored settings, so only the one changed field (output,
    // baud rate or loader) can cause the change.
    s = ReadProjectSettings(stored, TProjectSettings{});
    s.Debug.BaudRate = 57600;
    EXPECT_TRUE(ProjectContentChanged(stored, s));
    s = ReadProjectSettings(stored, TProjectSettings{});
    s.Tools.Loader = "proploader -p {port} {binary}";
    EXPECT_TRUE(ProjectContentChanged(stored, s));
}

// A project's tool overrides: written when set, and an override cleared again stays as a blank
// key (the program's setting), so the project never keeps a stale command.
TEST(ProjectFile, ToolOverridesAreWrittenWhenSetAndClearedToBlank) {
    TIniText ini;
    TProjectSettings s;
    s.Tools.TopObject = "/boards/MyTop.spin";
    WriteProjectSettings(ini, s);
    EXPECT_EQ(ini.Read("Tools", "TopObject"), "/boards/MyTop.spin");
    // An override that was never set is not written at all, so Read finds no key.
    EXPECT_FALSE(ini.Read("Tools", "Loader"));
    s.Tools.TopObject.clear();
    WriteProjectSettings(ini, s);
    // A cleared override is rewritten as a blank key, and reading it back gives the default
    // TToolOverrides.
    EXPECT_EQ(ini.Read("Tools", "TopObject"), "");
    EXPECT_EQ(ReadProjectSettings(ini, TProjectSettings{}).Tools, TToolOverrides{});
}

// A long list reads in one pass over its section (it took a pass per entry).
TEST(ProjectFile, ALongFileListIsReadWhole) {
    std::string text = "[Files]\r\n";
    // 20000 numbered entries. The reader must keep the order and reach the last one.
    for (int n = 1; n <= 20000; ++n) text += std::to_string(n) + "=f" + std::to_string(n) + "\r\n";
    TProjectSettings read = ReadProjectSettings(TIniText(text), TProjectSettings{});
    ASSERT_EQ(read.Files.size(), 20000u);
    EXPECT_EQ(read.Files.back(), "f20000");
}

TEST(ProjectFile, ListsEndAtFirstBlankAndStaleKeysStay) {
    TIniText ini("[Files]\r\n1=a\r\n2=b\r\n3=\r\n4=d\r\n[Path]\r\n1=p\r\n");
    TProjectSettings read = ReadProjectSettings(ini, TProjectSettings{});
    // The Files list stops at the blank "3=", so "4=d" is never read.
    EXPECT_EQ(read.Files, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read.Compile.SearchPath, (std::vector<std::string>{"p"}));

    TIniText old("[Files]\r\n1=a\r\n2=b\r\n3=c\r\n4=d\r\n5=\r\n");
    TProjectSettings one;
    one.Files = {"x"};
    // Writing a one-entry list over four sets "1=x" and the blank "2=" that ends it. "3=c" and
    // "4=d" stay in the file, yet a read stops at 2.
    WriteProjectSettings(old, one);
    EXPECT_EQ(old.ReadString("Files", "1", "?"), "x");
    EXPECT_EQ(old.ReadString("Files", "2", "?"), "");
    EXPECT_EQ(old.ReadString("Files", "3", "?"), "c");
    EXPECT_EQ(ReadProjectSettings(old, TProjectSettings{}).Files, (std::vector<std::string>{"x"}));
}

TEST(ProjectFile, MissingKeysKeepCurrentValuesButChecksTakeFixedDefaults) {
    TProjectSettings current = Changed();
    // TIBSize cannot be parsed as a number, so it keeps the current 40. Dictionary=99 replaces 50.
    TIniText ini("[Memory]\r\nTIBSize=oops\r\nDictionary=99\r\n");
    TProjectSettings read = ReadProjectSettings(ini, current);
    TCompilerPageSettings expected = current.Compile;
    expected[TMemory::Dictionary] = 99;
    // Optimiser and Spin checks missing from the file take the fixed defaults, not the current
    // values. The search path, with no [Path] section, becomes empty.
    expected.Optimiser = {true, true, true, false};
    expected.SpinInterface = {true, true, true, false, false, false, false};
    expected.SearchPath.clear();
    EXPECT_EQ(read.Compile, expected);
    // EchoChars is false in the current settings but reads as true, the fixed default.
    EXPECT_TRUE(read.Debug.EchoChars);
    EXPECT_EQ(read.Debug.BaudRate, 115200);
    EXPECT_EQ(read.Metrics, current.Metrics);
}

TEST(ProjectFile, NoBaudRateOrPortKeepsTheFilesValues) {
    TIniText ini("[Debug]\r\nBaudRate=9600\r\nCommPort=COM3\r\n");
    // Default settings have no baud rate or port, so the file's existing BaudRate and CommPort
    // keys are left alone.
    WriteProjectSettings(ini, TProjectSettings{});
    EXPECT_EQ(ini.ReadString("Debug", "BaudRate", ""), "9600");
    EXPECT_EQ(ini.ReadString("Debug", "CommPort", ""), "COM3");
}

TEST(ProjectFile, HandEditedFileKeepsCommentsAndUnknownKeys) {
    const std::string hand =
        "; written by hand\r\n[Files]\r\n1=a.zt4\r\n2=\r\n[Compile]\r\n# the top file\r\n"
        "Input=a.zt4\r\nTarget=board7\r\n[Mine]\r\nColour=green\r\n";
    TIniText ini(hand);
    TProjectSettings s = ReadProjectSettings(ini, TProjectSettings{});
    s.Compile.Input = "b.zt4";
    // Writing updates Input in place after its "#" comment. The ";" comment, the unknown Target
    // key and the [Mine] section all survive.
    WriteProjectSettings(ini, s);
    std::string text = ini.Text();
    for (const char* kept :
         {"; written by hand\r\n[Files]\r\n", "# the top file\r\nInput=b.zt4\r\n",
          "Target=board7\r\n", "[Mine]\r\nColour=green\r\n"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
}

}  // namespace
}  // namespace zt
