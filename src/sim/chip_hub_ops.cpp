// The hub's system operations (HUBOP with S = 0..7): CLKSET, COGID, COGINIT, COGSTOP and the eight
// locks, and starting and stopping cogs with the load time of the P8X32A.
#include <cstdio>

#include "sim/chip.h"
#include "sim/cog.h"

namespace zt {

namespace {

// A starting cog reads its 496 longs itself, one per hub window: about 512 windows of 16 clocks.
constexpr std::uint64_t kLoadClocks = 512 * 16;
constexpr int kImageLongs = 496;

enum THubOp : std::uint32_t {
    kClkSet,
    kCogId,
    kCogInit,
    kCogStop,
    kLockNew,
    kLockRet,
    kLockSet,
    kLockClr
};

}  // namespace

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

int TChip::LowestFreeCog() const {
    for (int i = 0; i < kCogCount; ++i)
        if (cogs_[i]->State == TCogState::Stopped) return i;
    return -1;
}

void TChip::StartCog(int id, std::uint32_t codeAddress, std::uint32_t par, std::uint64_t clock) {
    std::uint32_t image[kImageLongs];
    for (int i = 0; i < kImageLongs; ++i) image[i] = hub_.ReadLong((codeAddress & 0xFFFC) + 4 * i);
    std::uint64_t sync = (2u * static_cast<std::uint64_t>(id) - clock) & 15;
    TCog& cog = *cogs_[id];
    bool wasActive = cog.State != TCogState::Stopped;
    cog.Load(image, par & 0xFFFC, clock + sync + kLoadClocks);
    if (wasActive) UpdatePins(clock);
}

void TChip::StopCog(int id, std::uint64_t clock) {
    TCog& cog = *cogs_[id];
    if (cog.State == TCogState::Stopped) return;
    cog.State = TCogState::Stopped;
    cog.Ram[kRegDira] = 0;
    cog.Ops[kRegDira].Kind = kOpDecode;
    UpdatePins(clock);
}

bool TChip::HubOperation(TCog& cog, std::uint32_t d, std::uint32_t s, std::uint64_t clock,
                         std::uint32_t& r, bool& c, bool& z) {
    const std::uint32_t id = d & 7;
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << id);
    bool allCogsRunning = LowestFreeCog() < 0;
    r = id;
    c = false;
    z = id == 0;
    switch (s & 7) {
        case kClkSet:
            if (d & 0x80) {
                Fail(cog, cog.Pc, "CLKSET with the reset bit (chip reset) is not simulated");
                return false;
            }
            clockMode_ = d & 0xFF;
            r = d;
            break;
        case kCogId:
            r = static_cast<std::uint32_t>(cog.Id);
            z = cog.Id == 0;
            break;
        case kCogInit: {
            int target = (d & 8) ? LowestFreeCog() : static_cast<int>(id);
            c = (d & 8) ? target < 0 : allCogsRunning;
            if (target < 0) {
                r = 7;
                z = false;
                break;
            }
            r = static_cast<std::uint32_t>(target);
            z = target == 0;
            if (target == cog.Id) cog.Interrupted = true;
            StartCog(target, (d >> 2) & 0xFFFC, (d >> 16) & 0xFFFC, clock);
            break;
        }
        case kCogStop:
            c = allCogsRunning;
            if (static_cast<int>(id) == cog.Id) cog.Interrupted = true;
            StopCog(static_cast<int>(id), clock);
            break;
        case kLockNew: {
            c = lockAllocated_ == 0xFF;
            r = 7;
            for (std::uint32_t i = 0; i < 8 && !c; ++i) {
                if (!(lockAllocated_ & (1u << i))) {
                    lockAllocated_ |= static_cast<std::uint8_t>(1u << i);
                    r = i;
                    break;
                }
            }
            z = r == 0;
            break;
        }
        case kLockRet:
            c = lockAllocated_ == 0xFF;
            lockAllocated_ &= static_cast<std::uint8_t>(~bit);
            break;
        case kLockSet:
        case kLockClr:
            c = lockState_ & bit;
            if ((s & 7) == kLockSet)
                lockState_ |= bit;
            else
                lockState_ &= static_cast<std::uint8_t>(~bit);
            break;
    }
    return true;
}

void TChip::Fail(const TCog& cog, std::uint32_t pc, const std::string& what) {
    char where[48];
    std::snprintf(where, sizeof where, " (cog %d, PC $%03X)", cog.Id, static_cast<unsigned>(pc));
    error_ = what + where;
}

}  // namespace zt
