// TChildProcess: a program a test or benchmark starts in the background (zenthrasim behind its
// pseudo-terminal), owned like any other resource: its end is awaited with a time limit, and the
// destructor ends it (SIGTERM, then SIGKILL) and reaps it if it still runs, so a test that fails
// early leaves nothing running behind it. POSIX only; header-only so benchmarks can use it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zt::test {

class TChildProcess {
  public:
    // Starts `argv` (argv[0] the program's path) in `folder`, its standard input from /dev/null,
    // standard output and standard error into the files `outPath` and `errPath`.
    TChildProcess(std::vector<std::string> argv, const std::string& folder,
                  const std::string& outPath, const std::string& errPath) {
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("cannot start " + argv[0]);
        if (pid_ == 0) {  // only async-signal-safe calls until exec
            int in = open("/dev/null", O_RDONLY);
            int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (in < 0 || out < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(127);
            dup2(in, STDIN_FILENO);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            execv(args[0], args.data());
            _exit(127);
        }
    }
    ~TChildProcess() { Stop(); }
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    void Signal(int signal) const {
        if (!code_) kill(pid_, signal);
    }
    // Waits up to `seconds` for the end: the exit code, or 128 + the signal number for an end
    // by a signal (as a shell reports it); none while it still runs.
    std::optional<int> Wait(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!Reaped() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return code_;
    }
    // Ends it if it still runs (SIGTERM, SIGKILL after a grace time) and reaps it.
    void Stop() {
        if (code_ || Wait(0)) return;
        kill(pid_, SIGTERM);
        if (Wait(3)) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        code_ = 128 + SIGKILL;
    }

  private:
    bool Reaped() {
        if (code_) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }

    pid_t pid_ = -1;
    std::optional<int> code_;
};

}  // namespace zt::test
