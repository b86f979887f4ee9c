// The main window's creation, pages, captions and close query.
#include "ide/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "debugger/ui/debugger_frame.h"
#include "editor/ui/editor_frame.h"
#include "editor/ui/editor_navigation.h"
#include "editor/ui/outline_pane.h"
#include "editor/ui/references_view.h"
#include "ide/command_menus.h"
#include "ide/compiler_page.h"
#include "ide/menu_style.h"
#include "ide/window_placement.h"
#include "library/data_module.h"
#include "library/ui/help_frame.h"
#include "util/text.h"
#include "util/ui/message_box.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// The main page control's tabs stand on the left, 120 pixels tall and 25 wide.
class TPageTabBar : public QTabBar {
  public:
    using QTabBar::QTabBar;

  protected:
    QSize tabSizeHint(int index) const override {
        QSize hint = QTabBar::tabSizeHint(index);
        return QSize(std::max(25, hint.width()), std::max(120, hint.height()));
    }
};

class TPageControl : public QTabWidget {
  public:
    explicit TPageControl(QWidget* parent) : QTabWidget(parent) {
        setTabBar(new TPageTabBar(this));
        setTabPosition(QTabWidget::West);
    }
};

const char* const kBoldCurrentTab = "QTabBar::tab:selected { font-weight: bold; }";

}  // namespace

