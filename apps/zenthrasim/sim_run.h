// zenthrasim's run: load the object, start it, make the calls, serve the terminal line, report.
// Answers the program's exit code.
#pragma once

#include <iosfwd>

#include "sim/chip.h"
#include "sim_options.h"

namespace zt::sim {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;  // a cog stopped on an error, or time ran out in a --call
inline constexpr int kExitUsage = 2;   // unusable input or command line

int RunSimulator(const TOptions& options, std::ostream& out, std::ostream& err);

// --trace and --stats, printed at the end of a run.
void PrintTrace(const TChip& chip, int depth, std::ostream& err);
void PrintStats(const TChip& chip, double wallSeconds, std::ostream& err);

}  // namespace zt::sim
