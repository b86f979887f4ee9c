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
#include "ide/build_controller.h"
#include "ide/command_menus.h"
#include "ide/compiler_controller.h"
#include "ide/compiler_page.h"
#include "ide/editor_page.h"
#include "ide/help_page.h"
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
      menuStyle_(new TMenuStyle),
      settings_(context.DataModule),
      recent_(context.Folders, settings_) {
    setObjectName("fMain");
    setWindowTitle("Zenthra");
    menuStyle_->setParent(this);
    commands_ = new TCommandRegistry(this);

    PC1 = new TPageControl(this);
    PC1->setObjectName("PC1");
    PC1->setStyleSheet(kBoldCurrentTab);
    NewHelpPage();
    PC1->addTab(help_, "Help");
    NewEditorPage();
    PC1->addTab(editor_, "Editor");
    editor_->UpdateCaption();
    NewCompilerController();
    PC1->addTab(compiler_->Page(), "Compiler");
    fDebug = new TDebuggerFrame(
        {context_.Folders, context_.MessageBox, context_.Files, context_.CompileFiles, *commands_});
    fDebug->setObjectName("tsDebugger");
    PC1->addTab(fDebug, "Debugger");
    HandleDebugKey = [this](const QKeyEvent& event) { return fDebug->HandleKey(event); };
    // A compile drops the debugger's loaded map.
    compiler_->OnCompileStart = [this] { fDebug->ClearMap(); };
    fDebug->OnHelp = [this](const std::string& key) { ShowHelp(key); };
    fDebug->OpenProject = [this] { OpenProjectClick(); };
    fDebug->CompileForRun = [this] { return compiler_->CompileForRun(); };
    PC1->setCurrentIndex(1);
    connect(PC1, &QTabWidget::currentChanged, this, [this](int index) { PageChanged(index); });
    setCentralWidget(PC1);

    NewBuildController();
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

// Building and loading, with its links to the compile and the Debugger page.
void TfMain::NewBuildController() {
    builds_ = new TBuildController(context_, *commands_, settings_, *this, *compiler_->Page(),
                                   *editor_, *fDebug);
    builds_->CompileTop = [this] { return compiler_->CompileTop(); };
    builds_->Report = [this](const std::string& text) { compiler_->Report(text); };
    builds_->ShowDebugger = [this] { PC1->setCurrentWidget(fDebug); };
}

// The Compiler page, with its links to the other pages.
void TfMain::NewCompilerController() {
    compiler_ = new TCompilerController(context_, *commands_, *this, *editor_);
    compiler_->ShowHelp = [this](const std::string& key) { ShowHelp(key); };
    compiler_->ShowPage = [this](QWidget* page) { PC1->setCurrentWidget(page); };
}

TCompilerPage* TfMain::CompilerPage() const {
    return compiler_->Page();
}

// The Editor page, with its links to the other pages.
void TfMain::NewEditorPage() {
    editor_ = new TEditorPage(context_, *commands_, settings_, recent_, menuStyle_);
    editor_->OnOpenProject = [this](const std::string& path) { OpenProjectFile(path); };
    editor_->OnShowHelp = [this](const std::string& key) { ShowHelp(key); };
    editor_->OnShowPage = [this] { PC1->setCurrentWidget(editor_); };
    editor_->FetchHelp = [this](const std::string& key) { return help_->FetchHelp(key); };
}

void TfMain::ConnectCommands() {
    using C = TCommand;
    auto on = [this](C c, auto slot) {
        if constexpr (std::is_invocable_v<decltype(slot)>)
            commands_->SetHandler(c, slot);
        else
            commands_->SetHandler(c, std::bind_front(slot, this));
    };
    on(C::Find, &TfMain::FindCommand);
    on(C::FindNext, &TfMain::FindNextCommand);
    on(C::SchemeAutomatic, [this] { SetColourScheme(TSchemeChoice::Automatic); });
    on(C::SchemeLight, [this] { SetColourScheme(TSchemeChoice::Light); });
    on(C::SchemeDark, [this] { SetColourScheme(TSchemeChoice::Dark); });
    on(C::Exit, &QWidget::close);
    on(C::OpenProject, &TfMain::OpenProjectClick);
    on(C::OpenRecentProject, &TfMain::OpenRecentProject);
    on(C::SaveProject, &TfMain::SaveProjectClick);
    on(C::SaveProjectAs, &TfMain::SaveAsProjectClick);
    on(C::EditorHelp, [this] { ShowHelp("EDIT\\MAIN"); });
    on(C::ContextHelp, &TfMain::ContextHelp);
    TCommandMenus* menus = editor_->Menus();
    connect(menus->RecentFiles(), &QMenu::aboutToShow, this,
            [this, menus] { FillRecentMenu(menus->RecentFiles(), TRecentKind::File); });
    connect(menus->RecentProjects(), &QMenu::aboutToShow, this,
            [this, menus] { FillRecentMenu(menus->RecentProjects(), TRecentKind::Project); });
}

QWidget* TfMain::DebuggerPage() const {
    return fDebug;
}

// On the Debugger page its keys come first. F10 is the debugger's "Run" only while it is
// connected; otherwise F10 and F11 load the program, as on every other page.
bool TfMain::HandleKey(const QKeyEvent& event) {
    if (PC1->currentWidget() != fDebug || !HandleDebugKey) return false;
    if ((event.key() == Qt::Key_F10 || event.key() == Qt::Key_F11) && !fDebug->Connected())
        return false;
    return HandleDebugKey(event);
}

// Find and Find Next search the page shown: the help page on the Help page, else the editor.
void TfMain::FindCommand() {
    if (ShowingHelp()) return help_->Find();
    if (TEditorFrame* frame = editor_->ActiveFrame()) frame->ShowFindBar();
}

void TfMain::FindNextCommand() {
    if (ShowingHelp()) return help_->FindNext();
    if (TEditorFrame* frame = editor_->ActiveFrame()) frame->FindAgain();
}

bool TfMain::FormCloseQuery() {
    bool allSaved = true;
    // A failed save was reported; the window stays open with the text.
    if (!editor_->SaveChangesOnClose(allSaved)) return false;
    bool close = allSaved || context_.MessageBox.AskYesNo(
                                 "All changes were not saved. Are you sure you want to continue?",
                                 "Are you sure?");
    // The project is written whatever the answer, so that its settings are never lost.
    if (!IsBlank(projectPath_)) {
        SaveProject(TProjectSave::WhenChanged);
        recent_.Note(TRecentKind::Project, projectPath_);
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
