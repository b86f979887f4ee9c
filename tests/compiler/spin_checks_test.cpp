// SPIN's checks that keep the generated Spin object buildable: reserved words, the object's
// own symbols, clashing labels, a second export, too many inputs and a result without Pop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "compile_fixture.h"
#include "compiler/spin_names.h"
#include "compiler/spin_writer.h"
#include "spin_test_util.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {

using Lines = std::vector<std::string>;

namespace {

// Each case gives its expected warnings as bare texts, and the test builds the full located
// messages from them. spinInterface defaults to all three stack methods, so a case sets it only to
// test a narrower selection.
struct TSpinCheckCase {
    std::string source;  // compiled after "KERNEL Tiny"; messages on its first line are line 1
    Lines warnings;      // without the prefix, the common start and the location
    Lines spinInterface = {"WaitForIdle", "Push", "Pop"};
};

// Lets gtest print a failing parameter as its source text.
std::ostream& operator<<(std::ostream& os, const TSpinCheckCase& c) {
    return os << c.source;
}

class SpinCheckTest : public testing::TestWithParam<TSpinCheckCase> {};

TEST_P(SpinCheckTest, WarnsAtTheSpinLine) {
    const TSpinCheckCase& c = GetParam();
    test::TCompileFixture f;
    // The interface is set before compiling because the symbol and Pop checks depend on which
    // stack methods are selected.
    f.Project->SpinInterface = c.spinInterface;
    f.CompileSnippet(c.source);
    Lines expected;
    for (const std::string& w : c.warnings)
        expected.push_back(f.Located("Warning: Word definition is not valid for SPIN - " + w, 1));
    EXPECT_EQ(f.Messages, expected);
    // Comparing the counts as well rules out warnings that reach the sink without a message.
    EXPECT_EQ(f.Sink.WarningCount, static_cast<std::int32_t>(c.warnings.size()));
}

// Reserved words and object symbols are matched regardless of case (WaitCnt, START, forth). p1 and
// P15 warn while P16 and P01 do not. APush clashes only when it is among the selected methods, and
// WaitForIdle is free when only Pop is selected.
INSTANTIATE_TEST_SUITE_P(
    Names, SpinCheckTest,
    testing::Values(
        TSpinCheckCase{": Fib1 DUP ; 1 1 SPIN", {}},
        TSpinCheckCase{": repeat ; 0 0 SPIN", {"repeat is a reserved word of Spin."}},
        TSpinCheckCase{": WaitCnt ; 0 0 SPIN", {"WaitCnt is a reserved word of Spin."}},
        TSpinCheckCase{": if_nc_and_z ; 0 0 SPIN", {"if_nc_and_z is a reserved word of Spin."}},
        TSpinCheckCase{": result ; 0 0 SPIN", {"result is a reserved word of Spin."}},
        TSpinCheckCase{": START ; 0 0 SPIN",
                       {"START is already a symbol of the generated Spin object."}},
        TSpinCheckCase{": parstack ; 0 0 SPIN",
                       {"parstack is already a symbol of the generated Spin object."}},
        TSpinCheckCase{": Kernel ; 0 0 SPIN",
                       {"Kernel is already a symbol of the generated Spin object."}},
        TSpinCheckCase{": forth ; 0 0 SPIN",
                       {"forth is already a symbol of the generated Spin object."}},
        TSpinCheckCase{": kTibSize ; 0 0 SPIN",
                       {"kTibSize is already a symbol of the generated Spin object."}},
        TSpinCheckCase{": Val ; 0 0 SPIN",
                       {"Val is already a symbol of the generated Spin object."}},
        TSpinCheckCase{": p1 ; 0 0 SPIN", {"p1 is already a symbol of the generated Spin object."}},
        TSpinCheckCase{": P15 ; 0 0 SPIN",
                       {"P15 is already a symbol of the generated Spin object."}},
        TSpinCheckCase{": P16 ; 0 0 SPIN", {}}, TSpinCheckCase{": P01 ; 0 0 SPIN", {}},
        TSpinCheckCase{": pushall ; 0 0 SPIN",
                       {"pushall is already a symbol of the generated Spin object."}},
        TSpinCheckCase{": Push ; 0 0 SPIN",
                       {"Push is already a symbol of the generated Spin object."}},
        // The stack methods are the object's only when selected.
        TSpinCheckCase{": APush ; 0 0 SPIN", {}},
        TSpinCheckCase{": APush ; 0 0 SPIN",
                       {"APush is already a symbol of the generated Spin object."},
                       {"APush"}},
        TSpinCheckCase{": WaitForIdle ; 0 0 SPIN", {}, {"Pop"}}));

// "a" after "A" counts as the same export. X's label _x clashes with a word _x, and the word x
// clashes with _X's label, but __X clashes with nothing. Fifteen inputs pass and sixteen warn. One
// result needs Pop selected, while two results with no methods selected give no warning.
INSTANTIATE_TEST_SUITE_P(
    Exports, SpinCheckTest,
    testing::Values(
        TSpinCheckCase{": A ; 0 0 SPIN 0 0 SPIN", {"A is already exported to SPIN."}},
        TSpinCheckCase{": A ; 0 0 SPIN : a 1 ; 0 0 SPIN", {"a is already exported to SPIN."}},
        TSpinCheckCase{": X ; 0 0 SPIN : _x ; 0 0 SPIN",
                       {"_x is the Spin label of the exported word X."}},
        TSpinCheckCase{": _X ; 0 0 SPIN : x ; 0 0 SPIN",
                       {"its Spin label _x is the exported word _X."}},
        TSpinCheckCase{": X ; 0 0 SPIN : __X ; 0 0 SPIN", {}},
        TSpinCheckCase{": Many ; 15 0 SPIN", {}},
        TSpinCheckCase{": Many ; 16 0 SPIN",
                       {"Many has 16 inputs, more than the 15 parameters a Spin method can "
                        "take."}},
        TSpinCheckCase{": One ; 0 1 SPIN",
                       {"One returns its result through Pop, which is not among the selected "
                        "Spin interface methods."},
                       {"WaitForIdle", "Push"}},
        TSpinCheckCase{": Two ; 0 2 SPIN", {}, {}},
        TSpinCheckCase{": One ; 0 1 SPIN", {}, {"Pop"}}));

// A first pass that fails writes nothing, not even an empty Spin file.
TEST(SpinChecks, AFailedFirstPassWritesNoSpinFile) {
    // The run ends with a "Compile Failed ..." report, and the Spin output must not exist
    // afterwards.
    test::TCompileFixture f;
    f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
    f.Project->InputPath = f.Folder.Write("Top.zt4", "KERNEL Tiny\n: Stop 1 ;\n0 0 SPIN\n");
    f.Project->OutputPath = f.Folder.Path() + "/Top.spin";
    Lines reports;
    EXPECT_EQ(RunCompile(*f.Project, [&](const std::string& t) { reports.push_back(t); }),
              TCompileOutcome::Failed);
    EXPECT_EQ(reports.back(), "Compile Failed ...");
    EXPECT_FALSE(FileExists(f.Project->OutputPath));
}

}  // namespace
}  // namespace zt

