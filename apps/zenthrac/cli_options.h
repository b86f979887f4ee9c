// The command line of zenthrac: what to do and with which compile settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt::cli {

enum class TMode { Compile, Assemble, Help, Version };

struct TOptions {
    TMode Mode = TMode::Compile;
    std::string Input;   // the .zt4 file, or the .pasm file with --asm (as given)
    std::string Output;  // -o; empty: the input with the extension .spin
    std::vector<std::string> SearchFolders;
    std::int32_t ParamStack = 64;
    std::int32_t AuxStack = 30;
    std::int32_t ReturnStack = 48;
    std::int32_t Tib = 16;
    std::int32_t Dictionary = 16;
    bool RemoveHeaders = true;
    bool RemoveUnusedForth = true;
    bool RemoveUnusedKernel = true;
    bool ListFile = false;
    std::vector<std::string> SpinInterface = {"WaitForIdle", "Push", "Pop"};
    bool Verbose = false;
};

struct TParseResult {
    TOptions Options;
    std::string Error;  // a usage error; empty when the command line is good
};

TParseResult ParseOptions(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace zt::cli
