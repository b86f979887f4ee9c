// The main window: four pages (Help, Editor, Compiler, Debugger), the editor page's tabs of
// editor frames with the file, edit, search and navigation commands, the compile, project,
// help and library commands, and the close query.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "commands/tool_steps.h"
#include "compiler/compile_context.h"
#include "ide/ide_context.h"
#include "project/project_file.h"
#include "util/colour_scheme.h"
#include "util/recent_list.h"
#include "util/ui/command_registry.h"

class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

namespace zt {

class TCommandMenus;
class TCompilerPage;
class TDebuggerFrame;
class TEditorFrame;
class TEditorNavigation;
class TfHTML;
class THelpPane;
class TMenuStyle;
class TToolRunner;

class TfMain : public QMainWindow {
    Q_OBJECT

  public:
    explicit TfMain(TIdeContext& context, QWidget* parent = nullptr);
    ~TfMain() override;

    // Tabs and files.
    int TabForFile(const std::string& path);
    bool OpenFile(const std::string& path);  // `zenthra FILE...` and the open command
    void OpenFiles();
    void NewForthTab();
    void NewPasmTab();
    void SaveActive();
    void SaveActiveAs();
    void SaveAllFiles();
    void CloseTab(int slot);
    void CloseAllTabs();

    // Edit, search and navigation.
    void FindCommand();
    void FindNextCommand();
    void GotoLineCommand();

    // The editors' font size (zoom_commands.cpp): one for every editor, kept with the
    // program's settings in the library database.
    int EditorFontSize() const;
    void SetEditorFontSize(int points);

    // The colour scheme (scheme_commands.cpp): the choice kept with the program's settings,
    // and applied to every page.
    TSchemeChoice ColourSchemeChoice() const;
    void SetColourScheme(TSchemeChoice choice);
    void ApplyColourScheme();
    void GotoDefinition();
    bool JumpToLocation(const std::string& text);
    void QuickHelpCommand();
    // F1: help on the word at the caret, else on the page shown.
    void ContextHelp();

    // The close query; false refuses the close. With a project open it saves the project
    // and records it as the recent one, also when the close is refused.
    bool FormCloseQuery();

    // Compiling (compile_commands.cpp).
    // Both true when the compile wrote the output file.
    bool GenerateSpin();  // "Compile to spin"
    bool CompileTop();    // "Compile Top Project File": saves changed files first
    // Before "Run in Simulator": compiles the top file when one is set.
    bool CompileForRun();
    void SetTopFile();       // "Set as Top Project File"
    void ChooseInputFile();  // the button beside the input file
    void ChooseOutputFile();
    TCompilerPage* CompilerPage() const { return compilerPage_; }
    QListWidget* MemoErrors() const { return memoErrors_; }

    // Building and loading (build_commands.cpp). "Build" with no load target; "Load RAM" and
    // "Load EEPROM" with theirs. Returns once the tools are started.
    void BuildCommand(std::optional<TLoadTarget> load);
    void ToolSettingsClick();  // "Build and Load Settings ..."
    bool ToolRunning() const;
    void CancelTool();
    // The program's settings (stored in the library database) and those a build uses (the
    // project's overrides over them).
    TToolSettings ProgramToolSettings() const;
    void SetProgramToolSettings(const TToolSettings& settings);
    TToolSettings ToolSettings() const;
    QLabel* ToolStatus() const { return toolStatus_; }
    QPushButton* ToolCancelButton() const { return toolCancel_; }

    // Projects (project_commands.cpp). `ProjectPath` is as chosen or in {Zenthra} form.
    const std::string& ProjectPath() const { return projectPath_; }
    void OpenProjectClick();
    bool OpenProjectFile(const std::string& path);
    // Recent files and projects (recent_commands.cpp), newest first.
    enum class TRecentKind { File, Project };
    TRecentList Recent(TRecentKind kind) const;
    void NoteRecent(TRecentKind kind, const std::string& path);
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
    void ShowQuickHelp(const std::string& word);
    TfHTML* Help() const { return fHelp; }
    TfHTML* QuickHelp() const { return fQuickHelp; }
    THelpPane* HelpPane() const { return helpPane_; }
    bool ShowingHelp() const;
    void SetVersionText(const std::string& version);

    // The library tab and menu entry (library_commands.cpp).
    void ListLibraryFiles();
    void AddLibraryFilesClick();
    void MarkUpdatedLibraryFiles();
    void RestoreLibraryFiles();
    void RestoreChosenLibraryFiles();

