// The golden-file check and its unified diff (a longest-common-subsequence line diff; golden
// files are small).
#include "support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "support/temp_folder.h"
#include "util/files.h"

namespace zt::test {

namespace {

// One step of the line diff; the unified diff is built from a run of these.
struct TEdit {
    char Kind;                     // ' ' kept, '-' only expected, '+' only actual
    std::size_t Expected, Actual;  // line indexes (the position for the other side)
};

// First fills the longest-common-subsequence table from the back, then walks it forwards. On a
// tie, a line only in b is emitted before the line only in a: for a={"x"} and b={"y"} the script
// is +y then -x. Memory grows with a.size() times b.size().
std::vector<TEdit> EditScript(const std::vector<std::string>& a,
                              const std::vector<std::string>& b) {
    // common[i][j]: the longest common subsequence of a[i..] and b[j..].
    std::vector<std::vector<std::size_t>> common(a.size() + 1,
                                                 std::vector<std::size_t>(b.size() + 1, 0));
    // The i-- > 0 form counts an unsigned index down from size-1 to 0 without wrapping.
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
    std::vector<TEdit> edits;
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j])
            edits.push_back({' ', i++, j++});
        else if (j < b.size() && (i == a.size() || common[i][j + 1] >= common[i + 1][j]))
            edits.push_back({'+', i, j++});
        else
            edits.push_back({'-', i++, j});
    }
    return edits;
}

// aCount counts the lines that are not '+' and bCount those that are not '-'. The header starts
// are 1-based; for a hunk opening with '+', Expected is the position where the line would go.
void AppendHunk(const std::vector<TEdit>& edits, std::size_t from, std::size_t to,
                const std::vector<std::string>& a, const std::vector<std::string>& b,
                std::string& out) {
    std::size_t aCount = 0, bCount = 0;
    for (std::size_t k = from; k < to; ++k) {
        if (edits[k].Kind != '+') ++aCount;
        if (edits[k].Kind != '-') ++bCount;
    }
    out += "@@ -" + std::to_string(edits[from].Expected + 1) + "," + std::to_string(aCount) + " +" +
           std::to_string(edits[from].Actual + 1) + "," + std::to_string(bCount) + " @@\n";
    for (std::size_t k = from; k < to; ++k) {
        const TEdit& e = edits[k];
        out += e.Kind;
        out += e.Kind == '+' ? b[e.Actual] : a[e.Expected];
        out += '\n';
    }
}

// Every line gets CRLF, the last one included, so the golden files that ExpectGoldenLines checks
// must end with a line end.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

std::string UnifiedDiff(const std::vector<std::string>& expected,
                        const std::vector<std::string>& actual) {
    constexpr std::size_t kContext = 3;
    std::vector<TEdit> edits = EditScript(expected, actual);
    std::string out;
    std::size_t k = 0;
    while (k < edits.size()) {
        while (k < edits.size() && edits[k].Kind == ' ') ++k;
        if (k == edits.size()) break;
        // Up to three kept lines lead a hunk. A change no more than six edits after the last
        // change joins the same hunk: changes at 5 and 11 give one hunk covering edits 2 to 14.
        std::size_t from = k > kContext ? k - kContext : 0;
        std::size_t lastChange = k;
        for (std::size_t n = k; n < edits.size() && n <= lastChange + 2 * kContext; ++n)
            if (edits[n].Kind != ' ') lastChange = n;
        // The next change lies more than six edits past lastChange, so the next hunk's start (that
        // change minus three) is never below this hunk's end, and hunks never overlap.
        std::size_t to = std::min(edits.size(), lastChange + kContext + 1);
        AppendHunk(edits, from, to, expected, actual, out);
        k = to;
    }
    // An empty result is returned bare so that ExpectGolden can tell when no line differs.
    return out.empty() ? out : "--- golden\n+++ actual\n" + out;
}

void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string path = FixtureFile(name);
    // Only the first character is checked, so "10" also updates. The actual text overwrites the
    // golden file and nothing is compared.
    if (const char* update = std::getenv("ZENTHRA_UPDATE_GOLDEN"); update && *update == '1') {
        ASSERT_TRUE(WriteFileBytes(path, actual)) << "cannot write " << path;
        return;
    }
    auto golden = ReadFileBytes(path);
    ASSERT_TRUE(golden) << "missing golden file " << path;
    if (*golden == actual) return;
    std::string diff = UnifiedDiff(SplitLines(*golden), SplitLines(actual));
    // Reached when the bytes differ but the split lines match, which the message puts down to line
    // ends.
    if (diff.empty()) diff = "the lines are equal; the line ends or the final line end differ\n";
    ADD_FAILURE() << name << " differs from the generated text:\n" << diff;
}

void ExpectGoldenLines(const std::string& name, const std::vector<std::string>& lines) {
    ExpectGolden(name, Joined(lines));
}

}  // namespace zt::test
