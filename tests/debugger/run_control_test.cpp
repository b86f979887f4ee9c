// Run control against a scripted target holding the image that fixtures/debugger/run.map
// describes: break entry, soft breakpoints, every kind of step, and the stack write-back.
#include "debugger/run_control.h"

#include <gtest/gtest.h>

#include "fake_target.h"
#include "test_image.h"

namespace zt {
namespace {

// The image sits at hub address 0x0400; every relative address in these tests is added to it
// before it reaches the target.
constexpr std::uint16_t kCodeBase = 0x0400;
// Word codes in the image are relative addresses of the words' cells, so BREAK, at relative 16,
// has code 16; the first break checks that the map found it.
constexpr std::uint16_t kBreakCode = 16;

// Relative address: word code (name), as run.map lays them out.
std::vector<std::uint16_t> RunImage() {
    // Branch operands are offsets from the operand cell itself: (IF) at 44 has its operand 6 at
    // 46, giving 52; (JMP)'s 0xFFF6 is -10 from 50, giving 40; (LOOP)'s 0xFFFA is -6 from 54,
    // giving 48.
    return {
        0,  // 0
        0x100,      0x101,  0x102, 0x103, 0x104,
        0x105,      0x106,  0x107,  // 2..16: ENTER ;; (LIT16) (IF) (JMP) (LOOP) (+LOOP) BREAK
        0x108,                      // 18: DUP
        0x100,      18,     4,      // 20: : EMIT  DUP ;;
        0x100,      18,     4,      // 26: : SQUARE  DUP ;;
        0x100,                      // 32: : MAIN
        kBreakCode,                 // 34: BREAK
        26,                         // 36: SQUARE
        20,                         // 38: EMIT
        6,          5,              // 40: (LIT16) 5
        8,          6,              // 44: (IF) to 52
        10,         0xFFF6,         // 48: (JMP) back to 40
        12,         0xFFFA,         // 52: (LOOP) back to 48
        18,                         // 56: DUP
        4,                          // 58: ;;
    };
}

// Each callback only records what it was given, so the tests can check what run control showed and
// enabled.
class TRecordingView : public TRunView {
  public:
    void SetStepCommandsEnabled(bool on) override { stepEnabled = on; }
    void OpenDebugPanes() override { panesOpen = true; }
    void CloseDebugPanes() override { panesOpen = false; }
    void ShowStacks(const TTargetStacks& s) override { stacks = s; }
    void ShowPosition(std::optional<std::size_t> r) override { row = r; }
    void ShowWord(const std::string& name) override { word = name; }
    void RepaintGrid() override { ++repaints; }
    void ReportError(const std::string& text) override { errors.push_back(text); }

    bool stepEnabled = false, panesOpen = false;
    TTargetStacks stacks;
    std::optional<std::size_t> row;
    std::string word;
    int repaints = 0;
    std::vector<std::string> errors;
};

class RunControl : public testing::Test {
  protected:
    RunControl() {
        files = TCompileFiles::FromNames(folders, "", "{Zenthra}\\run.spin");
        // Status lines are collected here; the test for a breakpoint that cannot be planted counts
        // them.
        link.OnStatus = [this](const std::string& text) { status.push_back(text); };
        link.Connect(target);
        std::vector<std::uint16_t> image = RunImage();
        // Cells are 2 bytes wide, so cell i goes to kCodeBase + 2i.
        for (std::size_t i = 0; i < image.size(); ++i)
            target.SetHubWord(kCodeBase + 2 * static_cast<int>(i), image[i]);
        target.Stacks = {kCodeBase, 0x7000, 0x7100, 0x7200, {3, 4}, {}, {}};
    }

