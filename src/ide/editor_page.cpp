// The Editor page's widgets and commands: the toolbar, the tabs of editors with the outline
// beside them, the messages panel below, quick help following the caret, and the close query's
// questions about changed files.
#include "ide/editor_page.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/editor_slots.h"
#include "editor/ui/editor_frame.h"
#include "editor/ui/editor_navigation.h"
#include "editor/ui/outline_pane.h"
#include "editor/ui/references_view.h"
#include "ide/command_menus.h"
#include "library/ui/help_frame.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui/message_box.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// How often the quick-help pane looks at the word under the caret.
constexpr int kQuickHelpInterval = 250;
const char* const kBoldCurrentTab = "QTabBar::tab:selected { font-weight: bold; }";

}  // namespace

TEditorPage::TEditorPage(TIdeContext& context, TCommandRegistry& commands,
                         TProgramSettings& settings, TRecentLists& recent, QStyle* menuStyle,
                         QWidget* parent)
    : QWidget(parent),
      context_(context),
      commands_(commands),
      settings_(settings),
      recent_(recent) {
    setObjectName("tsEditor");
    menus_ = new TCommandMenus(commands_, this, menuStyle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(menus_->NewToolBar(this));
    navigation_ = new TEditorNavigation(context_.Folders, this);
    navigation_->References()->OnOpen = [this](const std::string& location) {
        return JumpToLocation(location) ? ActiveFrame() : nullptr;
    };

    PC2 = new QTabWidget;
    PC2->setObjectName("PC2");
    PC2->setMovable(true);
    PC2->setTabsClosable(true);
    PC2->setDocumentMode(true);
    PC2->setStyleSheet(kBoldCurrentTab);
    PC2->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PC2->tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        menus_->PopupEdit()->popup(PC2->tabBar()->mapToGlobal(pos));
    });
    // The tab row's menu button.
    auto* menuButton = new QToolButton(PC2);
    menuButton->setObjectName("PC2Menu");
    menuButton->setIcon(QIcon::fromTheme("application-menu"));
    menuButton->setToolTip("Menu");
    menuButton->setAutoRaise(true);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setMenu(menus_->PopupEdit());
    PC2->setCornerWidget(menuButton, Qt::TopRightCorner);
    connect(PC2, &QTabWidget::tabCloseRequested, this,
            [this](int index) { CloseTab(SlotOfTab(index)); });
    connect(PC2, &QTabWidget::currentChanged, this, [this] {
        UpdateCaption();
        navigation_->ShowFrame(ActiveFrame());
    });

    // The outline stands beside the editors, as in the editors Propeller users know.
    auto* besideOutline = new QSplitter(Qt::Horizontal);
    besideOutline->setObjectName("OutlineSplitter");
    besideOutline->addWidget(PC2);
    besideOutline->addWidget(navigation_->Outline());
    besideOutline->setStretchFactor(0, 1);
    besideOutline->setStretchFactor(1, 0);
    besideOutline->setSizes({740, 140});
    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName("EditorSplitter");
    split->addWidget(besideOutline);
    split->addWidget(NewMessagePanel());
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    split->setSizes({520, 120});
    layout->addWidget(split, 1);

    quickHelpTimer_ = new QTimer(this);
    quickHelpTimer_->setInterval(kQuickHelpInterval);
    connect(quickHelpTimer_, &QTimer::timeout, this, &TEditorPage::FollowCaretWord);
    quickHelpTimer_->start();

    // Slot 0: the editor built into the first tab, a new assembly file.
    NewFrame(0)->NewPasmFile();
    SetCommandHandlers();
}

QWidget* TEditorPage::NewMessagePanel() {
    pMessages = new QTabWidget;
    pMessages->setObjectName("pMessages");
    pMessages->setTabPosition(QTabWidget::South);
    fQuickHelp = new TfHTML(
        [this](const std::string& key) { return FetchHelp ? FetchHelp(key) : std::nullopt; });
    fQuickHelp->setObjectName("fQuickHelp");
    connect(fQuickHelp, &TfHTML::PageLinkClicked, this, [this](const QString& key) {
        if (OnShowHelp) OnShowHelp(FromQString(key));
    });
    pMessages->addTab(fQuickHelp, "Quick Help");
    memoErrors_ = new QListWidget;
    memoErrors_->setObjectName("MemoErrors");
    // Double-click and Enter jump to the message's file and line.
    connect(memoErrors_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { JumpToLocation(FromQString(item->text())); });
    pMessages->addTab(memoErrors_, "Compiler Messages");
    pMessages->addTab(navigation_->References(), "References");
    return pMessages;
}

