// The main window: four pages (Help, Editor, Compiler, Debugger), each with its own controller
// and commands, building and loading beside them, and the window's own work between them:
// projects (which gather every page's settings), the recent menus, the colour scheme, the keys
// routed to the page shown, and the close query.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "ide/ide_context.h"
#include "ide/recent_lists.h"
#include "project/project_file.h"
#include "util/colour_scheme.h"
#include "util/ui/command_registry.h"

class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

namespace zt {

class TBuildController;
class TCompilerController;
class TCompilerPage;
class TDebuggerFrame;
class TEditorFrame;
class TEditorPage;
class TfHTML;
class THelpPage;
class THelpPane;
class TMenuStyle;

class TfMain : public QMainWindow {
    Q_OBJECT

  public:
    explicit TfMain(TIdeContext& context, QWidget* parent = nullptr);
    ~TfMain() override;

    // The colour scheme (scheme_commands.cpp): the choice kept with the program's settings,
    // and applied to every page.
    TSchemeChoice ColourSchemeChoice() const;
    void SetColourScheme(TSchemeChoice choice);
    void ApplyColourScheme();
    // Find and Find Next search the page shown: the help page on the Help page, else the
    // editor.
    void FindCommand();
    void FindNextCommand();
    // F1: help on the word at the caret, else on the page shown.
    void ContextHelp();

    // The close query; false refuses the close. With a project open it saves the project
    // and records it as the recent one, also when the close is refused.
    bool FormCloseQuery();

    // Compiling and the library files: the Compiler page's controller.
    TCompilerController* Compiler() const { return compiler_; }
    TCompilerPage* CompilerPage() const;

    // Building and loading.
    TBuildController* Builds() const { return builds_; }

    // Projects (project_commands.cpp). `ProjectPath` is as chosen or in {Zenthra} form.
    const std::string& ProjectPath() const { return projectPath_; }
    void OpenProjectClick();
    bool OpenProjectFile(const std::string& path);
    // Recent files and projects (recent_commands.cpp), newest first.
    TRecentLists& Recent() { return recent_; }
    bool OpenRecent(TRecentKind kind, const std::string& name);
    void OpenRecentProject();
    void SaveProjectClick();
    void SaveAsProjectClick();
    void LoadProject();
    // Closing writes the project only when its content changed; the commands always write.
    enum class TProjectSave { Always, WhenChanged };
    bool SaveProject(TProjectSave when = TProjectSave::Always);
    TProjectSettings CurrentProjectSettings() const;
    void ApplyProjectSettings(const TProjectSettings& settings);

    // Help (help_commands.cpp).
    void ShowHelp(const std::string& key);
    THelpPage* HelpPage() const { return help_; }
    TfHTML* Help() const;
    THelpPane* HelpPane() const;
    bool ShowingHelp() const;
    void SetVersionText(const std::string& version);

    // The Debugger page's keys while it is shown (true: the key was used and goes nowhere
    // else): the page's own handler unless replaced.
    std::function<bool(const QKeyEvent&)> HandleDebugKey;
    bool HandleKey(const QKeyEvent& event);
    QWidget* DebuggerPage() const;

    QAction* Action(TCommand command) const { return commands_->Action(command); }
    TCommandRegistry& Commands() const { return *commands_; }
    QTabWidget* Pages() const { return PC1; }
    TEditorPage* Editors() const { return editor_; }
    TDebuggerFrame* DebuggerFrame() const { return fDebug; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    TIdeContext& context_;
    TCompilerController* compiler_;
    THelpPage* help_;
    std::string projectPath_;
    TMenuStyle* menuStyle_;
    TCommandRegistry* commands_;
    QTabWidget* PC1;
    TProgramSettings settings_;
    TRecentLists recent_;
    TEditorPage* editor_;
    TDebuggerFrame* fDebug;
    int lastPage_ = 1;
    TBuildController* builds_;

    void NewEditorPage();
    void NewHelpPage();
    void NewBuildController();
    void NewCompilerController();
    void ConnectCommands();
    void FillRecentMenu(QMenu* menu, TRecentKind kind);
    void PageChanged(int index);
};

}  // namespace zt
