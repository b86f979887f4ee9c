// The Spin object file: golden files under several option sets, the method heads of exported
// words, the packing of the data blocks, and when no file may be written.
#include "compiler/spin_writer.h"

#include <gtest/gtest.h>

#include "compile_fixture.h"
#include "spin_test_util.h"
#include "util/files.h"

namespace zt {

using Lines = std::vector<std::string>;
using test::TSpinExport;
using test::TSpinProject;

namespace {

// The code fields lie at increasing word indexes 9, 20, 30 and 40, all below the here of 48 that
// the golden tests use, so every label can be placed.
const std::vector<TSpinExport> kFourExports = {
    {"Fib1", 0, 1, 9}, {"Fib2", 2, 1, 20}, {"X", 0, 3, 30}, {"LongerName", 3, 0, 40}};

// Sets the five sizes in the order parameter, auxiliary, return stack, TIB, dictionary, the same
// order as TSpinOptionSet::Sizes.
void SetSizes(TZT4Project& p, std::int32_t param, std::int32_t aux, std::int32_t ret,
              std::int32_t tib, std::int32_t dictionary) {
    p.ParamStackSize = param;
    p.AuxStackSize = aux;
    p.ReturnStackSize = ret;
    p.TibSize = tib;
    p.DictionarySize = dictionary;
}

// The lines from the first one equal to `first` up to the next empty line.
Lines Section(const Lines& lines, const std::string& first) {
    // If `first` is missing, `at` is the end and the section comes back empty; the empty line that
    // ends a section is not included.
    auto at = std::find(lines.begin(), lines.end(), first);
    auto end = std::find(at, lines.end(), "");
    return Lines(at, end);
}

}  // namespace

// Uses the same sizes and interface as the "on" option set of the project test, with 20 kernel
// longs.
TEST(SpinGolden, CompilerPageDefaults) {
    TSpinProject s(48, kFourExports, 20);
    SetSizes(s.Project, 64, 30, 48, 16, 16);
    s.Project.SpinInterface = {"WaitForIdle", "Push", "Pop"};
    test::ExpectGoldenLines("spin/defaults.spin", BuildSpinFile(s.Project).Lines);
}

TEST(SpinGolden, AllInterfaceMethodsAndLargestSizes) {
    TSpinProject s(48, kFourExports, 20);
    SetSizes(s.Project, 1024, 1024, 256, 256, 256);
    // The seven methods are selected in reverse order; the heads checked in
    // StackMethodsFollowTheSelection show the file fixes their order itself.
    s.Project.SpinInterface = {"RPop", "RPush", "APop", "APush", "Pop", "Push", "WaitForIdle"};
    test::ExpectGoldenLines("spin/all_methods.spin", BuildSpinFile(s.Project).Lines);
}

TEST(SpinGolden, NoInterfaceMethodsAndSmallestSizes) {
    // Here is 20, the exports sit at 5 and 12, there is one kernel long, and the dictionary of 17
    // is one more than a full line of 16.
    TSpinProject s(20, {{"Setup", 0, 0, 5}, {"Run3", 3, 2, 12}}, 1);
    SetSizes(s.Project, 16, 16, 16, 16, 17);
    s.Project.SpinInterface = {};
    test::ExpectGoldenLines("spin/no_methods.spin", BuildSpinFile(s.Project).Lines);
}

// Inputs become parameters P1..Pn, pushed with PushAll. A single output is returned as val through
// Pop, and more outputs stay on the parameter stack with a note. Without inputs, the method first
// waits while FirstWord is set. Negative counts are written as zero.
TEST(SpinWriter, MethodOfEachExportedWord) {
    struct Case {
        TSpinExport word;
        Lines method;
    } cases[] = {
        {{"Fib1", 0, 1, 2},
         {"PUB Fib1 : val", "  repeat while FirstWord", "  FirstWord := @_Fib1", "  val := Pop"}},
        {{"Fib2", 2, 1, 2},
         {"PUB Fib2(P1,P2) : val", "  PushAll(2, @P1)", "  FirstWord := @_Fib2", "  val := Pop"}},
        {{"X", 0, 3, 2},
         {"PUB X  ' 3 return values on parameter stack", "  repeat while FirstWord",
          "  FirstWord := @_X"}},
        {{"One", 1, 0, 2}, {"PUB One(P1)", "  PushAll(1, @P1)", "  FirstWord := @_One"}},
        {{"Three", 3, 2, 2},
         {"PUB Three(P1,P2,P3)  ' 2 return values on parameter stack", "  PushAll(3, @P1)",
          "  FirstWord := @_Three"}},
        {{"Neg", -1, -1, 2}, {"PUB Neg", "  repeat while FirstWord", "  FirstWord := @_Neg"}},
    };
    // Each case builds its own project with here 4 and the word's code field at index 2, then
    // compares from the PUB line to the blank line after the method.
    for (const Case& c : cases) {
        TSpinProject s(4, {c.word});
        Lines lines = BuildSpinFile(s.Project).Lines;
        EXPECT_EQ(Section(lines, c.method.front()), c.method) << c.word.Name;
    }
}

TEST(SpinWriter, StartGivesEachStackItsOwnBlock) {
    // Regression: RSP0 was pointed at AuxStack and ASP0 at RetStack, swapping their sizes.
    TSpinProject s(4, {});
    // Only the lines of the Start method are searched, from its PUB line to the next empty line.
    Lines start = Section(BuildSpinFile(s.Project).Lines, "PUB Start(emit, key) : okay");
    EXPECT_NE(std::find(start.begin(), start.end(), "  RSP0 := @RetStack"), start.end());
    EXPECT_NE(std::find(start.begin(), start.end(), "  ASP0 := @AuxStack"), start.end());
}

TEST(SpinWriter, TibAddressOnlyWithATib) {
    // A TIB of 0 leaves out the TIB address, but Start still sets TIBSize from the constant in
    // both cases.
    for (std::int32_t tib : {0, 16}) {
        TSpinProject s(4, {});
        s.Project.TibSize = tib;
        Lines start = Section(BuildSpinFile(s.Project).Lines, "PUB Start(emit, key) : okay");
        EXPECT_EQ(std::count(start.begin(), start.end(), "  TIB  := @TIBSpace"), tib > 0 ? 1 : 0);
        EXPECT_EQ(std::count(start.begin(), start.end(), "  TIBSize := kTIBSize"), 1);
    }
}

// The cases show that heads follow a fixed order, not the order of selection. FirstWordPtr appears
// in every case, and WaitForIdle comes last when it is selected.
TEST(SpinWriter, StackMethodsFollowTheSelection) {
    struct Case {
        Lines selected;
        Lines heads;  // the PUB lines after Stop, in file order
    } cases[] = {
        {{"WaitForIdle", "Push", "Pop"},
         {"PUB Push(val)  ' Push a single value to the parameter stack",
          "PUB Pop : val  ' Pop a single value from the parameter stack", "PUB FirstWordPtr : Ptr",
          "PUB WaitForIdle"}},
        {{"RPop", "APush"},
         {"PUB APush(val)  ' Push a single value to the algorithm stack",
          "PUB RPop : val  ' Pop a single value from the return stack", "PUB FirstWordPtr : Ptr"}},
        {{}, {"PUB FirstWordPtr : Ptr"}},
    };
    for (const Case& c : cases) {
        TSpinProject s(4, {});
        s.Project.SpinInterface = c.selected;
        Lines heads;
        // A PUB line is any line starting with "PUB ". Start and Stop are skipped because every
        // case has them.
        for (const std::string& l : BuildSpinFile(s.Project).Lines)
            if (l.rfind("PUB ", 0) == 0 && l != "PUB Start(emit, key) : okay" && l != "PUB Stop")
                heads.push_back(l);
        EXPECT_EQ(heads, c.heads);
    }
}

// With here 20, the image holds words 0 .. 19, at most eight to a line. A word whose code field
// carries a label starts a new line. The label is padded to eight columns, or followed by a single
// space when it is longer, as _LongWordName is.
TEST(SpinWriter, ImageLinesHoldEightItemsAndLabelsStartLines) {
    TSpinProject s(20, {{"Fib1", 0, 1, 10}, {"LongWordName", 0, 0, 12}});
    Lines lines;
    // An empty answer means every label found its place.
    EXPECT_TRUE(AppendSpinImage(s.Project, lines).empty());
    EXPECT_EQ(lines, (Lines{
                         "Forth   word $0000,$1001,$1002,$1003,$1004,$1005,$1006,$1007",
                         "        word $1008,$1009",
                         "_Fib1   word $100A,$100B",
                         "_LongWordName word $100C,$100D,$100E,$100F,$1010,$1011,$1012",
                         "        word $1013",
                     }));
}

// AppendSpinImage answers with the names whose labels it could not place. These are a code field
// before an earlier label's, the same field twice, word 0, or a field at Here.
TEST(SpinWriter, LabelsThatCannotBePlacedAreAnswered) {
    struct Case {
        std::vector<TSpinExport> words;
        Lines unplaced;
    } cases[] = {
        {{{"A", 0, 0, 3}, {"B", 0, 0, 8}}, {}},
        {{{"A", 0, 0, 8}, {"B", 0, 0, 3}, {"C", 0, 0, 9}}, {"B", "C"}},  // out of order
        {{{"A", 0, 0, 3}, {"A", 0, 0, 3}}, {"A"}},                       // the same word twice
        {{{"A", 0, 0, 0}}, {"A"}},                                       // word 0 takes no label
        {{{"A", 0, 0, 10}}, {"A"}},                                      // at Here
    };
    // Here is 10 in every case, so a code field at index 10 lies at Here, outside the image.
    for (const Case& c : cases) {
        TSpinProject s(10, c.words);
        Lines lines;
        EXPECT_EQ(AppendSpinImage(s.Project, lines), c.unplaced);
    }
}

// Each line holds at most 16 zeros and the last holds the rest. A size of 0 still gives one "word
// 0" line, and 17 gives a full line plus a line of one.
TEST(SpinWriter, DictionarySpaceLines) {
    std::string sixteen = "        word 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0";
    struct Case {
        std::int32_t size;
        Lines lines;
    } cases[] = {
        {0, {"        word 0"}}, {1, {"        word 0"}},           {3, {"        word 0, 0, 0"}},
        {16, {sixteen}},         {17, {sixteen, "        word 0"}}, {32, {sixteen, sixteen}},
    };
    for (const Case& c : cases) {
        Lines lines;
        AppendSpinDictionary(c.size, lines);
        EXPECT_EQ(lines, c.lines) << c.size;
    }
}

// Each long becomes two words, low half first: 0x12345678 gives $5678,$1234. Five longs make ten
// words, eight on the Kernel line and two on the next.
TEST(SpinWriter, KernelLongsAreWrittenLowHalfFirst) {
    Lines lines;
    std::string image;
    // The image string is built low byte first, the same way TSpinProject fills the kernel image.
    for (std::uint32_t v : {0x12345678u, 0x9ABCDEF0u, 0x00010002u, 0xFFFF0000u, 0x0000FFFFu})
        for (int b = 0; b < 4; ++b) image += static_cast<char>(v >> (8 * b));
    AppendSpinKernel(image, lines);
    EXPECT_EQ(lines, (Lines{"Kernel  word $5678,$1234,$DEF0,$9ABC,$0002,$0001,$0000,$FFFF",
                            "        word $FFFF,$0000"}));
}

// Entries 4 to 7 hold the parameter, auxiliary, return stack and TIB constants with their units.
// The dictionary size of 50 lies outside the range checked.
TEST(SpinWriter, HeaderNamesTheMakerAndTheSizes) {
    TSpinProject s(4, {});
    SetSizes(s.Project, 100, 20, 30, 40, 50);
    Lines lines = BuildSpinFile(s.Project).Lines;
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[2], "' See: https://zenthra.dev for more details.");
    EXPECT_EQ(Lines(lines.begin() + 4, lines.begin() + 8),
              (Lines{"  kPSPSize = 100 'longs", "  kASPSize = 20 'longs", "  kRSPSize = 30 'longs",
                     "  kTIBSize = 40 'bytes"}));
}

