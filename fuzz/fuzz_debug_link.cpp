// libFuzzer target: the debug link and run control fed arbitrary target bytes. A byte port
// with a virtual clock plays the target, as the input chooses in one of two ways: a hostile
// target whose every byte (echoes, replies, terminal text, stray bytes, silence) comes from
// the input, some replies in the monitor's layout with hostile values; or the tests' scripted
// monitor over a hub image and stacks from the input, with faults on the line and stray bytes
// where the input puts them, so that stepping and breakpoints are reached too. The commands
// the host gives come from the input as well.
// The run control's map is the debugger fixture run.map, so break entry builds a real
// disassembly out of the hostile image.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/compile_files.h"
#include "debugger/byte_port.h"
#include "debugger/debug_link.h"
#include "debugger/forth_disassembly.h"
#include "debugger/run_control.h"
#include "fake_target.h"
#include "library/library_folders.h"

namespace {

const std::string kSignature("\x02\x12\x05\x01\x0B", 5);

class TNullTerminal : public zt::TTerminalSink {
  public:
    void ShowText(std::string_view, zt::TTextStyle) override {}
    void ScrollTerminal() override {}
};

class TNullView : public zt::TRunView {
  public:
    void SetStepCommandsEnabled(bool) override {}
    void OpenDebugPanes() override {}
    void CloseDebugPanes() override {}
    void ShowStacks(const zt::TTargetStacks&) override {}
    void ShowPosition(std::optional<std::size_t>) override {}
    void ShowWord(const std::string&) override {}
    void RepaintGrid() override {}
    void ReportError(const std::string&) override {}
};

// The hostile target. Each byte the host writes is echoed, dropped or answered with input
// bytes; each wait lets virtual time pass and may bring a chunk: input bytes, a long run of
// one byte (for the long replies), the break signature, a stacks reply, a long or word, or
// a code image. Once the input is used up the line stays silent, so every wait of the link
// ends at its time bound.
class THarnessPort : public zt::TBytePort {
  public:
    // The program runs into BREAK: the signature arrives.
    virtual void Break() = 0;
};

class THostilePort : public THarnessPort {
  public:
    THostilePort(zt::TDebugLink& link, FuzzedDataProvider& input) : link_(link), input_(input) {}

    void Break() override { link_.Receive(kSignature); }
    bool IsOpen() const override { return true; }
    bool Write(std::string_view bytes) override {
        for (char c : bytes) {
            if (input_.remaining_bytes() == 0) return true;
            switch (input_.ConsumeIntegralInRange<int>(0, 7)) {
                case 0:  // lost
                    break;
                case 1:  // answered with something else
                    pending_ += input_.ConsumeRandomLengthString(8);
                    break;
                case 2:  // refused by the port
                    return false;
                default:  // echoed
                    pending_ += c;
                    break;
            }
        }
        return true;
    }
    void Wait(std::chrono::milliseconds time) override {
        nowMs_ += time.count();
        if (input_.remaining_bytes() > 0) {
            switch (input_.ConsumeIntegralInRange<int>(0, 7)) {
                case 0:
                    pending_ += input_.ConsumeRandomLengthString(128);
                    break;
                case 1:
                    pending_.append(input_.ConsumeIntegralInRange<std::size_t>(1, 40000),
                                    static_cast<char>(input_.ConsumeIntegral<std::uint8_t>()));
                    break;
                case 2:
                    pending_ += kSignature;
                    break;
                case 3:
                    pending_ += StacksReply();
                    break;
                case 4:  // a word or long of a reply
                    Put(input_.ConsumeIntegral<std::uint32_t>(),
                        input_.ConsumeIntegralInRange(1, 4));
                    break;
                case 5:  // a code image: cells that are mostly word codes of the map
                    for (int i = input_.ConsumeIntegralInRange(1, 40); i > 0; --i)
                        Put(input_.ConsumeIntegralInRange<std::uint16_t>(0, 64), 2);
                    break;
                default:  // nothing yet
                    break;
            }
        }
        if (pending_.empty()) return;
        std::string chunk;
        chunk.swap(pending_);
        link_.Receive(chunk);
    }
    std::int64_t NowMs() const override { return nowMs_; }

  private:
    void Put(std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) pending_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    // A stacks reply in the monitor's layout (register count, registers, variable block, three
    // stack blocks) whose values, stack bases and stack lengths come from the input. An entry
    // may be a cell of the image (so that stepping finds words), or any value.
    std::string StacksReply() {
        std::string saved;
        saved.swap(pending_);
        Put(8, 2);
        for (int i = 0; i < 8; ++i) Put(0, 4);
        Put(32, 2);
        std::uint16_t user[16];
        for (std::uint16_t& word : user) Put(word = input_.ConsumeIntegral<std::uint16_t>(), 2);
        for (int stack = 0; stack < 3; ++stack) {
            int longs = input_.ConsumeIntegralInRange(0, 4);
            Put(4 * longs, 2);
            for (int i = 0; i < longs; ++i)
                Put(input_.ConsumeBool() ? user[1] + 2u * input_.ConsumeIntegralInRange(0u, 40u)
                                         : input_.ConsumeIntegral<std::uint32_t>(),
                    4);
        }
        saved.swap(pending_);
        return saved;
    }

