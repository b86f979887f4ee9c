// Starting a cog's load: the reset that comes before the image is read (chip_hub_ops.cpp reads it).
#include "sim/cog.h"

namespace zt {

void TCog::MarkAllForDecode() {
    for (TOp& op : Ops) op.Kind = kOpDecode;
}

void TCog::StartLoad(std::uint32_t codeAddress, std::uint32_t par, std::uint64_t firstRead) {
    const std::uint64_t startClock = firstRead + 16 * static_cast<std::uint64_t>(kLongs);
    for (int i = kImageLongs; i < kLongs; ++i) Ram[i] = 0;
    MarkAllForDecode();
    Counters = {};
    for (TCounter& counter : Counters) counter.Since = startClock;
    Pc = 0;
    Flags = 0;
    Par = par;
    LoadAddress = codeAddress;
    LoadNext = 0;
    Time = startClock;
    SyncTime = firstRead;
    State = TCogState::Loading;
}

}  // namespace zt
