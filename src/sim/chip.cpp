// The chip's scheduler and its outside interface (placeholder until the cogs land).
#include "sim/chip.h"

namespace zt {

struct TCog {};

TChip::TChip() = default;
TChip::~TChip() = default;

void TChip::CogInit(int, std::uint32_t, std::uint32_t) {}
int TChip::CogNew(std::uint32_t, std::uint32_t) {
    return -1;
}
void TChip::CogStop(int) {}
bool TChip::CogRunning(int) const {
    return false;
}
bool TChip::Run(std::uint64_t clocks) {
    clock_ += clocks;
    return true;
}
void TChip::Attach(TPinDevice& device) {
    devices_.push_back(&device);
}
std::uint32_t TChip::Outputs() const {
    return 0;
}
std::uint32_t TChip::Directions() const {
    return 0;
}
void TChip::SetInputs(std::uint32_t mask, std::uint32_t levels) {
    inputs_ = (inputs_ & ~mask) | (levels & mask);
}
std::uint32_t TChip::CogLong(int, int) const {
    return 0;
}
std::uint32_t TChip::CogPC(int) const {
    return 0;
}
std::uint64_t TChip::InstructionCount(int) const {
    return 0;
}
void TChip::SetTraceDepth(int) {}
std::vector<TChip::TTraceEntry> TChip::Trace(int) const {
    return {};
}

}  // namespace zt