    // The program stops with `stop` (relative) as the next cell and `caller` as the
    // return address into the calling word.
    void BreakAt(int stop, int caller = 0x100) {
        // The top of the return stack is the next cell to run, and the second entry is the return
        // address into the calling word.
        target.Stacks.Return = {kCodeBase + stop, kCodeBase + caller};
        // Break first prints "out" on the terminal, then stops the target, and the debugger reacts
        // to the break.
        target.Break("out");
    }
    // Relative addresses whose cell the debugger changed on the target.
    std::vector<int> Planted() const {
        // Lists every cell whose hub word no longer matches RunImage, that is, where the debugger
        // has written something into the target.
        std::vector<int> cells;
        std::vector<std::uint16_t> image = RunImage();
        for (std::size_t i = 0; i < image.size(); ++i)
            if (target.HubWord(kCodeBase + 2 * static_cast<int>(i)) != image[i])
                cells.push_back(2 * static_cast<int>(i));
        return cells;
    }
    // value() throws when the view has no position, so a break that shows no row fails the test
    // here.
    int RowAddress() const { return disassembly.Rows().at(view.row.value()).Address; }

    TLibraryFolders folders = test::FixtureFolders();
    TCompileFiles files;
    test::TRecordingTerminal terminal;
    TDebugLink link{terminal};
    test::TFakeTarget target{link};
    TForthDisassembly disassembly{folders, files};
    TRecordingView view;
    TRunControl run{link, disassembly, view};
    std::vector<std::string> status;
};

TEST_F(RunControl, FixedBreakShowsStacksAndPositionAndReadsTheImageOnce) {
    BreakAt(36);
    EXPECT_EQ(terminal.shown, "out");
    EXPECT_TRUE(link.InBreak());
    EXPECT_TRUE(view.stepEnabled);
    EXPECT_TRUE(view.panesOpen);
    EXPECT_EQ(view.stacks.Param, (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(run.CurrentAddress(), 36);
    EXPECT_EQ(RowAddress(), 36);
    EXPECT_EQ(disassembly.Map()->BreakWordCode, kBreakCode);
    // On the first break the stacks are read (0x05), then the whole image: 60 bytes from
    // kCodeBase, the 30 cells of RunImage.
    EXPECT_EQ(target.Sent.substr(0, 6), "\x05" + CommandHeader(1, kCodeBase, 60));

    // Resume(false) disables the step commands but leaves the debug panes open; Resume(true), in
    // the toggle test, closes them.
    run.Resume(false);
    EXPECT_FALSE(view.stepEnabled);
    EXPECT_TRUE(view.panesOpen);
    target.Sent.clear();
    BreakAt(40);
    // The output file has not changed, so the image is not read again; only the stacks are.
    EXPECT_EQ(target.Sent, "\x05");  // the same output file: only the stacks are read
    EXPECT_EQ(RowAddress(), 40);
}

// stop is the relative address of the next cell, into chooses step into over step over, and
// planted lists the cells expected to change.
struct TStepCase {
    const char* name;
    int stop;
    bool into;
    std::vector<int> planted;
};

class Stepping : public RunControl, public testing::WithParamInterface<TStepCase> {};

TEST_P(Stepping, PlantsBreakpointsWhereExecutionCanGoAndRuns) {
    const TStepCase& c = GetParam();
    // Caller 38 is the return address into the calling word, so stepping off the ;; at 58 plants a
    // breakpoint at 38.
    BreakAt(c.stop, 38);
    target.Sent.clear();
    run.Step(c.into);
    EXPECT_EQ(Planted(), c.planted);
    EXPECT_EQ(target.Sent.back(), 'G');
    EXPECT_FALSE(link.InBreak());
    EXPECT_FALSE(view.stepEnabled);
    for (int cell : c.planted) EXPECT_TRUE(disassembly.Map()->SoftBreak(cell)) << cell;
}

// Traced on RunImage: over SQUARE at 36 stops at 38; into it stops at 28, just past its ENTER at
// 26; (LIT16) at 40 skips its operand to 44; (IF) plants both 48 and 52; (JMP) plants only its
// target 40; (LOOP) plants both 48 and 56; DUP at 56 has no cells to enter, so even step into
// stops at 58.
INSTANTIATE_TEST_SUITE_P(Cases, Stepping,
                         testing::Values(TStepCase{"OverColonWord", 36, false, {38}},
                                         TStepCase{"IntoColonWord", 36, true, {28}},
                                         TStepCase{"IntoEmitStepsOver", 38, true, {40}},
                                         TStepCase{"OverOperand", 40, false, {44}},
                                         TStepCase{"IfBothWays", 44, false, {48, 52}},
                                         TStepCase{"JmpTargetOnly", 48, true, {40}},
                                         TStepCase{"LoopBothWays", 52, false, {48, 56}},
                                         TStepCase{"EndOfWordReturnsToCaller", 58, false, {38}},
                                         TStepCase{"AtBreakPlantsNothing", 34, false, {}},
                                         TStepCase{"CoreWord", 56, true, {58}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stepping from 52 plants 48 and 56. The loop takes the branch, the BREAK planted at 48 runs, and
// the return address points past it, at 50.
TEST_F(RunControl, HittingASoftBreakpointRestoresTheCellAndStopsOnIt) {
    BreakAt(52);
    run.Step(false);  // plants 48 and 56
    // The loop branches back: BREAK runs at 48 and the program stops after it.
    target.Sent.clear();
    BreakAt(50);
    // The fix-up writes back 0x000A (little-endian), which is 10, the (JMP) code RunImage holds at
    // 48, so the original cell is restored.
    EXPECT_EQ(target.Sent.substr(1), std::string("\x06\x0A\x00", 3));  // fix-up with (JMP)
    EXPECT_EQ(run.CurrentAddress(), 48);
    EXPECT_EQ(RowAddress(), 48);
    // The return address is moved back by one cell to 48, both in the view and on the target, so
    // the restored (JMP) runs when the program goes on.
    EXPECT_EQ(view.stacks.Return[0], kCodeBase + 48);
    EXPECT_EQ(target.Stacks.Return[0], kCodeBase + 48);
    EXPECT_FALSE(disassembly.Map()->SoftBreak(48));
    EXPECT_TRUE(disassembly.Map()->SoftBreak(56));  // the other way stays planted
    EXPECT_EQ(Planted(), std::vector<int>{56});
}

TEST_F(RunControl, ToggleOnlyOnBreakableCellsAtABreak) {
    BreakAt(36);
    // Only breakable cells toggle: 40, a (LIT16), plants and then removes a breakpoint; the ENTER
    // at 32 and the operand at 42 are ignored, and only the two real toggles repaint.
    run.ToggleBreak(40);
    EXPECT_EQ(Planted(), std::vector<int>{40});
    run.ToggleBreak(40);
    EXPECT_EQ(Planted(), std::vector<int>{});
    run.ToggleBreak(32);  // the first cell of MAIN
    run.ToggleBreak(42);  // an operand cell
    EXPECT_EQ(Planted(), std::vector<int>{});
    EXPECT_EQ(view.repaints, 2);
    run.Resume(true);
    EXPECT_FALSE(view.panesOpen);
    // Once the target is running, neither a toggle nor a step sends anything.
    target.Sent.clear();
    run.ToggleBreak(40);
    run.Step(true);
    EXPECT_EQ(target.Sent, "");
}

TEST_F(RunControl, StepWhoseBreakpointCannotBePlantedKeepsTheTargetStopped) {
    BreakAt(44);
    // A silent target does not answer the breakpoint write, so run control never sends 'G', the
    // target stays in break, and one status line reports it.
    target.Silent = true;
    run.Step(false);
    EXPECT_EQ(target.Sent.find('G'), std::string::npos);
    EXPECT_TRUE(link.InBreak());
    EXPECT_EQ(status.size(), 1u);
    // Flush clears what the silent target held back, so the following Resume is answered and ends
    // in 'G'.
    target.Flush();
    target.Silent = false;
    run.Resume(false);
    EXPECT_EQ(target.Sent.back(), 'G');
}

// Return addresses far outside hub memory (the target sends what it holds) are taken within
// hub memory's 16 bits, never as an overflow.
TEST_F(RunControl, ReturnAddressesOutOfRangeStayWithinHubMemory) {
    // INT32_MIN keeps 0 in its low 16 bits, so 0 - 0x0400 wraps to (0x10000 - 0x400) & 0xFFFF,
    // which is 0xFC00.
    EXPECT_EQ(RelativeToCode(INT32_MIN, kCodeBase), (0x10000 - kCodeBase) & 0xFFFF);
    target.Stacks.Return = {INT32_MIN, INT32_MIN, INT32_MAX};
    target.Break("out");
    EXPECT_TRUE(link.InBreak());
    EXPECT_GE(run.CurrentAddress(), 0);
    EXPECT_LT(run.CurrentAddress(), 0x10000);
    // Stepping from such addresses checks nothing more than that the calls return.
    run.Step(false);
    run.Step(true);
}

// absent.spin leads to absent.map, which cannot be read: one error is reported, no row is shown
// and stepping does nothing, but Resume still releases the target.
TEST_F(RunControl, MissingMapIsReportedAndTheTargetCanBeResumed) {
    files = TCompileFiles::FromNames(folders, "", "{Zenthra}\\absent.spin");
    BreakAt(36);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_TRUE(link.InBreak());
    EXPECT_EQ(view.row, std::nullopt);
    run.Step(false);  // without a map there is nothing to step by
    EXPECT_TRUE(link.InBreak());
    run.Resume(false);
    EXPECT_FALSE(link.InBreak());
    EXPECT_EQ(target.Sent.back(), 'G');
}

TEST_F(RunControl, EditedStackIsWrittenAndReadAgain) {
    target.Stacks.Param = {10, 20, 30};
    BreakAt(36);
    target.Sent.clear();
    // Swapping the top two of {10, 20, 30} writes only those two entries, at 0x7008 and 0x700C,
    // and then reads the stacks again.
    EXPECT_TRUE(run.WriteStack(TStackKind::Param, {20, 10, 30}));
    EXPECT_EQ(target.Hub[0x7008], 10);
    EXPECT_EQ(target.Hub[0x700C], 20);
    EXPECT_EQ(target.Sent.back(), '\x05');
    target.Sent.clear();
    // An unchanged edit writes nothing, but the stacks are still read again.
    EXPECT_TRUE(run.WriteStack(TStackKind::Param, {10, 20, 30}));  // nothing changed
    EXPECT_EQ(target.Sent, "\x05");
}

TEST_F(RunControl, HubDumpShowsWhatTheProgramWrote) {
    BreakAt(36);
    target.Hub[0x10] = 0xAB;
    auto lines = run.DumpHub();
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2048u);
    EXPECT_EQ((*lines)[1], "0010  AB 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ");
}

// The function keys act whatever has the focus; B, D and Backspace act only when the second
// argument, the grid's focus, is true. The terminal keys G and Q map to RunToBreak and Run.
TEST(DebugKeys, KeysMapToActionsAndGridKeysNeedTheFocus) {
    EXPECT_EQ(DebugKeyAction(TDebugKey::F7, false), TDebugAction::StepInto);
    EXPECT_EQ(DebugKeyAction(TDebugKey::F8, false), TDebugAction::StepOver);
    EXPECT_EQ(DebugKeyAction(TDebugKey::F9, false), TDebugAction::RunToBreak);
    EXPECT_EQ(DebugKeyAction(TDebugKey::F10, false), TDebugAction::Run);
    EXPECT_EQ(DebugKeyAction(TDebugKey::B, false), TDebugAction::None);
    EXPECT_EQ(DebugKeyAction(TDebugKey::B, true), TDebugAction::ToggleBreak);
    EXPECT_EQ(DebugKeyAction(TDebugKey::D, true), TDebugAction::DefinitionOf);
    EXPECT_EQ(DebugKeyAction(TDebugKey::Backspace, true), TDebugAction::GoBack);
    EXPECT_EQ(TerminalKeyAction('G'), TDebugAction::RunToBreak);
    EXPECT_EQ(TerminalKeyAction('Q'), TDebugAction::Run);
    EXPECT_EQ(TerminalKeyAction('x'), TDebugAction::None);
}

}  // namespace
}  // namespace zt
