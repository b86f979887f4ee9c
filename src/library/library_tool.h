// The commands of the zenthralib tool, which manages a library database from the command line:
// list, updated, extract, add, cat, help and pack. The program's main only forwards to this.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zt {

// Runs one command line (without the program name); answers the exit code: 0 done, 1 failed
// (one line on `err`). `out` receives listings and file contents as bytes.
int RunLibraryTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zt
