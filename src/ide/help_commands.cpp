// The main window's help: the Help page with its toolbar (Contents, Index, About, back and
// forward, the search box, version label), page links, and F1's help for the page shown.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "debugger/ui/debugger_frame.h"
#include "editor/ui/editor_frame.h"
#include "ide/compiler_page.h"
#include "ide/editor_page.h"
#include "ide/main_window.h"
#include "library/data_module.h"
#include "library/help_key_index.h"
#include "library/ui/help_find_bar.h"
#include "library/ui/help_frame.h"
#include "library/ui/help_pane.h"
#include "util/text.h"
#include "util/ui/qt_text.h"

namespace zt {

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
    if (page == editor_) {
        TEditorFrame* frame = editor_->ActiveFrame();
        std::string word = frame ? UpperCase(Trim(frame->WordAtCaret())) : std::string();
        if (!IsBlank(word) && FetchHelp("W\\" + word)) return ShowHelp("W\\" + word);
        return ShowHelp("EDIT\\MAIN");
    }
    if (page == static_cast<QWidget*>(compilerPage_)) return ShowHelp("COMP\\MAIN");
    if (page == static_cast<QWidget*>(fDebug)) return ShowHelp("DEBUG\\MAIN");
    ShowHelp("CONTENTS");
}

}  // namespace zt
