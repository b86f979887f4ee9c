// A scripted target for the debug link's tests: a byte port with a virtual clock that plays
// the target's debug monitor (echo every byte, serve commands 1 to 6 and "G", only echo any
// other code) over a hub memory, and can be told to stall, to stop answering, to split its
// replies, or to suffer one fault on the line at a chosen byte.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "debugger/byte_port.h"
#include "debugger/debug_link.h"
#include "debugger/target_stacks.h"
#include "debugger/terminal_decoder.h"

namespace zt::test {

// A byte string from small numbers, for command and reply layouts.
inline std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b));
    return out;
}

// Records what the link shows in the terminal; tokens are shown as "[$hh]".
class TRecordingTerminal : public TTerminalSink {
  public:
    void ShowText(std::string_view text, TTextStyle style) override {
        if (style == TTextStyle::Token)
            shown += "[" + std::string(text) + "]";
        else
            shown += text;
    }
    void ScrollTerminal() override { ++scrolls; }

    std::string shown;
    int scrolls = 0;
};

// A fault on the line, once, at a byte position counted from the moment it is armed: over
// the bytes the host sends (LostByte) or over the bytes the target sends, echoes and replies
// alike (the others).
enum class TLineFault {
    Stall,      // the target stops for a while before this byte (its input waits meanwhile)
    LostByte,   // the host's byte never reaches the monitor
    ExtraByte,  // a byte the monitor never sent comes before this one
    WrongEcho,  // this echo comes back changed
    LateRest,   // the reply stops before this byte; its rest comes much later
};

struct TFaultPlan {
    TLineFault Kind;
    int Position;
    int DelayMs = 0;  // Stall and LateRest: how long
};

class TFakeTarget : public TBytePort {
  public:
    explicit TFakeTarget(TDebugLink& link) : link_(link) {}

    bool IsOpen() const override { return true; }
    bool Write(std::string_view bytes) override {
        if (RefuseWrites) return false;
        Sent += bytes;
        for (char c : bytes) {
            bool lost =
                fault_ && fault_->Kind == TLineFault::LostByte && hostBytes_ == fault_->Position;
            ++hostBytes_;
            if (lost)
                fault_.reset();
            else
                Monitor(static_cast<std::uint8_t>(c));
        }
        return true;
    }
    // Arms one fault; positions count from here.
    void Arm(const TFaultPlan& plan) {
        fault_ = plan;
        hostBytes_ = targetBytes_ = 0;
    }
    bool FaultFired() const { return !fault_; }
    void Wait(std::chrono::milliseconds time) override {
        now_ += 1000 * time.count();
        if (OnWait) OnWait();
        while (!events_.empty() && events_.front().time <= now_) {
            std::string chunk = std::move(events_.front().chunk);
            events_.pop_front();
            link_.Receive(chunk);
        }
    }
    std::int64_t NowMs() const override { return now_ / 1000; }
    std::int64_t NowUs() const { return now_; }

    // The program runs into BREAK: any pending output arrives, then `text` and the
    // signature in one chunk.
    void Break(const std::string& text = "") {
        Flush();
        inBreak_ = true;
        link_.Receive(text + std::string("\x02\x12\x05\x01\x0B", 5));
    }
    // Delivers everything still on its way.
    void Flush() {
        while (!events_.empty())
            Wait(std::chrono::milliseconds((events_.back().time - now_) / 1000 + 1));
    }
    bool InBreak() const { return inBreak_; }
    std::uint16_t HubWord(int address) const {
        return static_cast<std::uint16_t>(Hub[address] | (Hub[address + 1] << 8));
    }
    void SetHubWord(int address, std::uint16_t value) {
        Hub[address] = static_cast<std::uint8_t>(value);
        Hub[address + 1] = static_cast<std::uint8_t>(value >> 8);
    }

