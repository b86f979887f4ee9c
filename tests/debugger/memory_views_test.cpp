// Stack items and the hub and cog dumps as the debugger shows them.
#include "debugger/memory_views.h"

#include <gtest/gtest.h>

#include <map>

#include "compiler/compile_context.h"
#include "compiler/compile_run.h"
#include "support/temp_folder.h"
#include "util/files.h"

namespace zt {
namespace {

TEST(MemoryViews, StackItemShowsHexAndSignedDecimal) {
    EXPECT_EQ(StackItemText(-1), "$FFFFFFFF  -1");
    EXPECT_EQ(StackItemText(0x1234), "$00001234  4660");
    EXPECT_EQ(StackItemText(INT32_MIN), "$80000000  -2147483648");
}

TEST(MemoryViews, HubLinesHoldSixteenBytesEachEndingWithASpace) {
    std::string bytes;
    for (int i = 1; i <= 20; ++i) bytes.push_back(static_cast<char>(i));
    auto lines = HubDumpLines(bytes);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "0000  01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 ");
    EXPECT_EQ(lines[1], "0010  11 12 13 14 ");
    EXPECT_EQ(HubDumpLines(std::string(32768, '\xFF')).size(), 2048u);
}

TEST(MemoryViews, CogLinesPairRegistersWithListingLines) {
    std::string longs(4 * 7, '\0');
    longs[20] = 0x78, longs[21] = 0x56, longs[22] = 0x34, longs[23] = 0x12;  // register 5
    longs[24] = '\xEF', longs[25] = '\xCD', longs[26] = '\xAB';              // register 6
    const std::string r0 = "entry          jmp     #inner ", r1 = "ip             long    0",
                      r3 = "               add     ip, #2 ", r4 = "  if_z         jmp     #r4 ",
                      x = "x              long    $12345678";
    std::vector<std::string> listing = {r0, "' first comment",   "' second", r1, "", r3, r4,
                                        x,  "' trailing comment"};
    auto lines = CogDumpLines(longs, listing);
    std::vector<std::pair<std::string, bool>> got;
    for (const auto& line : lines) got.emplace_back(line.Text, line.Comment);
    std::string indent(15, ' ');
    std::vector<std::pair<std::string, bool>> expected = {
        {"000  00000000  " + r0, false}, {indent + "' first comment", true},
        {indent + "' second", true},     {"001  00000000  " + r1, false},
        {"002  00000000  ", false},  // an empty listing line is a register's line
        {"003  00000000  " + r3, false}, {"004  00000000  " + r4, false},
        {"005  12345678  " + x, false},  {indent + "' trailing comment", true},
        {"006  00abcdef  ", false},  // lower case; the listing has run out
    };
    EXPECT_EQ(got, expected);
}

// Label-only lines (a second label of an address, as the listing writes "udiv_ret" above
// "udiv32_ret    ret") hold no register: they are shown above their register like comments,
// and the registers after them keep their own lines.
TEST(MemoryViews, CogLinesPairByAddressPastLabelOnlyLines) {
    std::string longs(4 * 6, '\0');
    longs[16] = 0x2A;  // register 4
    std::vector<std::string> listing = {"entry          jmp     #inner ",
                                        "udiv_ret",
                                        "udiv32_ret     ret      ",
                                        "'= DUP",
                                        "first",
                                        "second",
                                        "kdup           add     kpsp, #4 ",
                                        "vars           long    0",
                                        "scratch        long    0",
                                        "               long    $ff"};
    auto lines = CogDumpLines(longs, listing);
    std::vector<std::pair<std::string, bool>> got;
    for (const auto& line : lines) got.emplace_back(line.Text, line.Comment);
    std::string indent(15, ' ');
    std::vector<std::pair<std::string, bool>> expected = {
        {"000  00000000  entry          jmp     #inner ", false},
        {indent + "udiv_ret", true},
        {"001  00000000  udiv32_ret     ret      ", false},
        {indent + "'= DUP", true},
        {indent + "first", true},
        {indent + "second", true},
        {"002  00000000  kdup           add     kpsp, #4 ", false},
        {"003  00000000  vars           long    0", false},
        {"004  0000002a  scratch        long    0", false},
        {"005  00000000                 long    $ff", false},
    };
    EXPECT_EQ(got, expected);
}

// The shipped kernel compiled with the debug monitor, dumped from its own machine code: every
// label the dump shows, beside a register or above it, is one the assembler gave that
// register's address. (The kernel's udiv_ret is a label-only line; the registers after it once
// showed the listing line of the register before.)
TEST(MemoryViews, CogDumpOfTheShippedKernelShowsEachLabelAtItsAddress) {
    test::TTempFolder folder;
    std::string source =
        folder.Write("Dump.zt4",
                     "KERNEL Kernel\r\nNEEDS Core\r\nNEEDS Debug\r\n: MAIN  1 2 BREAK + DROP ;\r\n"
                     "0 0 SPIN\r\n");
    std::string messages;
    auto collect = [&](const std::string& t) { messages += t + "\n"; };
    TLibraryFolders folders(folder.Path(), test::FixtureFile("../../lib"), folder.Path());
    TCompileContext context(folders);
    context.Messages.OnFatalError = context.Messages.OnError = collect;
    TZT4Project project(context);
    project.InputPath = source;
    project.OutputPath = folder / "Dump.spin";
    project.SearchFolders = {"{Zenthra}\\Lib", "{Zenthra}\\Kernel"};
    project.RemoveHeaders = project.RemoveUnusedForth = project.RemoveUnusedKernel = true;
    ASSERT_EQ(RunCompile(project, collect), TCompileOutcome::Generated) << messages;
    std::optional<std::vector<std::string>> listing = ReadTextLines(project.KernelListPath);
    ASSERT_TRUE(listing);
    const std::string longs(project.Kernel->Image.begin(), project.Kernel->Image.end());

    std::map<std::uint32_t, std::string> shownAt;  // register -> the label of its own line
    std::vector<std::pair<std::string, std::uint32_t>> labelsAbove;
    std::vector<std::string> pending;
    for (const TCogDumpLine& line : CogDumpLines(longs, *listing)) {
        if (line.Comment) {
            std::string text = line.Text.substr(15);
            if (text[0] != '\'') pending.push_back(text);
            continue;
        }
        auto reg = static_cast<std::uint32_t>(std::stoul(line.Text.substr(0, 3), nullptr, 16));
        for (const std::string& label : pending) labelsAbove.emplace_back(label, reg);
        pending.clear();
        std::string text = line.Text.substr(15);
        if (!text.empty() && text[0] != ' ') shownAt[reg] = text.substr(0, text.find(' '));
    }
    ASSERT_FALSE(labelsAbove.empty()) << "the kernel's listing has label-only lines";
    for (const auto& [label, reg] : labelsAbove)
        EXPECT_EQ(context.Pasm.Labels().Find(label), reg) << label;
    for (const auto& [reg, label] : shownAt)
        EXPECT_EQ(context.Pasm.Labels().Find(label), reg) << label;
    std::optional<std::uint32_t> vars = context.Pasm.Labels().Find("vars");
    ASSERT_TRUE(vars);
    EXPECT_EQ(shownAt[*vars], "vars");
}

}  // namespace
}  // namespace zt
