// The debug link's receive path (terminal text or debug data) and its commands.
#include "debugger/debug_link.h"

#include <algorithm>

#include "debugger/debug_link_texts.h"

namespace zt {

namespace {
// Poll intervals only set how often a wait looks at the fifo; how long a wait may last comes from
// timeouts_.
constexpr int kEchoPollMs = 10;
constexpr int kDumpPollMs = 50;
// Replies at least this long report their progress.
constexpr std::size_t kProgressBytes = 1024;

// Low byte first: 0x1234 appends 0x34, then 0x12.
void AppendWord(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}
}  // namespace

// Five bytes: code 1, start 0x0100 and count 0x0010 give 01 00 01 10 00.
std::string CommandHeader(std::uint8_t code, std::uint16_t start, std::uint16_t count) {
    std::string out(1, static_cast<char>(code));
    AppendWord(out, start);
    AppendWord(out, count);
    return out;
}

TDebugLink::TDebugLink(TTerminalSink& terminal, TLinkTimeouts timeouts)
    : terminal_(terminal), decoder_(terminal), timeouts_(timeouts) {}

// cancelled_ is left as it is here, because BeginCommand clears it before every command.
void TDebugLink::Connect(TBytePort& port) {
    port_ = &port;
    inBreak_ = false;
    troubleShown_ = false;
    skipEcho_ = false;
    lostStep_ = false;
    rest_.clear();
    outstanding_ = 0;
    decoder_.Reset();
    fifo_.Clear();
}

void TDebugLink::Disconnect() {
    // Every wait checks port_ after its port wait returns, so clearing it ends a running wait as
    // Cancelled.
    port_ = nullptr;
    inBreak_ = false;
    skipEcho_ = false;
    lostStep_ = false;
    rest_.clear();
    outstanding_ = 0;
    cancelled_ = true;  // a wait in progress ends at its next poll
    decoder_.Reset();
    fifo_.Clear();
}

// At a break every chunk is command data for the fifo. Otherwise it goes through the decoder as
// terminal text until the signature completes.
void TDebugLink::Receive(std::string_view chunk) {
    if (inBreak_) {
        fifo_.Write(chunk);
        return;
    }
    if (skipEcho_) {
        // The first byte after "G" is the target's echo of it.
        skipEcho_ = false;
        decoder_.Reset();
        // The min keeps an empty chunk from underflowing; the echo is then not dropped, because
        // skipEcho_ is already cleared.
        chunk.remove_prefix(std::min<std::size_t>(1, chunk.size()));
    }
    std::size_t used = decoder_.Decode(chunk);
    if (!decoder_.SignatureComplete()) {
        terminal_.ScrollTerminal();
        return;
    }
    // Anything after the signature is already the target's debug data; a fresh break
    // starts in step with the monitor.
    inBreak_ = true;
    lostStep_ = false;
    rest_.clear();
    outstanding_ = 0;
    fifo_.Clear();
    // Bytes past `used` arrived in the same chunk as the signature's end, so they are kept as the
    // first data of the break.
    fifo_.Write(chunk.substr(used));
    // The break state is fully set before this call, so commands issued from the handler pass
    // BeginCommand.
    if (OnBreak) OnBreak();
}

void TDebugLink::SendText(std::string_view text) {
    if (port_ && !inBreak_) port_->Write(text);
}

// Out of step, "G" would be taken as a parameter and the target would never run on: the
// link is brought back in step first.
bool TDebugLink::Resume() {
    if (!BeginCommand()) return false;
    if (!port_->Write(std::string(1, kGo))) {
        Notice(kRunRefused);
        return false;
    }
    // skipEcho_ makes the next Receive drop one byte, the target's echo of "G", before terminal
    // decoding resumes.
    inBreak_ = false;
    skipEcho_ = true;
    return true;
}

// --- waiting ---------------------------------------------------------------------------

TDebugLink::TWaitEnd TDebugLink::WaitForBytes(std::size_t n, int pollMs, int stallMs) {
    std::size_t have = fifo_.Available();
    // lastProgress moves forward whenever the fifo grows, so stallMs bounds the gap between bytes,
    // not the whole wait.
    std::int64_t lastProgress = port_ ? port_->NowMs() : 0;
    while (have < n) {
        if (cancelled_ || !port_) return TWaitEnd::Cancelled;
        if (port_->NowMs() - lastProgress >= stallMs) return TWaitEnd::TimedOut;
        port_->Wait(std::chrono::milliseconds(pollMs));
        if (!port_) return TWaitEnd::Cancelled;  // disconnected meanwhile
        std::size_t now = fifo_.Available();
        if (now > have) {
            lastProgress = port_->NowMs();
            // The count shown is capped at n: 1100 bytes present for a 1024-byte reply show as
            // 1024 of 1024.
            if (n >= kProgressBytes && OnProgress) OnProgress(std::min(now, n), n);
        }
        have = now;
    }
    return TWaitEnd::Ready;
}

// True when nothing arrives within `ms` (and nothing is waiting already).
bool TDebugLink::StaysQuiet(int ms) {
    // Without a port the line does not count as quiet, so callers treat it as a failure.
    if (!port_) return false;
    std::int64_t start = port_->NowMs();
    while (fifo_.Available() == 0) {
        if (cancelled_ || !port_) return false;
        if (port_->NowMs() - start >= ms) return true;
        // Each poll waits between 1 and 10 ms and never longer than ms itself, so a 5 ms tail
        // check polls in 5 ms steps.
        port_->Wait(std::chrono::milliseconds(std::clamp(ms, 1, kEchoPollMs)));
        if (!port_) return false;
    }
    return false;
}

bool TDebugLink::Report(TWaitEnd end, const char* timedOutText) {
    if (end == TWaitEnd::Ready) return true;
    Notice(end == TWaitEnd::Cancelled ? kCancelled : timedOutText);
    return false;
}

void TDebugLink::Notice(const std::string& text) {
    troubleShown_ = true;
    if (OnStatus) OnStatus(text);
}

std::string TDebugLink::Take(std::size_t n) {
    std::string out;
    fifo_.Read(out, n);
    return out;
}

// Bytes waiting before a command belong to none: the rest of an earlier reply, or noise.
bool TDebugLink::BeginCommand() {
    // Clearing here means a Cancel left over from an earlier command does not end this one; a
    // Cancel during this command still does.
    cancelled_ = false;
    if (!port_ || !inBreak_) return false;
    if (fifo_.Available() > 0) {
        Notice(kStrayBytes);
        // Stray bytes leave the link out of step with nothing owed, so Resync drains them and
        // probes before this command goes out.
        LoseStep("", 0);
    }
    return !lostStep_ || Resync();
}

// --- sending ---------------------------------------------------------------------------

TDebugLink::TSent TDebugLink::SendEcho(std::uint8_t b) {
    if (!port_) return TSent::Unsent;
    // The 1 ms waits before and after the write pace the bytes; either wait may disconnect or
    // cancel, which is checked afterwards.
    port_->Wait(std::chrono::milliseconds(1));
    if (!port_ || cancelled_) return TSent::Unsent;
    if (!port_->Write(std::string(1, static_cast<char>(b)))) return TSent::Refused;
    port_->Wait(std::chrono::milliseconds(1));
    switch (WaitForBytes(1, kEchoPollMs, timeouts_.EchoMs)) {
        case TWaitEnd::Cancelled:
            return TSent::Cancelled;
        case TWaitEnd::TimedOut:
            return TSent::NoEcho;
        case TWaitEnd::Ready:
            break;
    }
    // Ready means at least one byte is in the fifo, so the first byte taken is the echo.
    auto echo = static_cast<std::uint8_t>(Take(1)[0]);
    if (echo == b) return TSent::Echoed;
    sentByte_ = b;
    echoByte_ = echo;
    return TSent::WrongEcho;
}

bool TDebugLink::SendByte(std::uint8_t b) {
    if (!port_) return false;
    port_->Wait(std::chrono::milliseconds(1));
    return port_ && !cancelled_ && port_->Write(std::string(1, static_cast<char>(b)));
}

// The notice of a send that went wrong; true only when the byte was echoed.
bool TDebugLink::ReportSent(TSent sent) {
    switch (sent) {
        case TSent::Echoed:
            return true;
        case TSent::Refused:
            // A refusal with no port left comes from a disconnect during the send, so it is shown
            // as a cancel.
            Notice(port_ ? kRefused : kCancelled);
            return false;
        case TSent::NoEcho:
            Notice(kNoEcho);
            return false;
        case TSent::WrongEcho:
            Notice(WrongEchoText(sentByte_, echoByte_));
            return false;
        case TSent::Unsent:
        case TSent::Cancelled:
            Notice(kCancelled);
            return false;
    }
    return false;
}

// A write's bytes go out paced, and their echoes are checked together.
bool TDebugLink::SendWrite(std::string_view bytes) {
    if (!BeginCommand()) return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!SendByte(static_cast<std::uint8_t>(bytes[i]))) {
            // Bytes from i on never went out, so they are kept as the rest the monitor still waits
            // for.
            LoseStep(bytes.substr(i), 0);
            return ReportSent(port_ && !cancelled_ ? TSent::Refused : TSent::Unsent);
        }
    }
    // All echoes are awaited together: WriteHubWord sends seven bytes and waits for seven echoes.
    TWaitEnd end = WaitForBytes(bytes.size(), kEchoPollMs, timeouts_.EchoMs);
    if (end != TWaitEnd::Ready) {
        LoseStep("", 0);
        return Report(end, kNoEcho);
    }
    std::string echoes = Take(bytes.size());
    // The notice names the byte sent at the first differing position and the echo that came back
    // for it.
    auto wrong = std::mismatch(echoes.begin(), echoes.end(), bytes.begin());
    if (wrong.first != echoes.end()) {
        LoseStep("", 0);
        Notice(WrongEchoText(static_cast<std::uint8_t>(*wrong.second),
                             static_cast<std::uint8_t>(*wrong.first)));
        return false;
    }
    // Any byte arriving within TailMs after the last echo belongs to no command, so the link is
    // out of step.
    if (!StaysQuiet(timeouts_.TailMs)) {
        LoseStep("", 0);
        Notice(cancelled_ ? kCancelled : kExtraBytes);
        return false;
    }
    return true;
}

