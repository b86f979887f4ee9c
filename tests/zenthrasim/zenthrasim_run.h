// Test helper: runs the built zenthrasim program through the shell, in the foreground or in the
// background, and collects its exit code, standard output and standard error.
#pragma once

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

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
// there named after `tag`.
inline std::string ZenthrasimCommand(const std::string& folder,
                                     const std::vector<std::string>& args, const std::string& tag) {
    std::string command =
        "cd " + ShellQuoted(folder) + " && " +
        ShellQuoted(std::string(ZENTHRA_BINARY_DIR) + "/apps/zenthrasim/zenthrasim");
    for (const std::string& a : args) command += " " + ShellQuoted(a);
    return command + " </dev/null >" + tag + ".out 2>" + tag + ".err";
}

inline TSimRun Collect(const std::string& folder, const std::string& tag, int exitCode) {
    TSimRun run;
    run.ExitCode = exitCode;
    run.Out = ReadFileBytes(folder + "/" + tag + ".out").value_or("");
    run.Err = ReadFileBytes(folder + "/" + tag + ".err").value_or("");
    return run;
}

inline TSimRun RunZenthrasim(const std::string& folder, const std::vector<std::string>& args) {
    int status = std::system(ZenthrasimCommand(folder, args, "run").c_str());
    return Collect(folder, "run", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

// zenthrasim running in the background: its first output line, and its end.
class TBackgroundSim {
  public:
    TBackgroundSim(const std::string& folder, const std::vector<std::string>& args)
        : folder_(folder) {
        std::string command = "(" + ZenthrasimCommand(folder, args, "bg") + "; echo $? >" +
                              ShellQuoted(folder + "/bg.rc") + ") &";
        std::system(command.c_str());
    }
    // The first line of its standard output, waiting up to `seconds`; empty when none came.
    std::string FirstLine(double seconds) const {
        for (auto end = Later(seconds); std::chrono::steady_clock::now() < end;) {
            std::string out = ReadFileBytes(folder_ + "/bg.out").value_or("");
            if (out.find('\n') != std::string::npos) return out.substr(0, out.find('\n'));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return {};
    }
    // Waits up to `seconds` for the program to end.
    TSimRun Wait(double seconds) const {
        for (auto end = Later(seconds); std::chrono::steady_clock::now() < end;) {
            auto rc = ReadFileBytes(folder_ + "/bg.rc");
            if (rc && !rc->empty()) return Collect(folder_, "bg", std::atoi(rc->c_str()));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return Collect(folder_, "bg", -1);
    }

  private:
    static std::chrono::steady_clock::time_point Later(double seconds) {
        return std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(seconds));
    }
    std::string folder_;
};

}  // namespace zt::test
