// The Compiler page's settings as a compile project receives them.
#include "project/compiler_page_settings.h"

#include <gtest/gtest.h>

#include "compiler/compile_context.h"
#include "compiler/compile_settings.h"
#include "compiler/project.h"
#include "library/library_folders.h"

namespace zt {
namespace {

TEST(CompileSettings, FillTheProjectWithRealPathsAndCheckedNames) {
    // The folders map "{Zenthra}" names to "/lib". An Output that is already a real path passes
    // through unchanged.
    TLibraryFolders folders("/data", "/lib", "/docs");
    TCompilerPageSettings s = TCompilerPageSettings::Defaults();
    s.Input = "{Zenthra}\\Demo\\Top.zt4";
    s.Output = "/out/Top.spin";
    // Memory's order is parameter stack, aux stack, return stack, TIB, dictionary. Optimiser's
    // first three flags map to RemoveHeaders, RemoveUnusedForth and RemoveUnusedKernel.
    s.Memory = {100, 20, 200, 40, 50};
    s.Optimiser = {false, true, false, true};
    s.SpinInterface = {true, false, false, true, false, false, true};
    s.SearchPath = {"{Zenthra}\\Lib", "/opt"};
    TCompileContext context(folders);
    TZT4Project project(context);
    FillProjectSettings(s, folders, project);
    EXPECT_EQ(project.InputPath, folders.FromLibraryName(s.Input));
    EXPECT_EQ(project.OutputPath, "/out/Top.spin");
    EXPECT_EQ(project.ParamStackSize, 100);
    EXPECT_EQ(project.AuxStackSize, 20);
    EXPECT_EQ(project.ReturnStackSize, 200);
    EXPECT_EQ(project.TibSize, 40);
    EXPECT_EQ(project.DictionarySize, 50);
    EXPECT_FALSE(project.RemoveHeaders);
    EXPECT_TRUE(project.RemoveUnusedForth);
    EXPECT_FALSE(project.RemoveUnusedKernel);
    // Flags 0, 3 and 6 are set, so only the method names at those positions of
    // kSpinInterfaceMethods are passed on, in table order.
    EXPECT_EQ(project.SpinInterface, (std::vector<std::string>{"WaitForIdle", "APush", "RPop"}));
    EXPECT_EQ(project.SearchFolders, s.SearchPath);
    EXPECT_TRUE(s.WantsListFile());
}

TEST(CompileSettings, TheSpinItemsNameTheCompilersMethodsInOrder) {
    TCompilerPageSettings s = TCompilerPageSettings::Defaults();
    // With every flag set, SpinInterfaceNames returns the whole method table in its own order.
    s.SpinInterface.fill(true);
    EXPECT_EQ(SpinInterfaceNames(s),
              std::vector<std::string>(kSpinInterfaceMethods.begin(), kSpinInterfaceMethods.end()));
    EXPECT_EQ(TCompilerPageSettings::Defaults().Memory[0], kParamStackRange.Default);
    // A file compiled without a project finds the shipped kernel and libraries.
    EXPECT_EQ(TCompilerPageSettings::Defaults().SearchPath,
              (std::vector<std::string>{"{Zenthra}\\Kernel", "{Zenthra}\\Lib"}));
}

TEST(CompileSettings, DefaultStackSizesChangeExactlyThreeValues) {
    TCompilerPageSettings s = TCompilerPageSettings::Defaults();
    s.Memory = {1, 2, 3, 4, 5};
    // Only the three stack sizes get defaults (64, 16, 48). TIB and dictionary keep 4 and 5.
    SetDefaultStackSizes(s);
    EXPECT_EQ(s.Memory, (std::array<int, kMemoryCount>{64, 16, 48, 4, 5}));
}

}  // namespace
}  // namespace zt