// --- commands --------------------------------------------------------------------------

// Sends `command` byte by byte, each echo checked, then takes its reply of `replyBytes`.
std::optional<std::string> TDebugLink::Exchange(std::string_view command, std::size_t replyBytes) {
    if (!BeginCommand()) return std::nullopt;
    for (std::size_t i = 0; i < command.size(); ++i) {
        TSent sent = SendEcho(static_cast<std::uint8_t>(command[i]));
        if (sent == TSent::Echoed) continue;
        // NoEcho, WrongEcho and Cancelled bytes reached the line, so only the bytes after byte i
        // are still owed; for Refused and Unsent, byte i itself is too.
        bool written = sent != TSent::Refused && sent != TSent::Unsent;
        LoseStep(command.substr(written ? i + 1 : i), replyBytes);
        ReportSent(sent);
        return std::nullopt;
    }
    TWaitEnd end = WaitForBytes(replyBytes, kDumpPollMs, timeouts_.DataStallMs);
    if (end != TWaitEnd::Ready) {
        // Only reply bytes not yet received are owed: with 100 expected and 40 in the fifo, 60 may
        // still come.
        LoseStep("", replyBytes - std::min(replyBytes, fifo_.Available()));
        Report(end, kStalled);
        return std::nullopt;
    }
    std::string reply = Take(replyBytes);
    if (!StaysQuiet(timeouts_.TailMs)) {
        LoseStep("", 0);
        Notice(cancelled_ ? kCancelled : kExtraBytes);
        return std::nullopt;
    }
    return reply;
}

