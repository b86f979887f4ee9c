// TToolProcess: one run of an external tool (the Spin compiler, a loader) with its standard
// output and standard error read as lines, a time limit and a way to end it. It never blocks
// longer than its caller asks: Step(waitMs) reads what has arrived, so a command-line program
// loops on it and a window calls it from a timer. POSIX: fork and exec (the program looked up on
// the search path), one pipe for both outputs, the tool in its own process group so that ending
// it ends what it started.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace zt {

enum class TToolEnd {
    Running,
    Succeeded,  // exit code 0
    Failed,     // another exit code, or ended by a signal of its own
    Missing,    // the program could not be started (not found, not executable)
    TimedOut,   // ended by us after the time limit
    Cancelled,  // ended by us on request
};

class TToolProcess {
  public:
    using TLineHandler = std::function<void(const std::string&)>;

    TToolProcess() = default;
    ~TToolProcess();
    TToolProcess(const TToolProcess&) = delete;
    TToolProcess& operator=(const TToolProcess&) = delete;

    // Starts `arguments` (program first) in `folder` (empty: the current one); each line the
    // tool writes goes to `onLine` during Step. After `limit` the tool is ended. False when it
    // could not be started: End() is then Missing and Problem() says why.
    bool Start(const std::vector<std::string>& arguments, const std::string& folder,
               std::chrono::milliseconds limit, TLineHandler onLine);
    // Waits up to `waitMs` for output or the end and handles it; answers End().
    TToolEnd Step(int waitMs);
    // Ends the tool now; End() becomes Cancelled.
    void Cancel();

    TToolEnd End() const { return end_; }
    int ExitCode() const { return exitCode_; }
    // For Missing: the system's reason ("No such file or directory").
    const std::string& Problem() const { return problem_; }
    // The pipe the output arrives on while the tool runs (-1 otherwise), for an event loop.
    int OutputHandle() const { return output_; }

  private:
    void ReadOutput();
    void FlushLine();
    bool Reap(bool wait);
    void Kill(TToolEnd why);
    void CloseOutput();

    pid_t pid_ = -1;
    int output_ = -1;
    TToolEnd end_ = TToolEnd::Running;
    int exitCode_ = -1;
    std::string problem_;
    std::string partLine_;
    TLineHandler onLine_;
    std::chrono::steady_clock::time_point deadline_;
};

// A whole run, for a caller that may wait: Start, then Step until the end; `cancelled` is asked
// between steps. The lines go to `onLine`.
TToolEnd RunToolToEnd(TToolProcess& process, const std::vector<std::string>& arguments,
                      const std::string& folder, std::chrono::milliseconds limit,
                      const TToolProcess::TLineHandler& onLine,
                      const std::function<bool()>& cancelled = nullptr);

}  // namespace zt
