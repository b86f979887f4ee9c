// Running an external tool with fork and exec, its output read through one pipe with poll.
#include "tools/tool_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zt {

namespace {

// The child's side until exec: only async-signal-safe calls. An exec that fails writes its
// errno to `report`, which exec closes on success.
[[noreturn]] void ExecChild(std::vector<char*>& argv, const std::string& folder, int output,
                            int report) {
    setpgid(0, 0);
    int in = open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    int error = 0;
    if (!folder.empty() && chdir(folder.c_str()) != 0)
        error = errno;
    else
        execvp(argv[0], argv.data());
    if (error == 0) error = errno;
    [[maybe_unused]] ssize_t written = write(report, &error, sizeof error);
    _exit(127);
}

// The errno the child reported, 0 when exec succeeded (the pipe closed empty).
int ReadExecError(int report) {
    int error = 0;
    ssize_t got;
    do {
        got = read(report, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

TToolProcess::~TToolProcess() {
    if (end_ == TToolEnd::Running && pid_ > 0) Kill(TToolEnd::Cancelled);
    CloseOutput();
}

bool TToolProcess::Start(const std::vector<std::string>& arguments, const std::string& folder,
                         std::chrono::milliseconds limit, TLineHandler onLine) {
    end_ = TToolEnd::Missing;
    if (arguments.empty()) {
        problem_ = "no program given";
        return false;
    }
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    int output[2], report[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        problem_ = std::strerror(errno);
        return false;
    }
    if (pipe2(report, O_CLOEXEC) != 0) {
        problem_ = std::strerror(errno);
        close(output[0]);
        close(output[1]);
        return false;
    }
    pid_ = fork();
    if (pid_ == 0) ExecChild(argv, folder, output[1], report[1]);
    close(output[1]);
    close(report[1]);
    if (pid_ > 0) setpgid(pid_, pid_);  // as the child does: no window where a kill misses it
    if (pid_ < 0) {
        problem_ = std::strerror(errno);
        close(output[0]);
        close(report[0]);
        return false;
    }
    int error = ReadExecError(report[0]);
    close(report[0]);
    output_ = output[0];
    if (error != 0) {
        problem_ = std::strerror(error);
        Reap(true);
        CloseOutput();
        end_ = TToolEnd::Missing;
        return false;
    }
    end_ = TToolEnd::Running;
    onLine_ = std::move(onLine);
    deadline_ = std::chrono::steady_clock::now() + limit;
    return true;
}

TToolEnd TToolProcess::Step(int waitMs) {
    if (end_ != TToolEnd::Running) return end_;
    if (output_ >= 0) {
        pollfd ready{output_, POLLIN, 0};
        if (poll(&ready, 1, waitMs) > 0) ReadOutput();
    } else {
        poll(nullptr, 0, waitMs);  // the tool closed its output and goes on: wait for its end
    }
    if (Reap(false)) {
        // What it wrote before it ended is still in the pipe (unless a program it started
        // keeps the pipe open, which is no reason to wait).
        if (output_ >= 0) {
            pollfd ready{output_, POLLIN, 0};
            while (output_ >= 0 && poll(&ready, 1, 0) > 0) ReadOutput();
        }
        FlushLine();
        CloseOutput();
        end_ = exitCode_ == 0 ? TToolEnd::Succeeded : TToolEnd::Failed;
    } else if (std::chrono::steady_clock::now() >= deadline_) {
        Kill(TToolEnd::TimedOut);
    }
    return end_;
}

void TToolProcess::Cancel() {
    if (end_ == TToolEnd::Running) Kill(TToolEnd::Cancelled);
}

void TToolProcess::ReadOutput() {
    char buffer[4096];
    ssize_t got = read(output_, buffer, sizeof buffer);
    if (got <= 0) {
        if (got == 0 || errno != EINTR) CloseOutput();
        return;
    }
    for (ssize_t i = 0; i < got; ++i) {
        if (buffer[i] == '\n')
            FlushLine();
        else
            partLine_ += buffer[i];
    }
}

// A line without its line end (LF or CR LF).
void TToolProcess::FlushLine() {
    if (!partLine_.empty() && partLine_.back() == '\r') partLine_.pop_back();
    std::string line = std::move(partLine_);
    partLine_.clear();
    if (!line.empty() && onLine_) onLine_(line);
}

bool TToolProcess::Reap(bool wait) {
    if (pid_ <= 0) return true;
    int status = 0;
    pid_t got;
    do {
        got = waitpid(pid_, &status, wait ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got != pid_) return false;
    pid_ = -1;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

// The whole process group goes: a shell script's own children as well.
void TToolProcess::Kill(TToolEnd why) {
    if (pid_ > 0) {
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        Reap(true);
    }
    FlushLine();
    CloseOutput();
    end_ = why;
}

void TToolProcess::CloseOutput() {
    if (output_ >= 0) close(output_);
    output_ = -1;
}

TToolEnd RunToolToEnd(TToolProcess& process, const std::vector<std::string>& arguments,
                      const std::string& folder, std::chrono::milliseconds limit,
                      const TToolProcess::TLineHandler& onLine,
                      const std::function<bool()>& cancelled) {
    if (!process.Start(arguments, folder, limit, onLine)) return process.End();
    while (process.Step(100) == TToolEnd::Running)
        if (cancelled && cancelled()) process.Cancel();
    return process.End();
}

}  // namespace zt