void TEditorPage::SetCommandHandlers() {
    using C = TCommand;
    auto on = [this](C c, void (TEditorPage::*method)()) {
        commands_.SetHandler(c, [this, method] { (this->*method)(); });
    };
    auto onFrame = [this](C c, void (TEditorFrame::*method)()) {
        commands_.SetHandler(c, [this, method] {
            if (TEditorFrame* frame = ActiveFrame()) (frame->*method)();
        });
    };
    on(C::Open, &TEditorPage::OpenFiles);
    on(C::NewForth, &TEditorPage::NewForthTab);
    on(C::NewPasm, &TEditorPage::NewPasmTab);
    on(C::Save, &TEditorPage::SaveActive);
    on(C::SaveAs, &TEditorPage::SaveActiveAs);
    on(C::SaveAll, &TEditorPage::SaveAllFiles);
    commands_.SetHandler(C::Close, [this] { CloseTab(ActiveSlot()); });
    on(C::CloseAll, &TEditorPage::CloseAllTabs);
    onFrame(C::Undo, &TEditorFrame::Undo);
    onFrame(C::Redo, &TEditorFrame::Redo);
    onFrame(C::Cut, &TEditorFrame::CutText);
    onFrame(C::Copy, &TEditorFrame::CopyText);
    onFrame(C::Paste, &TEditorFrame::PasteText);
    onFrame(C::Delete, &TEditorFrame::DeleteSelection);
    onFrame(C::SelectAll, &TEditorFrame::SelectAll);
    onFrame(C::RefreshSyntax, &TEditorFrame::RefreshSyntax);
    on(C::GotoLine, &TEditorPage::GotoLineCommand);
    commands_.SetHandler(C::ZoomIn, [this] { SetEditorFontSize(EditorFontSize() + 1); });
    commands_.SetHandler(C::ZoomOut, [this] { SetEditorFontSize(EditorFontSize() - 1); });
    commands_.SetHandler(C::ZoomReset,
                         [this] { SetEditorFontSize(TEditorFrame::kDefaultFontSize); });
    on(C::GotoDefinition, &TEditorPage::GotoDefinition);
    commands_.SetHandler(C::FindReferences, [this] {
        if (TEditorFrame* frame = ActiveFrame()) navigation_->FindReferences(*frame);
        pMessages->setCurrentWidget(navigation_->References());
    });
    on(C::QuickHelp, &TEditorPage::QuickHelpCommand);
}

void TEditorPage::UpdateCaption() {
    if (TEditorFrame* frame = ActiveFrame())
        window()->setWindowTitle("Zenthra - " +
                                 ToQString(context_.Folders.ToLibraryName(frame->FilePath())));
}

void TEditorPage::SetSearchFolders(const std::vector<std::string>& folders) {
    for (TEditorFrame* frame : slots_)
        if (frame) frame->SetSearchFolders(folders);
}

// The messages panel opens on the compiler messages, also when the user had dragged it shut.
void TEditorPage::ShowMessages() {
    if (auto* split = findChild<QSplitter*>("EditorSplitter");
        split && split->sizes().value(1) == 0)
        split->setSizes({split->height() * 4 / 5, split->height() / 5});
    pMessages->setCurrentWidget(memoErrors_);
}

// Asks about each changed file in turn; a failed save (reported) ends the questions when
// `stopAtFailure`. False when a save failed; `allSaved` false when a file was left unsaved.
bool TEditorPage::AskToSave(bool stopAtFailure, bool& allSaved) {
    allSaved = true;
    bool noFailure = true;
    for (TEditorFrame* frame : slots_) {
        if (!frame || !frame->InUse() || !frame->Modified()) continue;
        std::string name = context_.Folders.ToLibraryName(frame->FilePath());
        TSaveResult result = TSaveResult::Declined;
        if (context_.MessageBox.AskYesNo("Save Changes to " + name + "?", "Save Changes?"))
            result = SaveFrame(*frame);
        if (result != TSaveResult::Saved) allSaved = false;
        if (result != TSaveResult::Failed) continue;
        noFailure = false;
        if (stopAtFailure) break;
    }
    return noFailure;
}

void TEditorPage::AskToSaveChanged() {
    bool allSaved = true;
    AskToSave(false, allSaved);
}

bool TEditorPage::SaveChangesOnClose(bool& allSaved) {
    // A failed save was reported; the window stays open with the text.
    return AskToSave(true, allSaved);
}

void TEditorPage::DropAllTabs() {
    for (int slot = 0; slot < kEditorSlots; ++slot) {
        if (TEditorFrame* frame = Frame(slot); frame && frame->InUse()) {
            frame->SetModified(false);
            CloseTab(slot);
        }
    }
}

void TEditorPage::LoadFiles(const std::vector<std::string>& paths) {
    int lastSlot = -1;
    for (const std::string& path : paths) {
        int slot = TabForFile(path);
        if (slot < 0) continue;
        if (LoadInto(*Frame(slot), path)) lastSlot = slot;
    }
    if (lastSlot >= 0) {
        ShowTab(lastSlot);
        UpdateCaption();
    }
}

std::vector<std::string> TEditorPage::OpenFileNames() const {
    std::vector<std::string> names;
    for (TEditorFrame* frame : slots_)
        if (frame && frame->InUse() && !frame->FilePath().empty())
            names.push_back(context_.Folders.ToLibraryName(frame->FilePath()));
    return names;
}

// "Show Quick Help": the page of the word at the caret, or a notice that there is none.
void TEditorPage::ShowQuickHelp(const std::string& word) {
    std::string key = UpperCase(Trim(word));
    if (IsBlank(key)) return;
    if (fQuickHelp->ShowPage("W\\" + key, false)) {
        lastQuickWord_ = key;
        return;
    }
    fQuickHelp->ShowPage(key, true);
}

// At idle moments the pane follows the word at the caret; a word without a page leaves it
// unchanged and is tried again later.
void TEditorPage::FollowCaretWord() {
    if (!isVisible()) return;
    TEditorFrame* frame = ActiveFrame();
    if (!frame) return;
    std::string word = UpperCase(Trim(frame->WordAtCaret()));
    if (IsBlank(word) || word == lastQuickWord_) return;
    if (fQuickHelp->ShowPage("W\\" + word, false)) lastQuickWord_ = word;
}

}  // namespace zt
