// The search path list's add, remove and move edits.
#include "project/search_path_list.h"

#include <algorithm>
#include <utility>

#include "library/library_folders.h"
#include "project/compiler_page_settings.h"
#include "util/text.h"

namespace zt {

// Every method relies on items_[0] being the fixed entry, which nothing removes.
TSearchPathList::TSearchPathList() : items_{kInputFileFolder} {}

std::vector<std::string> TSearchPathList::Folders() const {
    return {items_.begin() + 1, items_.end()};
}

void TSearchPathList::SetFolders(const std::vector<std::string>& folders) {
    // resize(1) keeps only the fixed entry, so the folders replace the old ones rather than adding
    // to them.
    items_.resize(1);
    items_.insert(items_.end(), folders.begin(), folders.end());
}

int TSearchPathList::Add(const std::string& folder, int selected) {
    // The check includes entry 0 and leaves the selection as it was when the folder is found.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (SameText(items_[i], folder)) return selected;
    // For example, with three entries, a selection of 2 inserts at 2 and selects the new folder; a
    // selection of 0, -1 or 3 inserts at 1.
    int at = selected > 0 && selected < static_cast<int>(items_.size()) ? selected : 1;
    items_.insert(items_.begin() + at, folder);
    return at;
}

int TSearchPathList::Remove(int selected) {
    int count = static_cast<int>(items_.size());
    if (selected <= 0 || selected >= count) return selected;
    items_.erase(items_.begin() + selected);
    // The selection stays at the same index, clamped to the new last entry; for example, removing
    // entry 2 of three gives min(2, 1) = 1.
    return std::min(selected, count - 2);
}

int TSearchPathList::Up(int selected) {
    // Entry 1 cannot move up, since nothing may go above the fixed entry.
    if (selected <= 1 || selected >= static_cast<int>(items_.size())) return selected;
    std::swap(items_[static_cast<std::size_t>(selected)],
              items_[static_cast<std::size_t>(selected - 1)]);
    return selected - 1;
}

int TSearchPathList::Down(int selected) {
    // Neither the fixed entry nor the last entry moves down.
    if (selected <= 0 || selected >= static_cast<int>(items_.size()) - 1) return selected;
    std::swap(items_[static_cast<std::size_t>(selected)],
              items_[static_cast<std::size_t>(selected + 1)]);
    return selected + 1;
}

std::string TSearchPathList::StartFolder(const std::vector<std::string>& items, int selected,
                                         const std::string& inputFile,
                                         const TLibraryFolders& folders) {
    // An out-of-range selection or entry 0 falls through to the input file's folder, and a blank
    // input file falls through to the documents folder.
    if (selected > 0 && selected < static_cast<int>(items.size()))
        return folders.FromLibraryName(items[static_cast<std::size_t>(selected)]);
    if (IsBlank(inputFile)) return folders.UserDocumentsFolder();
    return ExtractFileDir(folders.FromLibraryName(inputFile));
}

}  // namespace zt
