// The Help page's widgets and commands.
#include "ide/help_page.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "library/data_module.h"
#include "library/help_key_index.h"
#include "library/ui/help_find_bar.h"
#include "library/ui/help_frame.h"
#include "library/ui/help_pane.h"
#include "util/text.h"
#include "util/ui/qt_text.h"

namespace zt {

// The viewer is made before the pane, which is given it, and the pane before the toolbar, because
// NewToolBar puts the pane's search box on the bar; making the toolbar earlier would reach a null
// helpPane_.
THelpPage::THelpPage(TIdeContext& context, TCommandRegistry& commands, QWidget* parent)
    : QWidget(parent), context_(context), commands_(commands) {
    setObjectName("tsHelp");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The viewer fetches every page through FetchHelp, so the Index key is built fresh each time
    // and other keys are read from the database.
    fHelp = new TfHTML([this](const std::string& key) { return FetchHelp(key); }, this);
    fHelp->setObjectName("fHelp");
    // A clicked link is passed on only when OnShowHelp is set; otherwise the click does nothing
    // here.
    connect(fHelp, &TfHTML::PageLinkClicked, this, [this](const QString& key) {
        if (OnShowHelp) OnShowHelp(FromQString(key));
    });
    // The pane receives the page keys and a row fetch; with no data module they give an empty list
    // and std::nullopt, so the pane still works in a window without a library.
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
        this);
    layout->addWidget(NewToolBar());
    layout->addWidget(helpPane_, 1);
}

QWidget* THelpPage::NewToolBar() {
    using C = TCommand;
    auto* bar = new QToolBar(this);
    bar->setObjectName("HelpToolBar");
    bar->setIconSize(QSize(22, 22));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The handlers go on the shared registry, so Contents, Index and About work from any menu that
    // uses these commands, not only this toolbar.
    commands_.SetHandler(C::HelpContents, [this] { ShowPage("CONTENTS"); });
    commands_.SetHandler(C::HelpIndex, [this] { ShowPage(kKeyIndexKey); });
    commands_.SetHandler(C::HelpAbout, [this] { ShowPage("ABOUT"); });
    commands_.SetHandler(C::HelpBack, [this] { fHelp->GoBack(); });
    commands_.SetHandler(C::HelpForward, [this] { fHelp->GoForward(); });
    for (C c : {C::HelpContents, C::HelpIndex, C::HelpAbout}) bar->addAction(commands_.Action(c));
    bar->addSeparator();
    // Back and forward show their icons only, so that the search box keeps its room.
    for (C c : {C::HelpBack, C::HelpForward}) {
        commands_.Action(c)->setPriority(QAction::LowPriority);
        bar->addAction(commands_.Action(c));
    }
    bar->addSeparator();
    bar->addWidget(helpPane_->SearchBox());
    // The expanding spacer pushes the version label to the right end of the bar.
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    lVersion = new QLabel;
    lVersion->setObjectName("lVersion");
    lVersion->setContentsMargins(0, 0, 8, 0);
    bar->addWidget(lVersion);
    return bar;
}

// The Index is made from the library's keys when shown; every other page is a row.
std::optional<std::string> THelpPage::FetchHelp(const std::string& key) const {
    // Without a data module every key, the Index included, has no page.
    if (!context_.DataModule) return std::nullopt;
    // The Index key is compared with SameText and built by the pane at each call, so it always
    // reflects the current keys.
    if (SameText(key, kKeyIndexKey)) return helpPane_->KeyIndexPage();
    return context_.DataModule->FetchHelpRow(key);
}

void THelpPage::ShowPage(const std::string& key) {
    fHelp->ShowPage(key, true);
}

void THelpPage::SetVersionText(const std::string& version) {
    // The label gets a "V" prefix: "2.1" is shown as "V2.1".
    lVersion->setText(ToQString("V" + version));
}

// Find and FindNext both work through the pane's own find bar.
void THelpPage::Find() {
    helpPane_->FindBar()->Open();
}

void THelpPage::FindNext() {
    helpPane_->FindBar()->FindNext();
}

}  // namespace zt
