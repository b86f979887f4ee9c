// The chip's scheduler and its outside interface. Run() repeatedly lets the participant with the
// earliest pending action go first (cogs by their next ordered action, then the counters' pin
// changes, then devices); ties go to the lower cog number. Nothing depends on wall-clock time.
#include "sim/chip.h"

#include <algorithm>
#include <limits>

#include "sim/cog.h"

namespace zt {

namespace {

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
// Scheduler keys: clock << 5 | rank; cogs rank 0..7, counter pin events 8, devices 9 and up.
constexpr int kRankShift = 5;
constexpr std::uint64_t kCounterRank = 8;
constexpr std::uint64_t kFirstDeviceRank = 9;
constexpr std::uint64_t kLastRank = 31;

std::uint64_t Key(std::uint64_t clock, std::uint64_t rank) {
    return clock >= (kNever >> kRankShift) ? kNever : (clock << kRankShift) | rank;
}

}  // namespace

TChip::TChip() : counterEvent_(kNever) {
    for (int i = 0; i < kCogCount; ++i) {
        cogs_[i] = std::make_unique<TCog>();
        cogs_[i]->Id = i;
        cogs_[i]->MarkAllForDecode();
    }
}

TChip::~TChip() = default;

void TChip::CogInit(int cog, std::uint32_t codeAddress, std::uint32_t par) {
    if (cog < 0 || cog >= kCogCount) return;
    StartCog(cog, codeAddress, par, clock_);
}

int TChip::CogNew(std::uint32_t codeAddress, std::uint32_t par) {
    int cog = LowestFreeCog();
    if (cog >= 0) StartCog(cog, codeAddress, par, clock_);
    return cog;
}

void TChip::CogStop(int cog) {
    if (cog >= 0 && cog < kCogCount) StopCog(cog, clock_);
}

bool TChip::CogRunning(int cog) const {
    return cog >= 0 && cog < kCogCount && cogs_[cog]->State != TCogState::Stopped;
}

void TChip::HoldCog(int cog) {
    if (cog >= 0 && cog < kCogCount && cogs_[cog]->State == TCogState::Stopped)
        cogs_[cog]->State = TCogState::Held;
}

bool TChip::CogHeld(int cog) const {
    return cog >= 0 && cog < kCogCount && cogs_[cog]->State == TCogState::Held;
}

// The scheduler keys of every participant: the cogs' kept between events, and planned again when
// something other than the cog that just acted may have changed them (replan_). The counters' and
// the devices' keys change only then, or between runs, so their two earliest are kept as one pair.
void TChip::PlanKeys() {
    for (const auto& cog : cogs_) cogKeys_[cog->Id] = CogKey(*cog);
    PlanOtherKeys();
    replan_ = false;
}

void TChip::PlanOtherKeys() {
    otherKeys_ = {Key(counterEvent_, kCounterRank), kNever};
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        std::uint64_t at = devices_[i]->NextEventClock();
        std::uint64_t key = Key(at < now_ ? now_ : at, std::min(kFirstDeviceRank + i, kLastRank));
        otherKeys_[1] = std::min(otherKeys_[1], std::max(otherKeys_[0], key));
        otherKeys_[0] = std::min(otherKeys_[0], key);
    }
}

std::uint64_t TChip::CogKey(const TCog& cog) {
    const bool active = cog.State == TCogState::Running || cog.State == TCogState::Loading;
    return active ? Key(cog.SyncTime, static_cast<std::uint64_t>(cog.Id)) : kNever;
}

bool TChip::Run(std::uint64_t clocks) {
    if (!error_.empty()) return false;
    const std::uint64_t end =
        clocks < (kNever >> kRankShift) - clock_ ? clock_ + clocks : (kNever >> kRankShift);
    now_ = clock_;
    PlanOtherKeys();  // a device may have been given work between runs
    for (;;) {
        if (replan_) PlanKeys();
        std::uint64_t best = otherKeys_[0], second = otherKeys_[1];
        for (std::uint64_t key : cogKeys_) {
            second = std::min(second, std::max(best, key));
            best = std::min(best, key);
        }
        if (best == kNever || (best >> kRankShift) >= end) break;
        now_ = best >> kRankShift;
        std::uint64_t rank = best & kLastRank;
        if (rank < kCounterRank) {
            TCog& cog = *cogs_[rank];
            if (cog.State == TCogState::Loading)
                LoadCog(cog, second, end);
            else if (traceDepth_ > 0)
                RunCog<true>(cog, second, end);
            else
                RunCog<false>(cog, second, end);
            cogKeys_[rank] = CogKey(cog);
        } else if (rank == kCounterRank) {
            UpdatePins(now_);
        } else {
            devices_[std::min<std::uint64_t>(rank - kFirstDeviceRank, devices_.size() - 1)]
                ->OnEvent(*this, now_);
            replan_ = true;
        }
        if (!error_.empty()) {
            clock_ = now_;
            return false;
        }
    }
    clock_ = now_ = end;
    return true;
}

void TChip::Attach(TPinDevice& device) {
    devices_.push_back(&device);
}

std::uint32_t TChip::Outputs() const {
    return outputs_;
}

std::uint32_t TChip::Directions() const {
    return directions_;
}

void TChip::SetInputs(std::uint32_t mask, std::uint32_t levels) {
    inputs_ = (inputs_ & ~mask) | (levels & mask);
    UpdateInputs(now_ > clock_ ? now_ : clock_);
}

std::uint32_t TChip::CogLong(int cog, int address) const {
    if (cog < 0 || cog >= kCogCount || address < 0 || address >= TCog::kLongs) return 0;
    return LiveSource(*cogs_[cog], static_cast<std::uint32_t>(address), clock_);
}

std::uint32_t TChip::CogPC(int cog) const {
    return cog >= 0 && cog < kCogCount ? cogs_[cog]->Pc : 0;
}

std::uint64_t TChip::InstructionCount(int cog) const {
    return cog >= 0 && cog < kCogCount ? cogs_[cog]->Instructions : 0;
}

void TChip::SetTraceDepth(int instructions) {
    traceDepth_ = instructions > 0 ? instructions : 0;
    for (auto& cog : cogs_) {
        cog->Trace.assign(static_cast<std::size_t>(traceDepth_), TTraceEntry{});
        cog->TraceNext = 0;
        cog->TraceFull = false;
    }
}

std::vector<TChip::TTraceEntry> TChip::Trace(int cog) const {
    if (cog < 0 || cog >= kCogCount) return {};
    const TCog& c = *cogs_[cog];
    std::vector<TTraceEntry> out;
    if (c.TraceFull)
        out.assign(c.Trace.begin() + static_cast<std::ptrdiff_t>(c.TraceNext), c.Trace.end());
    out.insert(out.end(), c.Trace.begin(),
               c.Trace.begin() + static_cast<std::ptrdiff_t>(c.TraceNext));
    return out;
}

}  // namespace zt
