// The editor page's commands: one action per command with its text, shortcut, hint and icon,
// shared by the pop-up menu, the toolbar and the keyboard.
#pragma once

#include <QObject>
#include <array>

class QAction;
class QMenu;
class QStyle;
class QToolBar;
class QWidget;

namespace zt {

enum class TCommand {
    Open,
    NewForth,
    NewPasm,
    Save,
    SaveAs,
    SaveAll,
    Close,
    CloseAll,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    Find,
    FindNext,
    GotoLine,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    GotoDefinition,
    FindReferences,
    OpenProject,
    OpenRecentProject,
    SaveProject,
    SaveProjectAs,
    RestoreLibrary,
    LibraryFiles,
    RefreshSyntax,
    CompileTop,
    Build,
    LoadRam,
    LoadEeprom,
    ToolSettings,
    SetTopFile,
    QuickHelp,
    Exit,
    EditorHelp,
    ContextHelp,
    Count
};

class TEditorCommands : public QObject {
    Q_OBJECT

  public:
    // The actions belong to `owner`, so their shortcuts work anywhere in its window.
    TEditorCommands(QWidget* owner, QStyle* menuStyle);

    QAction* Action(TCommand command) const { return actions_[static_cast<std::size_t>(command)]; }
    // `PopupEdit`: the toolbar's "Menu" drop-down and the editor's right-click menu.
    QMenu* PopupEdit() const { return popupEdit_; }
    QToolBar* NewToolBar(QWidget* parent) const;

  private:
    std::array<QAction*, static_cast<std::size_t>(TCommand::Count)> actions_{};
    QMenu* popupEdit_;

    QMenu* SubMenu(const char* title, std::initializer_list<TCommand> items, QStyle* style);
};

}  // namespace zt
