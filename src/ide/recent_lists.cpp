#include "ide/recent_lists.h"

namespace zt {

namespace {

const char* const kRecentKeys[] = {"RecentFiles", "RecentProjects"};
// The single recent project earlier versions kept; read when there is no list yet, and kept
// as the newest project.
constexpr const char* kOldRecentProject = "RecentProject";

}  // namespace

TRecentList TRecentLists::List(TRecentKind kind) const {
    TRecentList list(settings_.Read(kRecentKeys[static_cast<std::size_t>(kind)], ""));
    if (kind == TRecentKind::Project && list.Paths().empty())
        list.Add(settings_.Read(kOldRecentProject, ""));
    return list;
}

void TRecentLists::Store(TRecentKind kind, const TRecentList& list) {
    settings_.Write(kRecentKeys[static_cast<std::size_t>(kind)], list.Stored());
    if (kind == TRecentKind::Project)
        settings_.Write(kOldRecentProject, list.Paths().empty() ? "" : list.Paths()[0]);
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
