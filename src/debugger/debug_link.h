// TDebugLink: the host side of the serial debug link. While the program runs, received bytes
// are terminal text and the break signature; at a break the target serves commands, echoing
// every byte it receives. Every wait is bounded and can be cancelled: a wait that ends
// early abandons the command with a short status notice, and the link stays usable.
// The link never loses step silently: every echo is compared with the byte sent, and a
// command abandoned half-way, a wrong echo or a byte that belongs to no command leaves the
// link out of step. Before its next command the link then finishes what the monitor still
// waits for, lets the line fall quiet and checks that the monitor answers a probe; only then
// does a command go out, so no data read out of step ever reaches the views.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "debugger/byte_port.h"
#include "debugger/target_stacks.h"
#include "debugger/terminal_decoder.h"
#include "util/fifo.h"

namespace zt {

// The limits of the link's waits, in milliseconds of the port's clock. Each limit counts
// from the last byte that arrived, so a long dump at a low baud rate is never cut short.
struct TLinkTimeouts {
    int EchoMs = 1000;       // an echo byte (and the echoes of writes) must come within this
    int DataStallMs = 1000;  // a memory dump gives up when no byte came for this long
    int StackItemMs = 100;   // a stacks reply item stalled this long restarts the reply
    int StackAttempts = 3;   // passes of the stacks command before it is given up
    int QuietMs = 100;       // the line counts as quiet once nothing came for this long
    int TailMs = 5;          // a byte arriving this soon after a complete reply means lost step
    int ResyncAttempts = 3;  // rounds of draining and probing before the link gives up
};

class TDebugLink {
  public:
    static constexpr char kGo = 'G';

    explicit TDebugLink(TTerminalSink& terminal, TLinkTimeouts timeouts = {});

    // Called when the break signature completes, inside Receive; the link is then in the
    // break state and the handler may issue commands.
    std::function<void()> OnBreak;
    // A short notice for the status line: why a command was abandoned.
    std::function<void(const std::string&)> OnStatus;
    // A long reply coming in: `have` of its `total` bytes have arrived.
    std::function<void(std::size_t have, std::size_t total)> OnProgress;

    // The port is open: terminal mode, nothing matched. The port outlives the connection.
    void Connect(TBytePort& port);
    void Disconnect();
    bool Connected() const { return port_ != nullptr; }
    // True from the completed signature until Resume.
    bool InBreak() const { return inBreak_; }
    void SetLocalEcho(bool on) { decoder_.SetLocalEcho(on); }

    // A chunk received from the port, in order, on the thread that issues commands.
    void Receive(std::string_view chunk);
    // Keys typed in the terminal while the program runs.
    void SendText(std::string_view text);
    // Ends the running wait (and so the command) as soon as its port wait returns; the
    // abandoned command is finished and the monitor probed before the next one.
    void Cancel() { cancelled_ = true; }

    // Commands, only in the break state. A failed command has shown its notice.
    std::optional<std::string> ReadHubBytes(std::uint16_t start, int count);  // command 1
    std::optional<std::string> ReadCogLongs(std::uint16_t start, int count);  // command 2
    bool WriteHubLong(std::uint16_t address, std::uint32_t value);            // command 3
    bool WriteHubWord(std::uint16_t address, std::uint16_t value);            // command 3
    bool FixupStep(std::uint16_t wordCode);                                   // command 6
    std::optional<TTargetStacks> ReadStacks();                                // command 5
    // Sends "G" once the link is in step: the target leaves the break state, terminal mode
    // again. False (and still at the break) when "G" could not go out.
    bool Resume();
    // True after lost step until the monitor answered the probe again.
    bool OutOfStep() const { return lostStep_; }

  private:
    enum class TWaitEnd { Ready, TimedOut, Cancelled };
    // How a byte of a command went: Unsent and Refused never reached the line.
    enum class TSent { Echoed, Unsent, Refused, NoEcho, WrongEcho, Cancelled };
    enum class TPass { Read, Stalled, Malformed };

    bool BeginCommand();
    TSent SendEcho(std::uint8_t b);
    bool SendByte(std::uint8_t b);
    bool ReportSent(TSent sent);
    bool SendWrite(std::string_view bytes);
    std::optional<std::string> Exchange(std::string_view command, std::size_t replyBytes);
    TWaitEnd WaitForBytes(std::size_t n, int pollMs, int stallMs);
    bool StaysQuiet(int ms);
    bool Report(TWaitEnd end, const char* timedOutText);
    void Notice(const std::string& text);
    std::string Take(std::size_t n);

    // Keeping in step with the monitor (debug_link_step.cpp).
    void LoseStep(std::string_view rest, std::size_t replyBytes);
    bool Resync();
    TWaitEnd DrainUntilQuiet(std::size_t budget);
    bool ProbeAnswers();

    // The stacks reply (debug_link_stacks.cpp).
    TPass ReadStacksPass(TTargetStacks& stacks);
    std::uint32_t ReadItem(std::size_t bytes, bool& stalled);
    bool ReadStackBlock(std::vector<std::int32_t>& entries, bool& stalled);

    TTerminalSink& terminal_;
    TTerminalDecoder decoder_;
    TLinkTimeouts timeouts_;
    TBytePort* port_ = nullptr;
    TFifo fifo_;
    bool inBreak_ = false;
    bool skipEcho_ = false;
    std::atomic<bool> cancelled_ = false;
    bool lostStep_ = false;
    std::string rest_;             // bytes of an abandoned command the monitor still waits for
    std::size_t outstanding_ = 0;  // reply bytes of abandoned commands that may still come
    std::uint8_t sentByte_ = 0, echoByte_ = 0;  // the last wrong echo, for its notice
    bool troubleShown_ = false;                 // a notice is in the status line
};

// The bytes of command 1, 2 or 3's header: code, start and count, least significant first.
std::string CommandHeader(std::uint8_t code, std::uint16_t start, std::uint16_t count);

}  // namespace zt