// GenerateSpin writes BuildSpinFile's lines, each ended by CR LF. The new content fully replaces
// the longer old file, so none of the old text is left at the end.
TEST(GenerateSpin, WritesTheFileWithCrLfReplacingAnOldOne) {
    test::TTempFolder folder;
    TSpinProject s(12, {{"Fib1", 0, 1, 5}});
    s.Project.OutputPath = folder.Write("Out.spin", "an older file that is longer than it");
    s.Project.GenerateSpin();
    // A successful write raises no warning.
    EXPECT_TRUE(s.Warnings.empty());
    std::string expected;
    for (const std::string& l : BuildSpinFile(s.Project).Lines) expected += l + "\r\n";
    EXPECT_EQ(ReadFileBytes(s.Project.OutputPath), expected);
}

// Each case gives exactly one warning through Sink and writes no file: one for a label out of
// order, one for a kernel with no longs.
TEST(GenerateSpin, RefusesAFileTheSpinToolWouldReject) {
    struct Case {
        std::vector<TSpinExport> words;
        int kernelLongs;
        Lines warnings;
    } cases[] = {
        {{{"A", 0, 0, 8}, {"B", 0, 0, 3}},
         3,
         {"Warning: The Spin label _B cannot be placed: its code field lies before an earlier "
          "label or outside the image!"}},
        {{{"A", 0, 0, 3}},
         0,
         {"Warning: The kernel image is empty: no Spin file can be generated!"}},
    };
    for (const Case& c : cases) {
        test::TTempFolder folder;
        TSpinProject s(10, c.words, c.kernelLongs);
        // Out.spin does not exist beforehand, so FileExists afterwards shows whether anything was
        // written.
        s.Project.OutputPath = folder.Path() + "/Out.spin";
        s.Project.GenerateSpin();
        EXPECT_EQ(s.Warnings, c.warnings);
        EXPECT_EQ(s.Sink.WarningCount, 1);
        EXPECT_FALSE(FileExists(s.Project.OutputPath));
    }
}

// A failed write is thrown as a TZT4Error whose message names the path, instead of being reported
// as a warning.
TEST(GenerateSpin, AnUnwritablePathEndsTheCompile) {
    test::TTempFolder folder;
    TSpinProject s(10, {});
    // A folder that cannot exist: one step of the path is a file (root may write anywhere).
    s.Project.OutputPath = folder.Write("file", "") + "/Out.spin";
    try {
        s.Project.GenerateSpin();
        // Reaching this line means GenerateSpin returned without throwing.
        FAIL() << "writing under a file must fail";
    } catch (const TZT4Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot write the Spin file " + s.Project.OutputPath + "!");
    }
}

}  // namespace zt
