// The compile command around RunCompile: what follows a successful run (the Spin file's name,
// the optional .list file, "Compile Complete!"), shared by the desktop and command-line programs.
#pragma once

#include <functional>
#include <string>

#include "compiler/compile_run.h"

namespace zt {

struct TCompileCommandResult {
    TCompileOutcome Outcome = TCompileOutcome::Failed;
    bool ListFileWanted = false;
    bool ListFileWritten = false;
};

// Runs the compile of `project` (settings filled in) and, after `Generated`, reports
// "Spin file: " + display path, writes the .list file when `writeListFile` is set, and ends with
// an empty progress line and "Compile Complete!". The .list file is made from the map this
// compile wrote and goes beside it. A TZT4Error of a compile-time limit leaves this function.
TCompileCommandResult RunCompileCommand(TZT4Project& project, bool writeListFile,
                                        const std::function<void(const std::string&)>& report);

}  // namespace zt
