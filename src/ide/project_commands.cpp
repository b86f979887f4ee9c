// The main window's project commands: open, open recent, save, save as and new, and the
// project file's settings gathered from and given back to the window's controls.
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

#include "debugger/ui/debugger_frame.h"
#include "editor/editor_slots.h"
#include "editor/ui/editor_frame.h"
#include "ide/build_controller.h"
#include "ide/compiler_controller.h"
#include "ide/compiler_page.h"
#include "ide/editor_page.h"
#include "ide/main_window.h"
#include "ide/window_placement.h"
#include "library/data_module.h"
#include "util/files.h"
#include "util/ini_text.h"
#include "util/text.h"
#include "util/ui/file_chooser.h"
#include "util/ui/message_box.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// Pairs of description and pattern separated by "|", used by both the open and the save-as
// choosers.
const char* const kProjectFilter = "Zenthra Project Files (*.ztp)|*.ztp|All Files (*.*)|*.*";

}  // namespace

// Gathers the project's state from the window's pages and geometry; used when saving and as the
// starting values when a project file is read.
TProjectSettings TfMain::CurrentProjectSettings() const {
    TProjectSettings s;
    s.Files = editor_->OpenFileNames();
    s.Compile = compiler_->Page()->Settings();
    // Files in the library folder keep their {Zenthra} names, so the project works for
    // another user or on another machine (the search path holds such names already).
    for (std::string* name : {&s.Compile.Input, &s.Compile.Output})
        *name = context_.Folders.ToLibraryName(*name);
    s.Debug = {fDebug->BaudRate, fDebug->PortName, fDebug->LocalEcho()};
    s.Tools = builds_->ProjectTools();
    // Taken from the window's client geometry, so the placement on load gets back the same client
    // area.
    s.Metrics = {geometry().y(), geometry().x(), geometry().width(), geometry().height()};
    return s;
}

// The search path is converted before the compiler page gets it; files are then resolved, loaded
// and checked, and missing ones are reported only after the window has been placed.
void TfMain::ApplyProjectSettings(const TProjectSettings& s) {
    TCompilerPageSettings compile = s.Compile;
    for (std::string& folder : compile.SearchPath) folder = context_.Folders.ToLibraryName(folder);
    compiler_->Page()->SetSettings(compile);
    std::vector<std::string> missing, found;
    for (const std::string& name : s.Files) {
        std::string path = context_.Folders.FromLibraryName(name);
        (FileExists(NativePath(path)) ? found : missing)
            .push_back(FileExists(NativePath(path)) ? path : name);
    }
    // Only the files that exist are opened; the missing ones stay out of the editor.
    editor_->LoadFiles(found);
    fDebug->BaudRate = s.Debug.BaudRate;
    fDebug->PortName = s.Debug.CommPort;
    fDebug->SetLocalEcho(s.Debug.EchoChars);
    builds_->SetProjectTools(s.Tools);
    // The stored rectangle is fitted to a screen, so a project saved on a larger or absent display
    // still opens within reach.
    PlaceOnScreen(*this, QRect(s.Metrics.Left, s.Metrics.Top, s.Metrics.Width, s.Metrics.Height));
    if (!missing.empty()) {
        std::string list;
        // Each missing name goes on its own line after the message.
        for (const std::string& name : missing) list += "\r\n" + name;
        context_.MessageBox.ShowMessageBox(
            "These files of the project were not found and were not opened:" + list,
            "Missing Files");
    }
}

void TfMain::LoadProject() {
    // The label shows the library form of the path, while the file itself is read from the
    // resolved, native path.
    compiler_->Page()->SetProjectLabel(context_.Folders.ToLibraryName(projectPath_));
    std::string path = context_.Folders.FromLibraryName(projectPath_);
    std::optional<TIniText> ini = LoadProjectText(NativePath(path));
    // When the file cannot be read, only the label has changed; the window keeps its current files
    // and settings.
    if (!ini) {
        context_.MessageBox.ShowError("The project file " + projectPath_ + " cannot be read.");
        return;
    }
    // The window's current settings are passed along with the file text to the reader.
    ApplyProjectSettings(ReadProjectSettings(*ini, CurrentProjectSettings()));
}

bool TfMain::SaveProject(TProjectSave when) {
    std::string path = NativePath(context_.Folders.FromLibraryName(projectPath_));
    // Lines the program does not know (comments, other keys) stay in the file.
    std::optional<TIniText> stored = LoadProjectText(path);
    // An unreadable or absent file starts an empty text, and then the settings are always written,
    // whatever `when` asks.
    TIniText ini = stored.value_or(TIniText());
    TProjectSettings settings = CurrentProjectSettings();
    // The write is skipped only when a stored file exists and its content matches the current
    // settings; that still counts as a successful save.
    if (when == TProjectSave::WhenChanged && stored && !ProjectContentChanged(ini, settings))
        return true;
    WriteProjectSettings(ini, settings);
    std::string error;
    // On failure the reason filled in by the save is shown and false is returned, so callers such
    // as save-as do not note the project as recent.
    if (SaveProjectText(path, ini, &error)) return true;
    context_.MessageBox.ShowError(error);
    return false;
}

void TfMain::OpenProjectClick() {
    QStringList chosen =
        context_.Files.ChooseOpenFiles(this, "Open Zenthra Project File", kProjectFilter,
                                       ToQString(context_.Folders.LibraryFolder()));
    // Only the first chosen file is opened.
    if (!chosen.isEmpty()) OpenProjectFile(FromQString(chosen.first()));
}

bool TfMain::OpenProjectFile(const std::string& path) {
    if (!IsBlank(projectPath_)) {
        // A refused close query leaves the current project and its path as they are, and false is
        // returned.
        if (!FormCloseQuery()) return false;
        // The close query has asked about every change; the tabs go without asking again.
        editor_->DropAllTabs();
    }
    projectPath_ = path;
    LoadProject();
    recent_.Note(TRecentKind::Project, projectPath_);
    return true;
}

void TfMain::SaveProjectClick() {
    // A window without a project path has nowhere to save, so save falls back to choosing a file.
    if (IsBlank(projectPath_))
        SaveAsProjectClick();
    else
        SaveProject();
}

void TfMain::SaveAsProjectClick() {
    TSaveRequest request{"Set the name of the generated file", kProjectFilter,
                         ToQString(context_.Folders.FromLibraryName(projectPath_)), "ztp", 0};
    QString chosen = context_.Files.ChooseSaveFile(this, request);
    if (chosen.isEmpty()) return;
    // The path is kept by its library name, and the label is updated before the save is tried.
    projectPath_ = context_.Folders.ToLibraryName(FromQString(chosen));
    compiler_->Page()->SetProjectLabel(projectPath_);
    // The project joins the recent list only when the save succeeded.
    if (SaveProject()) recent_.Note(TRecentKind::Project, projectPath_);
}

}  // namespace zt
