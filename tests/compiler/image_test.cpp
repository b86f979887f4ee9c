// The first-pass image: header layout, counted strings, longs, use marking and the limits of
// the image and the compile-time stacks.
#include <gtest/gtest.h>

#include "compiler/words.h"

namespace zt {

namespace {
// Packs two bytes into one 16-bit memory word, low byte first, as the header's name words store
// them: Chars(3, 'D') is 0x4403.
std::uint16_t Chars(int low, int high) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(low) |
                                      (static_cast<unsigned char>(high) << 8));
}
}  // namespace

TEST(Image, NewProjectIsEmpty) {
    const TLibraryFolders folders;
    TCompileContext context(folders);
    TZT4Project p(context);
    // Memory is a fixed 65536 words; word 0 stays zero and Here starts at 1, so no header ever
    // sits at index 0.
    EXPECT_EQ(p.Memory.size(), 65536u);
    EXPECT_EQ(p.Here, 1);
    EXPECT_EQ(p.LastLink, 0);
    EXPECT_EQ(p.Memory[0], 0);
    EXPECT_EQ(p.Latest, nullptr);
}

TEST(Image, HeaderOfFirstAndSecondWord) {
    const TLibraryFolders folders;
    TCompileContext context(folders);
    TZT4Project p(context);
    TZT4Word dup("DUP"), drop("DROP");
    dup.Kind = drop.Kind = wkCore;
    // Header layout: the link at HeaderIndex, then the length byte and characters two per word;
    // the code field follows the name.
    p.AddHeader(dup, 7);
    EXPECT_EQ(dup.Index, 0);
    EXPECT_EQ(dup.HeaderIndex, 1);
    EXPECT_EQ(dup.CodeAddress, 8);
    EXPECT_EQ(p.Memory[1], 0);
    EXPECT_EQ(p.Tags[1], mtLink);
    EXPECT_EQ(p.Memory[2], Chars(3, 'D'));
    EXPECT_EQ(p.Tags[2], mtName);
    EXPECT_EQ(p.Memory[3], Chars('U', 'P'));
    EXPECT_EQ(p.Tags[3], mtData);
    EXPECT_EQ(p.MemoryLines[2], 7);
    // Emitting DUP's code moves Here to 5, where DROP's header starts.
    p.EmitOwnCode(dup, 7);

    p.AddHeader(drop, 8);
    EXPECT_EQ(drop.HeaderIndex, 5);
    EXPECT_EQ(p.Memory[5], 2);  // previous link index 1 x 2
    EXPECT_EQ(p.LastLink, 5);
    EXPECT_EQ(p.Memory[6], Chars(4, 'D'));
    EXPECT_EQ(p.Memory[7], Chars('R', 'O'));
    // DROP's odd length leaves a space in the last name word; its code field is word 9, byte 18.
    EXPECT_EQ(p.Memory[8], Chars('P', ' '));
    EXPECT_EQ(drop.CodeAddress, 18);
    EXPECT_EQ(p.Latest, &drop);

    p.MarkImmediate(drop);
    EXPECT_EQ(p.Memory[6], Chars(4 | 128, 'D'));
}

TEST(Image, EmitLongAlignsWithAPad) {
    const TLibraryFolders folders;
    TCompileContext context(folders);
    TZT4Project p(context);
    p.EmitLong(0x12345678, 3);  // Here 1 is odd: one filler first
    EXPECT_EQ(p.Tags[1], mtPad);
    // The low half goes first, tagged mtLongLow; the high half follows as plain data.
    EXPECT_EQ(p.Tags[2], mtLongLow);
    EXPECT_EQ(p.Memory[2], 0x5678);
    EXPECT_EQ(p.Tags[3], mtData);
    EXPECT_EQ(p.Memory[3], 0x1234);
    EXPECT_EQ(p.Here, 4);
    p.EmitLong(1, 3);  // already even: no filler
    EXPECT_EQ(p.Here, 6);
}

TEST(Image, MarkUsedEndsOnCycles) {
    const TLibraryFolders folders;
    TCompileContext context(folders);
    TZT4Project p(context);
    TZT4Word a("A"), b("B");
    // A refers to B and to itself, and B back to A: marking must stop, and the bounds allow only a
    // few repeat visits.
    a.References = {&b, &a};
    b.References = {&a};
    p.MarkUsed(a);
    EXPECT_GT(a.UseCount, 0);
    EXPECT_GT(b.UseCount, 0);
    EXPECT_LE(a.UseCount, 6);
    EXPECT_LE(b.UseCount, 6);
}

TEST(Image, MarkUsedFollowsLongChainsWithoutDeepRecursion) {
    const TLibraryFolders folders;
    TCompileContext context(folders);
    TZT4Project p(context);
    std::vector<std::unique_ptr<TZT4Word>> chain;
    // A chain of 200000 references would overflow the call stack if marking recursed per
    // reference; the last word being counted exactly once shows each word is visited once.
    for (int i = 0; i < 200000; ++i) chain.push_back(std::make_unique<TZT4Word>("W"));
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->References = {chain[i + 1].get()};
    p.MarkUsed(*chain.front());
    EXPECT_EQ(chain.back()->UseCount, 1);
}

TEST(Image, CompileTimeLimitsRaiseWithAMessage) {
    const TLibraryFolders folders;
    TCompileContext context(folders);
    TZT4Project p(context);
    // The literal stack holds 127 entries; the 128th push throws with kLiteralStackFullText, and a
    // pop from the empty stack throws as well.
    for (int i = 0; i < 127; ++i) p.PushLiteral(i);
    EXPECT_THROW(
        {
            try {
                p.PushLiteral(127);
            } catch (const TZT4Error& e) {
                EXPECT_STREQ(e.what(), kLiteralStackFullText);
                throw;
            }
        },
        TZT4Error);
    p.LiteralStack.clear();
    EXPECT_THROW(p.PopLiteral(), TZT4Error);

    // The control stack holds 128 entries and the 129th throws, while a pop from the empty control
    // stack returns 0 rather than throwing.
    for (int i = 0; i < 128; ++i) p.PushControl(ckIf);
    try {
        p.PushControl(ckIf);
        FAIL() << "the 129th control entry must end the compile";
    } catch (const TZT4Error& e) {
        EXPECT_STREQ(e.what(), "Program complexity exceeded!");
    }
    p.ControlStack.clear();
    EXPECT_EQ(p.PopControl(), 0);

    // Here at 65535 leaves room for exactly one word; both emit paths then throw, and Here stays
    // at 65536.
    p.Here = 65535;
    p.Emit(1, 0);
    EXPECT_EQ(p.Memory[65535], 1);
    EXPECT_THROW(p.Emit(2, 0), TZT4Error);
    EXPECT_THROW(p.EmitTagged(mtData, 2, 0), TZT4Error);
    EXPECT_EQ(p.Here, 65536);
}

}  // namespace zt
