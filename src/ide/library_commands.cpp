// The Compiler page's library commands: the Library tab's list, add, update and restore-chosen
// buttons and the menu entry "Restore Library Files".
#include <QListWidget>
#include <QPushButton>

#include "ide/compiler_controller.h"
#include "ide/compiler_page.h"
#include "library/data_module.h"
#include "util/ui/file_chooser.h"
#include "util/ui/message_box.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// The filter pairs a label with its patterns, separated by bars, and is handed to the file chooser
// as it stands.
const char* const kLibraryFilter = "Zenthra Files|*.ztp;*.pasm;*.zt4;*.spin|All Files (*.*)|*.*";

// The data module when its database is open; the commands do nothing without one.
TDM* OpenLibrary(const TIdeContext& context) {
    // Both a missing data module and a closed database give nullptr.
    return context.DataModule && context.DataModule->IsOpen() ? context.DataModule : nullptr;
}

// Fills the Library list with the lines of a listing operation of the data module.
void ShowListing(const TIdeContext& context, QListWidget* list,
                 void (TDM::*listing)(std::vector<std::string>&)) {
    // The listing runs before the list is cleared, so with no open library, or when the listing
    // throws, the old lines stay shown.
    TDM* dm = OpenLibrary(context);
    if (!dm) return;
    std::vector<std::string> lines;
    (dm->*listing)(lines);
    list->clear();
    for (const std::string& line : lines) list->addItem(ToQString(line));
}

}  // namespace

void TCompilerController::ListLibraryFiles() {
    ShowListing(context_, page_->LibraryList(), &TDM::ListLibraryFiles);
}

void TCompilerController::MarkUpdatedLibraryFiles() {
    ShowListing(context_, page_->LibraryList(), &TDM::MarkUpdatedLibraryFiles);
}

void TCompilerController::AddLibraryFilesClick() {
    TDM* dm = OpenLibrary(context_);
    if (!dm) return;
    // The button is disabled while the dialog and the add run so that no second click starts
    // another add; it is re-enabled after success and after a caught error.
    auto* button = page_->findChild<QPushButton*>("bAddFiles");
    button->setEnabled(false);
    try {
        QStringList chosen =
            context_.Files.ChooseOpenFiles(&window_, "Zenthra Source Files", kLibraryFilter,
                                           ToQString(context_.Folders.LibraryFolder()));
        std::vector<std::string> paths;
        for (const QString& file : chosen) paths.push_back(FromQString(file));
        // This is called even when the dialog was cancelled, with an empty list.
        dm->AddLibraryFiles(paths);
        // The list shows the library as it now is.
        if (!paths.empty()) ListLibraryFiles();
    } catch (const std::exception& e) {
        context_.MessageBox.ShowError(e.what());
    }
    button->setEnabled(true);
}

// Without an open library, or when the user answers no, nothing is shown or extracted.
void TCompilerController::RestoreLibraryFiles() {
    TDM* dm = OpenLibrary(context_);
    if (!dm ||
        !context_.MessageBox.AskYesNo("This operation will revert all library files back to what "
                                      "was originally installed. \r\n\r\nAre you sure you want to "
                                      "continue?",
                                      "Are you sure?"))
        return;
    // The busy box is hidden on both paths, and on failure before the error box, so it never stays
    // over the message.
    context_.MessageBox.ShowBusyBox("Extracting library files...", "Please Wait");
    try {
        dm->ExtractLibraryFiles();
    } catch (const std::exception& e) {
        context_.MessageBox.HideBusyBox();
        context_.MessageBox.ShowError(e.what());
        return;
    }
    context_.MessageBox.HideBusyBox();
}

void TCompilerController::RestoreChosenLibraryFiles() {
    TDM* dm = OpenLibrary(context_);
    if (!dm) return;
    std::vector<std::string> names;
    // Each selected line is turned into a file name by LibraryListName.
    for (QListWidgetItem* item : page_->LibraryList()->selectedItems())
        names.push_back(LibraryListName(FromQString(item->text())));
    // With nothing selected no question is asked.
    if (names.empty()) return;
    // The question carries the count: three selected lines give "revert the 3 selected library
    // files".
    if (!context_.MessageBox.AskYesNo(
            "This operation will revert the " + std::to_string(names.size()) +
                " selected library files back to what was originally installed. \r\n\r\nAre you "
                "sure you want to continue?",
            "Are you sure?"))
        return;
    try {
        dm->ExtractLibraryFiles(names);
    } catch (const std::exception& e) {
        context_.MessageBox.ShowError(e.what());
    }
    // The list is refreshed even after a failure, showing the library as the extraction left it.
    MarkUpdatedLibraryFiles();
}

}  // namespace zt
