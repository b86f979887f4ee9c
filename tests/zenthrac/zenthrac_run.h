// Test helper: runs the built zenthrac program in a temporary folder and captures its exit
// code, standard output and standard error.
#pragma once

#include <string>
#include <vector>

namespace zt::test {

struct TRunResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

class TZenthracFolder {
  public:
    TZenthracFolder();
    ~TZenthracFolder();
    TZenthracFolder(const TZenthracFolder&) = delete;
    TZenthracFolder& operator=(const TZenthracFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string Write(const std::string& name, const std::string& text) const;  // real path
    // Copies tests/fixtures/<fixture> to `name` in this folder.
    std::string CopyFixture(const std::string& fixture, const std::string& name) const;
    // Runs zenthrac with `args` (each passed as one argument) from this folder, with its
    // documents folder (and so the library folder "{Zenthra}") inside this folder.
    TRunResult Run(const std::vector<std::string>& args) const;
    // Runs another built program the same way (for example the simulator).
    TRunResult RunProgram(const std::string& program, const std::vector<std::string>& args) const;
    // The library folder zenthrac sees.
    std::string LibraryFolder() const { return path_ + "/Documents/Pellmoor/Zenthra"; }

  private:
    std::string path_;
};

std::vector<std::string> OutputLines(const std::string& text);

}  // namespace zt::test
