// The program's commands: one table (caption, keys, hint, icon, where the keys work) and one
// action per command built from it. The menus, the toolbars, the window's key hook and the
// Debugger page all take their actions from here, and a command's handler and enabled state
// are set here once for all of them.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QKeyEvent;
class QWidget;

namespace zt {

enum class TCommand {
    // Files, editing, search, view.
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
    SchemeAutomatic,
    SchemeLight,
    SchemeDark,
    GotoDefinition,
    FindReferences,
    // Projects, library, compiling, building.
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
    // The Compiler page.
    CompilerHelp,
    GenerateSpin,
    // The Help page.
    HelpContents,
    HelpIndex,
    HelpAbout,
    HelpBack,
    HelpForward,
    // The Debugger page.
    DebugHelp,
    SerialPort,
    Connect,
    Disconnect,
    RunInSimulator,
    ClearTerminal,
    SaveTerminal,
    StepInto,
    StepOver,
    RunToBreak,
    Run,
    Count
};

// Where a command's keys work. A page's keys are shortcuts of no widget (the same key may be a
// window command's elsewhere): the window's key hook gives them to the page while it is shown.
enum class TCommandScope { Window, DebuggerPage };

struct TCommandInfo {
    TCommand Id;
    const char* Text;      // menu item
    const char* Shortcut;  // keys separated by "; ", the first shown in menus; empty for none
    const char* Hint;      // tooltip; empty: the menu text
    const char* Icon;      // icon theme name
    TCommandScope Scope = TCommandScope::Window;
};

// The table, in TCommand order.
std::span<const TCommandInfo> CommandTable();

class TCommandRegistry : public QObject {
    Q_OBJECT

  public:
    // The actions belong to `owner`, so that window commands' keys work anywhere in it.
    explicit TCommandRegistry(QWidget* owner);

    QAction* Action(TCommand command) const { return actions_[static_cast<std::size_t>(command)]; }
    static const TCommandInfo& Info(TCommand command);
    // The command's work; the action is enabled with a handler and disabled without one.
    void SetHandler(TCommand command, std::function<void()> handler);
    // The command of the page `scope` whose key `event` is, if any.
    std::optional<TCommand> KeyCommand(const QKeyEvent& event, TCommandScope scope) const;

  private:
    std::array<QAction*, static_cast<std::size_t>(TCommand::Count)> actions_{};
    // The page commands' keys, read from the table once: every key typed on a page is looked
    // up here.
    struct TPageKey {
        TCommandScope Scope;
        QKeySequence Key;
        TCommand Command;
    };
    std::vector<TPageKey> pageKeys_;
};

}  // namespace zt
