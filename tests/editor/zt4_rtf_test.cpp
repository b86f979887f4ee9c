// Forth colourer: token kinds of the dialect's constructs, learning words and includes.
#include "editor/zt4_rtf.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "token_helpers.h"

namespace zt {

using K = TztZT4RTF::TKind;

// gtest calls this to print a kind in failure messages; the array is indexed by the kind's integer
// value, so its thirteen names must stay in the order of the enumerators of TKind.
void PrintTo(K kind, std::ostream* os) {
    static const char* names[] = {"Comment", "Control",     "End",          "Number",   "Blank",
                                  "String",  "Known",       "Unrecognised", "Defining", "Directive",
                                  "Name",    "Instruction", "Register"};
    *os << names[static_cast<int>(kind)];
}

namespace {

using test::TokensOf;
using TTokens = test::TTokens<TztZT4RTF>;

// One colouring case: a source text and the tokens it must yield, in order.
struct TCase {
    std::string Text;
    TTokens Expected;  // blanks and line ends left out
};

// Each case gets a fresh colourer, so learned words and state from one case cannot change the
// next; the words in `known` are added before colouring. Passing true to TokensOf drops blanks and
// line ends, which is why Expected leaves them out.
void ExpectCases(const std::vector<TCase>& cases, const std::vector<std::string>& known = {}) {
    for (const TCase& c : cases) {
        TztZT4RTF colourer;
        for (const auto& w : known) colourer.KnownWords.Add(w);
        // The text is streamed with the failure so that a mismatch in a long list of cases can be
        // traced to its input.
        EXPECT_EQ(TokensOf(colourer, c.Text, true), c.Expected) << "text: " << c.Text;
    }
}

// A defining word colours the word after it as a Name, keywords match in any case ("if", "Else"),
// and ";" closes a colon definition. Once inside a definition, another ":" stays Defining but
// gives "B" no Name, and CREATE is only a known word.
TEST(ForthColourer, DefinitionsNamesAndDirectives) {
    ExpectCases({
        {": SQUARE DUP * ;",
         {{":", K::Defining},
          {"SQUARE", K::Name},
          {"DUP", K::Unrecognised},
          {"*", K::Unrecognised},
          {";", K::Directive}}},
        {"con16 size 12 var32 Count",
         {{"con16", K::Defining},
          {"size", K::Name},
          {"12", K::Number},
          {"var32", K::Defining},
          {"Count", K::Name}}},
        // A defining word at the end of a line names nothing on the next line.
        {":\r\nDUP", {{":", K::Defining}, {"DUP", K::Unrecognised}}},
        {"CON16\r\nIF", {{"CON16", K::Defining}, {"IF", K::Control}}},
        // Inside a colon definition ":" names nothing and CREATE is a word.
        {": A : B CREATE ; C",
         {{":", K::Defining},
          {"A", K::Name},
          {":", K::Defining},
          {"B", K::Unrecognised},
          {"CREATE", K::Known},
          {";", K::Directive},
          {"C", K::Unrecognised}}},
        {"<PRIVATE , PRIVATE> ['] immediate",
         {{"<PRIVATE", K::Directive},
          {",", K::Directive},
          {"PRIVATE>", K::Directive},
          {"[']", K::Directive},
          {"immediate", K::Directive}}},
        {"if Else then begin +LOOP",
         {{"if", K::Control},
          {"Else", K::Control},
          {"then", K::Control},
          {"begin", K::Control},
          {"+LOOP", K::Control}}},
        {": F ?do leave loop recurse ;",
         {{":", K::Defining},
          {"F", K::Name},
          {"?do", K::Control},
          {"leave", K::Control},
          {"loop", K::Control},
          {"recurse", K::Directive},
          {";", K::Directive}}},
    });
}

// The first list runs with no known words: "$" is hex and "%" binary with "_" allowed, so "$1g"
// and "%102" fail. Bare "$", "%" and "-" still count as numbers.
TEST(ForthColourer, NumbersAndWordForms) {
    ExpectCases({
        {"$1F $1g %1010_1 %102 $ %",
         {{"$1F", K::Number},
          {"$1g", K::Unrecognised},
          {"%1010_1", K::Number},
          {"%102", K::Unrecognised},
          {"$", K::Number},
          {"%", K::Number}}},
        {"- -12 1.5e3 1_000 12ab",
         {{"-", K::Number},
          {"-12", K::Number},
          {"1.5e3", K::Number},
          {"1_000", K::Number},
          {"12ab", K::Unrecognised}}},
    });
    // With "VALUE" and "-" known, the suffixes "!" and "@" make VALUE! and VALUE@ known, but "?"
    // does not. "-" is now Known rather than a Number (compare the first list), yet "-!" stays
    // unrecognised because a number-like word never takes a storage suffix. Quoted text of one to
    // four characters is a number; seven characters or an empty pair is not.
    ExpectCases(
        {
            {"\"A\" \"ABCD\" \"ABCDEFG\" \"\"",
             {{"\"A\"", K::Number},
              {"\"ABCD\"", K::Number},
              {"\"ABCDEFG\"", K::Unrecognised},
              {"\"\"", K::Unrecognised}}},
            // Suffixed storage words of a known word; a number-like word never is one.
            {"VALUE! VALUE@ VALUE? OTHER!",
             {{"VALUE!", K::Known},
              {"VALUE@", K::Known},
              {"VALUE?", K::Unrecognised},
              {"OTHER!", K::Unrecognised}}},
            {"value -! -", {{"value", K::Known}, {"-!", K::Unrecognised}, {"-", K::Known}}},
            {"\\comment (x) .\"x\" ,x",
             {{"\\comment", K::Unrecognised},
              {"(x)", K::Unrecognised},
              {".\"x\"", K::Unrecognised},
              {",x", K::Unrecognised}}},
            {"\xB0\xFF", {{"\xB0\xFF", K::Unrecognised}}},
        },
        {"VALUE", "-"});
}

// A comment or string keeps its kind across blanks and line ends: "( one\r\n two )" gives three
// Comment tokens. "\" runs only to its line end, so the "(" inside it opens nothing and IF after
// the line end is a control word again.
TEST(ForthColourer, CommentsAndStrings) {
    ExpectCases({
        {"DUP \\ rest ( of line\r\nIF",
         {{"DUP", K::Unrecognised}, {"\\ rest ( of line", K::Comment}, {"IF", K::Control}}},
        {"( one\r\n two ) IF",
         {{"(", K::Comment}, {"one", K::Comment}, {"two )", K::Comment}, {"IF", K::Control}}},
        {".( hi) s\" a b\" .\" x\r\ny\" ,\" z\"",
         {{".(", K::Comment},
          {"hi)", K::Comment},
          {"s\"", K::String},
          {"a b\"", K::String},
          {".\"", K::String},
          {"x", K::String},
          {"y\"", K::String},
          {",\"", K::String},
          {"z\"", K::String}}},
        // A data string written against its text ends at the quote or at the line end.
        {",\"abc def\" IF ,\"open\r\nIF",
         {{",\"abc def\"", K::String},
          {"IF", K::Control},
          {",\"open", K::String},
          {"IF", K::Control}}},
        // An unclosed comment runs to the end of the text.
        {"( open\r\nIF THEN", {{"(", K::Comment}, {"open", K::Comment}, {"IF THEN", K::Comment}}},
    });
}

// Between CORE: or PASM: and the closing ";" the text is read as assembly. "," and "#" come out as
// String, "'" starts a comment to the line end, and "-1" splits into a String "-" and a Number
// "1". After ";" the normal Forth rules return, so IF is Control and "x" is unrecognised.
TEST(ForthColourer, AssemblyBodies) {
    ExpectCases({
        {"CORE: PLUS ( n1 n2 -- n3 )\r\n mov dira,#1 wz\r\n ; IF",
         {{"CORE:", K::Defining},
          {"PLUS", K::Name},
          {"( n1 n2 -- n3 )", K::Comment},
          {"mov", K::Instruction},
          {"dira", K::Register},
          {",", K::String},
          {"#", K::String},
          {"1", K::Number},
          {"wz", K::Register},
          {";", K::Directive},
          {"IF", K::Control}}},
        {"PASM: X\r\nif_c_and_z add tos,$1F wc ' note, here\r\nlbl jmp #next\r\n;",
         {{"PASM:", K::Defining},
          {"X", K::Name},
          {"if_c_and_z", K::Instruction},
          {"add", K::Instruction},
          {"tos", K::Known},
          {",", K::String},
          {"$1F", K::Number},
          {"wc", K::Register},
          {"' note, here", K::Comment},
          {"lbl", K::Known},
          {"jmp", K::Instruction},
          {"#", K::String},
          {"next", K::Register},
          {";", K::Directive}}},
        {"CORE: Y\r\n%12 \"AB\" 9x -1 {a} ;x",
         {{"CORE:", K::Defining},
          {"Y", K::Name},
          {"%12", K::Unrecognised},
          {"\"AB\"", K::Number},
          {"9x", K::Unrecognised},
          {"-", K::String},
          {"1", K::Number},
          {"{a}", K::Known},
          {";", K::Directive},
          {"x", K::Unrecognised}}},
        // The header name may wait on the header line only; a line end starts the body.
        {"CORE:\r\nmov ;", {{"CORE:", K::Defining}, {"mov", K::Instruction}, {";", K::Directive}}},
    });
}

// Passing false keeps blanks and line ends as Blank tokens. Each of "\r\n", "\r" and "\n" is its
// own token, and the trailing " \t" becomes one run.
TEST(ForthColourer, LineEndsAreTokensAndCountLines) {
    TztZT4RTF c;
    EXPECT_EQ(TokensOf(c, "A\r\nB\rC\nD \t", false), (TTokens{{"A", K::Unrecognised},
                                                              {"\r\n", K::Blank},
                                                              {"B", K::Unrecognised},
                                                              {"\r", K::Blank},
                                                              {"C", K::Unrecognised},
                                                              {"\n", K::Blank},
                                                              {"D", K::Unrecognised},
                                                              {" \t", K::Blank}}));
    // The count stays on the colourer after the pass, so Line() can be read here.
    EXPECT_EQ(c.Line(), 3);  // two CRs passed, lone LFs do not count
}

// Unlike ":" (compare the earlier case), NEEDS waits across a line end for its name. A NEEDS name
// is reported in capitals with .ZT4, and a KERNEL name with .PASM.
TEST(ForthColourer, NeedsTakesItsFileNameFromALaterLine) {
    TztZT4RTF c;
    std::vector<std::string> includes;
    c.OnIncludeFile = [&](const std::string& name, TWordList&) { includes.push_back(name); };
    // The lower-case "needs core" repeats CORE within the pass and is not reported a second time.
    EXPECT_EQ(TokensOf(c, "NEEDS\r\n  Core KERNEL kern needs core", true),
              (TTokens{{"NEEDS", K::Defining},
                       {"Core", K::Name},
                       {"KERNEL", K::Defining},
                       {"kern", K::Name},
                       {"needs", K::Defining},
                       {"core", K::Name}}));
    EXPECT_EQ(includes, (std::vector<std::string>{"CORE.ZT4", "KERN.PASM"}));
    // CORE was seen on the pass above, so only OTHER.ZT4 is new.
    TokensOf(c, "NEEDS CORE NEEDS Other", true);  // a later pass reports only new names
    EXPECT_EQ(includes, (std::vector<std::string>{"CORE.ZT4", "KERN.PASM", "OTHER.ZT4"}));
    // ResetWords forgets the seen includes, so CORE is reported again, making four reports in all.
    c.ResetWords();
    TokensOf(c, "NEEDS CORE", true);
    EXPECT_EQ(includes.back(), "CORE.ZT4");
    EXPECT_EQ(includes.size(), 4u);
}

// A pass run without a receiver records nothing, so once the receiver is set the same CORE is
// still new and is reported exactly once.
TEST(ForthColourer, SeenIncludesFillOnlyWhileTheEventIsSet) {
    TztZT4RTF c;
    TokensOf(c, "NEEDS CORE", true);
    EXPECT_TRUE(c.SeenIncludes.Empty());
    int calls = 0;
    c.OnIncludeFile = [&](const std::string&, TWordList&) { ++calls; };
    TokensOf(c, "NEEDS CORE", true);
    EXPECT_EQ(calls, 1);
}

// The receiver fills the known list in mid-pass: the DUP before NEEDS stays unrecognised, and the
// one after it matches the added "dup" regardless of case.
TEST(ForthColourer, IncludeReceiverAddsKnownWords) {
    TztZT4RTF c;
    c.OnIncludeFile = [](const std::string&, TWordList& known) { known.Add("dup"); };
    EXPECT_EQ(TokensOf(c, "DUP NEEDS CORE DUP", true), (TTokens{{"DUP", K::Unrecognised},
                                                                {"NEEDS", K::Defining},
                                                                {"CORE", K::Name},
                                                                {"DUP", K::Known}}));
}

TEST(ForthColourer, DefinitionsAreLearnedAndReportedOnce) {
    TztZT4RTF c;
    c.FileName = "{Zenthra}\\Lib\\Core.zt4";
    std::vector<std::string> defs;
    c.OnDefinition = [&](const std::string& w, const std::string& loc) {
        defs.push_back(w + "=" + loc);
    };
    std::string text =
        ": square dup * ;\r\n\r\n<PRIVATE\r\nVAR16 Hidden\r\nPRIVATE>\r\nCORE: Fast\r\n;\r\n"
        "SQUARE hidden";
    auto tokens = TokensOf(c, text, true);
    EXPECT_EQ(defs, (std::vector<std::string>{"SQUARE=0:{Zenthra}\\Lib\\Core.zt4",
                                              "HIDDEN=3:{Zenthra}\\Lib\\Core.zt4",
                                              "FAST=5:{Zenthra}\\Lib\\Core.zt4"}));
    // Words defined earlier in the same pass are known later in it, whatever their case.
    EXPECT_EQ(tokens[tokens.size() - 2], (std::pair<std::string, K>{"SQUARE", K::Known}));
    EXPECT_EQ(tokens.back(), (std::pair<std::string, K>{"hidden", K::Known}));
    // Only words between <PRIVATE and PRIVATE> go into PrivateWords, and Private() is false again
    // after PRIVATE>.
    EXPECT_TRUE(c.PrivateWords.Contains("hidden"));
    EXPECT_FALSE(c.PrivateWords.Contains("square"));
    EXPECT_FALSE(c.Private());
    EXPECT_EQ(c.LastName(), "FAST");

    // Known words persist over passes: "dup" is unknown, "square" known before its definition.
    EXPECT_EQ(TokensOf(c, "square : dup ;", true)[0].second, K::Known);
    EXPECT_EQ(defs.size(), 4u);
    // ResetWords drops everything learned, so "square" is unrecognised again.
    c.ResetWords();
    EXPECT_EQ(TokensOf(c, "square", true)[0].second, K::Unrecognised);
}

// A pass may end inside a comment, an assembly body or a colon definition; the next pass must
// still read IF, mov and ": B" in the normal state.
TEST(ForthColourer, EveryPassStartsInTheNormalState) {
    TztZT4RTF c;
    TokensOf(c, "( open comment", true);
    EXPECT_EQ(TokensOf(c, "IF", true), (TTokens{{"IF", K::Control}}));
    TokensOf(c, "CORE: X\r\n mov", true);
    EXPECT_EQ(TokensOf(c, "mov", true), (TTokens{{"mov", K::Unrecognised}}));
    TokensOf(c, ": A", true);  // inside a colon definition at the end of the pass
    EXPECT_EQ(TokensOf(c, ": B", true), (TTokens{{":", K::Defining}, {"B", K::Name}}));
}

// An exception from OnDefinition leaves Colour, but "A" was already learned before the receiver
// ran, so it is Known on the next pass, and IF shows the comment state was cleared.
TEST(ForthColourer, ReceiverExceptionsLeaveThePassAndTheNextPassStartsClean) {
    TztZT4RTF c;
    c.OnDefinition = [](const std::string&, const std::string&) {
        throw std::runtime_error("receiver failed");
    };
    EXPECT_THROW(c.Colour("( x ) : A"), std::runtime_error);
    c.OnDefinition = nullptr;
    EXPECT_EQ(TokensOf(c, "IF A", true), (TTokens{{"IF", K::Control}, {"A", K::Known}}));
}

// Each kind has its own colour-table index and style: italic for comments, bold for control,
// defining and directive words, and bold underline for unrecognised words.
TEST(ForthColourer, PresentationOfTheKinds) {
    TztZT4RTF c;
    struct TRow {
        std::string Text;
        std::string Run;
    };
    // The runs as the document shows them, after "\f0 ".
    for (const TRow& r : std::vector<TRow>{
             {"\\ x", "\\cf1 \\i \\\\ x\\i0 "},
             {"IF", "\\cf2 \\b IF\\b0 "},
             {"12", "\\cf4 12"},
             {" ", "\\cf5  "},
             {"S\"", "\\cf6 S\""},
             {"ZZ", "\\cf8 \\b \\ul ZZ\\ul0 \\b0 "},
             {"VAR16", "\\cf3 \\b VAR16\\b0 "},
             {";", "\\cf3 \\b ;\\b0 "},
         }) {
        std::string rtf = c.GetRTF(r.Text);
        // The run starts after the first "\f0 " that follows "\fs20", skipping those four
        // characters, so the font and colour tables in the header are not compared.
        std::string body = rtf.substr(rtf.find("\\f0 ", rtf.find("\\fs20")) + 4);
        // Every run is followed by "\par }", which closes the paragraph and the document.
        EXPECT_EQ(body, r.Run + "\\par }") << r.Text;
    }
}

}  // namespace
}  // namespace zt