    // The target's state.
    std::vector<std::uint8_t> Hub = std::vector<std::uint8_t>(32768, 0);
    std::vector<std::uint32_t> Cog = std::vector<std::uint32_t>(512, 0);
    TTargetStacks Stacks;  // what command 5 reports; command 6 moves Return[0] back
    // Scripting.
    int LatencyMs = 2;                // how long echoes and replies take to arrive
    int BaudRate = 0;                 // when set, replies take their time on the line too
    std::size_t ReplyChunk = 0;       // split replies into chunks of this many bytes (0: whole)
    bool Silent = false;              // hears nothing and answers nothing (a dead line)
    bool RefuseWrites = false;        // the port refuses to send (a failing adapter)
    bool EchoOnly = false;            // echoes, but sends no reply data
    std::string StacksReplyOverride;  // sent instead of the stacks reply when not empty
    std::function<void()> OnWait;     // runs at every wait (a user pressing Cancel, say)
    int StallStacksAfter = -1;        // the next stacks reply stops after this many bytes
    int StalledRestLateMs = -1;       // ... and its rest comes this much later (-1: never)
    std::string Sent;                 // every byte the host wrote
    int Commands = 0;                 // commands served

  private:
    struct TEvent {
        std::int64_t time;  // microseconds
        std::string chunk;
    };

    void Reply(const std::string& bytes) {
        if (!EchoOnly) Send(bytes, false);
    }
    // The target's bytes on the line, through the armed fault.
    void Send(const std::string& bytes, bool echo) {
        if (Silent || bytes.empty()) return;
        std::string out;
        for (char c : bytes) {
            if (fault_ && fault_->Kind != TLineFault::LostByte &&
                targetBytes_ == fault_->Position) {
                switch (fault_->Kind) {
                    case TLineFault::Stall:
                    case TLineFault::LateRest:
                        Transmit(out);
                        out.clear();
                        lineFree_ = std::max(lineFree_, now_) + 1000 * fault_->DelayMs;
                        break;
                    case TLineFault::ExtraByte:
                        out.push_back('\x5A');
                        break;
                    case TLineFault::WrongEcho:
                        if (echo) c = static_cast<char>(c ^ 0x10);
                        break;
                    case TLineFault::LostByte:
                        break;
                }
                fault_.reset();
            }
            ++targetBytes_;
            out.push_back(c);
        }
        Transmit(out);
    }
    void Transmit(const std::string& bytes) {
        if (bytes.empty()) return;
        std::size_t step = ReplyChunk ? ReplyChunk : bytes.size();
        for (std::size_t i = 0; i < bytes.size(); i += step)
            Schedule(Arrival(std::min(step, bytes.size() - i)), bytes.substr(i, step));
    }
    // Chunks arrive in the order of their times (the queue is kept sorted; a long reply in
    // small chunks makes it long).
    void Schedule(std::int64_t time, std::string chunk) {
        if (events_.empty() || events_.back().time <= time) {
            events_.push_back({time, std::move(chunk)});
            return;
        }
        auto later = std::upper_bound(events_.begin(), events_.end(), time,
                                      [](std::int64_t t, const TEvent& e) { return t < e.time; });
        events_.insert(later, {time, std::move(chunk)});
    }

    void Monitor(std::uint8_t b) {
        if (!inBreak_ || Silent) return;  // keys typed into the running program, a dead line
        Send(std::string(1, static_cast<char>(b)), true);
        command_.push_back(static_cast<char>(b));
        Serve();
    }

    int Arg(int i) const {
        return static_cast<std::uint8_t>(command_[i]) |
               (static_cast<std::uint8_t>(command_[i + 1]) << 8);
    }
    // Addresses wrap as the chip's do (the fake has no ROM: its hub repeats).
    std::uint8_t& HubAt(int address) { return Hub[static_cast<std::size_t>(address) & 0x7FFF]; }
    std::uint32_t& CogAt(int address) { return Cog[static_cast<std::size_t>(address) & 0x1FF]; }

