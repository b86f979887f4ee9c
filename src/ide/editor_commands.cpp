// The command table and the menu and toolbar built from it.
#include "ide/editor_commands.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace zt {

namespace {

// Each row describes one command. actions_ is indexed by Id, so every command needs exactly one
// row.
struct TCommandInfo {
    TCommand Id;
    const char* Text;      // menu item
    const char* Shortcut;  // keys separated by "; ", the first shown in menus; empty for none
    const char* Hint;      // toolbar hint; empty: the menu text
    const char* Icon;      // icon theme name
};

// The rows follow the enum's order. The constructor stores each action by its Id, so menus and the
// toolbar never depend on row positions.
constexpr TCommandInfo kCommands[] = {
    {TCommand::Open, "Open ...", "Ctrl+O", "Open an Existing File", "document-open"},
    {TCommand::NewForth, "New ZT4 File", "Ctrl+N", "Create a New ZT4 Source File", "document-new"},
    {TCommand::NewPasm, "New Pasm File", "", "", "text-x-generic"},
    {TCommand::Save, "Save", "Ctrl+S", "Save the Current File", "document-save"},
    {TCommand::SaveAs, "Save As ...", "", "", "document-save-as"},
    {TCommand::SaveAll, "Save All", "", "Save all Changed Files", "document-save-all"},
    {TCommand::Close, "Close", "", "", "document-close"},
    {TCommand::CloseAll, "Close All", "", "", "tab-close-other"},
    {TCommand::Undo, "Undo", "Ctrl+Z", "Undo Last Edit", "edit-undo"},
    {TCommand::Redo, "Redo", "Ctrl+Y", "Redo Last Undo", "edit-redo"},
    {TCommand::Cut, "Cut", "Ctrl+X", "Cut the Selected Text to the Clipboard", "edit-cut"},
    {TCommand::Copy, "Copy", "Ctrl+C", "Copy the Selected Text to the Clipboard", "edit-copy"},
    {TCommand::Paste, "Paste", "Ctrl+V", "Paste the Selected Text from the Clipboard",
     "edit-paste"},
    {TCommand::Delete, "Delete", "", "Delete the Selected Text", "edit-delete"},
    {TCommand::SelectAll, "Select All", "Ctrl+A", "Select All Text", "edit-select-all"},
    {TCommand::Find, "Find and Replace", "Ctrl+F", "Find and Replace Text", "edit-find"},
    {TCommand::FindNext, "Find Next", "F3", "Find Next", "go-down-search"},
    {TCommand::GotoLine, "Go to Line ...", "Ctrl+G", "Go to a Line by its Number", "go-jump"},
    {TCommand::ZoomIn, "Zoom In", "Ctrl++; Ctrl+=", "Larger Text in the Editors", "zoom-in"},
    {TCommand::ZoomOut, "Zoom Out", "Ctrl+-", "Smaller Text in the Editors", "zoom-out"},
    {TCommand::ZoomReset, "Reset Zoom", "Ctrl+0", "The Editors' Text at its Usual Size",
     "zoom-original"},
    {TCommand::GotoDefinition, "Goto Definition", "Ctrl+D", "", "go-jump-definition"},
    {TCommand::FindReferences, "Find References", "Shift+F12",
     "List Every Use of the Word at the Caret", "edit-find"},
    {TCommand::OpenProject, "Open Existing Project ...", "", "", "project-open"},
    {TCommand::OpenRecentProject, "Open Recent Project", "", "", "document-open-recent"},
    {TCommand::SaveProject, "Save Project", "", "", "document-save"},
    {TCommand::SaveProjectAs, "Save Project As ...", "", "", "document-save-as"},
    {TCommand::RestoreLibrary, "Restore Library Files", "", "", "document-revert"},
    {TCommand::LibraryFiles, "Library Files ...", "", "List, Add and Restore Library Files",
     "folder-library"},
    {TCommand::RefreshSyntax, "Refresh Syntax", "", "Refresh Syntax Colours", "view-refresh"},
    {TCommand::CompileTop, "Compile Top Project File", "F9", "Compile the Top Project File",
     "run-build"},
    {TCommand::Build, "Build", "Ctrl+F9", "Compile and Build the Image with the Spin Compiler",
     "run-build-install"},
    {TCommand::LoadRam, "Load RAM", "F10", "Build and Load the Image into the Board's RAM",
     "media-playback-start"},
    {TCommand::LoadEeprom, "Load EEPROM", "F11", "Build and Load the Image into the Board's EEPROM",
     "media-flash"},
    {TCommand::ToolSettings, "Build and Load Settings ...", "",
     "The Spin Compiler, the Loader and the Top Object", "configure"},
    {TCommand::SetTopFile, "Set as Top Project File", "", "", "go-top"},
    {TCommand::QuickHelp, "Show Quick Help", "Ctrl+F1", "", "help-contextual"},
    {TCommand::Exit, "Exit Zenthra", "", "", "application-exit"},
    {TCommand::EditorHelp, "Editor Help", "", "Get Help on Editor", "help-contents"},
    {TCommand::ContextHelp, "Help", "F1", "Help on the Word at the Caret or on this Page",
     "help-contextual"},
};
// This stops the build when the row count and TCommand::Count differ, for example after a command
// is added to the enum without a row. It does not check that each Id appears only once.
static_assert(std::size(kCommands) == static_cast<std::size_t>(TCommand::Count));

}  // namespace

