// The terminal line on POSIX file descriptors, raw terminal mode and pseudo-terminals.
#include "fd_line.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace zt::sim {

namespace {

constexpr std::uint8_t kCtrlBracket = 0x1D;

void SetNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

}  // namespace

bool TFdLine::Receive(std::uint8_t& byte) {
    if (next_ >= pending_.size() && in_ >= 0) {
        char buffer[256];
        ssize_t n = read(in_, buffer, sizeof buffer);
        if (n > 0) {
            pending_.assign(buffer, static_cast<std::size_t>(n));
            next_ = 0;
        }
    }
    if (next_ >= pending_.size()) return false;
    byte = static_cast<std::uint8_t>(pending_[next_++]);
    if (quitKey_ && byte == kCtrlBracket) throw TQuitRequest{};
    return true;
}

// A byte nobody can take now (a pseudo-terminal whose buffer is full because no terminal reads
// it) is dropped, as a serial line with nothing listening drops it.
void TFdLine::Send(std::uint8_t byte) {
    while (write(out_, &byte, 1) < 0 && errno == EINTR) {
    }
    last_ = byte;
}

TRawTerminal::TRawTerminal(int fd) : fd_(fd) {
    if (!isatty(fd) || tcgetattr(fd, &saved_) != 0) return;
    termios raw = saved_;
    cfmakeraw(&raw);
    raw.c_oflag |= OPOST | ONLCR;  // keep the program's LF a new line on the screen
    active_ = tcsetattr(fd, TCSANOW, &raw) == 0;
    SetNonBlocking(fd);
}

TRawTerminal::~TRawTerminal() {
    if (active_) tcsetattr(fd_, TCSANOW, &saved_);
}

// The far side is opened once to put it in raw mode and closed again: from then on the master
// reports a hang-up (POLLHUP) for as long as no one has the far side open, which is how
// WaitForClient sees a terminal arrive. (A far side never opened reports no hang-up, and the
// line settings stay with the pseudo-terminal while the master is open.)
TPseudoTerminal::TPseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error(std::string("cannot create a pseudo-terminal: ") +
                                 std::strerror(errno));
    path_ = ptsname(master_);
    int slave = open(path_.c_str(), O_RDWR | O_NOCTTY);
    termios raw{};
    if (slave >= 0 && tcgetattr(slave, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
    }
    if (slave >= 0) close(slave);
    SetNonBlocking(master_);
}

TPseudoTerminal::~TPseudoTerminal() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
}

// Watching the hang-up tells whether the far side is open now, so a port scan that opens and
// closes it at once does not start the program (an open-file notification would). Serial
// terminals often set the line up and discard stale input right after opening: the settle
// time, like a board's reset on opening the port, keeps the program's first bytes from that.
void TPseudoTerminal::WaitForClient() {
    constexpr auto kPoll = std::chrono::milliseconds(10);
    constexpr auto kSettle = std::chrono::milliseconds(250);
    for (;;) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 0) >= 0 && !(p.revents & POLLHUP)) break;
        std::this_thread::sleep_for(kPoll);
    }
    std::this_thread::sleep_for(kSettle);
    slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
}

}  // namespace zt::sim