TfMain::TfMain(TIdeContext& context, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      compile_(context.Folders),
      menuStyle_(new TMenuStyle) {
    setObjectName("fMain");
    setWindowTitle("Zenthra");
    menuStyle_->setParent(this);
    commands_ = new TCommandRegistry(this);
    menus_ = new TCommandMenus(*commands_, this, menuStyle_);

    PC1 = new TPageControl(this);
    PC1->setObjectName("PC1");
    PC1->setStyleSheet(kBoldCurrentTab);
    PC1->addTab(NewHelpPage(), "Help");
    PC1->addTab(NewEditorPage(), "Editor");
    NewCompilerPage();
    SearchPathChanged();  // the page's default search path, before any project
    PC1->addTab(compilerPage_, "Compiler");
    fDebug = new TDebuggerFrame(
        {context_.Folders, context_.MessageBox, context_.Files, context_.CompileFiles, *commands_});
    fDebug->setObjectName("tsDebugger");
    PC1->addTab(fDebug, "Debugger");
    HandleDebugKey = [this](const QKeyEvent& event) { return fDebug->HandleKey(event); };
    OnClearMap = [this] { fDebug->ClearMap(); };
    fDebug->OnHelp = [this](const std::string& key) { ShowHelp(key); };
    fDebug->OpenProject = [this] { OpenProjectClick(); };
    fDebug->CompileForRun = [this] { return CompileForRun(); };
    PC1->setCurrentIndex(1);
    connect(PC1, &QTabWidget::currentChanged, this, [this](int index) { PageChanged(index); });
    setCentralWidget(PC1);

    // Slot 0: the editor built into the first tab, a new assembly file.
    TEditorFrame* first = NewFrame(0);
    first->NewPasmFile();
    NewToolRunner();
    ConnectCommands();

    // Centred on the primary screen, and no larger than it.
    QRect wanted(0, 0, 888, 700);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        wanted.moveCenter(screen->availableGeometry().center());
    PlaceOnScreen(*this, wanted);
}

// The pages go before the command actions they use (the Debugger page disconnects on its way).
TfMain::~TfMain() {
    delete PC1;
}

// Leaving the debugger page while connected offers to disconnect; arriving there gives the
// terminal the focus.
void TfMain::PageChanged(int index) {
    if (PC1->widget(lastPage_) == fDebug && fDebug->Connected() &&
        context_.MessageBox.AskYesNo("Currently connected to target. Do you wish to disconnect?",
                                     "Disconnect Target?"))
        fDebug->Disconnect();
    if (PC1->widget(index) == fDebug) fDebug->Terminal()->setFocus();
    lastPage_ = index;
}

QWidget* TfMain::NewEditorPage() {
    auto* page = new QWidget;
    page->setObjectName("tsEditor");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(menus_->NewToolBar(page));
    navigation_ = new TEditorNavigation(context_.Folders, page);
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

    pMessages = new QTabWidget;
    pMessages->setObjectName("pMessages");
    pMessages->setTabPosition(QTabWidget::South);
    fQuickHelp = new TfHTML([this](const std::string& key) { return FetchHelp(key); });
    fQuickHelp->setObjectName("fQuickHelp");
    connect(fQuickHelp, &TfHTML::PageLinkClicked, this,
            [this](const QString& key) { ShowHelp(FromQString(key)); });
    pMessages->addTab(fQuickHelp, "Quick Help");
    memoErrors_ = new QListWidget;
    memoErrors_->setObjectName("MemoErrors");
    // Double-click and Enter jump to the message's file and line.
    connect(memoErrors_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { JumpToLocation(FromQString(item->text())); });
    pMessages->addTab(memoErrors_, "Compiler Messages");
    pMessages->addTab(navigation_->References(), "References");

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
    split->addWidget(pMessages);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    split->setSizes({520, 120});
    layout->addWidget(split, 1);
    return page;
}

void TfMain::ConnectCommands() {
    using C = TCommand;
    auto on = [this](C c, auto slot) {
        if constexpr (std::is_invocable_v<decltype(slot)>)
            commands_->SetHandler(c, slot);
        else
            commands_->SetHandler(c, std::bind_front(slot, this));
    };
    auto onFrame = [this](C c, void (TEditorFrame::*method)()) {
        commands_->SetHandler(c, [this, method] {
            if (TEditorFrame* frame = ActiveFrame()) (frame->*method)();
        });
    };
    on(C::Open, &TfMain::OpenFiles);
    on(C::NewForth, &TfMain::NewForthTab);
    on(C::NewPasm, &TfMain::NewPasmTab);
    on(C::Save, &TfMain::SaveActive);
    on(C::SaveAs, &TfMain::SaveActiveAs);
    on(C::SaveAll, &TfMain::SaveAllFiles);
    on(C::Close, [this] { CloseTab(ActiveSlot()); });
    on(C::CloseAll, &TfMain::CloseAllTabs);
    onFrame(C::Undo, &TEditorFrame::Undo);
    onFrame(C::Redo, &TEditorFrame::Redo);
    onFrame(C::Cut, &TEditorFrame::CutText);
    onFrame(C::Copy, &TEditorFrame::CopyText);
    onFrame(C::Paste, &TEditorFrame::PasteText);
    onFrame(C::Delete, &TEditorFrame::DeleteSelection);
    onFrame(C::SelectAll, &TEditorFrame::SelectAll);
    onFrame(C::RefreshSyntax, &TEditorFrame::RefreshSyntax);
    on(C::Find, &TfMain::FindCommand);
    on(C::FindNext, &TfMain::FindNextCommand);
    on(C::GotoLine, &TfMain::GotoLineCommand);
    on(C::ZoomIn, [this] { SetEditorFontSize(EditorFontSize() + 1); });
    on(C::ZoomOut, [this] { SetEditorFontSize(EditorFontSize() - 1); });
    on(C::ZoomReset, [this] { SetEditorFontSize(TEditorFrame::kDefaultFontSize); });
    on(C::SchemeAutomatic, [this] { SetColourScheme(TSchemeChoice::Automatic); });
    on(C::SchemeLight, [this] { SetColourScheme(TSchemeChoice::Light); });
    on(C::SchemeDark, [this] { SetColourScheme(TSchemeChoice::Dark); });
    on(C::GotoDefinition, &TfMain::GotoDefinition);
    on(C::FindReferences, [this] {
        if (TEditorFrame* frame = ActiveFrame()) navigation_->FindReferences(*frame);
        pMessages->setCurrentWidget(navigation_->References());
    });
    on(C::QuickHelp, &TfMain::QuickHelpCommand);
    on(C::Exit, &QWidget::close);
    on(C::OpenProject, &TfMain::OpenProjectClick);
    on(C::OpenRecentProject, &TfMain::OpenRecentProject);
    on(C::SaveProject, &TfMain::SaveProjectClick);
    on(C::SaveProjectAs, &TfMain::SaveAsProjectClick);
    on(C::RestoreLibrary, &TfMain::RestoreLibraryFiles);
    on(C::LibraryFiles, [this] {
        PC1->setCurrentWidget(compilerPage_);
        compilerPage_->ShowOutputTab(compilerPage_->findChild<QWidget*>("tsLibrary"));
        ListLibraryFiles();
    });
    on(C::CompileTop, &TfMain::CompileTop);
    on(C::SetTopFile, &TfMain::SetTopFile);
    on(C::Build, [this] { BuildCommand(std::nullopt); });
    on(C::LoadRam, [this] { BuildCommand(TLoadTarget::Ram); });
    on(C::LoadEeprom, [this] { BuildCommand(TLoadTarget::Eeprom); });
    on(C::ToolSettings, &TfMain::ToolSettingsClick);
    on(C::EditorHelp, [this] { ShowHelp("EDIT\\MAIN"); });
    on(C::ContextHelp, &TfMain::ContextHelp);
    OnOpenProject = [this](const std::string& path) { OpenProjectFile(path); };
    connect(menus_->RecentFiles(), &QMenu::aboutToShow, this,
            [this] { FillRecentMenu(menus_->RecentFiles(), TRecentKind::File); });
    connect(menus_->RecentProjects(), &QMenu::aboutToShow, this,
            [this] { FillRecentMenu(menus_->RecentProjects(), TRecentKind::Project); });
    // The library commands need the library database.
    for (C c : {C::RestoreLibrary, C::LibraryFiles})
        Action(c)->setEnabled(context_.DataModule != nullptr);
}

QWidget* TfMain::DebuggerPage() const {
    return PC1->findChild<QWidget*>("tsDebugger");
}

// On the Debugger page its keys come first. F10 is the debugger's "Run" only while it is
// connected; otherwise F10 and F11 load the program, as on every other page.
bool TfMain::HandleKey(const QKeyEvent& event) {
    if (PC1->currentWidget() != DebuggerPage() || !HandleDebugKey) return false;
    if ((event.key() == Qt::Key_F10 || event.key() == Qt::Key_F11) && !fDebug->Connected())
        return false;
    return HandleDebugKey(event);
}

void TfMain::UpdateCaption() {
    if (TEditorFrame* frame = ActiveFrame())
        setWindowTitle("Zenthra - " + ToQString(context_.Folders.ToLibraryName(frame->FilePath())));
}

void TfMain::ShowError(const std::string& text) {
    context_.MessageBox.ShowMessageBox(text, "Error");
}

bool TfMain::FormCloseQuery() {
    bool allSaved = true;
    for (TEditorFrame* frame : slots_) {
        if (!frame || !frame->InUse() || !frame->Modified()) continue;
        std::string name = context_.Folders.ToLibraryName(frame->FilePath());
        if (!context_.MessageBox.AskYesNo("Save Changes to " + name + "?", "Save Changes?")) {
            allSaved = false;
            continue;
        }
        TSaveResult result = SaveFrame(*frame);
        // A failed save was reported; the window stays open with the text.
        if (result == TSaveResult::Failed) return false;
        if (result == TSaveResult::Declined) allSaved = false;
    }
    bool close = allSaved || context_.MessageBox.AskYesNo(
                                 "All changes were not saved. Are you sure you want to continue?",
                                 "Are you sure?");
    // The project is written whatever the answer, so that its settings are never lost.
    if (!IsBlank(projectPath_)) {
        SaveProject(TProjectSave::WhenChanged);
        NoteRecent(TRecentKind::Project, projectPath_);
    }
    return close;
}

void TfMain::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

}  // namespace zt
