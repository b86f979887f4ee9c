// Where a compile's files lie, from the names the Compiler page shows.
#include <gtest/gtest.h>

#include "compiler/compile_files.h"

namespace zt {

TEST(CompileFiles, SideFilesBesideTheTopFileAndTheListBesideTheSpinFile) {
    TLibraryFolders f("/data", "/lib", "/docs");
    struct Case {
        const char* Top;
        const char* Spin;
        const char* Map;
        const char* Kernel;
        const char* List;
    };
    const Case cases[] = {
        // The shipped demos: the Spin file in the library's Spin folder, the rest by the source.
        {"{Zenthra}\\Demos\\Hello.zt4", "{Zenthra}\\Spin\\Forth.spin", "/lib/Demos/Hello.map",
         "/lib/Demos/Hello.kernel", "/lib/Spin/Forth.list"},
        {"/home/u/p/Top.zt4", "/home/u/out/Top.spin", "/home/u/p/Top.map", "/home/u/p/Top.kernel",
         "/home/u/out/Top.list"},
        // Only an output file (a program compiled elsewhere): everything beside it.
        {"", "{Zenthra}\\Demo\\Test.spin", "/lib/Demo/Test.map", "/lib/Demo/Test.kernel",
         "/lib/Demo/Test.list"},
    };
    for (const Case& c : cases) {
        TCompileFiles files = TCompileFiles::FromNames(f, c.Top, c.Spin);
        EXPECT_EQ(files.Map(), c.Map) << c.Top;
        EXPECT_EQ(files.KernelListing(), c.Kernel) << c.Top;
        EXPECT_EQ(files.List(), c.List) << c.Top;
    }
    EXPECT_EQ(TCompileFiles::FromNames(f, "", "{Zenthra}\\Spin\\Forth.spin").Spin,
              "/lib/Spin/Forth.spin");
    EXPECT_FALSE(TCompileFiles::FromNames(f, "  ", " ").HasOutput());
}

}  // namespace zt
