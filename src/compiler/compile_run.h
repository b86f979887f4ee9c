// RunCompile: the compile run. Performs the first pass, the optimiser and the Spin writer
// in order and stops at the checkpoint after a stage that counted a warning or an error.
#pragma once

#include <functional>
#include <string>

#include "compiler/project.h"

namespace zt {

enum class TCompileOutcome {
    InvalidInput,  // the input file is not usable; nothing was compiled
    NoOutput,      // no output path; nothing was compiled
    Failed,        // a stage left a warning or error; "Compile Failed ..." was reported
    Generated,     // all three stages ran clean; the Spin file is written
};

// The title and text the caller shows for an outcome (empty for Failed and Generated).
std::string OutcomeTitle(TCompileOutcome outcome);
std::string OutcomeText(TCompileOutcome outcome);

// Runs one compile of `project` (settings filled in). `report` receives the run's own
// lines. A TZT4Error raised by a compile-time limit leaves this function.
TCompileOutcome RunCompile(TZT4Project& project,
                           const std::function<void(const std::string&)>& report);

}  // namespace zt
