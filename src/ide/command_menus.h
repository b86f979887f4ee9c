// The Editor page's menu (the "Menu" button's drop-down, also the editor's right-click menu)
// and its toolbar, built from the command registry's actions.
#pragma once

#include <QObject>
#include <initializer_list>

#include "util/ui/command_registry.h"

class QMenu;
class QStyle;
class QToolBar;
class QWidget;

namespace zt {

class TCommandMenus : public QObject {
    Q_OBJECT

  public:
    TCommandMenus(TCommandRegistry& commands, QWidget* owner, QStyle* menuStyle);

    QMenu* PopupEdit() const { return popupEdit_; }
    QToolBar* NewToolBar(QWidget* parent) const;
    // The File menu's recent files and the Project menu's recent projects, filled as they open.
    QMenu* RecentFiles() const { return recentFiles_; }
    QMenu* RecentProjects() const { return recentProjects_; }

  private:
    TCommandRegistry& commands_;
    QMenu* popupEdit_;
    QMenu* recentFiles_;
    QMenu* recentProjects_;

    QAction* Action(TCommand command) const { return commands_.Action(command); }
    QMenu* SubMenu(const char* title, std::initializer_list<TCommand> items, QStyle* style);
    QMenu* RecentMenu(QMenu* menu, const char* title, const char* name, QAction* before,
                      QStyle* style);
};

}  // namespace zt