    // The debugger's hooks: dropping its loaded map before a compile, and its keys while its
    // page is shown (true: the key was used and goes nowhere else).
    std::function<void()> OnClearMap;
    std::function<bool(const QKeyEvent&)> HandleDebugKey;
    bool HandleKey(const QKeyEvent& event);
    QWidget* DebuggerPage() const;

    void ShowTabOf(TEditorFrame* frame);
    TEditorFrame* Frame(int slot) const;
    TEditorFrame* ActiveFrame() const;
    int ActiveSlot() const;
    int VisibleTabs() const;
    QAction* Action(TCommand command) const { return commands_->Action(command); }
    TCommandRegistry& Commands() const { return *commands_; }
    QTabWidget* Pages() const { return PC1; }
    QTabWidget* EditorTabs() const { return PC2; }
    QTabWidget* MessagePanel() const { return pMessages; }
    TDebuggerFrame* DebuggerFrame() const { return fDebug; }
    // The outline, the references list and the word tooltips.
    TEditorNavigation* Navigation() const { return navigation_; }

    // Receives the word for "Show Quick Help".
    std::function<void(const std::string&)> OnQuickHelp;
    // Receives a single project file chosen in the open dialog.
    std::function<void(const std::string&)> OnOpenProject;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    TIdeContext& context_;
    // The compile's folders, assembler and message sink; the sink is routed to this window's
    // output areas.
    TCompileContext compile_;
    TCompilerPage* compilerPage_;
    TfHTML* fHelp;
    TfHTML* fQuickHelp;
    THelpPane* helpPane_;
    QLabel* lVersion;
    QListWidget* memoErrors_;
    QTimer* quickHelpTimer_;
    std::string lastQuickWord_;
    std::string projectPath_;
    TMenuStyle* menuStyle_;
    TCommandRegistry* commands_;
    TCommandMenus* menus_;
    QTabWidget* PC1;
    QTabWidget* PC2;
    QTabWidget* pMessages;
    TEditorNavigation* navigation_;
    TDebuggerFrame* fDebug;
    int lastPage_ = 1;
    std::array<TEditorFrame*, 16> slots_{};
    TToolRunner* toolRunner_;
    QLabel* toolStatus_;
    QPushButton* toolCancel_;
    QTimer* toolClock_;
    QString lastToolLine_;  // the running tool's last output line, for the status bar
    TToolOverrides projectTools_;
    std::optional<TToolSettings> programTools_;  // set without a library database
    std::optional<int> editorFontSize_;          // set without a library database
    std::optional<TSchemeChoice> schemeChoice_;  // set without a library database
    std::array<TRecentList, 2> recent_;          // kept here without a library database

    QWidget* NewEditorPage();
    QWidget* NewHelpPage();
    void NewCompilerPage();
    void ConnectCompilerPage();
    void NewToolRunner();
    std::optional<TLoadRequest> LoadRequest(TLoadTarget target);
    void RunToolStep(const TToolStep& step, std::function<void()> next);
    void LoadDone(const TToolSettings& tools, const TLoadRequest& request);
    void ShowToolProgress(bool running);
    void Report(const std::string& text);
    void RouteCompileMessages();
    bool CompileCommand();
    void SearchPathChanged();
    // The Compiler page's top or output file changed: the compile files follow.
    void CompileFilesChanged();
    void FollowCaretWord();
    std::optional<std::string> FetchHelp(const std::string& key) const;
    void ConnectCommands();
    void StoreRecent(TRecentKind kind, const TRecentList& list);
    void FillRecentMenu(QMenu* menu, TRecentKind kind);
    TEditorFrame* NewFrame(int slot);
    int SlotOfTab(int index) const;
    void ShowTab(int slot);
    void UpdateCaption();
    void PageChanged(int index);
    void ShowError(const std::string& text);
    bool LoadInto(TEditorFrame& frame, const std::string& path);
    // How a save ended: written, left unsaved by the user (a cancelled dialog, an overwrite
    // refused), or failed (reported; the text and the modified mark stay).
    enum class TSaveResult { Saved, Declined, Failed };
    TSaveResult SaveFrame(TEditorFrame& frame);
    TSaveResult SaveFrameAs(TEditorFrame& frame, bool presetFilter);
    TSaveResult WriteFrame(TEditorFrame& frame, const std::string& path);
    bool OfferToSave(TEditorFrame& frame);
    QString StartFolder() const;
    std::string DefinitionLocation(const std::string& word) const;
};

}  // namespace zt
