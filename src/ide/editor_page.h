// The Editor page: sixteen slots of editor frames shown as tabs (hidden and reused rather than
// destroyed) with the file, edit, search and navigation commands, the editors' zoom, the
// outline beside them, and the messages panel below (quick help, compiler messages,
// references). Its methods are spread over editor_page.cpp, file_commands.cpp,
// edit_commands.cpp and zoom_commands.cpp.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "ide/ide_context.h"
#include "ide/program_settings.h"
#include "ide/recent_lists.h"
#include "util/ui/command_registry.h"

class QListWidget;
class QStyle;
class QTabWidget;
class QTimer;

namespace zt {

class TCommandMenus;
class TEditorFrame;
class TEditorNavigation;
class TfHTML;

class TEditorPage : public QWidget {
    Q_OBJECT

  public:
    TEditorPage(TIdeContext& context, TCommandRegistry& commands, TProgramSettings& settings,
                TRecentLists& recent, QStyle* menuStyle, QWidget* parent = nullptr);

    // Tabs and files.
    int TabForFile(const std::string& path);
    bool OpenFile(const std::string& path);  // `zenthra FILE...` and the open command
    void OpenFiles();
    void NewForthTab();
    void NewPasmTab();
    void SaveActive();
    void SaveActiveAs();
    void SaveAllFiles();
    // Asks to save each changed file ("Compile Top Project File").
    void AskToSaveChanged();
    void CloseTab(int slot);
    void CloseAllTabs();
    // Closes every tab without asking (their changes were asked about already).
    void DropAllTabs();
    // The close query's part: asks to save each changed file. False when a save failed (the
    // window must stay open); `allSaved` false when a file was left unsaved.
    bool SaveChangesOnClose(bool& allSaved);
    // Loads a project's files into tabs, the last one shown.
    void LoadFiles(const std::vector<std::string>& paths);
    // The files open in tabs, by their {Zenthra} names inside the library folder.
    std::vector<std::string> OpenFileNames() const;

    // Search and navigation.
    void GotoLineCommand();
    void GotoDefinition();
    bool JumpToLocation(const std::string& text);
    void QuickHelpCommand();
    void ShowQuickHelp(const std::string& word);

    // The editors' font size (zoom_commands.cpp): one for every editor, kept with the
    // program's settings in the library database.
    int EditorFontSize() const;
    void SetEditorFontSize(int points);
    void SetSearchFolders(const std::vector<std::string>& folders);

    void ShowTabOf(TEditorFrame* frame);
    TEditorFrame* Frame(int slot) const;
    TEditorFrame* ActiveFrame() const;
    int ActiveSlot() const;
    int VisibleTabs() const;
    QTabWidget* EditorTabs() const { return PC2; }
    QTabWidget* MessagePanel() const { return pMessages; }
    QListWidget* MemoErrors() const { return memoErrors_; }
    TfHTML* QuickHelp() const { return fQuickHelp; }
    TCommandMenus* Menus() const { return menus_; }
    // The outline, the references list and the word tooltips.
    TEditorNavigation* Navigation() const { return navigation_; }
    // Shows the compiler messages tab.
    void ShowMessages();
    // The window's caption for the active file.
    void UpdateCaption();

    // A single project file chosen in the open dialog goes here.
    std::function<void(const std::string&)> OnOpenProject;
    // A help page named by a link in the quick-help pane.
    std::function<void(const std::string&)> OnShowHelp;
    // Brings this page to the front (a jump to a location).
    std::function<void()> OnShowPage;
    // The help text of a key (quick help).
    std::function<std::optional<std::string>(const std::string&)> FetchHelp;

  private:
    TIdeContext& context_;
    TCommandRegistry& commands_;
    TProgramSettings& settings_;
    TRecentLists& recent_;
    TCommandMenus* menus_;
    QTabWidget* PC2;
    QTabWidget* pMessages;
    QListWidget* memoErrors_;
    TfHTML* fQuickHelp;
    QTimer* quickHelpTimer_;
    std::string lastQuickWord_;
    TEditorNavigation* navigation_;
    std::array<TEditorFrame*, 16> slots_{};

    QWidget* NewMessagePanel();
    void SetCommandHandlers();
    void FollowCaretWord();
    TEditorFrame* NewFrame(int slot);
    int SlotOfTab(int index) const;
    void ShowTab(int slot);
    bool LoadInto(TEditorFrame& frame, const std::string& path);
    // How a save ended: written, left unsaved by the user (a cancelled dialog, an overwrite
    // refused), or failed (reported; the text and the modified mark stay).
    enum class TSaveResult { Saved, Declined, Failed };
    TSaveResult SaveFrame(TEditorFrame& frame);
    TSaveResult SaveFrameAs(TEditorFrame& frame, bool presetFilter);
    TSaveResult WriteFrame(TEditorFrame& frame, const std::string& path);
    bool OfferToSave(TEditorFrame& frame);
    bool AskToSave(bool stopAtFailure, bool& allSaved);
    QString StartFolder() const;
    std::string DefinitionLocation(const std::string& word) const;
};

}  // namespace zt
