// The terminal line on POSIX file descriptors: standard input/output, a pseudo-terminal, or
// bytes read from a file; and the raw terminal mode of --terminal.
#pragma once

#include <termios.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "sim/line_end.h"

namespace zt::sim {

// Thrown from Receive when the user typed Ctrl-] on the terminal.
struct TQuitRequest {};

class TFdLine : public TLineEnd {
  public:
    // Reads from `in` (-1: none) without blocking, writes to `out`.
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

// Puts a terminal in raw mode for the lifetime of this object.
class TRawTerminal {
  public:
    explicit TRawTerminal(int fd);
    ~TRawTerminal();
    TRawTerminal(const TRawTerminal&) = delete;
    TRawTerminal& operator=(const TRawTerminal&) = delete;

  private:
    int fd_;
    bool active_ = false;
    termios saved_{};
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
    // Returns once a terminal has opened the far side and had time to set its line up, as a
    // board's program starts when the port is opened. From then on the host holds the far
    // side open too, so bytes wait there while no terminal has it open.
    void WaitForClient();

  private:
    int master_ = -1, slave_ = -1;
    std::string path_;
};

}  // namespace zt::sim
