// Number text as Forth source, assembly and the stack editor read it: one table of cases,
// each read with the Forth rules and the assembly rules, where the documented differences show.
#include "util/number_text.h"

#include <gtest/gtest.h>

namespace zt {

namespace {

using S = TNumberStatus;

struct TReading {
    TNumberStatus Status;
    std::int64_t Value = 0;
};

struct TCase {
    const char* Text;
    TReading Forth, Assembly;
};

constexpr std::int64_t kMinusZero = 0x80000000;

const TCase kCases[] = {
    // Characters: at most four, the first most significant; a lone quote differs.
    {"\"ab\"", {S::Value, 0x6162}, {S::Value, 0x6162}},
    {"\"\"", {S::Value, 0}, {S::Value, 0}},
    {"\"", {S::Value, 0}, {S::BadString}},
    {"\"abcde\"", {S::BadString}, {S::BadString}},
    {"\"ab", {S::BadString}, {S::BadString}},
    // $hex and %binary, "_" ignored, wrapping beyond 64 bits.
    {"$1F", {S::Value, 31}, {S::Value, 31}},
    {"$b2d0_5E00", {S::Value, 0xB2D05E00}, {S::Value, 0xB2D05E00}},
    {"$", {S::Value, 0}, {S::Value, 0}},
    {"$1_0000_0000_0000_0002", {S::Value, 2}, {S::Value, 2}},
    {"$xyz", {S::BadHex}, {S::BadHex}},
    {"%10_10", {S::Value, 10}, {S::Value, 10}},
    {"%12", {S::BadBinary}, {S::BadBinary}},
    // Decimal integers in the signed 32-bit range.
    {"2147483647", {S::Value, 2147483647}, {S::Value, 2147483647}},
    {"-2147483648", {S::Value, -2147483648LL}, {S::Value, -2147483648LL}},
    {"+1_000", {S::Value, 1000}, {S::Value, 1000}},
    {"-_1", {S::Value, -1}, {S::Value, -1}},
    // Beyond 32 bits, or with a point or an exponent: the single-precision pattern.
    {"2147483648", {S::Value, 0x4F000000}, {S::Value, 0x4F000000}},
    {"1.5", {S::Value, 0x3FC00000}, {S::Value, 0x3FC00000}},
    {"-1.5", {S::Value, 0xBFC00000}, {S::Value, 0xBFC00000}},
    {"+2.5e1", {S::Value, 0x41C80000}, {S::Value, 0x41C80000}},
    {".5", {S::Value, 0x3F000000}, {S::Value, 0x3F000000}},
    {"1.", {S::Value, 0x3F800000}, {S::Value, 0x3F800000}},
    {"1E3", {S::Value, 0x447A0000}, {S::Value, 0x447A0000}},
    {"1e-50", {S::Value, 0}, {S::Value, 0}},
    {"-1e-50", {S::Value, kMinusZero}, {S::Value, kMinusZero}},
    // Out of the range of the reading: a warning in Forth, 0 or no number in assembly.
    {"1e-400", {S::OutOfRange}, {S::Value, 0}},
    {"-1e-400", {S::OutOfRange}, {S::Value, kMinusZero}},
    {"1e39", {S::OutOfRange}, {S::NotNumber}},
    {"1e400", {S::OutOfRange}, {S::NotNumber}},
    // No number.
    {"", {S::NotNumber}, {S::NotNumber}},
    {"abc", {S::NotNumber}, {S::NotNumber}},
    {"e5", {S::NotNumber}, {S::NotNumber}},
    {"1e", {S::NotNumber}, {S::NotNumber}},
    {"-", {S::NotNumber}, {S::NotNumber}},
    {"1-2", {S::NotNumber}, {S::NotNumber}},
    {"_", {S::NotNumber}, {S::NotNumber}},
};

void Expect(const char* text, const TNumberRules& rules, const TReading& want, const char* who) {
    TNumber got = ReadNumber(text, rules);
    EXPECT_EQ(got.Status, want.Status) << who << " " << text;
    if (want.Status == S::Value) {
        EXPECT_EQ(got.Value, want.Value) << who << " " << text;
    }
}

}  // namespace

TEST(NumberText, FormsAndTheDifferencesBetweenForthAndAssembly) {
    for (const TCase& c : kCases) {
        Expect(c.Text, kForthNumbers, c.Forth, "Forth");
        Expect(c.Text, kAssemblyNumbers, c.Assembly, "assembly");
        Expect(c.Text, kStackEditorNumbers, c.Forth, "stack editor");
    }
}

}  // namespace zt
