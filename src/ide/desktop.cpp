// The desktop program's start-up and shutdown.
#include "ide/desktop.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "ide/compiler_page.h"
#include "ide/editor_page.h"
#include "ide/key_hook.h"
#include "ide/main_window.h"
#include "library/data_module.h"
#include "library/ui/help_frame.h"
#include "util/files.h"

namespace zt {

// The library is read from the program's own resources; a resource that can't be opened gives an
// empty string, not an error.
std::string TResourceLibrary::Bytes() const {
    QFile file(":/Zenthra.zth");
    if (!file.open(QIODevice::ReadOnly)) return std::string();
    QByteArray bytes = file.readAll();
    // Built with an explicit length so zero bytes inside the data are kept.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void SetNumberFormat() {
    // The C locale without group separators becomes the default for later formatting, so 12345
    // shows as "12345", not "12,345".
    QLocale format = QLocale::c();
    format.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(format);
}

TDesktop::TDesktop(const TLibraryFolders& folders, TFileChooser* files) : folders_(folders) {
    // The data module must exist before the context, which keeps a pointer to it, and the window
    // needs the context.
    dm_ = std::make_unique<TDM>(folders_, libraryDialogs_, &embedded_, ProgramVersionText());
    context_ = std::make_unique<TIdeContext>(
        TIdeContext{folders_, messageBox_, files ? *files : files_, pump_, {}, dm_.get()});
    window_ = std::make_unique<TfMain>(*context_);
    StartDataModule();
    window_->ApplyColourScheme();
    keyHook_ = std::make_unique<TKeyObject>(*window_);
    // The key hook watches every event in the application.
    qApp->installEventFilter(keyHook_.get());
    window_->SetVersionText(ProgramVersionText());
    ShowFirstPages();
    SetNumberFormat();
}

TDesktop::~TDesktop() {
    // Removed before keyHook_ is destroyed, so the application never calls a deleted filter.
    qApp->removeEventFilter(keyHook_.get());
}

// A library database that cannot be opened is reported; the program runs on without help
// pages and library commands.
void TDesktop::StartDataModule() {
    try {
        dm_->Start();
    } catch (const std::exception& e) {
        // The failure is shown and not rethrown, so start-up carries on.
        messageBox_.ShowMessageBox(e.what(), "Program Failure");
    }
}

void TDesktop::ShowFirstPages() {
    TCompilerPage* compiler = window_->CompilerPage();
    compiler->SettingsTabs()->setCurrentIndex(0);
    window_->Pages()->setCurrentIndex(1);
    QTabWidget* output = compiler->OutputTabs();
    // The Debugging and Library tabs stay hidden until ShowOutputTab shows them.
    output->setTabVisible(output->indexOf(compiler->Debugging()), false);
    output->setTabVisible(output->indexOf(compiler->findChild<QWidget*>("tsLibrary")), false);
    window_->Help()->ShowPage("CONTENTS", true);
    window_->Editors()->QuickHelp()->ShowPage("QUICKHELP", true);
}

}  // namespace zt
