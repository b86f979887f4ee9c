// The main window's help: the Help page brought to the front for a key, and F1's help for
// the page shown.
#include <QTabWidget>

#include "debugger/ui/debugger_frame.h"
#include "editor/ui/editor_frame.h"
#include "ide/compiler_page.h"
#include "ide/editor_page.h"
#include "ide/help_page.h"
#include "ide/main_window.h"
#include "library/ui/help_frame.h"
#include "library/ui/help_pane.h"
#include "util/text.h"

namespace zt {

// The Help page, with its links to the other pages.
void TfMain::NewHelpPage() {
    help_ = new THelpPage(context_, *commands_);
    help_->OnShowHelp = [this](const std::string& key) { ShowHelp(key); };
}

TfHTML* TfMain::Help() const {
    return help_->Viewer();
}

THelpPane* TfMain::HelpPane() const {
    return help_->Pane();
}

bool TfMain::ShowingHelp() const {
    return PC1->currentWidget() == help_;
}

void TfMain::SetVersionText(const std::string& version) {
    help_->SetVersionText(version);
}

void TfMain::ShowHelp(const std::string& key) {
    PC1->setCurrentWidget(help_);
    help_->ShowPage(key);
}

// F1: on the Editor page the help of the word at the caret when it has a page, else the help
// of the page shown.
void TfMain::ContextHelp() {
    QWidget* page = PC1->currentWidget();
    if (page == editor_) {
        TEditorFrame* frame = editor_->ActiveFrame();
        std::string word = frame ? UpperCase(Trim(frame->WordAtCaret())) : std::string();
        if (!IsBlank(word) && help_->FetchHelp("W\\" + word)) return ShowHelp("W\\" + word);
        return ShowHelp("EDIT\\MAIN");
    }
    if (page == static_cast<QWidget*>(CompilerPage())) return ShowHelp("COMP\\MAIN");
    if (page == static_cast<QWidget*>(fDebug)) return ShowHelp("DEBUG\\MAIN");
    ShowHelp("CONTENTS");
}

}  // namespace zt
