// Library folders and {Zenthra} names.
#include "library/library_folders.h"

#include <gtest/gtest.h>

namespace zt {

TEST(LibraryNames, MapBetweenRealPathsAndLibraryNames) {
    // The prefix match is case-sensitive, so a path that differs from the library folder only in
    // letter case keeps its real form.
    TLibraryFolders f("/data/Pellmoor/Zenthra", "/docs/Pellmoor/Zenthra", "/docs");
    EXPECT_EQ(f.ToLibraryName("/docs/Pellmoor/Zenthra/Lib/Core.zt4"), "{Zenthra}\\Lib\\Core.zt4");
    EXPECT_EQ(f.ToLibraryName("/docs/pellmoor/zenthra/Lib/Core.zt4"),
              "/docs/pellmoor/zenthra/Lib/Core.zt4");
    // A folder whose name only begins with the library folder's name is not inside it and is not
    // renamed.
    EXPECT_EQ(f.ToLibraryName("/docs/Pellmoor/ZenthraX/a.zt4"), "/docs/Pellmoor/ZenthraX/a.zt4");
    EXPECT_EQ(f.FromLibraryName("/elsewhere/a.zt4"), "/elsewhere/a.zt4");
    EXPECT_EQ(f.FromLibraryName("{Zenthra}\\Lib\\Core.zt4"), "/docs/Pellmoor/Zenthra/Lib/Core.zt4");
    // Mapping to a library name and back returns the original path, for nested folders and other
    // extensions too.
    for (std::string p : {"/docs/Pellmoor/Zenthra/Demo/x.zt4", "/docs/Pellmoor/Zenthra/a/b/c.pasm"})
        EXPECT_EQ(f.FromLibraryName(f.ToLibraryName(p)), p);
}

}  // namespace zt
