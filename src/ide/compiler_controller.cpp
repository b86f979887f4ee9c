// The Compiler page's compile commands, file choosers and messages.
#include "ide/compiler_controller.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>

#include "commands/compile_command.h"
#include "compiler/project.h"
#include "editor/ui/editor_frame.h"
#include "ide/compiler_page.h"
#include "ide/editor_page.h"
#include "library/data_module.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui/app_lock.h"
#include "util/ui/file_chooser.h"
#include "util/ui/message_box.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// Each filter is a list of description and pattern pairs joined by "|"; this one offers Zenthra
// sources first, then every file.
const char* const kInputFilter = "Zenthra Source Files (*.zt4)|*.zt4|All Files (*.*)|*.*";
const char* const kOutputFilter =
    "Zenthra Source Files (*.zt4)|*.zt4|Prpeller Assembly Files (*.pasm)|*.pasm|"
    "Spin Files (*.spin)|*.spin|All Files (*.*)|*.*";

// Adds the text as one new line at the end of a read-only memo.
void AppendLine(QPlainTextEdit* memo, const std::string& text) {
    memo->appendPlainText(ToQString(text));
}

}  // namespace

// compile_ is built from the shared folders, so compiles resolve names the same way the page and
// editors do.
TCompilerController::TCompilerController(TIdeContext& context, TCommandRegistry& commands,
                                         QWidget& window, TEditorPage& editor)
    : QObject(&window),
      context_(context),
      commands_(commands),
      window_(window),
      editor_(editor),
      compile_(context.Folders) {
    page_ = new TCompilerPage(context_.Folders, commands_);
    // The page's "Add" search-path button asks through this hook; the dialog is parented to
    // window_, and an empty result means the user cancelled.
    page_->ChooseFolder = [this](const QString& start) {
        return context_.Files.ChooseFolder(&window_, "Select a Folder", start);
    };
    // The page's constructor already emitted SearchPathChanged from SetSettings before these
    // connections existed, so nobody heard it; hence the explicit call below.
    ConnectPage();
    SetCommandHandlers();
    SearchPathChanged();  // the page's default search path, before any project
}

void TCompilerController::SetCommandHandlers() {
    using C = TCommand;
    // Does nothing unless the owner has set ShowHelp.
    commands_.SetHandler(C::CompilerHelp, [this] {
        if (ShowHelp) ShowHelp("COMP\\MAIN");
    });
    commands_.SetHandler(C::GenerateSpin, [this] { GenerateSpin(); });
    commands_.SetHandler(C::CompileTop, [this] { CompileTop(); });
    commands_.SetHandler(C::SetTopFile, [this] { SetTopFile(); });
    commands_.SetHandler(C::RestoreLibrary, [this] { RestoreLibraryFiles(); });
    // Brings the page forward when ShowPage is set, un-hides the Library tab (found by the object
    // name NewLibraryTab gives it) and fills its list.
    commands_.SetHandler(C::LibraryFiles, [this] {
        if (ShowPage) ShowPage(page_);
        page_->ShowOutputTab(page_->findChild<QWidget*>("tsLibrary"));
        ListLibraryFiles();
    });
    // The library commands need the library database.
    for (C c : {C::RestoreLibrary, C::LibraryFiles})
        commands_.Action(c)->setEnabled(context_.DataModule != nullptr);
}

