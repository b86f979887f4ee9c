// The table of Spin's reserved words matches the list kept with the fixtures, in any letter case.
#include "util/spin_reserved_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "util/files.h"
#include "util/text.h"

namespace zt {

TEST(SpinReservedWords, MatchTheListOfSpin) {
    auto lines = ReadTextLines(std::string(ZENTHRA_FIXTURES) + "/spin-reserved-words.txt");
    ASSERT_TRUE(lines);
    std::vector<std::string> listed;
    for (const std::string& l : *lines)
        if (!IsBlank(l) && l[0] != '#') listed.push_back(Trim(l));
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> table(SpinReservedWords().begin(), SpinReservedWords().end());
    EXPECT_EQ(table, listed);
    for (const std::string& word : listed) {
        EXPECT_TRUE(IsSpinReservedWord(word)) << word;
        EXPECT_TRUE(IsSpinReservedWord(LowerCase(word))) << word;
    }
    for (const char* name : {"Fib1", "REPEATS", "", "_", "IF_"})
        EXPECT_FALSE(IsSpinReservedWord(name)) << name;
}

}  // namespace zt
