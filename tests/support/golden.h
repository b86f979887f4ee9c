// The one golden-file check of the tests: a generated text against tests/fixtures/<name>,
// failing with a unified diff. ZENTHRA_UPDATE_GOLDEN=1 in the environment rewrites the
// golden files with what the tests generate instead (review the change with git diff).
#pragma once

#include <string>
#include <vector>

namespace zt::test {

// Compares `actual` byte for byte with the golden file `name` (below tests/fixtures).
void ExpectGolden(const std::string& name, const std::string& actual);
// The same for generated lines, each ended with CR LF as every generated file is.
void ExpectGoldenLines(const std::string& name, const std::vector<std::string>& lines);

// A unified diff (3 lines of context) from `expected` to `actual`, split into lines; empty
// when the lines are equal.
std::string UnifiedDiff(const std::vector<std::string>& expected,
                        const std::vector<std::string>& actual);

}  // namespace zt::test