void TCompilerController::ConnectPage() {
    TCompilerPage* page = page_;
    connect(page, &TCompilerPage::InputFileClicked, this, &TCompilerController::ChooseInputFile);
    connect(page, &TCompilerPage::OutputFileClicked, this, &TCompilerController::ChooseOutputFile);
    // Both edits feed CompileFilesChanged: the output edit through the page's OutputFileChanged,
    // the input edit through its own textChanged, so a setText on either also recomputes the
    // compile files.
    connect(page, &TCompilerPage::OutputFileChanged, this,
            &TCompilerController::CompileFilesChanged);
    connect(page->InputEdit(), &QLineEdit::textChanged, this,
            &TCompilerController::CompileFilesChanged);
    // A double-click in the progress memo hands over the whole line under the pointer; the editor
    // works out the location from its text.
    connect(page, &TCompilerPage::ProgressLineChosen, this,
            [this](const QString& line) { editor_.JumpToLocation(FromQString(line)); });
    connect(page, &TCompilerPage::SearchPathChanged, this, &TCompilerController::SearchPathChanged);
    connect(page, &TCompilerPage::ListFilesClicked, this, &TCompilerController::ListLibraryFiles);
    connect(page, &TCompilerPage::AddFilesClicked, this,
            &TCompilerController::AddLibraryFilesClick);
    connect(page, &TCompilerPage::UpdateFilesClicked, this,
            &TCompilerController::MarkUpdatedLibraryFiles);
    connect(page, &TCompilerPage::RestoreChosenClicked, this,
            &TCompilerController::RestoreChosenLibraryFiles);
}

void TCompilerController::CompileFilesChanged() {
    // Rebuilt from both edits whenever either changes, so the context always matches the text
    // shown, including text set by code.
    context_.CompileFiles =
        TCompileFiles::FromNames(context_.Folders, FromQString(page_->InputEdit()->text()),
                                 FromQString(page_->OutputEdit()->text()));
}

// The editors look for included files along the same path as the compiler.
void TCompilerController::SearchPathChanged() {
    // Cleared first so removed folders drop out; the page's order is kept, and each library name
    // is turned into a real folder.
    context_.SearchFolders.clear();
    for (const std::string& folder : page_->Settings().SearchPath)
        context_.SearchFolders.push_back(context_.Folders.FromLibraryName(folder));
    editor_.SetSearchFolders(context_.SearchFolders);
}

// Errors, warnings and hints go to the progress memo and the message list, and the window is
// repainted (input locked) so they appear while the compile runs.
void TCompilerController::Report(const std::string& text) {
    AppendLine(page_->Progress(), text);
    editor_.MemoErrors()->addItem(ToQString(text));
    editor_.MemoErrors()->scrollToBottom();
    // Pumps events after every line, so a long compile shows its messages as they come.
    context_.Pump.ProcessMessagesLocked();
}

void TCompilerController::RouteCompileMessages() {
    TStatus& status = compile_.Messages;
    // compile_ outlives each compile, so old handlers are cleared before the new ones are set.
    status.ClearHandlers();
    status.OnMessage = [this](const std::string& t) { AppendLine(page_->Debugging(), t); };
    status.OnProgress = [this](const std::string& t) { AppendLine(page_->Progress(), t); };
    auto report = [this](const std::string& t) { Report(t); };
    // Errors, warnings, hints and fatal errors all go through Report; ordinary messages reach only
    // the Debugging memo, progress only the progress memo.
    status.OnError = status.OnWarning = status.OnHint = status.OnFatalError = report;
}

bool TCompilerController::GenerateSpin() {
    // Fires before anything is cleared or compiled.
    if (OnCompileStart) OnCompileStart();
    RouteCompileMessages();
    // Empties the three memos and the message list, so only this compile's lines show, then brings
    // the progress tab forward.
    for (QPlainTextEdit* memo : {page_->OutputFile(), page_->Progress(), page_->Debugging()})
        memo->clear();
    editor_.MemoErrors()->clear();
    page_->OutputTabs()->setCurrentWidget(page_->Progress());
    return CompileCommand();
}

bool TCompilerController::CompileCommand() {
    // The settings are read once, before the project exists, so edits made while compiling don't
    // reach this compile.
    TCompilerPageSettings settings = page_->Settings();
    try {
        TZT4Project project(compile_);
        FillProjectSettings(settings, context_.Folders, project);
        // Report is also the compile command's own line callback, so its lines land in the same
        // two places.
        TCompileCommandResult result = RunCompileCommand(
            project, settings.WantsListFile(), [this](const std::string& t) { Report(t); });
        // Only these two outcomes get a message box; Generated loads the output, and every other
        // outcome returns false with no box.
        if (result.Outcome == TCompileOutcome::InvalidInput ||
            result.Outcome == TCompileOutcome::NoOutput) {
            context_.MessageBox.ShowMessageBox(OutcomeText(result.Outcome),
                                               OutcomeTitle(result.Outcome));
        } else if (result.Outcome == TCompileOutcome::Generated) {
            // An unreadable output leaves the memo empty, but the compile still counts as a
            // success.
            std::optional<std::string> spin = ReadFileBytes(project.OutputPath);
            page_->OutputFile()->setPlainText(ToQString(spin.value_or("")));
            return true;
        }
    } catch (const std::exception& e) {
        // Any exception from building or running the project becomes an error box and a false
        // result.
        context_.MessageBox.ShowError(e.what());
    }
    return false;
}

