// The debug link's stacks command (5): kernel registers, the variable block, the three stacks.
#include <algorithm>

#include "debugger/debug_link.h"
#include "debugger/debug_link_texts.h"

namespace zt {

namespace {
constexpr int kStackPollMs = 20;
constexpr int kUserWords = 16;
constexpr int kKernelRegisters = 8;
// The reply's two fixed counts: register count and variable block size in bytes.
constexpr std::uint32_t kRegisterCount = kKernelRegisters;
constexpr std::uint32_t kUserAreaBytes = 2 * kUserWords;
// No stack block can be longer than the hub.
constexpr std::uint32_t kLongestBlock = 0x8000;
// What may still come of a stacks reply abandoned half-way.
constexpr std::size_t kLongestStacksReply = 36 + 34 + 3 * (2 + kLongestBlock);

// The user words that locate the image and the stacks.
enum TUserWord { kCodeBase = 1, kParamStack = 2, kReturnStack = 3, kAuxStack = 4 };
}  // namespace

// A pass that stalls, or whose fixed counts are wrong, is read again once the link is back in
// step; the notice comes only when every pass failed.
std::optional<TTargetStacks> TDebugLink::ReadStacks() {
    for (int attempt = 0; attempt < timeouts_.StackAttempts; ++attempt) {
        if (!BeginCommand()) return std::nullopt;
        TSent sent = SendEcho(5);
        if (sent != TSent::Echoed) {
            bool written = sent != TSent::Refused && sent != TSent::Unsent;
            LoseStep(written ? "" : "\x05", kLongestStacksReply);
            ReportSent(sent);
            return std::nullopt;
        }
        TTargetStacks stacks;
        if (ReadStacksPass(stacks) == TPass::Read && StaysQuiet(timeouts_.TailMs)) return stacks;
        LoseStep("", kLongestStacksReply);
        if (cancelled_ || !port_) {
            Report(TWaitEnd::Cancelled, kStacksStalled);
            return std::nullopt;
        }
    }
    Notice(kStacksStalled);
    return std::nullopt;
}

// One pass over the reply: Stalled when an item did not come in time (the items after it read
// as 0), Malformed when a fixed count is not what the monitor sends.
TDebugLink::TPass TDebugLink::ReadStacksPass(TTargetStacks& stacks) {
    bool stalled = false;
    if (ReadItem(2, stalled) != kRegisterCount && !stalled) return TPass::Malformed;
    for (int i = 0; i < kKernelRegisters; ++i) ReadItem(4, stalled);
    if (ReadItem(2, stalled) != kUserAreaBytes && !stalled) return TPass::Malformed;
    std::uint16_t user[kUserWords];
    for (auto& word : user) word = static_cast<std::uint16_t>(ReadItem(2, stalled));
    stacks.CodeBase = user[kCodeBase];
    stacks.ParamStackBase = user[kParamStack];
    stacks.ReturnStackBase = user[kReturnStack];
    stacks.AuxStackBase = user[kAuxStack];
    for (auto* entries : {&stacks.Param, &stacks.Return, &stacks.Aux})
        if (!ReadStackBlock(*entries, stalled)) return TPass::Malformed;
    return stalled ? TPass::Stalled : TPass::Read;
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

// A block: a byte length, then length / 4 longs, deepest entry first. False when the length
// cannot be a stack's.
bool TDebugLink::ReadStackBlock(std::vector<std::int32_t>& entries, bool& stalled) {
    entries.clear();
    std::uint32_t length = ReadItem(2, stalled);
    if (length > kLongestBlock) return false;
    for (std::uint32_t i = 0; i < length / 4 && !stalled; ++i)
        entries.push_back(static_cast<std::int32_t>(ReadItem(4, stalled)));
    std::reverse(entries.begin(), entries.end());
    return true;
}

}  // namespace zt
