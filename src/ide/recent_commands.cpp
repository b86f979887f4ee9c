// The recent files and recent projects: kept with the program's settings (newest first, by
// their {Zenthra} names inside the library folder), listed in the File and Project menus, and
// reopened from there. A file that has gone is reported and leaves its list.
#include <QAction>
#include <QMenu>

#include "ide/main_window.h"
#include "library/data_module.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui/message_box.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

const char* const kRecentKeys[] = {"RecentFiles", "RecentProjects"};
// The single recent project earlier versions kept; read when there is no list yet.
constexpr const char* kOldRecentProject = "RecentProject";

}  // namespace

TRecentList TfMain::Recent(TRecentKind kind) const {
    std::size_t index = static_cast<std::size_t>(kind);
    TDM* dm = context_.DataModule;
    if (!dm || !dm->IsOpen()) return recent_[index];
    TRecentList list(dm->ReadSetting(kRecentKeys[index], ""));
    if (kind == TRecentKind::Project && list.Paths().empty())
        list.Add(dm->ReadSetting(kOldRecentProject, ""));
    return list;
}

void TfMain::StoreRecent(TRecentKind kind, const TRecentList& list) {
    std::size_t index = static_cast<std::size_t>(kind);
    TDM* dm = context_.DataModule;
    if (!dm || !dm->IsOpen()) {
        recent_[index] = list;
        return;
    }
    dm->WriteSetting(kRecentKeys[index], list.Stored());
    if (kind == TRecentKind::Project)
        dm->WriteSetting(kOldRecentProject, list.Paths().empty() ? "" : list.Paths()[0]);
}

void TfMain::NoteRecent(TRecentKind kind, const std::string& path) {
    TRecentList list = Recent(kind);
    list.Add(context_.Folders.ToLibraryName(path));
    StoreRecent(kind, list);
}

// Opens a listed file or project; one that has gone is reported and leaves the list.
bool TfMain::OpenRecent(TRecentKind kind, const std::string& name) {
    if (!FileExists(NativePath(context_.Folders.FromLibraryName(name)))) {
        const char* what = kind == TRecentKind::File ? "The file " : "The project ";
        context_.MessageBox.ShowMessageBox(what + name + " no longer exists.",
                                           kind == TRecentKind::File ? "Open Recent File"
                                                                     : "Open Recent Project");
        TRecentList list = Recent(kind);
        list.Remove(name);
        StoreRecent(kind, list);
        return false;
    }
    if (kind == TRecentKind::Project) return OpenProjectFile(name);
    return OpenFile(context_.Folders.FromLibraryName(name));
}

// "Open Recent Project": the newest of the recent projects.
void TfMain::OpenRecentProject() {
    TRecentList list = Recent(TRecentKind::Project);
    if (list.Paths().empty()) {
        context_.MessageBox.ShowMessageBox("No project has been opened yet.",
                                           "Open Recent Project");
        return;
    }
    OpenRecent(TRecentKind::Project, list.Paths()[0]);
}

// Fills a recent menu as it opens: "&1 name" and so on, or a disabled "(none)".
void TfMain::FillRecentMenu(QMenu* menu, TRecentKind kind) {
    menu->clear();
    TRecentList list = Recent(kind);
    const std::vector<std::string>& paths = list.Paths();
    if (paths.empty()) menu->addAction("(none)")->setEnabled(false);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        QString shown = ToQString(paths[i]).replace('&', "&&");
        QString caption = QString("&%1 %2").arg((i + 1) % 10).arg(shown);
        std::string name = paths[i];
        connect(menu->addAction(caption), &QAction::triggered, this,
                [this, kind, name] { OpenRecent(kind, name); });
    }
}

}  // namespace zt
