// The terminal line on POSIX file descriptors, raw terminal mode and pseudo-terminals.
#include "fd_line.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <thread>

namespace zt::sim {

namespace {

constexpr std::uint8_t kCtrlBracket = 0x1D;

void SetNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// True when `fd` has bytes to read now (or a read would not block).
bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

// The raw terminal's saved mode, for the signal handler (one raw terminal per process).
int gRawFd = -1;
termios gSavedMode{};

// The signals that end a program by default; each restores the terminal first.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,
                                  SIGABRT, SIGSEGV, SIGBUS,  SIGFPE};
struct sigaction gPreviousActions[std::size(kEndingSignals)];

// Only async-signal-safe calls: the mode comes back, then the signal ends the program with its
// default action once this handler returns.
void RestoreAndEnd(int signal) {
    if (gRawFd >= 0) tcsetattr(gRawFd, TCSANOW, &gSavedMode);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void CatchEndingSignals() {
    struct sigaction action {};
    action.sa_handler = RestoreAndEnd;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &action, &gPreviousActions[i]);
}

void ReleaseEndingSignals() {
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &gPreviousActions[i], nullptr);
}

}  // namespace

bool TFdLine::Receive(std::uint8_t& byte) {
    if (next_ >= pending_.size() && in_ >= 0 && Readable(in_)) {
        char buffer[256];
        ssize_t n = read(in_, buffer, sizeof buffer);
        if (n > 0) {
            pending_.assign(buffer, static_cast<std::size_t>(n));
            next_ = 0;
        }
    }
    if (next_ >= pending_.size()) return false;
    byte = static_cast<std::uint8_t>(pending_[next_++]);
    if (quitKey_ && byte == kCtrlBracket) throw TSessionEnd{};
    return true;
}

// A byte nobody can take now (a pseudo-terminal whose buffer is full because no terminal reads
// it) is dropped, as a serial line with nothing listening drops it.
void TFdLine::Send(std::uint8_t byte) {
    while (write(out_, &byte, 1) < 0 && errno == EINTR) {
    }
    last_ = byte;
}

TRawTerminal::TRawTerminal(int fd) {
    if (gRawFd >= 0 || !isatty(fd) || tcgetattr(fd, &gSavedMode) != 0) return;
    termios raw = gSavedMode;
    cfmakeraw(&raw);
    raw.c_oflag |= OPOST | ONLCR;  // keep the program's LF a new line on the screen
    gRawFd = fd;
    CatchEndingSignals();
    active_ = tcsetattr(fd, TCSANOW, &raw) == 0;
    if (!active_) {
        ReleaseEndingSignals();
        gRawFd = -1;
    }
}

TRawTerminal::~TRawTerminal() {
    if (!active_) return;
    tcsetattr(gRawFd, TCSANOW, &gSavedMode);
    ReleaseEndingSignals();
    gRawFd = -1;
}

// The far side is opened once to put it in raw mode and closed again: from then on the master
// reports a hang-up (POLLHUP) for as long as no one has the far side open, which is how the
// host sees a terminal arrive and leave. (A far side never opened reports no hang-up, and the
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
    if (master_ >= 0) close(master_);
}

bool TPseudoTerminal::ClientClosed() const {
    pollfd p{master_, POLLIN, 0};
    return poll(&p, 1, 0) >= 0 && (p.revents & POLLHUP);
}

// Watching the hang-up tells whether the far side is open now. Serial terminals often set the
// line up and discard stale input right after opening: the settle time, like a board's reset on
// opening the port, keeps the program's first bytes from that. A port scan that opens and
// closes the line at once is gone after it, and the wait goes on.
bool TPseudoTerminal::WaitForClient(double seconds, const std::function<void()>& whileWaiting) {
    using TClock = std::chrono::steady_clock;
    constexpr auto kPoll = std::chrono::milliseconds(10);
    constexpr auto kSettle = std::chrono::milliseconds(250);
    const auto end = TClock::now() + std::chrono::duration_cast<TClock::duration>(
                                         std::chrono::duration<double>(seconds));
    while (TClock::now() < end) {
        whileWaiting();
        if (!ClientClosed()) {
            std::this_thread::sleep_for(kSettle);
            if (!ClientClosed()) return true;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

}  // namespace zt::sim
