// The command line of zenthrasim: the object to run, the calls to make, where the terminal line
// goes, and what to report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/command_line.h"

namespace zt::sim {

// --call NAME[:ARG,...]
struct TCallOption {
    std::string Method;
    std::vector<std::int32_t> Args;
};

struct TOptions {
    std::string Object;  // the .spin file
    std::vector<TCallOption> Calls;
    bool Terminal = false;
    bool Pty = false;
    std::string InputFile;
    double MaxTime = 0;  // seconds of chip time; 0: the default of the mode
    double PtyWait = 0;  // seconds of wall time for a terminal to open the --pty line; 0: default
    std::uint32_t Baud = 115200;
    std::string VcdFile;
    int Trace = 0;
    bool Stats = false;
};

// Seconds of chip time a run without a terminal or pseudo-terminal gets when --max-time is not
// given, so that a word that never ends cannot hang a script.
inline constexpr double kDefaultMaxTime = 10.0;
// Seconds --pty waits for a terminal to open its line when --pty-wait is not given.
inline constexpr double kDefaultPtyWait = 60.0;

using TParseResult = TParsedCommandLine<TOptions>;

TParseResult ParseOptions(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace zt::sim
