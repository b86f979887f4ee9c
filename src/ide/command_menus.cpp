// The Editor page's menu and toolbar, built from the command registry.
#include "ide/command_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace zt {

// Every submenu hangs under popupEdit_, whose parent is owner. The registry's shared QActions are
// used, so a command shows the same enabled state in the menus and on any toolbar.
TCommandMenus::TCommandMenus(TCommandRegistry& commands, QWidget* owner, QStyle* menuStyle)
    : QObject(owner), commands_(commands) {
    using C = TCommand;
    popupEdit_ = new QMenu(owner);
    popupEdit_->setObjectName("PopupEdit");
    popupEdit_->setStyle(menuStyle);
    // TCommand::Count in an item list marks a separator, not a command; SubMenu turns each one
    // into a menu separator.
    QMenu* file = SubMenu("&File",
                          {C::Open, C::NewForth, C::NewPasm, C::Count, C::Save, C::SaveAs,
                           C::SaveAll, C::Count, C::Close, C::CloseAll},
                          menuStyle);
    // The recent-files submenu is inserted before New Forth, so it becomes the second File entry,
    // right after Open.
    recentFiles_ = RecentMenu(file, "Open &Recent", "RecentFiles", Action(C::NewForth), menuStyle);
    popupEdit_->addMenu(file);
    popupEdit_->addMenu(SubMenu(
        "&Edit", {C::Undo, C::Redo, C::Count, C::Cut, C::Copy, C::Paste, C::Delete, C::SelectAll},
        menuStyle));
    popupEdit_->addMenu(
        SubMenu("&Search",
                {C::Find, C::FindNext, C::Count, C::GotoLine, C::GotoDefinition, C::FindReferences},
                menuStyle));
    popupEdit_->addMenu(SubMenu("&View",
                                {C::ZoomIn, C::ZoomOut, C::ZoomReset, C::Count, C::SchemeAutomatic,
                                 C::SchemeLight, C::SchemeDark},
                                menuStyle));
    // The scheme entries show the one chosen.
    auto* schemes = new QActionGroup(this);
    // A QActionGroup is exclusive by default, so checking one scheme unchecks the other two.
    for (C c : {C::SchemeAutomatic, C::SchemeLight, C::SchemeDark}) {
        Action(c)->setCheckable(true);
        schemes->addAction(Action(c));
    }
    QMenu* project =
        SubMenu("&Project",
                {C::OpenProject, C::OpenRecentProject, C::Count, C::SaveProject, C::SaveProjectAs},
                menuStyle);
    // actions().value(2) is the separator after Open Recent Project, so Recent Projects lands just
    // before it. value returns null when out of range, and insertMenu then appends.
    recentProjects_ = RecentMenu(project, "Recent &Projects", "RecentProjects",
                                 project->actions().value(2), menuStyle);
    popupEdit_->addMenu(project);
    popupEdit_->addMenu(SubMenu("S&ystem", {C::RestoreLibrary, C::LibraryFiles}, menuStyle));
    // These four commands sit directly in the top-level menu rather than in a submenu.
    for (C c : {C::RefreshSyntax, C::CompileTop, C::SetTopFile, C::QuickHelp})
        popupEdit_->addAction(Action(c));
    popupEdit_->addMenu(SubMenu(
        "&Build", {C::Build, C::LoadRam, C::LoadEeprom, C::Count, C::ToolSettings}, menuStyle));
    popupEdit_->addSeparator();
    popupEdit_->addAction(Action(C::Exit));
}

// An empty submenu of `menu` before `before`, for a recent list.
QMenu* TCommandMenus::RecentMenu(QMenu* menu, const char* title, const char* name, QAction* before,
                                 QStyle* style) {
    // The submenu starts empty; RecentFiles and RecentProjects hand it out for filling.
    auto* recent = new QMenu(title, menu);
    recent->setObjectName(name);
    recent->setStyle(style);
    recent->setIcon(QIcon::fromTheme("document-open-recent"));
    menu->insertMenu(before, recent);
    return recent;
}

QMenu* TCommandMenus::SubMenu(const char* title, std::initializer_list<TCommand> items,
                              QStyle* style) {
    // Submenus are parented to popupEdit_, so they are deleted along with it.
    auto* menu = new QMenu(title, popupEdit_);
    menu->setStyle(style);
    for (TCommand c : items) {
        if (c == TCommand::Count)
            menu->addSeparator();
        else
            menu->addAction(Action(c));
    }
    return menu;
}

// Each call builds a new toolbar owned by parent. All such toolbars share the same registry
// actions and the same popup menu.
QToolBar* TCommandMenus::NewToolBar(QWidget* parent) const {
    using C = TCommand;
    auto* bar = new QToolBar(parent);
    bar->setObjectName("EditorToolBar");
    bar->setIconSize(QSize(22, 22));
    bar->addAction(Action(C::EditorHelp));
    bar->addSeparator();
    auto* menuButton = new QToolButton(bar);
    menuButton->setObjectName("sbMenu");
    menuButton->setText("Menu");
    menuButton->setIcon(QIcon::fromTheme("application-menu"));
    menuButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // InstantPopup opens popupEdit_ on a plain click on the button.
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setMenu(popupEdit_);
    bar->addWidget(menuButton);
    // Each group is preceded by a separator, so the four groups come after the help action and the
    // Menu button as separate blocks.
    const std::initializer_list<C> groups[] = {
        {C::NewForth, C::Open, C::Save, C::SaveAll},
        {C::RefreshSyntax, C::CompileTop, C::Build, C::LoadRam},
        {C::Find, C::FindNext},
        {C::Undo, C::Redo, C::SelectAll, C::Delete, C::Cut, C::Copy, C::Paste}};
    for (const auto& group : groups) {
        bar->addSeparator();
        for (C c : group) bar->addAction(Action(c));
    }
    return bar;
}

}  // namespace zt
