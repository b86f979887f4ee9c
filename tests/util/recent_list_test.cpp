/*
 * Checks the recent-files list. Adding a path puts it first, drops any earlier copy, and trims the
 * list to kLongest entries. Remove deletes a path, and a blank path is never added. The stored
 * text form reads back to the same paths.
 */
#include "util/recent_list.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using TPaths = std::vector<std::string>;

// Twelve adds leave /f11 down to /f2, which is ten entries. Adding /f5 again moves it to the front
// and keeps /f2 last. Removing /f11 leaves nine, and the blank Add keeps it at nine.
TEST(RecentList, NewestFirstOnceEachAndNoLongerThanTen) {
    TRecentList list;
    for (int i = 0; i < 12; ++i) list.Add("/f" + std::to_string(i));
    list.Add("/f5");
    ASSERT_EQ(list.Paths().size(), TRecentList::kLongest);
    EXPECT_EQ(list.Paths()[0], "/f5");
    EXPECT_EQ(list.Paths()[1], "/f11");
    EXPECT_EQ(list.Paths().back(), "/f2");
    list.Remove("/f11");
    list.Add("  ");
    EXPECT_EQ(list.Paths()[1], "/f10");
    EXPECT_EQ(list.Paths().size(), TRecentList::kLongest - 1);
}

// Stored text is one path per line: CR LF and blank lines are skipped, later repeats are dropped,
// and a last line without a newline still counts.
TEST(RecentList, StoredTextReadsBack) {
    struct {
        std::string Stored;
        TPaths Expected;
    } cases[] = {
        {"", {}},
        {"/a b/c.zt4\n{Zenthra}\\Demos\\Hello.zt4\n",
         {"/a b/c.zt4", "{Zenthra}\\Demos\\Hello.zt4"}},
        {"/a\r\n\n/b\r\n/a\n", {"/a", "/b"}},  // CR LF, blank lines, a repeat
        {"/only", {"/only"}},
    };
    for (const auto& c : cases) {
        TRecentList list(c.Stored);
        EXPECT_EQ(list.Paths(), c.Expected) << c.Stored;
        // Storing the list and reading it back must give the same paths.
        EXPECT_EQ(TRecentList(list.Stored()).Paths(), c.Expected);
    }
}

}  // namespace
}  // namespace zt
