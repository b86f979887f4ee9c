// The main window's help: the Help page with its toolbar (Contents, Index, About, back and
// forward, the search box, version label), page links from either viewer, and quick help for
// the word at the editor's caret.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "debugger/ui/debugger_frame.h"
#include "editor/ui/editor_frame.h"
#include "ide/compiler_page.h"
#include "ide/main_window.h"
#include "library/data_module.h"
#include "library/help_key_index.h"
#include "library/ui/help_find_bar.h"
#include "library/ui/help_frame.h"
#include "library/ui/help_pane.h"
#include "util/text.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// How often the quick-help pane looks at the word under the caret.
constexpr int kQuickHelpInterval = 250;

}  // namespace

// The Index is made from the library's keys when shown; every other page is a row.
std::optional<std::string> TfMain::FetchHelp(const std::string& key) const {
    if (!context_.DataModule) return std::nullopt;
    if (SameText(key, kKeyIndexKey)) return helpPane_->KeyIndexPage();
    return context_.DataModule->FetchHelpRow(key);
}

QWidget* TfMain::NewHelpPage() {
    auto* page = new QWidget;
    page->setObjectName("tsHelp");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(page);
    bar->setObjectName("HelpToolBar");
    bar->setIconSize(QSize(22, 22));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fHelp = new TfHTML([this](const std::string& key) { return FetchHelp(key); }, page);
    fHelp->setObjectName("fHelp");
    connect(fHelp, &TfHTML::PageLinkClicked, this,
            [this](const QString& key) { ShowHelp(FromQString(key)); });
    helpPane_ = new THelpPane(
        fHelp,
        [this] {
            TDM* dm = context_.DataModule;
            return dm ? dm->HelpPageKeys() : std::vector<std::string>{};
        },
        [this](const std::string& key) {
            TDM* dm = context_.DataModule;
            return dm ? dm->FetchHelpRow(key) : std::nullopt;
        },
        page);
    auto add = [this, bar](const char* name, const char* text, const char* icon, auto slot) {
        QAction* action = bar->addAction(QIcon::fromTheme(icon), text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("sbContents", "Contents", "help-contents", [this] { ShowHelp("CONTENTS"); });
    add("sbIndex", "Index", "view-list-text", [this] { ShowHelp(kKeyIndexKey); });
    add("sbAbout", "About", "help-about", [this] { ShowHelp("ABOUT"); });
    bar->addSeparator();
    // Back and forward show their icons only, so that the search box keeps its room.
    for (QAction* action :
         {add("sbPrevious", "Previous Record", "go-previous", [this] { fHelp->GoBack(); }),
          add("sbNext", "Next Record", "go-next", [this] { fHelp->GoForward(); })})
        action->setPriority(QAction::LowPriority);
    bar->addSeparator();
    bar->addWidget(helpPane_->SearchBox());
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    lVersion = new QLabel;
    lVersion->setObjectName("lVersion");
    lVersion->setContentsMargins(0, 0, 8, 0);
    bar->addWidget(lVersion);
    layout->addWidget(bar);
    layout->addWidget(helpPane_, 1);

    quickHelpTimer_ = new QTimer(this);
    quickHelpTimer_->setInterval(kQuickHelpInterval);
    connect(quickHelpTimer_, &QTimer::timeout, this, &TfMain::FollowCaretWord);
    quickHelpTimer_->start();
    OnQuickHelp = [this](const std::string& word) { ShowQuickHelp(word); };
    return page;
}

bool TfMain::ShowingHelp() const {
    return PC1->currentWidget() == PC1->findChild<QWidget*>("tsHelp");
}

void TfMain::SetVersionText(const std::string& version) {
    lVersion->setText(ToQString("V" + version));
}

void TfMain::ShowHelp(const std::string& key) {
    PC1->setCurrentWidget(PC1->findChild<QWidget*>("tsHelp"));
    fHelp->ShowPage(key, true);
}

// F1: on the Editor page the help of the word at the caret when it has a page, else the help
// of the page shown.
void TfMain::ContextHelp() {
    QWidget* page = PC1->currentWidget();
    if (page == PC1->findChild<QWidget*>("tsEditor")) {
        TEditorFrame* frame = ActiveFrame();
        std::string word = frame ? UpperCase(Trim(frame->WordAtCaret())) : std::string();
        if (!IsBlank(word) && FetchHelp("W\\" + word)) return ShowHelp("W\\" + word);
        return ShowHelp("EDIT\\MAIN");
    }
    if (page == static_cast<QWidget*>(compilerPage_)) return ShowHelp("COMP\\MAIN");
    if (page == static_cast<QWidget*>(fDebug)) return ShowHelp("DEBUG\\MAIN");
    ShowHelp("CONTENTS");
}

// "Show Quick Help": the page of the word at the caret, or a notice that there is none.
void TfMain::ShowQuickHelp(const std::string& word) {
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
void TfMain::FollowCaretWord() {
    if (!isVisible() || PC1->currentWidget() != PC1->findChild<QWidget*>("tsEditor")) return;
    TEditorFrame* frame = ActiveFrame();
    if (!frame) return;
    std::string word = UpperCase(Trim(frame->WordAtCaret()));
    if (IsBlank(word) || word == lastQuickWord_) return;
    if (fQuickHelp->ShowPage("W\\" + word, false)) lastQuickWord_ = word;
}

}  // namespace zt
