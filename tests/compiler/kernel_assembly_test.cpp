// The assembly phase: retention and use marks, the "longs left" figure, PASM: overlays, the
// cog's limit, the first-pass reservation of PASM: words and located assembly errors.
#include <gtest/gtest.h>

#include "optimiser_test_util.h"

namespace zt {

using Lines = std::vector<std::string>;
using test::TLinkFixture;
using test::TOptions;

namespace {
// A section of `count` lines of one long each.
std::string LongLines(int count) {
    // One long of zero per line, so the line count equals the long count.
    std::string s;
    for (int i = 0; i < count; ++i) s += "              long      0\n";
    return s;
}
// Only the third option is set, which removes unused kernel words; the tests below use it to make
// the retained words change the longs left.
const TOptions kRemoveKernel{false, false, true};
}  // namespace

// The Tiny kernel: a 6-long preamble and 26 one-long words.
TEST(KernelAssembly, LongsLeftFollowTheRetainedWords) {
    // 496 minus the longs kept: the default options keep all 32 kernel longs (464); trimming keeps
    // the 6-long preamble plus ENTER, ;; and DUP (9, so 487), or with DROP, + and EMIT too (12, so
    // 484).
    struct TCase {
        TOptions Options;
        const char* Source;
        const char* LongsLeft;
    } cases[] = {
        {{}, ": T DUP ;\n0 0 SPIN\n", "(464 longs left for PASM: words)"},
        {{}, ": T DUP DROP + EMIT ;\n0 0 SPIN\n", "(464 longs left for PASM: words)"},
        {kRemoveKernel, ": T DUP ;\n0 0 SPIN\n", "(487 longs left for PASM: words)"},
        {kRemoveKernel, ": T DUP DROP + EMIT ;\n0 0 SPIN\n", "(484 longs left for PASM: words)"},
        {kRemoveKernel, ": T 1 ;\n", "(488 longs left for PASM: words)"},  // no SPIN: '# only
    };
    // Each case needs a fresh fixture, since the options and the compiled image differ.
    for (const TCase& c : cases) {
        TLinkFixture f;
        f.Optimise(c.Source, c.Options);
        EXPECT_EQ(f.Sink.ErrorCount, 0) << testing::PrintToString(f.Messages);
        EXPECT_EQ(f.ProgressStarting("("), c.LongsLeft) << c.Source;
    }
}

TEST(KernelAssembly, RetainedWordsAreMarkedUsedAndGetTheirCogAddresses) {
    TLinkFixture f;
    f.Optimise(": T DUP ;\n0 0 SPIN\n", kRemoveKernel);
    // Preamble 0..5, then ENTER, ;; and DUP in dictionary order.
    EXPECT_EQ(f.Word("ENTER")->CogAddress, 6);
    EXPECT_EQ(f.Word(";;")->CogAddress, 7);
    EXPECT_EQ(f.Word("DUP")->CogAddress, 8);
    // An unretained word stays unmarked and keeps cog address 0; (PASM) is dropped too when no
    // PASM: word exists.
    EXPECT_EQ(f.Word("DROP")->UseCount, 0);
    EXPECT_EQ(f.Word("DROP")->CogAddress, 0);
    EXPECT_EQ(f.Word("(PASM)")->UseCount, 0);

    // Without kernel trimming all 26 words stay and are marked; DROP is the 23rd in dictionary
    // order, so 6 + 22 = 28, and (PASM), the 26th, lands at 31.
    TLinkFixture all;
    all.Optimise(": T DUP ;\n", {true, true, false});
    for (TZT4Word* w : all.Project->WordList) EXPECT_GT(w->UseCount, 0) << w->Name;
    EXPECT_EQ(all.Word("DROP")->CogAddress, 28);
    EXPECT_EQ(all.Word("(PASM)")->CogAddress, 31);  // always last
    EXPECT_TRUE(IsRetained(*all.Project, *all.Word("DROP")));
}

TEST(KernelAssembly, PasmWordsAreOverlaysRightAfterPasmRoutine) {
    TLinkFixture f;
    f.Optimise(
        "CORE: Nop\n              nop\n;\n"
        "PASM: One\nlp            djnz      x, #lp\n              jmp       #inner\n;\n"
        "PASM: Two\nlp            jmp       #lp\n;\n");
    EXPECT_EQ(f.Sink.ErrorCount, 0) << testing::PrintToString(f.Messages);
    // CORE: Nop joins the kernel before "(PASM)", which stays last.
    EXPECT_EQ(f.Word("Nop")->CogAddress, 31);
    EXPECT_EQ(f.Word("(PASM)")->CogAddress, 32);
    EXPECT_EQ(f.Project->Kernel->Image.size(), 33u * 4);
    // Both overlays report (PASM)'s cog address, 32.
    EXPECT_EQ(f.Word("One")->CogAddress, 32);
    EXPECT_EQ(f.Word("Two")->CogAddress, 32);
    // Each overlay image is the whole 33-long kernel followed by the word's own longs: 33 + 2 for
    // One, 33 + 1 for Two.
    EXPECT_EQ(f.Word("One")->PasmImage.size(), 35u * 4);
    EXPECT_EQ(f.Word("Two")->PasmImage.size(), 34u * 4);
    EXPECT_EQ(f.Word("Two")->PasmImage.substr(0, 33 * 4), f.Project->Kernel->Image);
    Lines overlays;
    for (const std::string& p : f.Progress)
        if (p.rfind("Compile PASM: ", 0) == 0) overlays.push_back(p);
    EXPECT_EQ(overlays, (Lines{"Compile PASM: One  (2 longs)", "Compile PASM: Two  (1 longs)"}));
    // The listing holds the kernel only: CORE: words in, PASM: words out.
    Lines listing = f.Lines("Top.kernel");
    // 33 longs plus 27 markers: the 26 Tiny words and Nop.
    EXPECT_EQ(listing.size(), 33u + 27u);  // one line per long and one per marker
    EXPECT_EQ(listing[listing.size() - 4], "'= Nop");
    EXPECT_EQ(listing[listing.size() - 2], "'= (PASM)");
}

TEST(KernelAssembly, AKernelPastTheCogLimitFailsNamingTheWord) {
    struct TCase {
        int BigLongs;
        const char* Message;
        bool Listed;  // the kernel assembled, so its listing was written
    } cases[] = {
        // 31 + 465 + "(PASM)" = 497 longs: the assembler takes them, the cog does not.
        {465,
         "Fatal Error: Kernel word (PASM) does not fit into the cog: the kernel image needs "
         "more than the 496 longs a cog can load! Line 61 : {Zenthra}\\Tiny.pasm",
         true},
        // 31 + 466 fills the assembler's table: its last long is the first one too many.
        {466,
         "Fatal Error: CORE: word Big does not fit into the cog: the kernel image needs more "
         "than the 496 longs a cog can load! Line 467 : {Zenthra}\\Top.zt4",
         false},
        {600,
         "Fatal Error: CORE: word Big does not fit into the cog: the kernel image needs more "
         "than the 496 longs a cog can load! Line 467 : {Zenthra}\\Top.zt4",
         false},
    };
    for (const TCase& c : cases) {
        TLinkFixture f;
        f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
        std::string top =
            f.Folder.Write("Top.zt4", "KERNEL Tiny\nCORE: Big\n" + LongLines(c.BigLongs) + ";\n");
        // Each case fails the run; whether the kernel listing exists shows whether the assembler
        // accepted the image before the cog check.
        EXPECT_EQ(f.Run(top), TCompileOutcome::Failed);
        EXPECT_EQ(f.Messages.back(), "Compile Failed ...");
        EXPECT_EQ(f.Diagnostics(), Lines{c.Message}) << c.BigLongs;
        EXPECT_EQ(FileExists(f.File("Top.kernel")), c.Listed) << c.BigLongs;
        // No case writes a map, whether or not the kernel assembled.
        EXPECT_FALSE(FileExists(f.File("Top.map"))) << c.BigLongs;
        if (c.Listed) {
            // 497 longs against the cog's 496 leaves -1, reported before the fatal error.
            EXPECT_EQ(f.ProgressStarting("("), "(-1 longs left for PASM: words)");
        }
    }
}

TEST(KernelAssembly, AnOverlayPastTheCogLimitFailsNamingEachSuchWord) {
    TLinkFixture f;
    // Big on top of the 32-long kernel: 497 longs (assembled, too many), Huge overflows the
    // assembler's table; Small after them still assembles.
    f.Optimise("PASM: Big\n" + LongLines(465) + ";\nPASM: Huge\n" + LongLines(470) +
               ";\nPASM: Small\n              nop\n;\n");
    EXPECT_EQ(f.Diagnostics(),
              (Lines{"Fatal Error: PASM: word Big does not fit into the cog: with the kernel it "
                     "needs more than the 496 longs a cog can load! Line 466 : {Zenthra}\\Top.zt4",
                     "Fatal Error: PASM: word Huge does not fit into the cog: with the kernel it "
                     "needs more than the 496 longs a cog can load! Line 933 : "
                     "{Zenthra}\\Top.zt4"}));
    EXPECT_EQ(f.ProgressStarting("Compile PASM: Big"), "Compile PASM: Big  (465 longs)");
    EXPECT_EQ(f.ProgressStarting("Compile PASM: Small"), "Compile PASM: Small  (1 longs)");
    // The kernel itself fits, so its listing is written, but any fatal overlay leaves out the map.
    EXPECT_TRUE(FileExists(f.File("Top.kernel")));
    EXPECT_FALSE(FileExists(f.File("Top.map")));
}

TEST(KernelAssembly, APasmWordLargerThanItsReservationIsRefused) {
    struct TCase {
        const char* Section;
        // Two lines, PASM: and one long line, reserve 2 × 2 = 4 longs, so 4 values fit and 5 are
        // refused.
        const char* Message;  // empty: it fits
    } cases[] = {
        {"              long      1, 2, 3, 4\n", ""},  // two lines reserve four longs
        {"              long      1, 2, 3, 4, 5\n",
         "Fatal Error: PASM: word Wide needs 5 longs, more than the 4 its definition reserves "
         "(two for each line, the PASM: line included)! Line 1 : {Zenthra}\\Top.zt4"},
    };
    for (const TCase& c : cases) {
        TLinkFixture f;
        f.Optimise(std::string("PASM: Wide\n") + c.Section + ";\n: After 1 ;\n");
        Lines expected;
        // An empty Message means the case expects no diagnostic.
        if (*c.Message) expected.push_back(c.Message);
        EXPECT_EQ(f.Diagnostics(), expected);
        // The map is written only when no error was reported.
        EXPECT_EQ(FileExists(f.File("Top.map")), expected.empty());
    }
}

TEST(KernelAssembly, AssemblyErrorsAreLocatedAndEndTheRunWithoutMap) {
    struct TCase {
        // The cases are a bad mnemonic in a CORE: word of the top file, an incomplete instruction
        // in the kernel file, and an undefined symbol in the kernel's first line.
        const char* Kernel;  // empty: the Tiny kernel
        const char* Top;
        const char* Message;
    } cases[] = {
        {"", "KERNEL Tiny\n: A 1 ;\nCORE: Bad\n              nop\n              bogus     x\n;\n",
         " Line 4 : {Zenthra}\\Top.zt4"},
        {"'# ENTER\n  jmp #0\n'= ;;\n  jmp #0\n  mov\n'= (PASM)\n  nop\n", "KERNEL Tiny\n: A ;\n",
         " Line 4 : {Zenthra}\\Tiny.pasm"},
        {"entry  jmp  #nowhere\n'# ENTER\n  nop\n", "KERNEL Tiny\n",
         " Line 0 : {Zenthra}\\Tiny.pasm"},
    };
    for (const TCase& c : cases) {
        TLinkFixture f;
        if (*c.Kernel)
            f.Folder.Write("Tiny.pasm", c.Kernel);
        else
            f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
        EXPECT_EQ(f.Run(f.Folder.Write("Top.zt4", c.Top)), TCompileOutcome::Failed);
        // Exactly three messages: the compile line, the fatal error and the failure report.
        ASSERT_EQ(f.Messages.size(), 3u) << testing::PrintToString(f.Messages);
        const std::string& fatal = f.Messages[1];
        EXPECT_EQ(fatal.rfind("Fatal Error: ", 0), 0u) << fatal;
        // Only the location ending is compared; the error text itself is left to the assembler.
        EXPECT_EQ(fatal.substr(fatal.size() - std::string(c.Message).size()), c.Message);
        EXPECT_EQ(f.Messages[2], "Compile Failed ...");
        EXPECT_FALSE(FileExists(f.File("Top.map")));
        EXPECT_FALSE(FileExists(f.File("Top.kernel")));
        // An empty result means no progress line starts this way, so the run stopped before the
        // after-optimisation figure.
        EXPECT_EQ(f.ProgressStarting("\r\nMemory Words Used"), "");
    }
}

TEST(KernelAssembly, ACompileWithoutKernelFileFails) {
    TLinkFixture f;
    // The empty top file has no KERNEL line; Optimise is called directly to reach the assembly
    // phase without a kernel.
    f.CompileTop("");
    f.Project->Optimise();
    EXPECT_EQ(f.Diagnostics(),
              Lines{"Fatal Error: No kernel file: a KERNEL directive must name one!"});
    EXPECT_FALSE(FileExists(f.File("Top.map")));
}

}  // namespace zt

namespace zt {

TEST(KernelAssembly, AssemblerHintsDoNotStopTheCompile) {
    test::TLinkFixture f;
    f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
    std::string top = f.Folder.Write(
        "Top.zt4", "KERNEL Tiny\nPASM: Wait\nlp            jmp       lp\n;\n: T Wait ;\n");
    EXPECT_EQ(f.Run(top), TCompileOutcome::Generated) << testing::PrintToString(f.Messages);
    EXPECT_EQ(f.Sink.HintCount, 1);  // given once, although the kernel is encoded twice
    EXPECT_TRUE(FileExists(f.File("Top.map")));
    // The assembler names the file by the project's library folders, as the compile does.
    ASSERT_FALSE(f.Messages.empty());
    EXPECT_EQ(f.Messages.front(), "Compile: {Zenthra}\\Top.zt4");
    EXPECT_EQ(f.Diagnostics(),
              Lines{"Hint: Do you require a # for this destination? Line 2 : {Zenthra}\\Top.zt4"});
}

}  // namespace zt
