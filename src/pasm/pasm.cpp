// TAssembler's state: reset, marks and rollback, markers, file names and recorded errors.
#include "pasm/pasm.h"

namespace zt {

TAssembler::TAssembler(TStatus& status, const TLibraryFolders& folders)
    : status_(status), folders_(folders) {}

void TAssembler::Reset() {
    slotCount_ = 0;
    // Every slot is reset, not only the first slotCount_ ones.
    for (TCogAddress& slot : slots_) slot.Reset();
    labels_.Clear();
    markers_.clear();
    fileNames_.clear();
    markCount_ = 0;
    markLabelCount_ = 0;
    errorMessage_.clear();
    errorFileIndex_ = 0;
    errorLine_ = 0;
}

void TAssembler::SetMark() {
    // Example: after a kernel of 300 longs and 40 labels, the mark is 300 and 40. An overlay
    // adding 50 longs is undone by RollbackToMark, which sets the count back to 300 and clears
    // slots 300 to 496.
    markCount_ = slotCount_;
    markLabelCount_ = labels_.Count();
}

void TAssembler::RollbackToMark() {
    slotCount_ = markCount_;
    // Every slot above the mark is cleared, up to capacity, not only those the overlay used.
    for (int a = markCount_; a < kSlotCapacity; ++a) slots_[a].Reset();
    labels_.Truncate(markLabelCount_);
}

std::uint16_t TAssembler::MarkerAddress(std::string_view name) const {
    // The first marker with the name wins.
    for (const TMarker& marker : markers_)
        if (marker.Name == name) return static_cast<std::uint16_t>(marker.Address);
    // A missing name and a marker at cog address 0 both answer 0.
    return 0;
}

std::string TAssembler::ErrorFileName() const {
    // An index past the list, as when no file has been recorded yet, gives an empty name.
    return errorFileIndex_ < fileNames_.size() ? fileNames_[errorFileIndex_] : std::string();
}

std::string TAssembler::LocatedError() const {
    return Located(errorMessage_, errorLine_, folders_.ToLibraryName(ErrorFileName()));
}

std::string TAssembler::DisplayName(std::uint32_t fileIndex) const {
    if (fileIndex >= fileNames_.size()) return {};
    return folders_.ToLibraryName(fileNames_[fileIndex]);
}

// Returns false so that a caller can end with return Fail(...).
bool TAssembler::Fail(std::string message, std::uint32_t fileIndex, std::uint32_t line) {
    errorMessage_ = std::move(message);
    errorFileIndex_ = fileIndex;
    errorLine_ = static_cast<int>(line);
    return false;
}

}  // namespace zt
