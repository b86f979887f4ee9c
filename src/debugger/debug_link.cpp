// The debug link's receive path (terminal text or debug data) and its commands.
#include "debugger/debug_link.h"

#include <algorithm>

namespace zt {

namespace {
constexpr const char* kNoEcho = "No echo from the target: debugger command abandoned.";
constexpr const char* kStalled = "The target stopped sending: debugger command abandoned.";
constexpr const char* kStacksStalled =
    "The target's stacks reply kept stalling: debugger command abandoned.";
constexpr const char* kCancelled = "Debugger command cancelled.";
constexpr const char* kRefused = "The serial port refused the data: debugger command abandoned.";

constexpr int kEchoPollMs = 10;
constexpr int kDumpPollMs = 50;
constexpr int kStackPollMs = 20;
constexpr int kUserWords = 16;
constexpr int kKernelRegisters = 8;

// The user words that locate the image and the stacks.
enum TUserWord { kCodeBase = 1, kParamStack = 2, kReturnStack = 3, kAuxStack = 4 };

void AppendWord(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}
}  // namespace

std::string CommandHeader(std::uint8_t code, std::uint16_t start, std::uint16_t count) {
    std::string out(1, static_cast<char>(code));
    AppendWord(out, start);
    AppendWord(out, count);
    return out;
}

TDebugLink::TDebugLink(TTerminalSink& terminal, TLinkTimeouts timeouts)
    : terminal_(terminal), decoder_(terminal), timeouts_(timeouts) {}

void TDebugLink::Connect(TBytePort& port) {
    port_ = &port;
    inBreak_ = false;
    skipEcho_ = false;
    decoder_.Reset();
    fifo_.Clear();
}

void TDebugLink::Disconnect() {
    port_ = nullptr;
    inBreak_ = false;
    skipEcho_ = false;
    cancelled_ = true;  // a wait in progress ends at its next poll
    decoder_.Reset();
    fifo_.Clear();
}

void TDebugLink::Receive(std::string_view chunk) {
    if (inBreak_) {
        fifo_.Write(chunk);
        return;
    }
    if (skipEcho_) {
        // The first byte after "G" is the target's echo of it.
        skipEcho_ = false;
        decoder_.Reset();
        chunk.remove_prefix(std::min<std::size_t>(1, chunk.size()));
    }
    std::size_t used = decoder_.Decode(chunk);
    if (!decoder_.SignatureComplete()) {
        terminal_.ScrollTerminal();
        return;
    }
    // Anything after the signature is already the target's debug data.
    inBreak_ = true;
    fifo_.Clear();
    fifo_.Write(chunk.substr(used));
    if (OnBreak) OnBreak();
}

void TDebugLink::SendText(std::string_view text) {
    if (port_ && !inBreak_) port_->Write(text);
}

void TDebugLink::Resume() {
    if (!inBreak_) return;
    inBreak_ = false;
    if (port_ && port_->Write(std::string(1, kGo))) skipEcho_ = true;
}

// --- waiting ---------------------------------------------------------------------------

TDebugLink::TWaitEnd TDebugLink::WaitForBytes(std::size_t n, int pollMs, int stallMs) {
    std::size_t have = fifo_.Available();
    std::int64_t lastProgress = port_ ? port_->NowMs() : 0;
    while (have < n) {
        if (cancelled_ || !port_) return TWaitEnd::Cancelled;
        if (port_->NowMs() - lastProgress >= stallMs) return TWaitEnd::TimedOut;
        port_->Wait(std::chrono::milliseconds(pollMs));
        if (!port_) return TWaitEnd::Cancelled;  // disconnected meanwhile
        std::size_t now = fifo_.Available();
        if (now > have) lastProgress = port_->NowMs();
        have = now;
    }
    return TWaitEnd::Ready;
}

// Drops what arrives until nothing came for `quietMs`; times out when the line does not fall
// quiet within QuietMaxMs.
TDebugLink::TWaitEnd TDebugLink::DropUntilQuiet(int quietMs) {
    std::int64_t start = port_->NowMs(), lastByte = start;
    for (;;) {
        if (cancelled_ || !port_) return TWaitEnd::Cancelled;
        std::int64_t now = port_->NowMs();
        if (now - lastByte >= quietMs) return TWaitEnd::Ready;
        if (now - start >= timeouts_.QuietMaxMs) return TWaitEnd::TimedOut;
        port_->Wait(std::chrono::milliseconds(kStackPollMs));
        if (!port_) return TWaitEnd::Cancelled;
        if (fifo_.Available() > 0) lastByte = port_->NowMs();
        fifo_.Clear();
    }
}

bool TDebugLink::Report(TWaitEnd end, const char* timedOutText) {
    if (end == TWaitEnd::Ready) return true;
    if (OnStatus) OnStatus(end == TWaitEnd::Cancelled ? kCancelled : timedOutText);
    return false;
}

std::string TDebugLink::Take(std::size_t n) {
    std::string out;
    fifo_.Read(out, n);
    return out;
}

bool TDebugLink::BeginCommand() {
    cancelled_ = false;
    if (!port_ || !inBreak_) return false;
    fifo_.Clear();
    return true;
}

// --- sending ---------------------------------------------------------------------------

bool TDebugLink::SendEcho(std::uint8_t b) {
    port_->Wait(std::chrono::milliseconds(1));
    if (!port_ || !port_->Write(std::string(1, static_cast<char>(b)))) {
        if (OnStatus) OnStatus(port_ ? kRefused : kCancelled);
        return false;
    }
    port_->Wait(std::chrono::milliseconds(1));
    if (!Report(WaitForBytes(1, kEchoPollMs, timeouts_.EchoMs), kNoEcho)) return false;
    Take(1);
    return true;
}

void TDebugLink::SendByte(std::uint8_t b) {
    port_->Wait(std::chrono::milliseconds(1));
    if (port_) port_->Write(std::string(1, static_cast<char>(b)));
}

bool TDebugLink::SendEchoed(std::string_view bytes) {
    for (char c : bytes)
        if (!SendEcho(static_cast<std::uint8_t>(c))) return false;
    return true;
}

bool TDebugLink::DiscardEcho(std::size_t n) {
    if (port_) port_->Wait(std::chrono::milliseconds(1));
    if (!Report(WaitForBytes(n, kEchoPollMs, timeouts_.EchoMs), kNoEcho)) return false;
    Take(n);
    return true;
}

bool TDebugLink::SendWrite(std::string_view bytes) {
    if (!BeginCommand()) return false;
    for (char c : bytes) {
        SendByte(static_cast<std::uint8_t>(c));
        if (!port_) return Report(TWaitEnd::Cancelled, kNoEcho);
    }
    return DiscardEcho(bytes.size());
}

// --- commands --------------------------------------------------------------------------

std::optional<std::string> TDebugLink::ReadReply(std::string_view command, std::size_t replyBytes) {
    if (!SendEchoed(command)) return std::nullopt;
    if (!Report(WaitForBytes(replyBytes, kDumpPollMs, timeouts_.DataStallMs), kStalled))
        return std::nullopt;
    return Take(replyBytes);
}

std::optional<std::string> TDebugLink::ReadHubBytes(std::uint16_t start, int count) {
    if (!BeginCommand()) return std::nullopt;
    count = std::clamp(count, 0, 0xFFFF);
    if (count == 0) return std::string();
    return ReadReply(CommandHeader(1, start, static_cast<std::uint16_t>(count)),
                     static_cast<std::size_t>(count));
}

std::optional<std::string> TDebugLink::ReadCogLongs(std::uint16_t start, int count) {
    if (!BeginCommand()) return std::nullopt;
    count = std::clamp(count, 0, 512);
    if (count == 0) return std::string();
    return ReadReply(CommandHeader(2, start, static_cast<std::uint16_t>(count)),
                     4 * static_cast<std::size_t>(count));
}

bool TDebugLink::WriteHubLong(std::uint16_t address, std::uint32_t value) {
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
    std::string bytes(1, '\x06');
    AppendWord(bytes, wordCode);
    return SendWrite(bytes);
}

// --- the stacks reply ------------------------------------------------------------------

std::optional<TTargetStacks> TDebugLink::ReadStacks() {
    if (!BeginCommand()) return std::nullopt;
    for (int attempt = 0; attempt < timeouts_.StackAttempts; ++attempt) {
        // The rest of a stalled reply may still come: once the line is quiet again, nothing
        // of it can pass for the echo or the reply of the command sent again.
        if (attempt > 0 && !Report(DropUntilQuiet(timeouts_.StackItemMs), kStacksStalled))
            return std::nullopt;
        fifo_.Clear();
        if (!SendEcho(5)) return std::nullopt;
        TTargetStacks stacks;
        if (ReadStacksPass(stacks)) return stacks;
        if (cancelled_ || !port_) {
            Report(TWaitEnd::Cancelled, kStacksStalled);
            return std::nullopt;
        }
    }
    if (OnStatus) OnStatus(kStacksStalled);
    return std::nullopt;
}

// One pass over the reply; false when an item stalled (the items after it read as 0).
bool TDebugLink::ReadStacksPass(TTargetStacks& stacks) {
    bool stalled = false;
    ReadItem(2, stalled);
    for (int i = 0; i < kKernelRegisters; ++i) ReadItem(4, stalled);
    ReadItem(2, stalled);
    std::uint16_t user[kUserWords];
    for (auto& word : user) word = static_cast<std::uint16_t>(ReadItem(2, stalled));
    stacks.CodeBase = user[kCodeBase];
    stacks.ParamStackBase = user[kParamStack];
    stacks.ReturnStackBase = user[kReturnStack];
    stacks.AuxStackBase = user[kAuxStack];
    ReadStackBlock(stacks.Param, stalled);
    ReadStackBlock(stacks.Return, stalled);
    ReadStackBlock(stacks.Aux, stalled);
    return !stalled;
}

std::uint32_t TDebugLink::ReadItem(std::size_t bytes, bool& stalled) {
    if (stalled) return 0;
    if (WaitForBytes(bytes, kStackPollMs, timeouts_.StackItemMs) != TWaitEnd::Ready) {
        stalled = true;
        return 0;
    }
    std::string raw = Take(bytes);
    std::uint32_t value = 0;
    for (std::size_t i = bytes; i-- > 0;) value = (value << 8) | static_cast<std::uint8_t>(raw[i]);
    return value;
}

// A block: a byte length, then length / 4 longs, deepest entry first.
void TDebugLink::ReadStackBlock(std::vector<std::int32_t>& entries, bool& stalled) {
    entries.clear();
    std::uint32_t count = ReadItem(2, stalled) >> 2;
    for (std::uint32_t i = 0; i < count && !stalled; ++i)
        entries.push_back(static_cast<std::int32_t>(ReadItem(4, stalled)));
    std::reverse(entries.begin(), entries.end());
}

}  // namespace zt
