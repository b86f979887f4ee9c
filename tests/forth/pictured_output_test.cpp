// Pictured numeric output of lib/Lib/Print.zt4 on the simulated chip: the longest numbers there
// are (base 2 at the limits of a double and of a cell) print whole, and HOLD past the end of
// the hold buffer THROWs -17 instead of writing over the memory below it.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "forth/forth_rig.h"

namespace zt::test {
namespace {

class PicturedOutput : public testing::Test {
  protected:
    void SetUp() override {
        folder_.CopyFixture("forth/PrintTest.zt4", "PrintTest.zt4");
        rig_ = CompileAndLoad(folder_, "PrintTest.zt4");
        rig_->Host.SetClockLimit(rig_->Chip.Clock() + 5 * TChip::kClockHz);
    }
    // Runs an exported word to its end and answers what it printed.
    std::string Printed(const std::string& word) {
        rig_->Line.Output.clear();
        rig_->Host.Call(word);
        rig_->Host.Call("WaitForIdle");
        rig_->Host.Drain();
        return rig_->Line.Output;
    }
    TForthFolder folder_;
    std::unique_ptr<TTargetRig> rig_;
};

TEST_F(PicturedOutput, BaseTwoPrintsTheLimitsOfDoublesAndCellsWhole) {
    const std::string ones64(64, '1'), ones32(32, '1');
    const struct {
        const char* Word;
        std::string Expected;
    } cases[] = {
        {"UD_MAX", ones64},
        {"D_MIN", "-1" + std::string(63, '0')},
        {"D_MIN_POINT", "-1" + std::string(61, '0') + ".00"},
        {"U_MAX", ones32 + " "},
        {"N_MIN", "-1" + std::string(31, '0') + " "},
        {"N_MAX", std::string(31, '1') + " "},
    };
    for (const auto& c : cases) EXPECT_EQ(Printed(c.Word), c.Expected) << c.Word;
    // The chip is still sound: every word again, in another order.
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it)
        EXPECT_EQ(Printed(it->Word), it->Expected) << it->Word;
}

TEST_F(PicturedOutput, HoldPastTheEndThrowsMinus17AndKeepsTheMemoryBelow) {
    constexpr int kHoldSize = 68;
    const struct {
        int Stars;
        int Code;
    } cases[] = {{kHoldSize, 0}, {kHoldSize + 1, -17}, {200, -17}, {kHoldSize, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stars);
        ASSERT_EQ(rig_->Host.Call("HOLD_STARS", {c.Stars}), std::nullopt);
        EXPECT_EQ(rig_->Host.Call("Pop"), -1);  // the code field below the buffer is unchanged
        EXPECT_EQ(rig_->Host.Call("Pop"), kHoldSize);
        EXPECT_EQ(rig_->Host.Call("Pop"), c.Code);
    }
    // Printing still works after the refused character.
    EXPECT_EQ(Printed("N_MIN"), "-1" + std::string(31, '0') + " ");
}

}  // namespace
}  // namespace zt::test
