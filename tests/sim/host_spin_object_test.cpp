// Reading a compiled Zenthra object, and refusing files that are not one (foreign, truncated,
// too big for the chip) or that the Spin tool would refuse, with a message that says why.
#include <gtest/gtest.h>

#include "host_fixture.h"
#include "sim/object_host.h"
#include "sim/spin_object.h"

namespace zt {

namespace {

// Static local: the fixture project is compiled once, on first use, and every test in this file
// shares its text; a compile failure throws from here.
const test::THostFixture& Fixture() {
    static const test::THostFixture fixture;
    return fixture;
}

// The fixture's text with `insert` placed before the first occurrence of `before`.
std::string InsertBefore(const std::string& before, const std::string& insert) {
    // std::string::insert throws std::out_of_range when `before` is absent (find gives npos), so a
    // stale anchor fails loudly instead of appending at the end.
    std::string text = Fixture().Spin;
    return text.insert(text.find(before), insert);
}

// A count of zero or less gives an empty string, so Nested(x, 0) is just x.
std::string Repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// The fixture with the constant kX = `expression` added to its CON block.
std::string WithConstant(const std::string& expression) {
    return InsertBefore("  kTIBSize", "  kX = " + expression + "\r\n");
}

// `expression` inside `levels` pairs of parentheses.
std::string Nested(const std::string& expression, int levels) {
    // For example, Nested("1 + 2", 2) gives "((1 + 2))".
    return Repeat("(", levels) + expression + Repeat(")", levels);
}

// The fixture with a method whose body is `levels` ifs, each inside the one before.
std::string WithNestedIfs(int levels) {
    // Level i is indented i + 1 spaces, so each if sits one space deeper than the one before; with
    // 3 levels the ifs have 2, 3 and 4 spaces.
    std::string body;
    for (int i = 1; i <= levels; ++i) body += std::string(i + 1, ' ') + "if Cog\r\n";
    // The assignment gets levels + 2 spaces, one deeper than the last if, so it is the innermost
    // body; the trailing blank line ends the method before PUB Stop.
    return InsertBefore("PUB Stop",
                        "PUB Deep\r\n" + body + std::string(levels + 2, ' ') + "Cog := 0\r\n\r\n");
}

}  // namespace

// Constants are looked up by upper-cased name (KPSPSIZE), while FindVar and FindMethod are given
// mixed case ("TIBSpace", "add3").
TEST(SpinObject, ReadsTheCompiledFixture) {
    TSpinObject object = ParseSpinObject(Fixture().Spin, "Host.spin");
    EXPECT_EQ(object.Constants.at("KPSPSIZE"), 64);
    EXPECT_EQ(object.Constants.at("KTIBSIZE"), 16);
    const TSpinVar* tib = object.FindVar("TIBSpace");
    ASSERT_TRUE(tib);
    EXPECT_EQ(tib->Count, 4);  // (kTIBSize+3)/4
    EXPECT_EQ(object.Vars.front().Name, "TOS");
    EXPECT_EQ(object.FindVar("FirstWord")->Size, 2);

    const TSpinMethod* add3 = object.FindMethod("add3");
    ASSERT_TRUE(add3);
    EXPECT_EQ(add3->Params, (std::vector<std::string>{"P1", "P2", "P3"}));
    EXPECT_EQ(add3->Result, "val");
    EXPECT_EQ(add3->Body.size(), 3u);
    // PushAll is still found by FindMethod, but as a method that is not public.
    EXPECT_FALSE(object.FindMethod("PushAll")->Public);
    const TSpinMethod* stop = object.FindMethod("Stop");
    ASSERT_EQ(stop->Body.size(), 1u);
    // Stop's whole body is one if holding a single statement.
    EXPECT_EQ(stop->Body[0].Kind, TSpinStatement::TKind::If);
    EXPECT_EQ(stop->Body[0].Body.size(), 1u);

    // The image starts with memory word 0 = $0000; the kernel is long-aligned after "long 0".
    std::uint32_t forth = object.Data.Labels.at("FORTH");
    std::uint32_t kernel = object.Data.Labels.at("KERNEL");
    EXPECT_EQ(forth, 0u);
    EXPECT_EQ(kernel % 4, 0u);
    // KernelLongs must count every byte from the KERNEL label to the end of the image, in longs.
    EXPECT_EQ(object.KernelLongs, (object.Data.Bytes.size() - kernel) / 4);
    // The byte just before the kernel belongs to the zero long that precedes it.
    EXPECT_EQ(object.Data.Bytes[kernel - 4], 0);
}

// Constant expressions in Spin's 32-bit arithmetic, which wraps around, as the Spin tool
// computes them; chains of thousands of terms and nesting up to the limit are read whole.
TEST(SpinObject, ComputesConstantsInSpinsWrappingArithmetic) {
    // Each case is a right-hand side for kX and the 32-bit value the reader must give it.
    struct TCase {
        std::string Expression;
        std::int32_t Value;
    };
    // Division truncates toward zero (-7 / 2 is -3); an even count of unary minuses cancels out;
    // the last two cases sit exactly at kMaxSpinNesting, the deepest nesting accepted.
    const TCase cases[] = {
        {"$100000 * $100000 * $100000 * 16", 0},  // 2^64: the low 32 bits
        {"$7FFF_FFFF + 1", INT32_MIN},
        {"-$8000_0000", INT32_MIN},
        {"$8000_0000 / -1", INT32_MIN},
        {"$FFFF_FFFF", -1},
        {"$1_0000 * $1_0001", 0x10000},
        {"2 - 3 * 4 - 1", -11},
        {"100 / 7 * 7 + 100 - 100 / 7 * 7", 100},
        {"-7 / 2", -3},
        {"7 / -2", -3},
        {"- - - 5", -5},
        {Repeat("1 + ", 20000) + "1", 20001},
        {Repeat("2 * ", 40) + "1", 0},  // 2^40
        {Repeat("- ", 50000) + "5", 5},
        {Repeat("- ", 50001) + "5", -5},
        {Nested("1 + 2", kMaxSpinNesting), 3},
        {Repeat("(1 + ", kMaxSpinNesting) + "1" + Repeat(")", kMaxSpinNesting),
         kMaxSpinNesting + 1},
    };
    // A refused case becomes a test failure, so the remaining cases still run; substr keeps the
    // 20000-term expressions short in the report.
    for (const TCase& c : cases) {
        try {
            TSpinObject object = ParseSpinObject(WithConstant(c.Expression), "X.spin");
            EXPECT_EQ(object.Constants.at("KX"), c.Value) << c.Expression.substr(0, 60);
        } catch (const ESpinObject& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Descends through the first statement of each body while it is an if, counting the levels.
TEST(SpinObject, ReadsIfsNestedUpToTheLimit) {
    TSpinObject object = ParseSpinObject(WithNestedIfs(kMaxSpinNesting), "X.spin");
    const std::vector<TSpinStatement>* body = &object.FindMethod("Deep")->Body;
    int depth = 0;
    for (; !body->empty() && body->front().Kind == TSpinStatement::TKind::If; ++depth)
        body = &body->front().Body;
    EXPECT_EQ(depth, kMaxSpinNesting);
    // Below the deepest if only the assignment Cog := 0 remains.
    ASSERT_EQ(body->size(), 1u);
    EXPECT_EQ(body->front().Expr.Kind, TSpinExpr::TKind::Assign);
}

// An editor may save the file with a UTF-8 byte-order mark before its first line.
TEST(SpinObject, SkipsAByteOrderMark) {
    // The three bytes are the UTF-8 byte-order mark.
    TSpinObject object = ParseSpinObject("\xEF\xBB\xBF" + Fixture().Spin, "Host.spin");
    EXPECT_EQ(object.Constants.at("KPSPSIZE"), 64);
    EXPECT_TRUE(object.FindMethod("Start"));
}

// Every golden Spin file of the compiler's tests (all option sets and interface selections)
// is a Zenthra object the host reads and lays out.
TEST(SpinObject, ReadsEveryGoldenSpinFileOfTheCompiler) {
    // Each golden file is read from disk and also laid out, so sizes and labels are checked as the
    // host uses them, not only parsed.
    for (const char* name : {"all_methods.spin", "defaults.spin", "linker.noheaders.spin",
                             "linker.off.spin", "linker.on.spin", "no_methods.spin"}) {
        std::string path = std::string(ZENTHRA_FIXTURES) + "/spin/" + name;
        try {
            TSpinObject object = LoadSpinObject(path);
            LayOut(object);
            EXPECT_TRUE(object.FindMethod("FirstWordPtr")) << name;
        } catch (const ESpinObject& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Name becomes the test name, so it must hold only letters, digits or underscores.
struct TBadInput {
    const char* Name;
    std::string Text;
    const char* Message;  // part of the expected message
};

// Found by googletest through argument-dependent lookup in zt; it prints only the name, since Text
// can run to megabytes.
void PrintTo(const TBadInput& input, std::ostream* out) {
    *out << input.Name;
}

class SpinObjectRefuses : public testing::TestWithParam<TBadInput> {};

// Parsing and LayOut both run because some refusals (kernel size, hub size) may come from either
// step.
TEST_P(SpinObjectRefuses, WithAClearMessage) {
    // Any ESpinObject whose text contains Message passes; an exception of another type escapes and
    // fails the test.
    try {
        TSpinObject object = ParseSpinObject(GetParam().Text, "X.spin");
        LayOut(object);
        FAIL() << "accepted";
    } catch (const ESpinObject& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().Message), std::string::npos) << e.what();
    }
}

// The lambda names each instance after its Name field.
INSTANTIATE_TEST_SUITE_P(
    BadInput, SpinObjectRefuses,
    testing::Values(
        TBadInput{"Empty", "", "not a Spin object written by Zenthra"},
        TBadInput{"Foreign", "CON\r\n  x = 1\r\n\r\nPUB Main\r\n  x := 2\r\n",
                  "not a Spin object written by Zenthra (its second line is not"},
        TBadInput{"ForeignFirstLine", "\xEF\xBB\xBF' A comment\r\nCON\r\n",
                  "not a Spin object written by Zenthra (its first line is not \"CON\")"},
        TBadInput{"Binary",
                  std::string("\x7F"
                              "ELF\x02\x01\x01",
                              7),
                  "not a Spin object written by Zenthra"},
        TBadInput{"CutInsideALine", Fixture().Spin.substr(0, Fixture().Spin.size() - 9),
                  "truncated"},
        TBadInput{"CutBeforeTheKernel",
                  Fixture().Spin.substr(0, Fixture().Spin.find("DAT\r\n        long 0")),
                  "no data label KERNEL"},
        TBadInput{"CutInTheMethods", Fixture().Spin.substr(0, Fixture().Spin.find("PUB Stop")),
                  "no method Stop"},
        TBadInput{"KernelOver496Longs",
                  Fixture().Spin.substr(0, Fixture().Spin.size() - 2) +
                      Repeat("        long 0\r\n", 500) + "\r\n",
                  "a cog holds at most 496"},
        TBadInput{"ImageLargerThanHub",
                  InsertBefore("DAT\r\n        long 0", Repeat("        word 0,0,0,0\r\n", 4000)),
                  "bytes of hub memory"},
        TBadInput{"VariablesOf4GB",
                  [] {
                      // The VAR block inserted before the fixture's first one declares 0x8000
                      // arrays of 0x8000 longs, 2^15 * 2^15 * 4 = 2^32 bytes; the size check must
                      // see this and not the wrapped 32-bit total.
                      std::string vars = "VAR\r\n";
                      for (int i = 0; i < 0x8000; ++i)  // 4 GB: 0 in 32 bits
                          vars += "  long Many" + std::to_string(i) + "[$8000]\r\n";
                      return InsertBefore("VAR\r\n", vars);
                  }(),
                  "bytes of hub memory"},
        TBadInput{"DataBeyondAddresses",
                  InsertBefore("DAT\r\n        long 0", Repeat("        long 0,0,0,0\r\n", 5000)),
                  "data larger than hub memory"},
        TBadInput{"UsesAnotherObject", InsertBefore("VAR\r\n", "OBJ\r\n  x : \"Other\"\r\n"),
                  "objects that use other objects"},
        TBadInput{"UnknownStatement", InsertBefore("PUB Stop", "PUB Loop\r\n  repeat 3\r\n\r\n"),
                  "only 'repeat while' is known"},
        TBadInput{"BadExpression", InsertBefore("PUB Stop", "PUB Odd\r\n  Cog := (1 +\r\n\r\n"),
                  "X.spin line "},
        TBadInput{"ResultWithoutPop",
                  [] {
                      // Cutting from "PUB Pop" to "PUB Add3" removes the Pop method, so Add3 calls
                      // a method that is not there; this needs Pop to come before Add3 in the
                      // fixture text.
                      std::string text = Fixture().Spin;
                      std::size_t pop = text.find("PUB Pop");
                      return text.erase(pop, text.find("PUB Add3") - pop);
                  }(),
                  "Add3 uses Pop, which the object does not define"},
        TBadInput{"WrongArgumentCount", InsertBefore("PUB Stop", "PUB Odd\r\n  PushAll(1)\r\n\r\n"),
                  "Odd uses PushAll"},
        TBadInput{"ParenthesesNestedTooDeep", WithConstant(Nested("1", 10000)),
                  "X.spin line 8: nested deeper than 256 levels in \"((((("},
        TBadInput{
            "IndexNestedTooDeep",
            InsertBefore("PUB Stop", "PUB Odd\r\n  Cog := " + Repeat("long[", kMaxSpinNesting + 1) +
                                         "0" + Repeat("]", kMaxSpinNesting + 1) + "\r\n\r\n"),
            "nested deeper than 256 levels"},
        TBadInput{
            "AssignmentsChainedTooDeep",
            InsertBefore("PUB Stop",
                         "PUB Odd\r\n  " + Repeat("Cog := ", kMaxSpinNesting + 1) + "0\r\n\r\n"),
            "nested deeper than 256 levels"},
        TBadInput{"IfsNestedTooDeep", WithNestedIfs(kMaxSpinNesting + 1),
                  "'if' nested deeper than 256 levels"},
        TBadInput{"DivisionByZero", WithConstant("1 / (2 - 2)"), "X.spin line 8: division by zero"},
        TBadInput{"Decrement", WithConstant("--kTIBSize"), "'--' (decrement) is not supported"},
        TBadInput{"UnknownConstant", InsertBefore("  kTIBSize", "  kOther = kMissing + 1\r\n"),
                  "unknown constant kMissing"},
        TBadInput{"NameTheSpinToolRefuses",
                  InsertBefore("PUB Stop", "PUB Odd(cog)\r\n  Stop\r\n\r\n"),
                  ":9) : error : Expected a unique parameter name\nLine:\nPUB Odd(cog)\n"
                  "Offending Item: cog"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace zt
