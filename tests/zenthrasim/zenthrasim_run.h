// Test helper: runs the built zenthrasim program, in the foreground through the shell or in the
// background as a child the test owns, and collects its exit code, standard output and standard
// error.
#pragma once

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "util/files.h"

namespace zt::test {

struct TSimRun {
    int ExitCode = -1;
    std::string Out, Err;
};

inline std::string ShellQuoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The command line that runs zenthrasim with `args` in `folder`, its output going to files
// there named after `tag`, its standard input from `stdinFile` (quoted for the shell).
inline std::string ZenthrasimCommand(const std::string& folder,
                                     const std::vector<std::string>& args, const std::string& tag,
                                     const std::string& stdinFile = "/dev/null") {
    std::string command =
        "cd " + ShellQuoted(folder) + " && " +
        ShellQuoted(std::string(ZENTHRA_BINARY_DIR) + "/apps/zenthrasim/zenthrasim");
    for (const std::string& a : args) command += " " + ShellQuoted(a);
    return command + " <" + stdinFile + " >" + tag + ".out 2>" + tag + ".err";
}

inline TSimRun Collect(const std::string& folder, const std::string& tag, int exitCode) {
    TSimRun run;
    run.ExitCode = exitCode;
    run.Out = ReadFileBytes(folder + "/" + tag + ".out").value_or("");
    run.Err = ReadFileBytes(folder + "/" + tag + ".err").value_or("");
    return run;
}

// `stdinFile`: what the program reads as standard input.
inline TSimRun RunZenthrasim(const std::string& folder, const std::vector<std::string>& args,
                             const std::string& stdinFile = "/dev/null") {
    int status =
        std::system(ZenthrasimCommand(folder, args, "run", ShellQuoted(stdinFile)).c_str());
    return Collect(folder, "run", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

inline std::chrono::steady_clock::time_point Later(double seconds) {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
               std::chrono::duration<double>(seconds));
}

// The first line of the file at `path` as a program writes it, waiting up to `seconds`; empty
// when none came.
inline std::string FirstLineOf(const std::string& path, double seconds) {
    for (auto end = Later(seconds); std::chrono::steady_clock::now() < end;) {
        std::string out = ReadFileBytes(path).value_or("");
        if (out.find('\n') != std::string::npos) return out.substr(0, out.find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

// zenthrasim running in the background, owned by the test: its first output line, its end;
// ended and reaped when the test is over, however it ends.
class TBackgroundSim {
  public:
    TBackgroundSim(const std::string& folder, const std::vector<std::string>& args)
        : folder_(folder), process_(Argv(args), folder, folder + "/bg.out", folder + "/bg.err") {}
    // Ends the program as a user would end a --pty run.
    void Kill() const { process_.Signal(SIGTERM); }
    // The first line of its standard output, waiting up to `seconds`; empty when none came.
    std::string FirstLine(double seconds) const {
        return FirstLineOf(folder_ + "/bg.out", seconds);
    }
    // Waits up to `seconds` for the program to end; exit code -1 while it still runs.
    TSimRun Wait(double seconds) {
        return Collect(folder_, "bg", process_.Wait(seconds).value_or(-1));
    }

  private:
    static std::vector<std::string> Argv(std::vector<std::string> args) {
        args.insert(args.begin(), std::string(ZENTHRA_BINARY_DIR) + "/apps/zenthrasim/zenthrasim");
        return args;
    }
    std::string folder_;
    TChildProcess process_;
};

}  // namespace zt::test
