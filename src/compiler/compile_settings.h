// TCompileSettings: what a compile is asked to do - files, stack and buffer sizes, optimiser
// options and the Spin interface - with the Compiler page's defaults and ranges. The project,
// zenthrac (its options and usage text) and the desktop program's Compiler page share it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// A size setting's default and its allowed range (inclusive).
struct TSizeRange {
    std::int32_t Default, Low, High;
};

inline constexpr TSizeRange kParamStackRange{64, 16, 1024};  // longs
inline constexpr TSizeRange kAuxStackRange{30, 16, 1024};    // longs
inline constexpr TSizeRange kReturnStackRange{48, 16, 256};  // longs
inline constexpr TSizeRange kTibRange{16, 16, 256};          // bytes
inline constexpr TSizeRange kDictionaryRange{16, 16, 256};   // memory words for new words

// "Set Default Stack Sizes": parameter, auxiliary and return stack (TIB and dictionary stay).
inline constexpr std::int32_t kDefaultParamStack = 64;
inline constexpr std::int32_t kDefaultAuxStack = 16;
inline constexpr std::int32_t kDefaultReturnStack = 48;

// The Spin interface methods in the Compiler page's order; the page selects the first three.
inline constexpr std::array<std::string_view, 7> kSpinInterfaceMethods = {
    "WaitForIdle", "Push", "Pop", "APush", "APop", "RPush", "RPop"};
inline constexpr std::size_t kDefaultSpinInterfaceCount = 3;

struct TCompileSettings {
    std::string InputPath;   // real path of the top source file
    std::string OutputPath;  // real path of the Spin file to write
    std::int32_t ParamStackSize = kParamStackRange.Default;
    std::int32_t AuxStackSize = kAuxStackRange.Default;
    std::int32_t ReturnStackSize = kReturnStackRange.Default;
    std::int32_t TibSize = kTibRange.Default;
    std::int32_t DictionarySize = kDictionaryRange.Default;
    bool RemoveHeaders = true;
    bool RemoveUnusedForth = true;
    bool RemoveUnusedKernel = true;
    bool GenerateListFile = false;  // read by the compile command, not by the compile
    // Selected names out of kSpinInterfaceMethods.
    std::vector<std::string> SpinInterface{
        kSpinInterfaceMethods.begin(), kSpinInterfaceMethods.begin() + kDefaultSpinInterfaceCount};
    std::vector<std::string> SearchFolders;  // library names or real paths, in order
};

}  // namespace zt
