// The hub's system operations (HUBOP with S = 0..7): CLKSET, COGID, COGINIT, COGSTOP and the eight
// locks, and starting and stopping cogs: a started cog reads its image itself, one long in each of
// its hub windows, as the P8X32A's cogs do.
#include <cstdio>
#include <string>

#include "sim/chip.h"
#include "sim/cog.h"

namespace zt {

namespace {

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

int TChip::LowestFreeCog() const {
    for (int i = 0; i < kCogCount; ++i)
        if (cogs_[i]->State == TCogState::Stopped) return i;
    return -1;
}

// The load's first read is in the cog's first hub window from `clock`; the image is read from hub
// memory as it is then, so a long changed before its window is loaded changed.
void TChip::StartCog(int id, std::uint32_t codeAddress, std::uint32_t par, std::uint64_t clock) {
    std::uint64_t sync = (2u * static_cast<std::uint64_t>(id) - clock) & 15;
    TCog& cog = *cogs_[id];
    bool wasActive = cog.State != TCogState::Stopped;
    cog.StartLoad(codeAddress & 0xFFFC, par & 0xFFFC, clock + sync);
    replan_ = true;
    if (wasActive) UpdatePins(clock);
}

// Reads the image's longs whose windows come before `bound` (the scheduler's next other action)
// and `end`, one per 16 clocks; the 16 windows after the last long are those of the special
// registers, already cleared, and then the cog runs.
void TChip::LoadCog(TCog& cog, std::uint64_t bound, std::uint64_t end) {
    const std::uint64_t id = static_cast<std::uint64_t>(cog.Id);
    for (; cog.LoadNext < TCog::kImageLongs; ++cog.LoadNext, cog.SyncTime += 16) {
        const std::uint64_t at = cog.SyncTime;
        if (at >= end || ((at << 5) | id) >= bound) return;
        const std::uint32_t address =
            cog.LoadAddress + 4 * static_cast<std::uint32_t>(cog.LoadNext);
        if (address & THub::kRamBytes) {
            std::string unmodelled = THub::UnmodelledRead(address, 4);
            if (!unmodelled.empty()) return Stop(unmodelled, cog, "loading its image");
        }
        cog.Ram[cog.LoadNext] = hub_.ReadLong(address);
    }
    cog.State = TCogState::Running;
    cog.SyncTime = cog.Time;
}

void TChip::StopCog(int id, std::uint64_t clock) {
    TCog& cog = *cogs_[id];
    if (cog.State == TCogState::Stopped) return;
    cog.State = TCogState::Stopped;
    replan_ = true;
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
    char where[16];
    std::snprintf(where, sizeof where, "PC $%03X", static_cast<unsigned>(pc));
    Stop(what, cog, where);
}

void TChip::Stop(const std::string& what, const TCog& cog, const std::string& doing) {
    error_ = what + " (cog " + std::to_string(cog.Id) + ", " + doing + ")";
}

bool TChip::ReadsModelledRom(const TCog& cog, std::uint32_t pc, std::uint32_t address, int bytes) {
    std::string unmodelled = THub::UnmodelledRead(address, bytes);
    if (!unmodelled.empty()) Fail(cog, pc, unmodelled);
    return unmodelled.empty();
}

}  // namespace zt
