// zenthrac as a user meets it: usage errors, bad input files, failed compiles, compile-time
// limits and the stand-alone assembler, each with its message and exit code.
#include <gtest/gtest.h>

#include "util/files.h"
#include "zenthrac_run.h"

namespace zt {

using Lines = std::vector<std::string>;
using test::TZenthracFolder;

namespace {

// The text up to its first newline; when there is none, find gives npos and substr keeps the whole
// text, so a one-line or empty message compares as it is.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Copies the three project fixtures into the folder under their bare names; a test that needs
// another Top.zt4 overwrites it afterwards.
void WriteProject(const TZenthracFolder& folder) {
    for (const char* name : {"Top.zt4", "Lib.zt4", "Kernel.pasm"})
        folder.CopyFixture(std::string("compiler/project/") + name, name);
}

}  // namespace

// Each bad command line must end with exit code 2, the message as the first line of standard error
// and nothing on standard output. The two data stacks range over 16..1024 and the other sizes over
// 16..256, and a number too large for an int is still reported as typed.
TEST(Zenthrac, UsageErrorsExitWithTwo) {
    struct Case {
        Lines args;
        std::string message;
    } cases[] = {
        {{}, "zenthrac: no input file given"},
        {{"--param-stack", "15", "T.zt4"}, "zenthrac: --param-stack 15 is out of range 16..1024"},
        {{"--param-stack", "1025", "T.zt4"},
         "zenthrac: --param-stack 1025 is out of range 16..1024"},
        {{"--aux-stack", "15", "T.zt4"}, "zenthrac: --aux-stack 15 is out of range 16..1024"},
        {{"--return-stack", "257", "T.zt4"},
         "zenthrac: --return-stack 257 is out of range 16..256"},
        {{"--tib", "-16", "T.zt4"}, "zenthrac: --tib -16 is out of range 16..256"},
        {{"--dictionary", "99999999999", "T.zt4"},
         "zenthrac: --dictionary 99999999999 is out of range 16..256"},
        {{"--tib", "1e3", "T.zt4"}, "zenthrac: --tib needs a whole number in 16..256, not \"1e3\""},
        {{"T.zt4", "-o"}, "zenthrac: -o needs a value"},
        {{"--spin", "Push,Bogus", "T.zt4"},
         "zenthrac: --spin: unknown Spin interface method \"Bogus\" (choose from "
         "WaitForIdle,Push,Pop,APush,APop,RPush,RPop)"},
        {{"--frobnicate", "T.zt4"}, "zenthrac: unknown option --frobnicate"},
        {{"A.zt4", "B.zt4"}, "zenthrac: only one input file may be given, not 2"},
        {{"--asm", "K.pasm", "A.zt4"},
         "zenthrac: --asm takes one assembly file and no Forth input"},
    };
    TZenthracFolder folder;
    for (const Case& c : cases) {
        test::TRunResult r = folder.Run(c.args);
        // The expected message is streamed as context, so a failing case names itself.
        EXPECT_EQ(r.ExitCode, 2) << c.message;
        EXPECT_EQ(FirstLine(r.Err), c.message);
        EXPECT_EQ(r.Out, "");
    }
    // With no arguments, the usage text follows the message further down standard error.
    EXPECT_NE(folder.Run({}).Err.find("Usage:"), std::string::npos);
}

// Every option sits at an end of its range, and the --spin list is empty. The run still exits with
// 2, but the message is the missing-input one, which shows that none of the values was refused.
TEST(Zenthrac, ValuesAtTheEdgesOfTheirRangesAreAccepted) {
    TZenthracFolder folder;
    test::TRunResult r =
        folder.Run({"--param-stack", "16", "--aux-stack", "1024", "--return-stack", "256", "--tib",
                    "16", "--dictionary", "256", "--spin", "", "Missing.zt4"});
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_EQ(FirstLine(r.Err), "A valid input file is required for compilation!");
}

// Both print to standard output with exit code 0, unlike usage errors, which print to standard
// error with 2.
TEST(Zenthrac, HelpAndVersionExitWithZero) {
    TZenthracFolder folder;
    test::TRunResult help = folder.Run({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_EQ(FirstLine(help.Out), "Usage:");
    test::TRunResult version = folder.Run({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, "zenthrac " + ProgramVersionText() + "\n");
}

// After a generic first line, each reason names the input by the full path the folder gives. An
// empty argument counts as no input at all and gets the usage wording instead of a path.
TEST(Zenthrac, AnUnusableInputFileSaysWhy) {
    TZenthracFolder folder;
    folder.Write("Notes.txt", ": T ;\n");
    folder.Write("Folder.zt4/Inside.zt4", ": T ;\n");
    struct Case {
        std::string input, why;
    } cases[] = {
        {"Missing.zt4", folder.Path() + "/Missing.zt4: no such file"},
        {"Folder.zt4", folder.Path() + "/Folder.zt4: a folder, not a file"},
        {"Notes.txt", folder.Path() + "/Notes.txt: not a Forth source file (.zt4)"},
        {"", "no input file given"},
    };
    for (const Case& c : cases) {
        test::TRunResult r = folder.Run({c.input});
        EXPECT_EQ(r.ExitCode, 2) << c.input;
        EXPECT_EQ(r.Err, c.input.empty() ? "A valid input file is required for compilation!\n"
                                           "zenthrac: no input file given\n"
                                         : "A valid input file is required for compilation!\n"
                                           "zenthrac: " +
                                               c.why + "\n");
        EXPECT_EQ(r.Out, "");
    }
    // A blank -o together with an unusable input exits with 2, whichever of the two is reported.
    test::TRunResult blankOutput = folder.Run({"-o", "  ", "Notes.txt"});
    EXPECT_EQ(blankOutput.ExitCode, 2);
}

// An output name of only spaces is refused even though the input exists, and the destination
// message is the only text on standard error.
TEST(Zenthrac, BlankOutputIsRefused) {
    TZenthracFolder folder;
    folder.Write("T.zt4", "");
    test::TRunResult r = folder.Run({"-o", "   ", "T.zt4"});
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_EQ(r.Err, "A destination file name is required for compilation!\n");
}

TEST(Zenthrac, AFailedFirstPassPrintsItsProgressAndWritesNothing) {
    TZenthracFolder folder;
    WriteProject(folder);
    folder.Write("Top.zt4", "KERNEL Kernel\n: T NOPE ;\n0 0 SPIN\n");
    test::TRunResult r = folder.Run({"Top.zt4"});
    EXPECT_EQ(r.ExitCode, 1);
    std::string top = folder.Path() + "/Top.zt4";
    Lines lines = test::OutputLines(r.Out);
    // There must be exactly ten lines. The eighth carries a word count that depends on the
    // fixtures, so only its prefix is checked before it is replaced for the whole-list comparison.
    ASSERT_EQ(lines.size(), 10u) << r.Out;
    EXPECT_EQ(lines[7].rfind("Memory Words Used: ", 0), 0u);
    lines[7] = "(the count)";
    EXPECT_EQ(lines, (Lines{"Compile: " + top, "", "Project File: " + top,
                            "Kernel File: " + folder.Path() + "/Kernel.pasm",
                            "Warning: NOPE is not defined! Line 1 : " + top, "",
                            "First Pass Complete!", "(the count)", "", "Compile Failed ..."}));
    EXPECT_EQ(r.Err, "");
    // None of the output files may exist after a failed compile.
    for (const char* side : {"/Top.spin", "/Top.map", "/Top.kernel", "/Top.list"})
        EXPECT_FALSE(FileExists(folder.Path() + side)) << side;
}

// A damaged file with a NUL byte never compiles clean.
TEST(Zenthrac, ANulByteFailsTheCompileWithALocatedWarning) {
    TZenthracFolder folder;
    WriteProject(folder);
    std::string top = folder.Write("Top.zt4", std::string("KERNEL Kernel\n: T ;\0: U T ;\n", 28));
    test::TRunResult r = folder.Run({"Top.zt4"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Out.find("Warning: A NUL byte is read as a blank! Line 1 : " + top + "\n"),
              std::string::npos)
        << r.Out;
    EXPECT_FALSE(FileExists(folder.Path() + "/Top.spin"));
}

TEST(Zenthrac, ABrokenKernelFailsTheCompile) {
    struct Case {
        std::string kernel;  // Kernel.pasm, or none
        std::string message;
    } cases[] = {
        {"'# NOTENTER\n              jmp       #0\n", "Fatal Error: ENTER is not defined! Line 1"},
        {"", "Fatal Error: KERNEL file \"Kernel\" does not exist! Line 0"},
    };
    for (const Case& c : cases) {
        TZenthracFolder folder;
        std::string top = folder.Write("Top.zt4", "KERNEL Kernel\n: T 1 ;\n");
        if (!c.kernel.empty()) folder.Write("Kernel.pasm", c.kernel);
        test::TRunResult r = folder.Run({"Top.zt4"});
        EXPECT_EQ(r.ExitCode, 1);
        // The message is followed by the located source file and ends its line, and the last line
        // of output is the failure banner.
        EXPECT_NE(r.Out.find(c.message + " : " + top + "\n"), std::string::npos) << r.Out;
        EXPECT_EQ(test::OutputLines(r.Out).back(), "Compile Failed ...");
        EXPECT_FALSE(FileExists(folder.Path() + "/Top.spin"));
    }
}

// The same failing source runs twice. New Word lines appear only with --verbose, and verbose
// output leaves the exit code at 1.
TEST(Zenthrac, VerbosePrintsTheGenericMessagesToo) {
    TZenthracFolder folder;
    WriteProject(folder);
    folder.Write("Top.zt4", "KERNEL Kernel\n: T NOPE ;\n");
    test::TRunResult quiet = folder.Run({"Top.zt4"});
    test::TRunResult verbose = folder.Run({"--verbose", "Top.zt4"});
    EXPECT_EQ(quiet.Out.find("New Word: "), std::string::npos);
    EXPECT_NE(verbose.Out.find("New Word: : T 0\n"), std::string::npos);
    EXPECT_EQ(verbose.ExitCode, 1);
}

TEST(Zenthrac, ACompileTimeLimitExitsWithThree) {
    TZenthracFolder folder;
    std::string source;
    for (int i = 0; i < 128; ++i) source += "1 ";
    folder.Write("Top.zt4", source);
    test::TRunResult r = folder.Run({"Top.zt4"});
    EXPECT_EQ(r.ExitCode, 3);
    EXPECT_EQ(r.Err,
              "Literal stack overflow: more than 127 values are waiting for a defining word or "
              "directive, or for the end of an open IF, BEGIN, DO or CASE! Line 0 : " +
                  folder.Path() + "/Top.zt4\n");
}

// Each long is listed with a three-digit hex address, eight hex digits of value and the source
// line as the assembler reformats it: mnemonics and operands in columns, hex literals in lower
// case.
TEST(ZenthracAsm, PrintsEachLongWithItsAddressAndListingLine) {
    TZenthracFolder folder;
    folder.Write("Good.pasm",
                 "entry         mov       x, #5\n"
                 "              jmp       #entry\n"
                 "x             long      $DEADBEEF\n");
    test::TRunResult r = folder.Run({"--asm", "Good.pasm"});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(test::OutputLines(r.Out), (Lines{"000  A0FC0405  entry          mov     x, #5 ",
                                               "001  5C7C0000                 jmp     #entry ",
                                               "002  DEADBEEF  x              long    $deadbeef"}));
    EXPECT_EQ(r.Err, "");
}

// Hints leave the exit code at 0 and come before the listing. A fatal error gives exit 1, nothing
// on standard output and the message on standard error.
TEST(ZenthracAsm, HintsAndErrorsReadAsTheCompilerReportsThem) {
    TZenthracFolder folder;
    std::string hinted = folder.Write("Hint.pasm", "entry         jmp       entry\n");
    test::TRunResult hint = folder.Run({"--asm", "Hint.pasm"});
    EXPECT_EQ(hint.ExitCode, 0);
    EXPECT_EQ(test::OutputLines(hint.Out),
              (Lines{"Hint: Do you require a # for this destination? Line 0 : " + hinted,
                     "000  5C3C0000  entry          jmp     entry "}));

    // Reading 10-2+3 as 10-(2+3) gives 5, hence the long 00000005; the string literal comes out in
    // lower case in the listing.
    std::string grouped = folder.Write("Group.pasm", "x             long      10-2+3, \"Ab\"\n");
    test::TRunResult group = folder.Run({"--asm", "Group.pasm"});
    EXPECT_EQ(group.ExitCode, 0);
    EXPECT_EQ(test::OutputLines(group.Out),
              (Lines{"Hint: Letters in string literals are read in lower case; write the character "
                     "code for an upper-case letter. Line 0 : " +
                         grouped,
                     "Hint: 10-2+3 is read as 10-(2+3). Line 0 : " + grouped,
                     "000  00000005  x              long    10-2+3",
                     "001  00006162                 long    \"ab\""}));

    // The second line jumps to a label that is never defined, so the assembly fails; only the
    // message prefix and the located file are checked.
    std::string bad = folder.Write("Bad.pasm",
                                   "              mov       x, #5\n"
                                   "              jmp       #nowhere\n");
    test::TRunResult error = folder.Run({"--asm", "Bad.pasm"});
    EXPECT_EQ(error.ExitCode, 1);
    EXPECT_EQ(error.Out, "");
    EXPECT_EQ(FirstLine(error.Err).rfind("Fatal Error: ", 0), 0u) << error.Err;
    EXPECT_NE(error.Err.find(" Line 0 : " + bad), std::string::npos) << error.Err;

    // An unreadable assembly file exits with 2 and is named as given on the command line, not by
    // its full path, unlike the Forth input messages above.
    test::TRunResult missing = folder.Run({"--asm", "Missing.pasm"});
    EXPECT_EQ(missing.ExitCode, 2);
    EXPECT_EQ(missing.Err,
              "zenthrac: Missing.pasm: cannot read the assembly file (no such file)\n");
    folder.Write("Folder.pasm/K.pasm", "nop\n");
    test::TRunResult folderAsm = folder.Run({"--asm", "Folder.pasm"});
    EXPECT_EQ(folderAsm.Err,
              "zenthrac: Folder.pasm: cannot read the assembly file (a folder, not a file)\n");
}

}  // namespace zt
