// The Compiler page's form as plain values: input and output files in display form, memory
// spinners, the optimiser and Spin-interface check lists and the search path, as the project
// file stores them; FillProjectSettings turns them into the compile's own settings (whose
// defaults and ranges the spinners take).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zt {

class TLibraryFolders;
class TZT4Project;

struct TSpinField {
    const char* Name;
    int Minimum;
    int Maximum;
    int Default;
};

// The five memory spinners in project-file order.
enum class TMemory { ParamStack, AuxStack, ReturnStack, TibSize, Dictionary, Count };
inline constexpr std::size_t kMemoryCount = static_cast<std::size_t>(TMemory::Count);
extern const std::array<TSpinField, kMemoryCount> kMemoryFields;

inline constexpr std::size_t kOptimiserCount = 4;
inline constexpr std::size_t kSpinInterfaceCount = 7;
extern const std::array<const char*, kOptimiserCount> kOptimiserItems;
extern const std::array<const char*, kSpinInterfaceCount> kSpinInterfaceItems;
inline constexpr std::size_t kGenerateListFile = 3;  // the optimiser item read by the command

// The fixed first entry of the search path list.
inline constexpr const char* kInputFileFolder = "Directory of Input File";

struct TCompilerPageSettings {
    std::string Input;   // display form ({Zenthra} names in the library folder)
    std::string Output;  // display form
    std::array<int, kMemoryCount> Memory{};
    std::array<bool, kOptimiserCount> Optimiser{};
    std::array<bool, kSpinInterfaceCount> SpinInterface{};
    // The search path list's entries after "Directory of Input File", display form.
    std::vector<std::string> SearchPath;

    // The form's defaults: spinners at their defaults, items 0-2 of both lists checked.
    static TCompilerPageSettings Defaults();
    int& operator[](TMemory m) { return Memory[static_cast<std::size_t>(m)]; }
    int operator[](TMemory m) const { return Memory[static_cast<std::size_t>(m)]; }
    bool WantsListFile() const { return Optimiser[kGenerateListFile]; }
    bool operator==(const TCompilerPageSettings&) const = default;
};

// "Set Default Stack Sizes": parameter 64, auxiliary 16, return 48; the rest unchanged.
void SetDefaultStackSizes(TCompilerPageSettings& settings);

// The Spin-interface names of the checked items ("Push" of "Push - A single long ...").
std::vector<std::string> SpinInterfaceNames(const TCompilerPageSettings& settings);

// Copies the settings into the project, turning library names into real paths.
void FillProjectSettings(const TCompilerPageSettings& settings, const TLibraryFolders& folders,
                         TZT4Project& project);

// The path of `file` with its extension changed to ".spin" (the output beside an input).
std::string SpinFileFor(const std::string& file);

}  // namespace zt
