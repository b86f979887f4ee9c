// Loading a cog: the image into $000-$1EF, the special registers cleared, every long to be decoded.
#include "sim/cog.h"

namespace zt {

void TCog::MarkAllForDecode() {
    for (TOp& op : Ops) op.Kind = kOpDecode;
}

void TCog::Load(const std::uint32_t* image, std::uint32_t par, std::uint64_t startClock) {
    for (int i = 0; i < kImageLongs; ++i) Ram[i] = image[i];
    for (int i = kImageLongs; i < kLongs; ++i) Ram[i] = 0;
    MarkAllForDecode();
    Counters = {};
    for (TCounter& counter : Counters) counter.Since = startClock;
    Pc = 0;
    Flags = 0;
    Par = par;
    Time = SyncTime = startClock;
    State = TCogState::Running;
}

}  // namespace zt
