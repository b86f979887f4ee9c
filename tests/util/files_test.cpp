// Finding a file whose name was written with other letter case: every folder of the path and
// the file name are matched without regard to case, the exact spelling first.
#include "util/files.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace zt {

TEST(FindFileIgnoringCase, MatchesEveryFolderOfThePath) {
    test::TTempFolder temp;
    for (const char* name : {"Lib/Core.zt4", "Lib/Sub/Deep.zt4", "Lib/Sub/deep.ZT4", "Top.zt4"})
        temp.Write(name, "");
    temp.Write("Dir.zt4/inside", "");  // a folder with a file's name is never the answer
    struct TCase {
        const char* Asked;
        const char* Found;  // below the folder; "" for none
    } cases[] = {
        {"Lib/Core.zt4", "Lib/Core.zt4"},
        {"LIB/CORE.ZT4", "Lib/Core.zt4"},
        {"lib\\core.zt4", "Lib/Core.zt4"},
        {"Lib/Sub/deep.ZT4", "Lib/Sub/deep.ZT4"},  // the exact spelling wins
        {"LIB/SUB/DEEP.ZT4", "Lib/Sub/Deep.zt4"},  // else the first in name order
        {"lib/./sub/../CORE.zt4", "Lib/./Sub/../Core.zt4"},
        {"TOP.ZT4", "Top.zt4"},
        {"Lib/Missing.zt4", ""},
        {"Nowhere/Core.zt4", ""},
        {"Core.zt4/Lib", ""},
        {"DIR.ZT4", ""},
        {"Lib/", ""},
    };
    for (const TCase& c : cases) {
        std::string want = *c.Found ? temp / c.Found : "";
        EXPECT_EQ(FindFileIgnoringCase(temp / c.Asked), want) << c.Asked;
    }
}

}  // namespace zt
