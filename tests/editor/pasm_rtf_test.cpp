// Assembly colourer: token kinds by first character, keyword lists, comments and strings.
#include "editor/pasm_rtf.h"

#include <gtest/gtest.h>

#include "editor/asm_names.h"
#include "token_helpers.h"

namespace zt {

using P = TztPasmRTF::TKind;

// Lets gtest print a kind by its name in failure messages; argument-dependent lookup finds it
// because it sits in zt, the namespace that encloses TKind.
void PrintTo(P kind, std::ostream* os) {
    // The kind's integer value indexes this array directly, so the entries must follow the order
    // of TKind's values.
    static const char* names[] = {"Comment",  "Identifier", "Keyword", "Number",
                                  "Blank",    "String",     "Symbol",  "Unrecognised",
                                  "Register", "Marker",     "End"};
    *os << names[static_cast<int>(kind)];
}

namespace {

using test::TokensOf;
using TTokens = test::TTokens<TztPasmRTF>;

TEST(PasmColourer, TokenKinds) {
    // One text and the tokens its pass should give, in order; comparing whole vectors also checks
    // where each token starts and ends.
    struct TCase {
        std::string Text;
        TTokens Expected;  // blanks and line ends left out
    };
    // The cases pin down where each token starts and ends. An effect such as wc colours as a
    // register. Keywords match in any case (ORG) but only as whole names, so if_always_x stays an
    // identifier. A number stops at the first byte its base cannot take, so $fg gives $f and g,
    // and 1..5 gives 1, two dots and 5. A doubled quote stays inside its string.
    for (const TCase& c : std::vector<TCase>{
             {"mov dira, #1 wc",
              {{"mov", P::Keyword},
               {"dira", P::Register},
               {",", P::Symbol},
               {"#", P::Symbol},
               {"1", P::Number},
               {"wc", P::Register}}},
             {"if_c_and_z if_z fit long ORG res Nr",
              {{"if_c_and_z", P::Keyword},
               {"if_z", P::Keyword},
               {"fit", P::Keyword},
               {"long", P::Keyword},
               {"ORG", P::Keyword},
               {"res", P::Keyword},
               {"Nr", P::Register}}},
             {"'= DUP\r\n'# DROP\r\n' plain\r\n'",
              {{"'= DUP", P::Marker},
               {"'# DROP", P::Marker},
               {"' plain", P::Comment},
               {"'", P::Comment}}},
             {"1..5 1.5e3 $1F_FF %1010_1010 $ % $fg 12ab",
              {{"1", P::Number},
               {".", P::Symbol},
               {".", P::Symbol},
               {"5", P::Number},
               {"1.5e3", P::Number},
               {"$1F_FF", P::Number},
               {"%1010_1010", P::Number},
               {"$", P::Number},
               {"%", P::Number},
               {"$f", P::Number},
               {"g", P::Identifier},
               {"12", P::Number},
               {"ab", P::Identifier}}},
             {"\"abc\"\"def\" \"x\" \"abc\r\n\"\"",
              {{"\"abc\"\"def\"", P::String},
               {"\"x\"", P::String},
               {"\"abc", P::String},
               {"\"\"", P::String}}},
             {"} | \x7F\xB0 _lbl1 :a+b",
              {{"}", P::Symbol},
               {"|", P::Unrecognised},
               {"\x7F", P::Unrecognised},
               {"\xB0", P::Unrecognised},
               {"_lbl1", P::Identifier},
               {":", P::Symbol},
               {"a", P::Identifier},
               {"+", P::Symbol},
               {"b", P::Identifier}}},
             {"x { a\r\n b } y {} {",
              {{"x", P::Identifier},
               {"{ a", P::Comment},
               {" b }", P::Comment},
               {"y", P::Identifier},
               {"{}", P::Comment},
               {"{", P::Comment}}},
             {"if_always_x instruction_too_long_for_any_list",
              {{"if_always_x", P::Identifier},
               {"instruction_too_long_for_any_list", P::Identifier}}},
         }) {
        TztPasmRTF colourer;
        EXPECT_EQ(TokensOf(colourer, c.Text, true), c.Expected) << "text: " << c.Text;
    }
}

TEST(PasmColourer, BraceCommentRunsOverLinesAndEndsWithThePass) {
    TztPasmRTF c;
    // Keeping blanks shows each CR LF as its own Blank token, and the open brace keeps the comment
    // going across both line ends, so b on the third line is still a comment.
    EXPECT_EQ(
        TokensOf(c, "{ a\r\n\r\nb", false),
        (TTokens{{"{ a", P::Comment}, {"\r\n", P::Blank}, {"\r\n", P::Blank}, {"b", P::Comment}}));
    // SetText starts a new pass on the same colourer, so the brace left open by the previous text
    // does not turn mov into a comment.
    EXPECT_EQ(TokensOf(c, "mov", false), (TTokens{{"mov", P::Keyword}}));
}

TEST(PasmColourer, LineEndsAndBlanks) {
    TztPasmRTF c;
    // The control byte 01 joins the space and tab in one Blank token, while each CR LF, and the
    // lone CR, is a token of its own.
    EXPECT_EQ(TokensOf(c, " \t\x01x\r\n\r\n\ry", false), (TTokens{{" \t\x01", P::Blank},
                                                                  {"x", P::Identifier},
                                                                  {"\r\n", P::Blank},
                                                                  {"\r\n", P::Blank},
                                                                  {"\r", P::Blank},
                                                                  {"y", P::Identifier}}));
}

TEST(PasmColourer, PresentationOfTheKinds) {
    TztPasmRTF c;
    struct TRow {
        std::string Text;
        std::string Run;
    };
    for (const TRow& r : std::vector<TRow>{
             {"' x", "\\cf1 \\i ' x\\i0 "},
             {"lbl", "\\cf2 lbl"},
             {"jmp", "\\cf3 \\b jmp\\b0 "},
             {"$F", "\\cf4 $F"},
             {"\"s\"", "\\cf6 \"s\""},
             {"{", "\\cf1 \\i \\{\\i0 "},
             {"\\", "\\cf7 \\\\"},
             {"\xB0", "\\cf8 \\b \xB0\\b0 "},
             {"par", "\\cf8 \\b par\\b0 "},
             {"'= X", "\\cf9 \\b '= X\\b0 "},
         }) {
        std::string rtf = c.GetRTF(r.Text);
        // The header ends with the first \f0 after \fs20; skipping those four bytes leaves the run
        // and the close, so for lbl the body is \cf2 lbl\par }.
        std::string body = rtf.substr(rtf.find("\\f0 ", rtf.find("\\fs20")) + 4);
        // A run that switches on italic or bold switches it off again with \i0 or \b0, and braces
        // and backslashes in the text arrive escaped.
        EXPECT_EQ(body, r.Run + "\\par }") << r.Text;
    }
}

TEST(AsmNames, TablesHaveTheirMembers) {
    struct TRow {
        TAsmNames Table;
        std::size_t Count;
        std::vector<std::string> In, Out;
    };
    for (const TRow& r : std::vector<TRow>{
             {TAsmNames::Instructions, 78, {"ABS", "XOR", "WRLONG"}, {"IF_C", "LONG"}},
             {TAsmNames::Registers, 16, {"CNT", "VSCL"}, {"WZ"}},
             {TAsmNames::Conditions, 32, {"IF_A", "IF_NZ_OR_NC"}, {"IF_"}},
             {TAsmNames::MacroWords, 11, {"NIP-NEXT", "LONG", "A-POP"}, {"NIP"}},
             {TAsmNames::Effects, 4, {"WR", "NR"}, {"WX"}},
             {TAsmNames::PasmKeywordsA, 90, {"ABSNEG", "IF_ALWAYS"}, {"IF_C_EQ_Z"}},
             {TAsmNames::PasmRegisters, 20, {"WC", "PHSB"}, {"ABS"}},
             {TAsmNames::PasmKeywordsB, 20, {"IF_Z_OR_NC"}, {"IF_Z"}},
             {TAsmNames::PasmDirectives, 4, {"FIT", "ORG", "RES", "LONG"}, {"BYTE"}},
         }) {
        auto members = AsmNameMembers(r.Table);
        // Each table must hold exactly Count names, sorted by byte order with no repeats. On a
        // sorted range, adjacent_find finds any duplicate. The Out words are near misses: a prefix
        // (IF_), part of a hyphenated name (NIP), or a name kept in another table (IF_C, LONG).
        EXPECT_EQ(members.size(), r.Count);
        EXPECT_TRUE(std::is_sorted(members.begin(), members.end()));
        EXPECT_EQ(std::adjacent_find(members.begin(), members.end()), members.end());
        for (const auto& w : r.In) EXPECT_TRUE(IsAsmNameUpper(r.Table, w)) << w;
        for (const auto& w : r.Out) EXPECT_FALSE(IsAsmNameUpper(r.Table, w)) << w;
    }
}

}  // namespace
}  // namespace zt
