// Bad input: garbage bytes, very long lines, lines of commas and deep expressions fail with
// messages (or assemble), never crash.
#include <gtest/gtest.h>

#include <random>

#include "pasm_test_util.h"

namespace zt {

using pasm_test::Assemble;

namespace {

// Both passes and the listing; a failure must say why.
void ExpectHandled(TAssembler& pasm, const std::vector<std::string>& lines) {
    // One assembler is reused by every call, so each round starts from whatever state the previous
    // one left; only the Ok flag and the Error text of the result are checked here.
    auto a = Assemble(pasm, lines);
    if (!a.Ok) {
        EXPECT_FALSE(a.Error.empty());
    }
    // Even a failed assembly must keep the slot count within the fixed table size, because the
    // loop below reads the listing line of every counted slot.
    EXPECT_LE(pasm.SlotCount(), TAssembler::kSlotCapacity);
    std::vector<std::string> listing;
    pasm.BuildListing(listing);
    // Each line is read and thrown away; the check is that every slot left by the input can be
    // listed without crashing.
    for (int i = 0; i < pasm.SlotCount(); ++i) (void)pasm.ListingLine(i);
}

}  // namespace

TEST(PasmBadInput, LinesOfOnlyCommas) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    auto a = Assemble(pasm, {",,,,,,"});  // a label named ",,,,,,"
    EXPECT_TRUE(a.Ok);
    // After a keyword the commas only separate empty values, and an empty value gives the generic
    // expected-value error, not a literal error.
    a = Assemble(pasm, {"long ,,,"});
    EXPECT_EQ(a.Error, "A literal or address value is expected!");
    a = Assemble(pasm, {"mov ,,,,"});
    EXPECT_EQ(a.Error, "A literal or address value is expected!");
    a = Assemble(pasm, {"mov 1,,,,wz,,"});
    EXPECT_EQ(a.Error, "A literal or address value is expected!");
    // For jmp the comma reaches literal parsing as text, so the message names "," itself.
    a = Assemble(pasm, {"jmp ,"});
    EXPECT_EQ(a.Error, ", is not a valid literal.");
}

TEST(PasmBadInput, VeryLongLines) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    // A 200000-character word is both a label on the first line and an immediate jump target on
    // the second, and both must resolve.
    const std::string longWord(200000, 'q');
    auto a = Assemble(pasm, {longWord, "jmp #" + longWord});
    EXPECT_TRUE(a.Ok) << a.Error.substr(0, 80);
    a = Assemble(pasm, {"mov 1, #" + std::string(100000, '7')});
    EXPECT_EQ(a.Error, std::string(100000, '7') + " is not a valid literal.");  // beyond floats
    // The data long echoes the whole digit string in its message too, not a shortened prefix.
    a = Assemble(pasm, {"long " + std::string(100000, '9')});
    EXPECT_EQ(a.Error, std::string(100000, '9') + " is not a valid literal.");
    std::string words;
    // Builds 20000 distinct words w0 to w19999 ahead of one nop; each word before the mnemonic
    // becomes a label, which the count check confirms.
    for (int i = 0; i < 20000; ++i) words += "w" + std::to_string(i) + " ";
    a = Assemble(pasm, {words + "nop"});
    EXPECT_TRUE(a.Ok);
    EXPECT_EQ(pasm.Labels().Count(), 20000u);
}

TEST(PasmBadInput, DeepExpressions) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    // Neighbouring minus signs leave empty terms between them, which give the empty-value error.
    auto a = Assemble(pasm, {"long 1" + std::string(1000, '-') + "1"});
    EXPECT_EQ(a.Error, "A literal or address value is expected!");
    // The first '-' splits first: "5-1+1-1+1" reads as 5-((1+1)-(1+1)) = 5, and the inner part
    // alternates between 2 and 0. With 100000 repeats it ends at 0, so the long is 5, which also
    // fits the mov immediate range.
    std::string chain = "5";
    for (int i = 0; i < 100000; ++i) chain += "-1+1";
    a = Assemble(pasm, {"long " + chain, "mov 1, #" + chain});
    ASSERT_TRUE(a.Ok) << a.Error.substr(0, 80);
    EXPECT_EQ(a.Longs[0], 5u);
}

TEST(PasmBadInput, GarbageBytes) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    // Fixed seeds make every round reproducible, so a failing input can be rebuilt from the seed
    // alone.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 120);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> lines;
        for (int n = 0; n < 20; ++n) {
            // Lines of 0 to 120 bytes of any value, including NUL, control bytes and bytes above
            // 127.
            std::string line(static_cast<std::size_t>(length(random)), ' ');
            for (char& c : line) c = static_cast<char>(byte(random));
            lines.push_back(line);
        }
        ExpectHandled(pasm, lines);
    }
}

// Lines made of the assembler's own vocabulary in random order.
TEST(PasmBadInput, RandomWordSoup) {
    // Appending the C string "\0" adds no characters, so that entry acts as an empty word; "\x80"
    // brings in a byte above 127.
    const char* words[] = {"mov", "jmp", "call",  "long", "if_z", "push", "pop",   "#",    "*",
                           ",",   "wz",  "nr",    "-",    "+",    "$",    "%",     "\"",   "'",
                           "'= ", "x",   "x_ret", "1",    "512",  "nop",  "cogid", "org",  "next",
                           "\t",  "  ",  "1.5",   "\x80", "\0",   "kpsp", "ret",   "a-pop"};
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    std::mt19937 random(7);
    // Zero to twelve words per line, joined with no separator unless the picked word is itself a
    // blank, tab or comma.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1), count(0, 12);
    for (int round = 0; round < 500; ++round) {
        std::vector<std::string> lines;
        for (int n = 0; n < 30; ++n) {
            std::string line;
            for (std::size_t w = count(random); w > 0; --w) line += words[pick(random)];
            lines.push_back(line);
        }
        ExpectHandled(pasm, lines);
    }
}

}  // namespace zt