namespace zt {

namespace {

// The identifiers of a Spin line outside its comment; digits after "$" or "%" are numbers.
std::vector<std::string> Identifiers(const std::string& line) {
    std::vector<std::string> out;
    // Everything from the first apostrophe on is dropped before scanning.
    std::string code = line.substr(0, line.find('\''));
    auto isStart = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    auto isPart = [&](char c) { return isStart(c) || std::isdigit(static_cast<unsigned char>(c)); };
    // The loop skips non-identifier bytes one at a time and consumes each run of letters, digits
    // and underscores whole.
    for (std::size_t i = 0; i < code.size();) {
        if (!isPart(code[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < code.size() && isPart(code[end])) ++end;
        // A run is a number if it starts with a digit or directly follows "$" or "%". In "mov $FF,
        // a1 ' x", FF is a number and only mov and a1 are returned.
        bool number = !isStart(code[i]) || (i > 0 && (code[i - 1] == '$' || code[i - 1] == '%'));
        if (!number) out.push_back(code.substr(i, end - i));
        i = end;
    }
    return out;
}

// Accepts an exported word's own name or its label, which is the name with one leading underscore.
bool IsExportedWordOrLabel(const std::string& id, const std::vector<test::TSpinExport>& exports) {
    return std::any_of(exports.begin(), exports.end(), [&](const test::TSpinExport& e) {
        return id == e.Name || id == "_" + e.Name;
    });
}

}  // namespace

// Every identifier the Spin writer emits is a reserved word or a symbol the export checks
// know, so a word exported with SPIN can never clash with one unnoticed.
TEST(SpinChecks, EveryIdentifierTheWriterEmitsIsKnownToTheChecks) {
    // Many takes kSpinMaxInputs inputs, so the writer's longest parameter list is in the output.
    const std::vector<test::TSpinExport> exports = {
        {"Fib1", 0, 1, 9}, {"Fib2", 2, 1, 20}, {"Many", kSpinMaxInputs, 3, 30}};
    test::TSpinProject s(48, exports, 20);
    // Selects every interface method, so the check also covers each stack method the writer can
    // emit.
    s.Project.SpinInterface.assign(kSpinInterfaceMethods.begin(), kSpinInterfaceMethods.end());
    // A failure names the unknown identifier and quotes the whole line that contains it.
    for (const std::string& line : BuildSpinFile(s.Project).Lines)
        for (const std::string& id : Identifiers(line))
            EXPECT_TRUE(IsSpinReservedWord(id) || IsSpinObjectSymbol(id, s.Project.SpinInterface) ||
                        IsExportedWordOrLabel(id, exports))
                << id << " in \"" << line << "\"";
}

}  // namespace zt
