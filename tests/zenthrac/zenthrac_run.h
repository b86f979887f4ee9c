// Test helper: runs the built zenthrac program in a temporary folder and captures its exit
// code, standard output and standard error.
#pragma once

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zt::test {

struct TRunResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// A temporary folder to run zenthrac in.
class TZenthracFolder : public TTempFolder {
  public:
    // Runs zenthrac with `args` (each passed as one argument) from this folder, with its
    // documents folder (and so the library folder "{Zenthra}") inside this folder.
    TRunResult Run(const std::vector<std::string>& args) const;
    // Runs another built program the same way (for example the simulator).
    TRunResult RunProgram(const std::string& program, const std::vector<std::string>& args) const;
    // The library folder zenthrac sees.
    std::string LibraryFolder() const { return Path() + "/Documents/Pellmoor/Zenthra"; }
};

std::vector<std::string> OutputLines(const std::string& text);

}  // namespace zt::test