TEditorCommands::TEditorCommands(QWidget* owner, QStyle* menuStyle) : QObject(owner) {
    for (const TCommandInfo& info : kCommands) {
        // Each action is parented to `owner` and added to it, which lets its shortcuts work in
        // that window. The menus and the toolbar then share these same QAction objects, so a
        // change to an action shows in both places.
        auto* action = new QAction(QIcon::fromTheme(info.Icon), info.Text, owner);
        // The object name is "act" plus the menu text as it stands, spaces and dots included. For
        // example, "Go to Line ..." becomes "actGo to Line ...".
        action->setObjectName(QString("act") + info.Text);
        // listFromString splits the "; "-separated keys. ZoomIn gets both Ctrl++ and Ctrl+=, and a
        // row with an empty string gets no shortcut at all.
        if (*info.Shortcut) action->setShortcuts(QKeySequence::listFromString(info.Shortcut));
        // An empty hint falls back to the menu text with " ..." removed. For example, "Save As
        // ..." shows the hint "Save As".
        QString hint = *info.Hint ? info.Hint : QString(info.Text).remove(" ...");
        action->setToolTip(hint);
        action->setStatusTip(hint);
        // Shortcuts are shown in the menu even though the menu is a pop-up.
        action->setShortcutVisibleInContextMenu(true);
        owner->addAction(action);
        actions_[static_cast<std::size_t>(info.Id)] = action;
    }
    using C = TCommand;
    // popupEdit_ must exist before the SubMenu calls below, because SubMenu parents each submenu
    // to it.
    popupEdit_ = new QMenu(owner);
    popupEdit_->setObjectName("PopupEdit");
    popupEdit_->setStyle(menuStyle);
    // C::Count inside an item list is not a command. SubMenu turns it into a separator.
    popupEdit_->addMenu(SubMenu("&File",
                                {C::Open, C::NewForth, C::NewPasm, C::Count, C::Save, C::SaveAs,
                                 C::SaveAll, C::Count, C::Close, C::CloseAll},
                                menuStyle));
    popupEdit_->addMenu(SubMenu(
        "&Edit", {C::Undo, C::Redo, C::Count, C::Cut, C::Copy, C::Paste, C::Delete, C::SelectAll},
        menuStyle));
    popupEdit_->addMenu(
        SubMenu("&Search",
                {C::Find, C::FindNext, C::Count, C::GotoLine, C::GotoDefinition, C::FindReferences},
                menuStyle));
    popupEdit_->addMenu(SubMenu("&View", {C::ZoomIn, C::ZoomOut, C::ZoomReset}, menuStyle));
    popupEdit_->addMenu(
        SubMenu("&Project",
                {C::OpenProject, C::OpenRecentProject, C::Count, C::SaveProject, C::SaveProjectAs},
                menuStyle));
    popupEdit_->addMenu(SubMenu("S&ystem", {C::RestoreLibrary, C::LibraryFiles}, menuStyle));
    // These four commands sit directly on the pop-up's top level rather than in a submenu.
    for (C c : {C::RefreshSyntax, C::CompileTop, C::SetTopFile, C::QuickHelp})
        popupEdit_->addAction(Action(c));
    popupEdit_->addMenu(SubMenu(
        "&Build", {C::Build, C::LoadRam, C::LoadEeprom, C::Count, C::ToolSettings}, menuStyle));
    popupEdit_->addSeparator();
    popupEdit_->addAction(Action(C::Exit));
}

QMenu* TEditorCommands::SubMenu(const char* title, std::initializer_list<TCommand> items,
                                QStyle* style) {
    // Each submenu is parented to popupEdit_, so it goes away with the pop-up.
    auto* menu = new QMenu(title, popupEdit_);
    menu->setStyle(style);
    for (TCommand c : items) {
        // Count has no action of its own, so it can mark separators without clashing with any real
        // command.
        if (c == TCommand::Count)
            menu->addSeparator();
        else
            menu->addAction(Action(c));
    }
    return menu;
}

QToolBar* TEditorCommands::NewToolBar(QWidget* parent) const {
    using C = TCommand;
    auto* bar = new QToolBar(parent);
    bar->setObjectName("EditorToolBar");
    bar->setIconSize(QSize(22, 22));
    bar->addAction(Action(C::EditorHelp));
    bar->addSeparator();
    // With InstantPopup, a press anywhere on the button opens popupEdit_, with no separate arrow
    // to hit.
    auto* menuButton = new QToolButton(bar);
    menuButton->setObjectName("sbMenu");
    menuButton->setText("Menu");
    menuButton->setIcon(QIcon::fromTheme("application-menu"));
    menuButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setMenu(popupEdit_);
    bar->addWidget(menuButton);
    // Each group is preceded by a separator. The bar then reads: help, Menu, file commands, build
    // commands, search, and editing.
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
