// The command line of zenthrac: what to do and with which compile settings.
#pragma once

#include <string>
#include <vector>

#include "commands/tool_steps.h"
#include "compiler/compile_settings.h"
#include "util/command_line.h"

namespace zt::cli {

// Build: the compile, then the Spin compiler; Load: the build, then the loader.
enum class TMode { Compile, Assemble, Build, Load };

struct TOptions {
    TMode Mode = TMode::Compile;
    std::string Input;   // the .zt4 file, or the .pasm file with --asm (as given)
    std::string Output;  // -o; empty: the input with the extension .spin
    // The Compiler page's settings; SearchFolders as given with -I, the paths still empty.
    TCompileSettings Settings;
    bool Verbose = false;
    // --load ram|eeprom, --port, --baud.
    TLoadRequest Load;
    // --spin-compiler, --loader, --eeprom-option, --top: over the tools found on the search path.
    TToolOverrides Tools;
};

using TParseResult = TParsedCommandLine<TOptions>;

TParseResult ParseOptions(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace zt::cli
