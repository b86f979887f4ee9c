// libFuzzer target: the debug link and run control fed arbitrary target bytes. A byte port
// with a virtual clock plays the target: what it sends (echoes, replies, terminal text, stray
// bytes, silence) comes from the input, as do the commands the host gives at each break. Some
// replies have the monitor's layout with hostile values, so that the deeper paths are reached.
// The run control's map is the debugger fixture run.map, so break entry builds a real
// disassembly out of the hostile image.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "compiler/compile_files.h"
#include "debugger/byte_port.h"
#include "debugger/debug_link.h"
#include "debugger/forth_disassembly.h"
#include "debugger/run_control.h"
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
// a code image. Once the input is used up the
// line stays silent, so every wait of the link ends at its time bound.
class THostilePort : public zt::TBytePort {
  public:
    THostilePort(zt::TDebugLink& link, FuzzedDataProvider& input) : link_(link), input_(input) {}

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
    // stack blocks) whose values, stack bases and stack lengths come from the input.
    std::string StacksReply() {
        std::string saved;
        saved.swap(pending_);
        Put(8, 2);
        for (int i = 0; i < 8; ++i) Put(0, 4);
        Put(32, 2);
        for (int i = 0; i < 16; ++i) Put(input_.ConsumeIntegral<std::uint16_t>(), 2);
        for (int stack = 0; stack < 3; ++stack) {
            int longs = input_.ConsumeIntegralInRange(0, 4);
            Put(4 * longs, 2);
            for (int i = 0; i < longs; ++i) Put(input_.ConsumeIntegral<std::uint32_t>(), 4);
        }
        saved.swap(pending_);
        return saved;
    }

    zt::TDebugLink& link_;
    FuzzedDataProvider& input_;
    std::string pending_;
    std::int64_t nowMs_ = 0;
};

void Command(FuzzedDataProvider& input, zt::TDebugLink& link, zt::TRunControl& run,
             THostilePort& port) {
    switch (input.ConsumeIntegralInRange<int>(0, 15)) {
        case 0:
            return link.Receive(input.ConsumeBool() ? kSignature
                                                    : input.ConsumeRandomLengthString(16));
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
    THostilePort port(link, input);
    zt::TForthDisassembly disassembly(folders, files);
    TNullView view;
    zt::TRunControl run(link, disassembly, view);
    link.Connect(port);
    link.SetLocalEcho(input.ConsumeBool());
    for (int i = 0; i < 12 && input.remaining_bytes() > 0; ++i) Command(input, link, run, port);
    return 0;
}
