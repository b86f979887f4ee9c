// The main window: four pages (Help, Editor, Compiler, Debugger), the editor page's tabs of
// editor frames with the file, edit, search and navigation commands, and the close query.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <string>

#include "ide/editor_commands.h"
#include "ide/ide_context.h"

class QTabWidget;

namespace zt {

class TDebuggerFrame;
class TEditorFrame;
class TMenuStyle;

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
    void GotoDefinition();
    bool JumpToLocation(const std::string& text);
    void QuickHelpCommand();

    // The close query; false refuses the close.
    bool FormCloseQuery();

    void ShowTabOf(TEditorFrame* frame);
    TEditorFrame* Frame(int slot) const;
    TEditorFrame* ActiveFrame() const;
    int ActiveSlot() const;
    int VisibleTabs() const;
    QAction* Action(TCommand command) const { return commands_->Action(command); }
    QTabWidget* Pages() const { return PC1; }
    QTabWidget* EditorTabs() const { return PC2; }
    QTabWidget* MessagePanel() const { return pMessages; }
    TDebuggerFrame* DebuggerFrame() const { return fDebug; }
    const std::string& LastSearchText() const { return lastSearchText_; }

    // Commands whose work belongs to other pages (quick help, compile, project, library):
    // the action runs the handler; without one it stays disabled.
    void SetCommandHandler(TCommand command, std::function<void()> handler);
    // Receives the word for "Show Quick Help".
    std::function<void(const std::string&)> OnQuickHelp;
    // Receives a single project file chosen in the open dialog.
    std::function<void(const std::string&)> OnOpenProject;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    TIdeContext& context_;
    TMenuStyle* menuStyle_;
    TEditorCommands* commands_;
    QTabWidget* PC1;
    QTabWidget* PC2;
    QTabWidget* pMessages;
    TDebuggerFrame* fDebug;
    int lastPage_ = 1;
    std::array<TEditorFrame*, 16> slots_{};
    std::string lastSearchText_;

    QWidget* NewEditorPage();
    void ConnectCommands();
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
