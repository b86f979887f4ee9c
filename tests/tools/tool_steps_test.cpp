// The build's and the load's steps: the exact command lines for a program whose output lies in
// a folder with blanks, the build's top object beside it, and the messages of each kind of end.
#include "commands/tool_steps.h"

#include <gtest/gtest.h>

#include "library/library_folders.h"
#include "support/stand_in_tool.h"
#include "support/temp_folder.h"
#include "util/files.h"

namespace zt {

namespace {

using namespace std::chrono_literals;
using Args = std::vector<std::string>;

// A library folder with the shipped top object, and a program's output in "my work".
struct TStepsFixture {
    // Declared first because members are built in order, and the paths below are taken from this
    // folder.
    test::TTempFolder Folder;
    TLibraryFolders Folders{Folder / "data", Folder / "lib", Folder / "docs"};
    // Both files lie in "my work", whose blank the command lines must keep inside one argument.
    TCompileFiles Files{Folder / "my work/Blink.zt4", Folder / "my work/Blink.spin"};
    TToolSettings Tools;
    TStepsFixture() {
        // The shipped top object as the library holds it, with CR LF lines and the object Forth.
        Folder.Write("lib/Spin/ZenthraTop.spin", "OBJ\r\n  forth : \"Forth\"\r\n");
        Folder.Write("my work/Blink.spin", "PUB Start\r\n");
        // {topdir} and {spin} both name lib/Spin here because the default top object lies there,
        // which gives two identical -L arguments.
        Tools.SpinCompiler = "openspin -q -L {topdir} -L {spin} -o {binary} {top}";
        Tools.Loader = "proploader -p {port} {eeprom} -r {binary}";
    }
};

}  // namespace

TEST(ToolSteps, SpinCompilerStepWritesTheTopAndNamesEveryPath) {
    TStepsFixture f;
    // The step writes BlinkTop.spin beside Blink.spin with Forth renamed to Blink, runs in the
    // output folder, and ToolStartLine quotes only the two paths that contain a blank.
    TToolStep step = SpinCompilerStep(f.Files, f.Tools, f.Folders);
    EXPECT_EQ(step.Error, "");
    EXPECT_EQ(step.Arguments,
              (Args{"openspin", "-q", "-L", f.Folder / "lib/Spin", "-L", f.Folder / "lib/Spin",
                    "-o", f.Folder / "my work/Blink.binary", f.Folder / "my work/BlinkTop.spin"}));
    EXPECT_EQ(step.Folder, f.Folder / "my work");
    EXPECT_EQ(ReadFileBytes(f.Folder / "my work/BlinkTop.spin"), "OBJ\r\n  forth : \"Blink\"\r\n");
    EXPECT_EQ(ToolStartLine(step), "Spin compiler: openspin -q -L " + f.Folder.Path() +
                                       "/lib/Spin -L " + f.Folder.Path() + "/lib/Spin -o \"" +
                                       f.Folder.Path() + "/my work/Blink.binary\" \"" +
                                       f.Folder.Path() + "/my work/BlinkTop.spin\"");
}

TEST(ToolSteps, AProjectsOwnTopObjectIsUsed) {
    TStepsFixture f;
    f.Folder.Write("my tops/Board Top.spin", "OBJ\n  f : \"Forth\"\n  io : \"BoardIO\"\n");
    f.Tools.TopObject = f.Folder / "my tops/Board Top.spin";
    TToolStep step = SpinCompilerStep(f.Files, f.Tools, f.Folders);
    // Arguments[3] is {topdir}'s value, which now follows the project's own top object to "my
    // tops".
    EXPECT_EQ(step.Arguments[3], f.Folder / "my tops");
    EXPECT_EQ(ReadFileBytes(f.Files.BuildTop()), "OBJ\n  f : \"Blink\"\n  io : \"BoardIO\"\n");

    // A {Zenthra} name resolves to the library folder, so the error shows the real path with
    // forward slashes.
    f.Tools.TopObject = "{Zenthra}\\Spin\\Missing.spin";
    EXPECT_EQ(SpinCompilerStep(f.Files, f.Tools, f.Folders).Error,
              "Error: cannot read the top object " + f.Folder.Path() +
                  "/lib/Spin/Missing.spin: no such "
                  "file");
}

TEST(ToolSteps, LoaderStepForRamAndEeprom) {
    TStepsFixture f;
    f.Folder.Write("my work/Blink.binary", "image");
    // {eeprom} becomes -e for an EEPROM load and no argument at all for a RAM load; {baud} takes
    // the request's rate, 57600 in the last case.
    TLoadRequest ram{TLoadTarget::Ram, "/dev/pts/7", 115200};
    EXPECT_EQ(LoaderStep(f.Files, f.Tools, f.Folders, ram).Arguments,
              (Args{"proploader", "-p", "/dev/pts/7", "-r", f.Folder / "my work/Blink.binary"}));
    TLoadRequest eeprom{TLoadTarget::Eeprom, "/dev/pts/7", 115200};
    EXPECT_EQ(
        LoaderStep(f.Files, f.Tools, f.Folders, eeprom).Arguments,
        (Args{"proploader", "-p", "/dev/pts/7", "-e", "-r", f.Folder / "my work/Blink.binary"}));
    f.Tools.Loader = "my-loader --baud {baud} {port} {binary}";
    TLoadRequest slow{TLoadTarget::Ram, "/dev/ttyUSB0", 57600};
    EXPECT_EQ(
        LoaderStep(f.Files, f.Tools, f.Folders, slow).Arguments,
        (Args{"my-loader", "--baud", "57600", "/dev/ttyUSB0", f.Folder / "my work/Blink.binary"}));
}

// Each refusal fills Error with a text starting "Error: "; Blink.binary is written before the port
// check, so the missing-image error does not mask it.
TEST(ToolSteps, StepsThatCannotRunSayWhy) {
    TStepsFixture f;
    TLoadRequest ram{TLoadTarget::Ram, "/dev/pts/7", 115200};
    EXPECT_EQ(LoaderStep(f.Files, f.Tools, f.Folders, ram).Error,
              "Error: there is no image to load: " + f.Folder.Path() +
                  "/my work/Blink.binary was not "
                  "built");
    f.Folder.Write("my work/Blink.binary", "image");
    EXPECT_EQ(LoaderStep(f.Files, f.Tools, f.Folders, {TLoadTarget::Ram, "", 115200}).Error,
              "Error: no serial port is set for the load: choose one with \"Setup Comms\"");
    f.Tools.SpinCompiler = "openspin {source}";
    EXPECT_EQ(SpinCompilerStep(f.Files, f.Tools, f.Folders).Error,
              "Error: the Spin compiler command \"openspin {source}\" cannot be used: the command "
              "names an unknown placeholder {source}");
    // A default TCompileFiles names no output file, which yields its own refusal.
    EXPECT_EQ(SpinCompilerStep(TCompileFiles{}, f.Tools, f.Folders).Error,
              "Error: there is no output file to build: set one on the Compiler page");
}

TEST(ToolSteps, EveryEndIsToldWithTheCommandLine) {
    TStepsFixture f;
    std::string failing = test::WriteStandInTool(f.Folder, "spin c", "exit 2");
    std::string hanging = test::WriteStandInTool(f.Folder, "hang", "sleep 60");
    struct Case {
        std::string Program;
        // The hanging case's 1 s limit appears in its message as "1 s".
        std::chrono::milliseconds Limit;
        std::string Message;
    } cases[] = {
        {failing, 20s, "Error: the Spin compiler failed (exit code 2): \"" + failing + "\" x"},
        {f.Folder / "none", 20s,
         "Error: the Spin compiler could not be started (No such file or directory): " +
             f.Folder.Path() + "/none x"},
        {hanging, 1s,
         "Error: the Spin compiler ran past its time limit of 1 s and was ended: " + hanging +
             " x"},
    };
    for (const Case& c : cases) {
        // A bare step runs each program with the argument "x" and no folder; the end message
        // quotes only a path with a blank, such as "spin c".
        TToolStep step{"Spin compiler", {c.Program, "x"}, "", c.Limit, ""};
        TToolProcess process;
        // A null output callback is passed, since only the way the run ends and its exit code
        // matter here.
        RunToolToEnd(process, step.Arguments, step.Folder, step.Limit, nullptr);
        EXPECT_EQ(ToolEndMessage(step, process), c.Message);
    }
}

}  // namespace zt
