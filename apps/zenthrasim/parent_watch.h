// Whether the process that started zenthrasim is still there. A program that owns the simulator
// (the desktop program's "Run in Simulator") may end without stopping it; an orphan is handed to
// another parent, which getppid shows on every POSIX system.
#pragma once

#include <unistd.h>

namespace zt::sim {

class TParentWatch {
  public:
    TParentWatch() : parent_(getppid()) {}
    bool ParentGone() const { return getppid() != parent_; }

  private:
    pid_t parent_;
};

}  // namespace zt::sim
