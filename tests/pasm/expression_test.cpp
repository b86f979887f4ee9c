// The operand and data expression evaluator: rule order, literal forms, "-" and "+" nesting,
// float patterns for out-of-range decimals, and its error texts.
#include <gtest/gtest.h>

#include "pasm/pasm_expression.h"

namespace zt {

namespace {

struct TValueCase {
    const char* Text;
    std::int64_t Value;
};

struct TErrorCase {
    const char* Text;
    const char* Error;
};

TLabelTable SampleLabels() {
    TLabelTable labels;
    labels.Add("x", 5);
    labels.Add(":buf", 20);
    labels.Add("cnt", 7);  // a label shadows the register of the same name
    labels.Add("12", 40);  // and a number written the same way
    labels.Add("a-b", 9);  // a label is looked up before any split
    return labels;
}

}  // namespace

TEST(PasmExpression, Values) {
    const TValueCase cases[] = {
        {"x", 5},
        {"cnt", 7},
        {"12", 40},
        {"a-b", 9},
        {"par", 496},
        {"vscl", 511},
        {"\"ab\"", 0x6162},
        {"\"abcd\"", 0x61626364},
        {"\"\"", 0},
        {"$ff", 255},
        {"$FF", 255},
        {"$b2d0_5e00", 0xB2D05E00},
        {"$", 0},
        {"$ffffffffff", 0xFFFFFFFFFF},
        {"%1010", 10},
        {"%", 0},
        {"%1_0", 2},
        {"0", 0},
        {"-1", -1},
        {"+5", 5},
        {"1_000", 1000},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        // Decimals beyond the signed 32-bit range, and decimal fractions, are single floats.
        {"2147483648", 0x4F000000},
        {"3000000000", 0x4F32D05E},
        {"-3000000000", 0xCF32D05E},
        {"4294967295", 0x4F800000},
        {"1.5", 0x3FC00000},
        {"-1.5", 0xBFC00000},
        {"0.5", 0x3F000000},
        {".5", 0x3F000000},
        {"1e3", 0x447A0000},
        {"1_000.0", 0x447A0000},
        // Too small for a single: rounds to (signed) zero like any other decimal rounds.
        {"1e-50", 0},
        {"-1e-50", 0x80000000},
        {"1e-400", 0},
        {"1e-45", 1},
        // "-" splits first, at its first occurrence; then "+".
        {"10-2-3", 11},
        {"10-2+3", 5},
        {"10+2-3", 9},
        {"1+2+3", 6},
        {"0-0", 0},
        {"x+1", 6},
        {"x-1", 4},
        {":buf+1", 21},
        {"1-x", -4},
    };
    for (const TValueCase& c : cases) {
        std::int64_t value = 0;
        std::string error;
        ASSERT_TRUE(EvaluateLiteral(c.Text, SampleLabels(), value, error))
            << c.Text << ": " << error;
        EXPECT_EQ(value, c.Value) << c.Text;
    }
}

TEST(PasmExpression, Errors) {
    const TErrorCase cases[] = {
        {"", "A literal or address value is expected!"},
        {"   ", "A literal or address value is expected!"},
        {"5-", "A literal or address value is expected!"},
        {"-", "A literal or address value is expected!"},
        {"+", "A literal or address value is expected!"},
        {"\"abcde\"", "'\"abcde\"' is not a valid string literal."},
        {"\"ab", "'\"ab' is not a valid string literal."},
        {"\"", "'\"' is not a valid string literal."},
        {"\"a\"-1", "'\"a\"-1' is not a valid string literal."},
        {"$fg", "$fg is not a valid hexadecimal literal."},
        {"$10+1", "$10+1 is not a valid hexadecimal literal."},
        {"$1f0-1", "$1f0-1 is not a valid hexadecimal literal."},
        {"%102", "%102 is not a valid boolean literal."},
        {"zork", "zork is not a valid literal."},
        {"1-zork", "zork is not a valid literal."},
        {"zork-1", "zork is not a valid literal."},
        {"ab-cd", "ab is not a valid literal."},
        {"1+$q", "$q is not a valid hexadecimal literal."},
        {"x ", "x  is not a valid literal."},
        {"1e50", "1e50 is not a valid literal."},
        {"1.5.5", "1.5.5 is not a valid literal."},
        {"inf", "inf is not a valid literal."},
        {"nan", "nan is not a valid literal."},
        {"0x10", "0x10 is not a valid literal."},
    };
    for (const TErrorCase& c : cases) {
        std::int64_t value = 0;
        std::string error;
        EXPECT_FALSE(EvaluateLiteral(c.Text, SampleLabels(), value, error)) << c.Text;
        EXPECT_EQ(error, c.Error) << c.Text;
    }
}

// Where the right-to-left grouping of "-" changes the value, the evaluator says how it read
// the text; elsewhere it says nothing.
TEST(PasmExpression, GroupingOfMinusChains) {
    const std::pair<const char*, const char*> cases[] = {
        {"10-2-3", "10-(2-3)"},
        {"10-2+3", "10-(2+3)"},
        {"x-1+2", "x-(1+2)"},
        {"1+2-3-4", "1+2-(3-4)"},
        {"1-2+3-4", "1-(2+3-4)"},
        {"1-2-3-4", "1-(2-(3-4))"},
        {"0-0", ""},
        {"x-1", ""},
        {"10+2-3", ""},
        {"1+2+3", ""},
        {"x-1e-5", ""},  // a decimal with an exponent is one term
        {"a-b", ""},     // a label
        {"1--1", ""},    // minus a negative number
        {"\"a-b\"", ""},
    };
    for (const auto& [text, reading] : cases) {
        std::int64_t value = 0;
        std::string error, grouping = "stale";
        ASSERT_TRUE(EvaluateLiteral(text, SampleLabels(), value, error, &grouping)) << text;
        EXPECT_EQ(grouping, reading) << text;
    }
}

// a-b-c is a-(b-c): a chain of n ones alternates, and a long chain runs without deep recursion.
TEST(PasmExpression, LongChainsOfMinusAndPlus) {
    for (int terms : {2, 3, 1000, 1001, 200000}) {
        std::string text = "1";
        for (int i = 1; i < terms; ++i) text += "-1";
        std::int64_t value = -99;
        std::string error;
        ASSERT_TRUE(EvaluateLiteral(text, {}, value, error)) << terms;
        EXPECT_EQ(value, terms % 2) << terms;
    }
    std::string sum = "0";
    for (int i = 0; i < 100000; ++i) sum += "+3";
    std::int64_t value = 0;
    std::string error;
    ASSERT_TRUE(EvaluateLiteral(sum, {}, value, error));
    EXPECT_EQ(value, 300000);

    std::string minuses = "1" + std::string(1000, '-') + "1";
    EXPECT_FALSE(EvaluateLiteral(minuses, {}, value, error));
    EXPECT_EQ(error, "A literal or address value is expected!");
    EXPECT_FALSE(EvaluateLiteral(std::string(100000, '-'), {}, value, error));
    EXPECT_EQ(error, "A literal or address value is expected!");
}

TEST(PasmExpression, SixtyFourBitArithmeticWrapsWithoutFault) {
    std::int64_t value = 0;
    std::string error;
    ASSERT_TRUE(EvaluateLiteral("0-1-$ffffffffffffffff", {}, value, error)) << error;
    EXPECT_EQ(value, -2);
    ASSERT_TRUE(EvaluateLiteral("1+$ffffffffffffffffff", {}, value, error)) << error;
    EXPECT_EQ(value, 0);
    ASSERT_TRUE(EvaluateLiteral("1+$7fffffffffffffff", {}, value, error)) << error;
    EXPECT_EQ(static_cast<std::uint64_t>(value), 0x8000000000000000u);
}

}  // namespace zt