std::optional<std::string> TDebugLink::ReadHubBytes(std::uint16_t start, int count) {
    count = std::clamp(count, 0, 0xFFFF);
    // A zero count sends nothing, but still answers nothing when the link is not at a break or
    // cannot resync.
    if (count == 0) return BeginCommand() ? std::optional<std::string>("") : std::nullopt;
    return Exchange(CommandHeader(1, start, static_cast<std::uint16_t>(count)),
                    static_cast<std::size_t>(count));
}

std::optional<std::string> TDebugLink::ReadCogLongs(std::uint16_t start, int count) {
    count = std::clamp(count, 0, 512);
    if (count == 0) return BeginCommand() ? std::optional<std::string>("") : std::nullopt;
    // Each cog long is four bytes, so at most 512 longs come back as 2048 bytes.
    return Exchange(CommandHeader(2, start, static_cast<std::uint16_t>(count)),
                    4 * static_cast<std::size_t>(count));
}

bool TDebugLink::WriteHubLong(std::uint16_t address, std::uint32_t value) {
    // Command 3 with count 4, then the value's low word first: 0x12345678 goes out as 78 56 34 12,
    // nine bytes in all.
    std::string bytes = CommandHeader(3, address, 4);
    AppendWord(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    AppendWord(bytes, static_cast<std::uint16_t>(value >> 16));
    return SendWrite(bytes);
}

bool TDebugLink::WriteHubWord(std::uint16_t address, std::uint16_t value) {
    std::string bytes = CommandHeader(3, address, 2);
    AppendWord(bytes, value);
    return SendWrite(bytes);
}

bool TDebugLink::FixupStep(std::uint16_t wordCode) {
    // Command 6 has no start and count: the code byte and the word code, three bytes.
    std::string bytes(1, '\x06');
    AppendWord(bytes, wordCode);
    return SendWrite(bytes);
}

}  // namespace zt
