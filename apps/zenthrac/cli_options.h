// The command line of zenthrac: what to do and with which compile settings.
#pragma once

#include <string>
#include <vector>

#include "compiler/compile_settings.h"
#include "util/command_line.h"

namespace zt::cli {

enum class TMode { Compile, Assemble };

struct TOptions {
    TMode Mode = TMode::Compile;
    std::string Input;   // the .zt4 file, or the .pasm file with --asm (as given)
    std::string Output;  // -o; empty: the input with the extension .spin
    // The Compiler page's settings; SearchFolders as given with -I, the paths still empty.
    TCompileSettings Settings;
    bool Verbose = false;
};

using TParseResult = TParsedCommandLine<TOptions>;

TParseResult ParseOptions(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace zt::cli