    void Serve() {
        auto size = command_.size();
        switch (static_cast<std::uint8_t>(command_[0])) {
            case 'G':
                inBreak_ = false;
                break;
            case 1: {
                if (size < 5) return;
                std::string bytes;
                for (int i = 0; i < Arg(3); ++i)
                    bytes.push_back(static_cast<char>(HubAt(Arg(1) + i)));
                Reply(bytes);
                break;
            }
            case 2:
                if (size < 5) return;
                Reply(CogReply(Arg(1), Arg(3)));
                break;
            case 3:
                if (size < 5 || static_cast<int>(size) < 5 + Arg(3)) return;
                for (int i = 0; i < Arg(3); ++i)
                    HubAt(Arg(1) + i) = static_cast<std::uint8_t>(command_[5 + i]);
                break;
            case 4:
                if (size < 5 || static_cast<int>(size) < 5 + 4 * Arg(3)) return;
                for (int i = 0; i < Arg(3); ++i)
                    CogAt(Arg(1) + i) = static_cast<std::uint32_t>(Arg(5 + 4 * i)) |
                                        (static_cast<std::uint32_t>(Arg(7 + 4 * i)) << 16);
                break;
            case 5:
                Reply(StacksReply());
                if (!lateRest_.empty())
                    Schedule(lineFree_ + 1000 * StalledRestLateMs, std::move(lateRest_));
                lateRest_.clear();
                break;
            case 6:
                if (size < 3) return;
                if (Stacks.Return.empty()) Stacks.Return.push_back(0);
                Stacks.Return[0] -= 2;
                SetHubWord(Stacks.Return[0] & 0x7FFE, static_cast<std::uint16_t>(Arg(1)));
                break;
            default:
                break;
        }
        ++Commands;
        command_.clear();
    }

    static void Put(std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }

    std::string CogReply(int start, int count) const {
        std::string out;
        for (int i = 0; i < count; ++i)
            Put(out, Cog[static_cast<std::size_t>(start + i) & 0x1FF], 4);
        return out;
    }

    std::string StacksReply() {
        if (!StacksReplyOverride.empty()) return StacksReplyOverride;
        std::string out;
        Put(out, 8, 2);  // register count
        for (int i = 0; i < 8; ++i) Put(out, 0x1000 + i, 4);
        Put(out, 32, 2);  // variable block size
        std::array<std::uint16_t, 16> user{};
        user[1] = Stacks.CodeBase;
        user[2] = Stacks.ParamStackBase;
        user[3] = Stacks.ReturnStackBase;
        user[4] = Stacks.AuxStackBase;
        for (auto word : user) Put(out, word, 2);
        for (const auto* entries : {&Stacks.Param, &Stacks.Return, &Stacks.Aux}) {
            Put(out, static_cast<std::uint32_t>(entries->size() * 4), 2);
            for (auto it = entries->rbegin(); it != entries->rend(); ++it)
                Put(out, static_cast<std::uint32_t>(*it), 4);
        }
        if (StallStacksAfter >= 0) {
            if (StalledRestLateMs >= 0) lateRest_ = out.substr(StallStacksAfter);
            out.resize(static_cast<std::size_t>(StallStacksAfter));
            StallStacksAfter = -1;
        }
        return out;
    }

    TDebugLink& link_;
    // Bytes sent back to back share the line: each chunk arrives after the one before.
    std::int64_t Arrival(std::size_t bytes) {
        std::int64_t start = std::max(now_ + 1000 * LatencyMs, lineFree_);
        std::int64_t onLine =
            BaudRate ? static_cast<std::int64_t>(bytes) * 10'000'000 / BaudRate : 0;
        lineFree_ = start + onLine;
        return lineFree_;
    }

    std::int64_t now_ = 0;  // microseconds
    std::int64_t lineFree_ = 0;
    std::deque<TEvent> events_;
    std::string lateRest_;  // of a stalled stacks reply
    bool inBreak_ = false;
    std::string command_;
    std::optional<TFaultPlan> fault_;
    int hostBytes_ = 0, targetBytes_ = 0;  // counted from the fault's arming
};

}  // namespace zt::test
