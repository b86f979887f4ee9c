// TFiber: runs one function on a stack of its own, so that a long sequence written as plain
// calls (a debugger command and what follows it) can stop at each wait and give control back
// to its caller, the GUI's event loop; it goes on where it stopped when resumed. Everything
// stays on one thread: the run and its caller take turns, nothing runs concurrently.
#pragma once

#include <ucontext.h>

#include <cstddef>
#include <exception>
#include <functional>

namespace zt {

class TFiber {
  public:
    explicit TFiber(std::size_t stackBytes = 8u << 20);
    ~TFiber();
    TFiber(const TFiber&) = delete;
    TFiber& operator=(const TFiber&) = delete;

    // Runs `run` until it first suspends or ends; false (nothing started) while a run is busy.
    // An exception leaving `run` ends it and is thrown again here or from Resume.
    bool Start(std::function<void()> run);
    // Goes on with a suspended run until it suspends again or ends; nothing when no run is
    // suspended (also when called from inside the run).
    void Resume();
    // From inside the run: back to the caller of Start or Resume.
    void Suspend();

    // A run was started and has not ended.
    bool Busy() const { return busy_; }
    // The caller is the run itself.
    bool Inside() const { return inside_; }

  private:
    static void Entry(unsigned high, unsigned low);
    void SwitchIn();
    // AddressSanitizer is told of every switch of stacks (nothing without it).
    void LeavingFor(const void* bottom, std::size_t size, bool ending);
    void Arrived();

    // The stack the run left for, as AddressSanitizer knows it.
    void* fakeStack_ = nullptr;
    const void* callerBottom_ = nullptr;
    std::size_t callerSize_ = 0;

    void* stack_ = nullptr;
    std::size_t stackBytes_;
    ucontext_t caller_{};
    ucontext_t run_{};
    std::function<void()> fn_;
    std::exception_ptr error_;
    bool busy_ = false;
    bool inside_ = false;
};

}  // namespace zt
