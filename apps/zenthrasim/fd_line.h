// The terminal line on POSIX file descriptors: standard input/output, a pseudo-terminal, or
// bytes read from a file; and the raw terminal mode of --terminal.
#pragma once

#include <termios.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "sim/line_end.h"

namespace zt::sim {

// Thrown from a run when the session is over before the program's end: the user typed Ctrl-]
// on the terminal (Why empty), or the other side of the line went away (Why says how).
struct TSessionEnd {
    std::string Why;
};

class TFdLine : public TLineEnd {
  public:
    // Reads from `in` (-1: none) only what has arrived, writes to `out`.
    TFdLine(int in, int out) : in_(in), out_(out) {}
    void Feed(const std::string& bytes) { pending_ += bytes; }  // read before `in`
    void QuitOnCtrlBracket() { quitKey_ = true; }

    bool Receive(std::uint8_t& byte) override;
    void Send(std::uint8_t byte) override;
    int LastSent() const { return last_; }  // -1 before the first byte

  private:
    int last_ = -1;
    int in_, out_;
    std::string pending_;
    std::size_t next_ = 0;
    bool quitKey_ = false;
};

// Puts a terminal in raw mode for the lifetime of this object. The saved mode comes back on
// every way out: the destructor, and the signals that end the program (which then end it as
// they would have). The terminal's file flags are left alone: the line polls before it reads.
// One at a time per process.
class TRawTerminal {
  public:
    explicit TRawTerminal(int fd);
    ~TRawTerminal();
    TRawTerminal(const TRawTerminal&) = delete;
    TRawTerminal& operator=(const TRawTerminal&) = delete;

  private:
    bool active_ = false;
};

// A pseudo-terminal whose far side a serial terminal opens like a serial port. The far side is
// in raw mode from the start, so nothing the program sends is echoed or cooked.
class TPseudoTerminal {
  public:
    TPseudoTerminal();  // throws std::runtime_error
    ~TPseudoTerminal();
    TPseudoTerminal(const TPseudoTerminal&) = delete;
    TPseudoTerminal& operator=(const TPseudoTerminal&) = delete;

    int Master() const { return master_; }
    const std::string& Path() const { return path_; }
    // Returns true once a terminal has opened the far side and kept it open while it set its
    // line up, as a board's program starts when the port is opened; false when none did within
    // `seconds` of wall time. `whileWaiting` is called between looks (it may throw).
    bool WaitForClient(double seconds, const std::function<void()>& whileWaiting);
    // True when no one has the far side open (the terminal closed it, or never opened it).
    bool ClientClosed() const;

  private:
    int master_ = -1;
    std::string path_;
};

}  // namespace zt::sim
