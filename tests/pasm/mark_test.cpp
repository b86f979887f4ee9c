// SetMark and RollbackToMark: overlays assembled one after another on top of a kernel.
#include <gtest/gtest.h>

#include "pasm_test_util.h"

namespace zt {

using pasm_test::Long;

namespace {

// Rebuilds longs from bytes, low byte first; a final group of fewer than four bytes is dropped.
// The cast on the top byte keeps a value of 128 or more from shifting into the sign bit of an int.
std::vector<std::uint32_t> Longs(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
        out.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                      static_cast<std::uint32_t>(bytes[i + 3]) << 24);
    return out;
}

class PasmMark : public ::testing::Test {
  protected:
    // Each test starts from a kernel of two longs (entry at 0, ktos at 1), with kend labelling
    // address 2. The kernel is written out before SetMark fixes this state as the base of every
    // overlay.
    void SetUp() override {
        pasm.Reset();
        ASSERT_TRUE(pasm.AssembleLines("kernel.pasm", 0,
                                       {"'= ENTRY", "entry jmp #entry", "ktos long 7", "kend"}));
        ASSERT_TRUE(pasm.WriteCode(kernel));
        pasm.SetMark();
    }

    // One overlay pass: rollback, pass 1, pass 2.
    bool Overlay(const std::vector<std::string>& lines, std::vector<std::uint8_t>& code) {
        // Rolling back first makes each overlay start from the kernel state and drops the previous
        // overlay's slots and labels; overlay lines count from 30.
        pasm.RollbackToMark();
        return pasm.AssembleLines("words.zt4", 30, lines) && pasm.WriteCode(code);
    }

    TStatus status;
    TAssembler pasm{status, pasm_test::kPlainFolders};
    std::vector<std::uint8_t> kernel;
};

}  // namespace

TEST_F(PasmMark, OverlaysMayDefineTheSameLabels) {
    std::vector<std::uint8_t> first, second;
    ASSERT_TRUE(Overlay({"loop add ktos, #1", "jmp #loop"}, first)) << pasm.ErrorMessage();
    ASSERT_TRUE(Overlay({"nop", "loop sub ktos, #2", "if_z jmp #loop", "jmp #kend"}, second))
        << pasm.ErrorMessage();

    std::vector<std::uint32_t> k = Longs(kernel);
    std::vector<std::uint32_t> a = Longs(first), b = Longs(second);
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 6u);
    // Each overlay's code begins with the two kernel longs unchanged and places its own longs from
    // address 2.
    EXPECT_EQ(std::vector<std::uint32_t>(a.begin(), a.begin() + 2), k);
    EXPECT_EQ(std::vector<std::uint32_t>(b.begin(), b.begin() + 2), k);
    EXPECT_EQ(a[2], Long(0b100000, 0b0011, 0b1111, 1, 1));
    EXPECT_EQ(a[3], Long(0b010111, 0b0001, 0b1111, 0, 2));
    EXPECT_EQ(b[4], Long(0b010111, 0b0001, 0b1010, 0, 3));
    EXPECT_EQ(b[5], Long(0b010111, 0b0001, 0b1111, 0, 2));  // kend: the kernel's label
    // loop now holds the second overlay's address 3, and the count of four (entry, ktos, kend,
    // loop) shows that the first overlay's loop was removed.
    EXPECT_EQ(*pasm.Labels().Find("loop"), 3u);
    EXPECT_EQ(pasm.Labels().Count(), 4u);
}

TEST_F(PasmMark, KernelLabelsStayAndCannotBeDefinedAgain) {
    std::vector<std::uint8_t> code;
    // A redefined kernel label fails, and the error names the overlay's file and its first line,
    // 30.
    EXPECT_FALSE(Overlay({"ktos nop"}, code));
    EXPECT_EQ(pasm.ErrorMessage(), "The label ktos has already been used!");
    EXPECT_EQ(pasm.ErrorLine(), 30);
    EXPECT_EQ(pasm.ErrorFileName(), "words.zt4");
    // A failed overlay does not block the next one, and the kernel labels keep their addresses.
    ASSERT_TRUE(Overlay({"mov ktos, #1"}, code));
    EXPECT_EQ(*pasm.Labels().Find("entry"), 0u);
    EXPECT_EQ(*pasm.Labels().Find("kend"), 2u);
}

TEST_F(PasmMark, RollbackDropsSlotsAndPendingConditionsButKeepsMarkersAndFiles) {
    std::vector<std::uint8_t> code;
    ASSERT_TRUE(Overlay({"'= WORD1", "long 1, 2, 3", "if_c"}, code));
    // Five slots: the kernel's two plus the three data longs.
    EXPECT_EQ(pasm.SlotCount(), 5);
    pasm.RollbackToMark();
    EXPECT_EQ(pasm.SlotCount(), 2);
    // After rollback, slot 2 reads back with no condition and no operands, so nothing of the
    // dropped overlay reaches the next one.
    EXPECT_EQ(pasm.Slot(2).ConditionName, "");
    EXPECT_EQ(pasm.Slot(2).Operands, "");
    ASSERT_TRUE(Overlay({"mov ktos, #1"}, code));
    EXPECT_EQ(Longs(code)[2], Long(0b101000, 0b0011, 0b1111, 1, 1));  // no stale if_c
    // Markers outlive rollback: WORD1 still gives address 2 although its overlay is gone, and file
    // names accumulate in order of first use.
    EXPECT_EQ(pasm.MarkerAddress("WORD1"), 2);
    EXPECT_EQ(pasm.MarkerAddress("ENTRY"), 0);
    EXPECT_EQ(pasm.FileNames(), (std::vector<std::string>{"kernel.pasm", "words.zt4"}));
}

TEST_F(PasmMark, ResetForgetsEverything) {
    pasm.Reset();
    EXPECT_EQ(pasm.SlotCount(), 0);
    EXPECT_EQ(pasm.Labels().Count(), 0u);
    EXPECT_TRUE(pasm.Markers().empty());
    EXPECT_TRUE(pasm.FileNames().empty());
    // With no mark, a rollback empties the table.
    ASSERT_TRUE(pasm.AssembleLines("a.pasm", 0, {"x nop"}));
    pasm.RollbackToMark();
    EXPECT_EQ(pasm.SlotCount(), 0);
    EXPECT_EQ(pasm.Labels().Count(), 0u);
}

}  // namespace zt
