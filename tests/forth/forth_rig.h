// Test helpers for target programs: a temporary folder whose library folder is the source tree's
// lib/, compiling with zenthrac there, and a compiled program loaded into the simulator.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sim/chip.h"
#include "sim/line_end.h"
#include "sim/object_host.h"
#include "sim/spin_object.h"
#include "zenthrac/zenthrac_run.h"

namespace zt::test {

inline const std::vector<std::string> kSearch = {"-I", "{Zenthra}\\Lib", "-I", "{Zenthra}\\Kernel"};
inline const std::vector<std::string> kKeepAll = {"--keep-headers", "--keep-unused-forth",
                                                  "--keep-unused-kernel"};

// A temporary folder whose library folder "{Zenthra}" is the source tree's lib/.
class TForthFolder : public TZenthracFolder {
  public:
    TForthFolder() {
        namespace fs = std::filesystem;
        fs::create_directories(Path() + "/Documents/Pellmoor");
        fs::create_directory_symlink(fs::path(ZENTHRA_FIXTURES) / ".." / ".." / "lib",
                                     LibraryFolder());
    }
    TRunResult Compile(const std::string& top, std::vector<std::string> options = {}) const {
        options.insert(options.end(), kSearch.begin(), kSearch.end());
        options.push_back(top);
        return Run(options);
    }
};

// A compiled target program loaded into the simulator, its terminal on byte queues.
struct TTargetRig {
    TSpinObject Object;
    TChip Chip;
    TObjectHost Host;
    TQueueLine Line;
    explicit TTargetRig(const std::string& spinPath)
        : Object(LoadSpinObject(spinPath)), Host(Chip, Object) {
        Host.Mailboxes().Connect(&Line);
        Host.Start();
    }
};

// Compiles `top` in `folder` (recording a failure when it does not compile) and loads the Spin
// object it generated next to it.
inline std::unique_ptr<TTargetRig> CompileAndLoad(const TForthFolder& folder,
                                                  const std::string& top,
                                                  const std::vector<std::string>& options = {}) {
    TRunResult c = folder.Compile(top, options);
    EXPECT_EQ(c.ExitCode, 0) << c.Out << c.Err;
    return std::make_unique<TTargetRig>(
        folder.Path() + "/" + std::filesystem::path(top).replace_extension(".spin").string());
}

}  // namespace zt::test
