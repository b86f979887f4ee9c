// The Compiler page's settings: defaults, item texts and the copy into a compile project.
#include "project/compiler_page_settings.h"

#include "compiler/compile_settings.h"
#include "compiler/project.h"
#include "library/library_folders.h"
#include "util/text.h"

namespace zt {

namespace {

// The ranges and defaults are the compile's own (compiler/compile_settings.h).
constexpr TSpinField Field(const char* name, TSizeRange range) {
    // Copies the compile's range into the spinner's Minimum, Maximum and Default; `name` is also
    // the key under [Memory] in the project file, which ReadCompile and WriteCompile look up
    // through kMemoryFields[i].Name.
    return {name, range.Low, range.High, range.Default};
}

}  // namespace

// The order must match TMemory, because Memory[i] and kMemoryFields[i] are indexed together;
// renaming an entry changes its project-file key, so a saved value would no longer be found.
const std::array<TSpinField, kMemoryCount> kMemoryFields = {{
    Field("ParamStack", kParamStackRange),
    Field("AuxStack", kAuxStackRange),
    Field("ReturnStack", kReturnStackRange),
    Field("TIBSize", kTibRange),
    Field("Dictionary", kDictionaryRange),
}};

// Items 0-2 become the project's RemoveHeaders, RemoveUnusedForth and RemoveUnusedKernel flags in
// that order, and item 3 is kGenerateListFile, so a reordering changes which option takes effect.
const std::array<const char*, kOptimiserCount> kOptimiserItems = {
    "Remove word headers", "Remove unused Forth words", "Remove unused Kernel words",
    "Generate list file"};

// Each text's first word, the part before its first space, is the name handed to the compile:
// "WaitForIdle", "Push", "Pop" and so on.
const std::array<const char*, kSpinInterfaceCount> kSpinInterfaceItems = {
    "WaitForIdle - Wait until Forth kernel is idle",
    "Push - A single long onto the parameter stack",
    "Pop - A single long from the parameter stack",
    "APush - A single long onto the auxiliary stack",
    "APop - A single long from the auxiliary stack",
    "RPush - A single long onto the return stack",
    "RPop - A single long from the return stack"};

TCompilerPageSettings TCompilerPageSettings::Defaults() {
    TCompilerPageSettings s;
    for (std::size_t i = 0; i < kMemoryCount; ++i) s.Memory[i] = kMemoryFields[i].Default;
    // `i < 3` checks items 0, 1 and 2, leaving "Generate list file" unchecked and checking
    // WaitForIdle, Push and Pop; ReadChecks uses the same default for a missing key.
    for (std::size_t i = 0; i < kOptimiserCount; ++i) s.Optimiser[i] = i < 3;
    for (std::size_t i = 0; i < kSpinInterfaceCount; ++i) s.SpinInterface[i] = i < 3;
    // The shipped kernel and libraries, so `KERNEL Kernel` and `NEEDS Core` are found in a
    // file opened without a project.
    s.SearchPath = {"{Zenthra}\\Kernel", "{Zenthra}\\Lib"};
    return s;
}

void SetDefaultStackSizes(TCompilerPageSettings& settings) {
    // Only the three stack spinners change; TibSize and Dictionary keep their values.
    settings[TMemory::ParamStack] = kDefaultParamStack;
    settings[TMemory::AuxStack] = kDefaultAuxStack;
    settings[TMemory::ReturnStack] = kDefaultReturnStack;
}

std::vector<std::string> SpinInterfaceNames(const TCompilerPageSettings& settings) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kSpinInterfaceCount; ++i)
        if (settings.SpinInterface[i]) names.push_back(TextBefore(kSpinInterfaceItems[i], " "));
    return names;
}

void FillProjectSettings(const TCompilerPageSettings& settings, const TLibraryFolders& folders,
                         TZT4Project& project) {
    // Input and Output are in display form, and FromLibraryName turns their {Zenthra} names into
    // real paths; SearchPath, by contrast, is copied unchanged.
    project.InputPath = folders.FromLibraryName(settings.Input);
    project.OutputPath = folders.FromLibraryName(settings.Output);
    project.ParamStackSize = settings[TMemory::ParamStack];
    project.AuxStackSize = settings[TMemory::AuxStack];
    project.ReturnStackSize = settings[TMemory::ReturnStack];
    project.TibSize = settings[TMemory::TibSize];
    project.DictionarySize = settings[TMemory::Dictionary];
    // Optimiser[3] is not copied; the list-file choice is read through WantsListFile instead.
    project.RemoveHeaders = settings.Optimiser[0];
    project.RemoveUnusedForth = settings.Optimiser[1];
    project.RemoveUnusedKernel = settings.Optimiser[2];
    project.SpinInterface = SpinInterfaceNames(settings);
    project.SearchFolders = settings.SearchPath;
}

std::string SpinFileFor(const std::string& file) {
    return ChangeFileExt(file, ".spin");
}

}  // namespace zt
