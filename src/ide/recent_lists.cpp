#include "ide/recent_lists.h"

#include "library/data_module.h"

namespace zt {

namespace {

const char* const kRecentKeys[] = {"RecentFiles", "RecentProjects"};
// The single recent project earlier versions kept; read when there is no list yet, and kept
// as the newest project.
constexpr const char* kOldRecentProject = "RecentProject";

}  // namespace

TRecentList TRecentLists::List(TRecentKind kind) const {
    std::size_t index = static_cast<std::size_t>(kind);
    if (!dm_ || !dm_->IsOpen()) return kept_[index];
    TRecentList list(dm_->ReadSetting(kRecentKeys[index], ""));
    if (kind == TRecentKind::Project && list.Paths().empty())
        list.Add(dm_->ReadSetting(kOldRecentProject, ""));
    return list;
}

void TRecentLists::Store(TRecentKind kind, const TRecentList& list) {
    std::size_t index = static_cast<std::size_t>(kind);
    if (!dm_ || !dm_->IsOpen()) {
        kept_[index] = list;
        return;
    }
    dm_->WriteSetting(kRecentKeys[index], list.Stored());
    if (kind == TRecentKind::Project)
        dm_->WriteSetting(kOldRecentProject, list.Paths().empty() ? "" : list.Paths()[0]);
}

void TRecentLists::Note(TRecentKind kind, const std::string& path) {
    TRecentList list = List(kind);
    list.Add(folders_.ToLibraryName(path));
    Store(kind, list);
}

void TRecentLists::Remove(TRecentKind kind, const std::string& name) {
    TRecentList list = List(kind);
    list.Remove(name);
    Store(kind, list);
}

}  // namespace zt
