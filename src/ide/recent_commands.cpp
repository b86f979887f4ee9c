// The File and Project menus' recent lists: filled as they open, and a listed file or project
// reopened from there. One that has gone is reported and leaves its list.
#include <QAction>
#include <QMenu>

#include "ide/editor_page.h"
#include "ide/main_window.h"
#include "util/files.h"
#include "util/ui/message_box.h"
#include "util/ui/qt_text.h"

namespace zt {

bool TfMain::OpenRecent(TRecentKind kind, const std::string& name) {
    if (!FileExists(NativePath(context_.Folders.FromLibraryName(name)))) {
        const char* what = kind == TRecentKind::File ? "The file " : "The project ";
        context_.MessageBox.ShowMessageBox(
            what + name + " no longer exists.",
            kind == TRecentKind::File ? "Open Recent File" : "Open Recent Project");
        recent_.Remove(kind, name);
        return false;
    }
    if (kind == TRecentKind::Project) return OpenProjectFile(name);
    return editor_->OpenFile(context_.Folders.FromLibraryName(name));
}

// "Open Recent Project": the newest of the recent projects.
void TfMain::OpenRecentProject() {
    TRecentList list = recent_.List(TRecentKind::Project);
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
    TRecentList list = recent_.List(kind);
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
