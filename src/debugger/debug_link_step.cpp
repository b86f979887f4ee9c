// Keeping the debug link in step with the target's monitor. The monitor echoes every byte it
// reads and has no way to say where it is in a command; after a hiccup (a stalled target, a
// byte lost or added on the line) the link finishes the command the monitor may still be
// reading, lets the line fall quiet, and sends a probe whose echoes and reply length are
// known. Only a probe answered exactly puts the link back in step.
#include <algorithm>
#include <cstdio>

#include "debugger/debug_link.h"
#include "debugger/debug_link_texts.h"

namespace zt {

namespace {
constexpr int kDrainPollMs = 20;
// Bytes a drain accepts beyond the reply it knows may still come (echoes, noise).
constexpr std::size_t kDrainSlack = 64;
// After a probe went wrong, some of it may have been taken as a command's parameters: the
// longest reply any command can then give is a cog read of 65535 longs.
constexpr std::size_t kLongestReply = 4 * 0xFFFF;
// Four codes the monitor only echoes (they also complete any command header it may still be
// reading, as a read of at most 255 bytes), then a read of one hub byte.
const std::string& Probe() {
    static const std::string probe = std::string(4, '\0') + CommandHeader(1, 0, 1);
    return probe;
}
}  // namespace

std::string WrongEchoText(std::uint8_t sent, std::uint8_t echo) {
    char text[128];
    std::snprintf(text, sizeof text,
                  "Lost step with the target: it echoed $%02X for $%02X; debugger command "
                  "abandoned.",
                  echo, sent);
    return text;
}

// `rest`: the command's bytes not yet sent; `replyBytes`: how much of its reply may still come.
// What has arrived belongs to the abandoned command.
void TDebugLink::LoseStep(std::string_view rest, std::size_t replyBytes) {
    fifo_.Clear();
    lostStep_ = true;
    rest_ += rest;
    outstanding_ += replyBytes;
}

bool TDebugLink::Resync() {
    // The monitor reads every byte of a command before it serves it: it gets them all.
    for (char c : rest_)
        if (!SendByte(static_cast<std::uint8_t>(c))) break;
    rest_.clear();
    for (int attempt = 0; attempt < timeouts_.ResyncAttempts; ++attempt) {
        TWaitEnd drained = DrainUntilQuiet(outstanding_ + kDrainSlack);
        if (drained == TWaitEnd::Cancelled) return Report(drained, kNoAnswer);
        if (drained == TWaitEnd::Ready && ProbeAnswers()) {
            lostStep_ = false;
            outstanding_ = 0;
            // Said only where a notice of the trouble was shown (not for a quiet retry).
            if (troubleShown_) Notice(kBackInStep);
            troubleShown_ = false;
            return true;
        }
        if (cancelled_ || !port_) return Report(TWaitEnd::Cancelled, kNoAnswer);
        outstanding_ = kLongestReply;
    }
    Notice(kNoAnswer);
    return false;
}

// Drops what arrives until nothing came for QuietMs; times out once more than `budget` bytes
// came (the target keeps sending: it runs, or serves a command made of stray bytes).
TDebugLink::TWaitEnd TDebugLink::DrainUntilQuiet(std::size_t budget) {
    if (!port_) return TWaitEnd::Cancelled;
    std::size_t drained = 0;
    std::int64_t lastByte = port_->NowMs();
    for (;;) {
        if (std::size_t n = fifo_.Available(); n > 0) {
            drained += n;
            fifo_.Clear();
            lastByte = port_->NowMs();
        }
        if (drained > budget) return TWaitEnd::TimedOut;
        if (cancelled_ || !port_) return TWaitEnd::Cancelled;
        if (port_->NowMs() - lastByte >= timeouts_.QuietMs) return TWaitEnd::Ready;
        port_->Wait(std::chrono::milliseconds(kDrainPollMs));
        if (!port_) return TWaitEnd::Cancelled;
    }
}

// Every probe byte echoed as sent, one reply byte, then a quiet line: the monitor is back at
// its command loop. A monitor still inside a write takes the probe as data and sends no reply;
// the rest of an old reply shows as a wrong echo or as bytes after the probe's reply.
bool TDebugLink::ProbeAnswers() {
    for (char c : Probe())
        if (SendEcho(static_cast<std::uint8_t>(c)) != TSent::Echoed) return false;
    if (WaitForBytes(1, kDrainPollMs, timeouts_.EchoMs) != TWaitEnd::Ready) return false;
    Take(1);
    return StaysQuiet(timeouts_.QuietMs);
}

}  // namespace zt
