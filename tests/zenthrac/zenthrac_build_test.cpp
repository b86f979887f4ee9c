// zenthrac --build and --load with stand-in tools: the compile, the build's top object beside
// the Spin file, the exact command lines, the tools' lines printed, and one exit code per end.
#include <gtest/gtest.h>

#include "support/stand_in_tool.h"
#include "util/files.h"
#include "zenthrac_run.h"

namespace zt {

using Lines = std::vector<std::string>;
using test::TZenthracFolder;

namespace {

// Finds the object the top names beside it, as a Spin compiler does, and writes the image.
const char* const kStandInCompiler = R"(for a; do last=$a; done
out=; while [ $# -gt 0 ]; do [ "$1" = -o ] && out=$2; shift; done
dir=$(dirname "$last")
grep -q '"Top"' "$last" && [ -f "$dir/Top.spin" ] || { echo "$last(3:9) : error : Could not find file Top.spin"; exit 1; }
echo "Program size is 5 bytes"; printf IMAGE > "$out")";

struct TBuildFolder : TZenthracFolder {
    std::string Compiler, Loader;
    TBuildFolder() {
        for (const char* name : {"Top.zt4", "Lib.zt4", "Kernel.pasm"})
            CopyFixture(std::string("compiler/project/") + name, name);
        Write("Documents/Pellmoor/Zenthra/Spin/ZenthraTop.spin",
              ReadFileBytes(std::string(ZENTHRA_FIXTURES) + "/../../lib/Spin/ZenthraTop.spin")
                  .value_or(""));
        Compiler = test::WriteStandInTool(*this, "spin compiler", kStandInCompiler);
        Loader = test::WriteStandInTool(*this, "loader", "echo 'Loading ... 100%'");
    }
    // The templates use the placeholders {spin}, {binary}, {top}, {port}, {baud} and {eeprom}.
    // Extra options come before the source file, which is always the last argument.
    test::TRunResult Build(Lines extra) const {
        Lines args{"--spin-compiler", "\"" + Compiler + "\" -L {spin} -o {binary} {top}",
                   "--loader", "\"" + Loader + "\" -p {port} -b {baud} {eeprom} {binary}"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back("Top.zt4");
        return Run(args);
    }
};

// Returns the lines from the first one equal to first through the end. If no line matches, the
// result is empty.
Lines LinesFrom(const std::string& text, const std::string& first) {
    Lines lines = test::OutputLines(text);
    auto at = std::find(lines.begin(), lines.end(), first);
    return Lines(at, lines.end());
}

}  // namespace

// The generated top TopTop.spin and the image Top.binary sit beside Top.spin. The compiler is
// given the library's Spin folder after -L. --build alone never starts the loader.
TEST(ZenthracBuild, BuildsTheImageBesideTheSpinFile) {
    TBuildFolder folder;
    test::TRunResult r = folder.Build({"--build"});
    EXPECT_EQ(r.ExitCode, 0) << r.Out << r.Err;
    std::string dir = folder.Path();
    EXPECT_EQ(
        LinesFrom(r.Out, "Compile Complete!"),
        (Lines{"Compile Complete!",
               "Spin compiler: \"" + folder.Compiler + "\" -L " + folder.LibraryFolder() +
                   "/Spin -o " + dir + "/Top.binary " + dir + "/TopTop.spin",
               "Program size is 5 bytes", "Image: " + dir + "/Top.binary", "Build Complete!"}));
    EXPECT_EQ(ReadFileBytes(dir + "/Top.binary"), "IMAGE");
    EXPECT_EQ(test::StandInArguments(folder, "loader"), "");
}

// RAM loads use baud 115200 when none is given. Here {eeprom} adds nothing, as the printed loader
// line shows. An EEPROM load, written in upper case, puts -e before the image. StandInArguments
// lists one argument per line.
TEST(ZenthracBuild, LoadsRamAndEeprom) {
    TBuildFolder folder;
    test::TRunResult ram = folder.Build({"--load", "ram", "--port", "/dev/pts/9"});
    EXPECT_EQ(ram.ExitCode, 0) << ram.Out << ram.Err;
    EXPECT_EQ(LinesFrom(ram.Out, "Build Complete!"),
              (Lines{"Build Complete!",
                     "Loader: " + folder.Loader + " -p /dev/pts/9 -b 115200 " + folder.Path() +
                         "/Top.binary",
                     "Loading ... 100%", "Load Complete!"}));
    test::TRunResult eeprom =
        folder.Build({"--load", "EEPROM", "--port", "/dev/pts/9", "--baud", "57600"});
    EXPECT_EQ(eeprom.ExitCode, 0);
    EXPECT_EQ(test::StandInArguments(folder, "loader"),
              "-p\n/dev/pts/9\n-b\n57600\n-e\n" + folder.Path() + "/Top.binary\n");
}

// The runs share one folder, so each step below starts from the files the earlier ones left. Exit
// code 4 means the Spin compiler step, 5 means the loader, and 1 means the compile.
TEST(ZenthracBuild, EachFailingStepHasItsExitCode) {
    TBuildFolder folder;
    // The top object has no "Forth" for the generated object: the Spin compiler cannot run.
    folder.Write("Own.spin", "PUB Main\n");
    // --top names a Spin file to use as the top object in place of the default one.
    test::TRunResult noObject = folder.Build({"--build", "--top", "Own.spin"});
    EXPECT_EQ(noObject.ExitCode, 4);
    EXPECT_EQ(test::OutputLines(noObject.Out).back(),
              "Error: " + folder.Path() +
                  "/Own.spin: the top object has no object \"Forth\" for the generated Spin file");
    // The stand-in cannot find the object: its error line is printed as it wrote it.
    folder.Write("Other.spin", "OBJ\n  f : \"Forth\"\n  g : \"Missing\"\n");
    // The failing tool echoes its first argument, the generated top, inside its error line and
    // writes no image.
    std::string failing = test::WriteStandInTool(
        folder, "failing", "echo \"$1(3:9) : error : Could not find file Missing.spin\"; exit 1");
    test::TRunResult failed =
        folder.Run({"--build", "--spin-compiler", failing + " {top}", "Top.zt4"});
    EXPECT_EQ(failed.ExitCode, 4);
    // The last line after "Compile Complete!" names the exit code and the full command line.
    EXPECT_EQ(LinesFrom(failed.Out, "Compile Complete!").back(),
              "Error: the Spin compiler failed (exit code 1): " + failing + " " + folder.Path() +
                  "/TopTop.spin");
    // Neither failed run produced an image.
    EXPECT_FALSE(FileExists(folder.Path() + "/Top.binary"));
    // A missing loader, after a good build.
    test::TRunResult missing =
        folder.Run({"--load", "ram", "--port", "/dev/pts/9", "--spin-compiler",
                    "\"" + folder.Compiler + "\" -o {binary} {top}", "--loader",
                    "no-such-loader {port} {binary}", "Top.zt4"});
    // The error message carries the system's reason and the expanded command line.
    EXPECT_EQ(missing.ExitCode, 5);
    EXPECT_EQ(test::OutputLines(missing.Out).back(),
              "Error: the loader could not be started (No such file or directory): "
              "no-such-loader /dev/pts/9 " +
                  folder.Path() + "/Top.binary");
    // A compile that fails ends before any tool.
    folder.Write("Top.zt4", "KERNEL Kernel\n: T NOPE ;\n0 0 SPIN\n");
    EXPECT_EQ(folder.Build({"--load", "ram", "--port", "/dev/pts/9"}).ExitCode, 1);
    EXPECT_EQ(test::StandInArguments(folder, "loader"), "");
}

// Every usage error exits with 2 and prints its message as the first line on standard error.
TEST(ZenthracBuild, UsageErrors) {
    TZenthracFolder folder;
    struct Case {
        Lines args;
        std::string message;
    } cases[] = {
        {{"--load", "flash", "--port", "/dev/x", "T.zt4"},
         "zenthrac: --load takes ram or eeprom, not \"flash\""},
        {{"--load", "ram", "T.zt4"}, "zenthrac: --load needs --port PATH, the board's serial port"},
        {{"--build", "--port", "/dev/x", "T.zt4"}, "zenthrac: --port is used only with --load"},
        {{"--load", "ram", "--port", "/dev/x", "--baud", "fast", "T.zt4"},
         "zenthrac: --baud needs a baud rate in 300..4000000, not \"fast\""},
        {{"--build", "--asm", "K.pasm"},
         "zenthrac: --asm cannot be combined with --build or --load"},
    };
    for (const Case& c : cases) {
        test::TRunResult r = folder.Run(c.args);
        EXPECT_EQ(r.ExitCode, 2) << c.message;
        // If standard error has no newline, find returns npos and substr keeps the whole text.
        EXPECT_EQ(r.Err.substr(0, r.Err.find('\n')), c.message);
    }
}

}  // namespace zt