    zt::TDebugLink& link_;
    FuzzedDataProvider& input_;
    std::string pending_;
    std::int64_t nowMs_ = 0;
};

// The scripted monitor of the debugger tests over a code image at $0400 whose cells are
// mostly word codes of run.map, stacks whose return entries point into it, and its replies
// chunked and delayed as the input says; between its replies come faults on the line and
// stray bytes from the input.
class TMonitorPort : public THarnessPort {
  public:
    static constexpr std::uint16_t kCodeBase = 0x0400;

    TMonitorPort(zt::TDebugLink& link, FuzzedDataProvider& input)
        : link_(link), input_(input), monitor_(link) {
        for (int cell = 0; cell < 40; ++cell)
            monitor_.SetHubWord(kCodeBase + 2 * cell, input_.ConsumeIntegralInRange(0, 64));
        monitor_.Stacks = {kCodeBase, 0x7000, 0x7100, 0x7200, {}, {}, {}};
        for (int i = input_.ConsumeIntegralInRange(0, 3); i > 0; --i)
            monitor_.Stacks.Param.push_back(input_.ConsumeIntegral<std::int32_t>());
        for (int i = input_.ConsumeIntegralInRange(1, 3); i > 0; --i)
            monitor_.Stacks.Return.push_back(kCodeBase + 2 * input_.ConsumeIntegralInRange(0, 40));
        monitor_.LatencyMs = input_.ConsumeIntegralInRange(0, 5);
        monitor_.ReplyChunk = input_.PickValueInArray<std::size_t>({0, 5, 61, 1000});
    }

    void Break() override { monitor_.Break(); }
    bool IsOpen() const override { return true; }
    bool Write(std::string_view bytes) override { return monitor_.Write(bytes); }
    void Wait(std::chrono::milliseconds time) override {
        monitor_.Wait(time);
        if (input_.remaining_bytes() == 0) return;
        switch (input_.ConsumeIntegralInRange<int>(0, 15)) {
            case 0:
                link_.Receive(input_.ConsumeRandomLengthString(8));
                break;
            case 1:
                monitor_.Arm(
                    {static_cast<zt::test::TLineFault>(input_.ConsumeIntegralInRange(0, 4)),
                     input_.ConsumeIntegralInRange(0, 100),
                     input_.ConsumeIntegralInRange(0, 3000)});
                break;
            default:
                break;
        }
    }
    std::int64_t NowMs() const override { return monitor_.NowMs(); }

  private:
    zt::TDebugLink& link_;
    FuzzedDataProvider& input_;
    zt::test::TFakeTarget monitor_;
};

void Command(FuzzedDataProvider& input, zt::TDebugLink& link, zt::TRunControl& run,
             THarnessPort& port) {
    switch (input.ConsumeIntegralInRange<int>(0, 15)) {
        case 0:
            if (input.ConsumeBool()) return port.Break();
            return link.Receive(input.ConsumeRandomLengthString(16));
        case 1:
            return run.Step(true);
        case 2:
            return run.Step(false);
        case 3:
            return run.Resume(input.ConsumeBool());
        case 4:
            run.RefreshStacks();
            return;
        case 5: {
            std::vector<std::int32_t> edited = run.Stacks().Param;
            for (std::int32_t& entry : edited) entry ^= input.ConsumeIntegral<std::int32_t>();
            run.WriteStack(zt::TStackKind::Param, edited);
            return;
        }
        case 6:
            run.DumpHub();
            return;
        case 7:
            run.DumpCog({});
            return;
        case 8:
            return run.ToggleBreak(input.ConsumeIntegralInRange<int>(-4, 80));
        case 9:
            link.ReadHubBytes(input.ConsumeIntegral<std::uint16_t>(),
                              input.ConsumeIntegralInRange<int>(-2, 70000));
            return;
        case 10:
            link.ReadCogLongs(input.ConsumeIntegral<std::uint16_t>(),
                              input.ConsumeIntegralInRange<int>(-2, 600));
            return;
        case 11:
            link.WriteHubLong(input.ConsumeIntegral<std::uint16_t>(),
                              input.ConsumeIntegral<std::uint32_t>());
            return;
        case 12:
            link.FixupStep(input.ConsumeIntegral<std::uint16_t>());
            return;
        case 13:
            link.SendText(input.ConsumeRandomLengthString(8));
            return;
        case 14:
            return port.Wait(std::chrono::milliseconds(input.ConsumeIntegralInRange<int>(1, 500)));
        default:
            link.Cancel();
            return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zt::TLibraryFolders folders(
        "/nowhere", std::string(ZENTHRA_FIXTURES) + "/debugger", "/nowhere");
    FuzzedDataProvider input(data, size);
    zt::TCompileFiles files = zt::TCompileFiles::FromNames(folders, "", "{Zenthra}\\run.spin");
    TNullTerminal terminal;
    zt::TDebugLink link(terminal);
    std::unique_ptr<THarnessPort> port;
    if (input.ConsumeBool())
        port = std::make_unique<TMonitorPort>(link, input);
    else
        port = std::make_unique<THostilePort>(link, input);
    zt::TForthDisassembly disassembly(folders, files);
    TNullView view;
    zt::TRunControl run(link, disassembly, view);
    link.Connect(*port);
    link.SetLocalEcho(input.ConsumeBool());
    for (int i = 0; i < 12 && input.remaining_bytes() > 0; ++i) Command(input, link, run, *port);
    return 0;
}