bool TCompilerController::CompileTop() {
    // Saving is asked for first; then the messages panel is shown and events are pumped so the
    // editor is repainted before the compile starts.
    editor_.AskToSaveChanged();
    editor_.ShowMessages();
    context_.Pump.ProcessMessagesLocked();
    TEditorFrame* active = editor_.ActiveFrame();
    // With no top file set and a .zt4 file in the active editor (extension compared ignoring
    // case), that file becomes the top file; e.g. empty input and an active "demo.zt4" fill both
    // edits, then the compile runs.
    if (page_->InputEdit()->text().trimmed().isEmpty() && active &&
        SameText(ExtractFileExt(active->FilePath()), ".ZT4"))
        SetTopFile();
    return GenerateSpin();
}

// "Run in Simulator" compiles the top file first whenever there is one: only a compile knows
// whether a file it NEEDS has changed. A failed compile shows its messages on the Editor page.
bool TCompilerController::CompileForRun() {
    // No top file means nothing to compile, and the run goes ahead.
    if (page_->InputEdit()->text().trimmed().isEmpty()) return true;
    if (CompileTop()) return true;
    if (ShowPage) ShowPage(&editor_);
    return false;
}

void TCompilerController::SetTopFile() {
    TEditorFrame* frame = editor_.ActiveFrame();
    // An editor with no file path is ignored, leaving both edits as they are.
    if (!frame || frame->FilePath().empty()) return;
    std::string input = context_.Folders.ToLibraryName(frame->FilePath());
    page_->InputEdit()->setText(ToQString(input));
    // The output is always replaced with the name derived from the input, unlike ChooseInputFile,
    // which fills it only when empty.
    page_->OutputEdit()->setText(ToQString(SpinFileFor(input)));
}

void TCompilerController::ChooseInputFile() {
    QString current = page_->InputEdit()->text();
    // A blank edit proposes a default name; otherwise the chooser starts at the current file,
    // turned from its library name into a real path.
    QString start = current.trimmed().isEmpty()
                        ? QString("Zenthra.spin")
                        : ToQString(context_.Folders.FromLibraryName(FromQString(current)));
    QStringList chosen =
        context_.Files.ChooseOpenFiles(&window_, "Open Zenthra Source File", kInputFilter, start);
    // Cancelling leaves the edits unchanged; of several chosen files only the first is used.
    if (chosen.isEmpty()) return;
    std::string input = context_.Folders.ToLibraryName(FromQString(chosen.first()));
    page_->InputEdit()->setText(ToQString(input));
    // A custom output name survives choosing a new input.
    if (page_->OutputEdit()->text().trimmed().isEmpty())
        page_->OutputEdit()->setText(ToQString(SpinFileFor(input)));
}

void TCompilerController::ChooseOutputFile() {
    QString current = page_->OutputEdit()->text().trimmed();
    QString proposed = current.isEmpty()
                           ? QString("Zenthra.spin")
                           : ToQString(context_.Folders.FromLibraryName(FromQString(current)));
    TSaveRequest request{"Set the name of the generated file", kOutputFilter, proposed, "spin", 2};
    QString chosen = context_.Files.ChooseSaveFile(&window_, request);
    // Cancelling leaves the output edit unchanged; a chosen file is stored as a library name.
    if (!chosen.isEmpty())
        page_->OutputEdit()->setText(
            ToQString(context_.Folders.ToLibraryName(FromQString(chosen))));
}

}  // namespace zt
