// What the benchmarks over zenthrasim's pseudo-terminal share: the program (MAIN stops at BREAK
// before it runs BULK, a word of many cells, for a code image of about 12 KB), its compile with
// the shipped library, zenthrasim run as a child process, the CPU time of ended children and the
// machine's load to print beside each figure.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../tests/support/child_process.h"
#include "compiler/compile_context.h"
#include "compiler/compile_run.h"
#include "util/files.h"

namespace zt::bench {

namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;

constexpr int kBulkCells = 5734;  // with the library words, a code image of 12 KB

inline std::string ProgramSource() {
    std::string text = "KERNEL Kernel\r\nNEEDS Core\r\nNEEDS Debug\r\n: BULK\r\n";
    for (int i = 0; i < kBulkCells / 2; ++i) text += "  DUP DROP\r\n";
    return text + ";\r\n: MAIN  1 2 BREAK BULK 2DROP ;\r\n0 0 SPIN\r\n";
}

// Compiles the program into `folder` with the shipped library; answers the .spin path.
inline std::string CompileProgram(const fs::path& folder) {
    fs::create_directories(folder);
    std::string source = (folder / "First.zt4").string();
    WriteFileBytes(source, ProgramSource());
    std::string messages;
    auto collect = [&](const std::string& t) { messages += t + "\n"; };
    TLibraryFolders folders(folder.string(), std::string(ZENTHRA_FIXTURES) + "/../../lib",
                            folder.string());
    TCompileContext context(folders);
    context.Messages.OnFatalError = context.Messages.OnError = collect;
    TZT4Project project(context);
    project.InputPath = source;
    project.OutputPath = (folder / "First.spin").string();
    project.SearchFolders = {"{Zenthra}\\Lib", "{Zenthra}\\Kernel"};
    project.RemoveHeaders = project.RemoveUnusedForth = project.RemoveUnusedKernel = true;
    if (RunCompile(project, collect) != TCompileOutcome::Generated)
        throw std::runtime_error("the program does not compile:\n" + messages);
    return project.OutputPath;
}

// zenthrasim --call MAIN on the program with `options` before it. The process is owned like any
// resource: ended and reaped however the benchmark ends, a failed start included. With --pty,
// Path is the pseudo-terminal's.
class TSimulator {
  public:
    TSimulator(const std::string& spin, std::vector<std::string> options)
        : folder_(FreshOutput(fs::path(spin).parent_path().string())),
          process_(Arguments(spin, options), folder_, folder_ + "/sim.out", folder_ + "/sim.err") {
        bool pty = false;
        for (const std::string& o : options) pty = pty || o == "--pty";
        if (!pty) return;
        for (auto end = TClock::now() + std::chrono::seconds(10);
             Path.empty() && TClock::now() < end && !process_.Wait(0);
             std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
            std::string out = ReadFileBytes(folder_ + "/sim.out").value_or("");
            if (out.find('\n') != std::string::npos) Path = out.substr(0, out.find('\n'));
        }
        if (Path.empty()) throw std::runtime_error("zenthrasim did not print its pseudo-terminal");
    }

    // Waits up to `seconds` for its end; false while it still runs.
    bool Ended(double seconds) { return process_.Wait(seconds).has_value(); }
    std::string Errors() const { return ReadFileBytes(folder_ + "/sim.err").value_or(""); }

    std::string Path;

  private:
    // The last run's output goes first: its pseudo-terminal path must not be taken for this
    // run's, which the child writes only once it has started.
    static std::string FreshOutput(const std::string& folder) {
        fs::remove(folder + "/sim.out");
        fs::remove(folder + "/sim.err");
        return folder;
    }
    static std::vector<std::string> Arguments(const std::string& spin,
                                              std::vector<std::string> options) {
        options.insert(options.begin(),
                       std::string(ZENTHRA_BINARY_DIR) + "/apps/zenthrasim/zenthrasim");
        for (const char* a : {"--call", "MAIN"}) options.push_back(a);
        options.push_back(spin);
        return options;
    }

    std::string folder_;
    test::TChildProcess process_;
};

// User and system CPU seconds of the children this process has reaped so far.
inline double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The machine's load over the last minute (the first field of /proc/loadavg), 0 where unknown.
inline double LoadAverage() {
    std::string text = ReadFileBytes("/proc/loadavg").value_or("0");
    return std::strtod(text.c_str(), nullptr);
}

// The load averages as /proc/loadavg gives them (1, 5 and 15 minutes), for a benchmark's label.
inline std::string LoadLabel() {
    std::istringstream fields(ReadFileBytes("/proc/loadavg").value_or(""));
    std::string one, five, fifteen;
    fields >> one >> five >> fifteen;
    return "load " + one + " " + five + " " + fifteen;
}

}  // namespace zt::bench
