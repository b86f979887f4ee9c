// The main window's compile commands: "Compile to spin" through the compile command that
// zenthrac runs too, "Compile Top Project File" saving changed files first, "Set as Top Project
// File", the file choosers of the Compiler page, and the messages shown while compiling.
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
#include "ide/main_window.h"
#include "library/data_module.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui/app_lock.h"
#include "util/ui/file_chooser.h"
#include "util/ui/message_box.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// Each filter is a sequence of "description|pattern" pairs, one pair per file type.
const char* const kInputFilter = "Zenthra Source Files (*.zt4)|*.zt4|All Files (*.*)|*.*";
const char* const kOutputFilter =
    "Zenthra Source Files (*.zt4)|*.zt4|Prpeller Assembly Files (*.pasm)|*.pasm|"
    "Spin Files (*.spin)|*.spin|All Files (*.*)|*.*";

void AppendLine(QPlainTextEdit* memo, const std::string& text) {
    memo->appendPlainText(ToQString(text));
}

}  // namespace

// The page gets its folder chooser as a callback that uses the window as the dialog's parent; the
// commands and signals are wired right after the page is created.
void TfMain::NewCompilerPage() {
    compilerPage_ = new TCompilerPage(context_.Folders, *commands_);
    compilerPage_->ChooseFolder = [this](const QString& start) {
        return context_.Files.ChooseFolder(this, "Select a Folder", start);
    };
    ConnectCompilerPage();
}

void TfMain::ConnectCompilerPage() {
    TCompilerPage* page = compilerPage_;
    commands_->SetHandler(TCommand::CompilerHelp, [this] { ShowHelp("COMP\\MAIN"); });
    commands_->SetHandler(TCommand::GenerateSpin, [this] { GenerateSpin(); });
    connect(page, &TCompilerPage::InputFileClicked, this, &TfMain::ChooseInputFile);
    connect(page, &TCompilerPage::OutputFileClicked, this, &TfMain::ChooseOutputFile);
    // Both the output file's change signal and every edit of the input text rebuild
    // context_.CompileFiles, so a build always uses the names currently shown.
    connect(page, &TCompilerPage::OutputFileChanged, this, &TfMain::CompileFilesChanged);
    connect(page->InputEdit(), &QLineEdit::textChanged, this, &TfMain::CompileFilesChanged);
    // A chosen progress line is handed to the editor as a location to jump to.
    connect(page, &TCompilerPage::ProgressLineChosen, this,
            [this](const QString& line) { editor_->JumpToLocation(FromQString(line)); });
    connect(page, &TCompilerPage::SearchPathChanged, this, &TfMain::SearchPathChanged);
    connect(page, &TCompilerPage::ListFilesClicked, this, &TfMain::ListLibraryFiles);
    connect(page, &TCompilerPage::AddFilesClicked, this, &TfMain::AddLibraryFilesClick);
    connect(page, &TCompilerPage::UpdateFilesClicked, this, &TfMain::MarkUpdatedLibraryFiles);
    connect(page, &TCompilerPage::RestoreChosenClicked, this, &TfMain::RestoreChosenLibraryFiles);
}

void TfMain::CompileFilesChanged() {
    context_.CompileFiles =
        TCompileFiles::FromNames(context_.Folders, FromQString(compilerPage_->InputEdit()->text()),
                                 FromQString(compilerPage_->OutputEdit()->text()));
}

// The editors look for included files along the same path as the compiler.
void TfMain::SearchPathChanged() {
    // The list is rebuilt from scratch, turning each library-relative name into a full path before
    // the editors receive it.
    context_.SearchFolders.clear();
    for (const std::string& folder : compilerPage_->Settings().SearchPath)
        context_.SearchFolders.push_back(context_.Folders.FromLibraryName(folder));
    editor_->SetSearchFolders(context_.SearchFolders);
}

// Errors, warnings and hints go to the progress memo and the message list, and the window is
// repainted (input locked) so they appear while the compile runs.
void TfMain::Report(const std::string& text) {
    // Each reported line lands in both the progress memo and the message list.
    AppendLine(compilerPage_->Progress(), text);
    editor_->MemoErrors()->addItem(ToQString(text));
    editor_->MemoErrors()->scrollToBottom();
    context_.Pump.ProcessMessagesLocked();
}

void TfMain::RouteCompileMessages() {
    TStatus& status = compile_.Messages;
    // The handlers are reset before every compile. Plain messages go to the Debugging memo,
    // progress to the Progress memo, and errors, warnings, hints and fatal errors through Report.
    status.ClearHandlers();
    status.OnMessage = [this](const std::string& t) { AppendLine(compilerPage_->Debugging(), t); };
    status.OnProgress = [this](const std::string& t) { AppendLine(compilerPage_->Progress(), t); };
    auto report = [this](const std::string& t) { Report(t); };
    status.OnError = status.OnWarning = status.OnHint = status.OnFatalError = report;
}

bool TfMain::GenerateSpin() {
    // OnClearMap is an optional hook, called before anything else is cleared.
    if (OnClearMap) OnClearMap();
    RouteCompileMessages();
    // The three memos and the message list are cleared, and the Progress tab is brought forward,
    // so only this compile's text shows.
    for (QPlainTextEdit* memo :
         {compilerPage_->OutputFile(), compilerPage_->Progress(), compilerPage_->Debugging()})
        memo->clear();
    editor_->MemoErrors()->clear();
    compilerPage_->OutputTabs()->setCurrentWidget(compilerPage_->Progress());
    return CompileCommand();
}

// Returns true only for a Generated outcome. InvalidInput and NoOutput also get a message box, and
// an exception during setup or compiling is shown as an error; all of these return false.
bool TfMain::CompileCommand() {
    TCompilerPageSettings settings = compilerPage_->Settings();
    try {
        TZT4Project project(compile_);
        FillProjectSettings(settings, context_.Folders, project);
        TCompileCommandResult result = RunCompileCommand(
            project, settings.WantsListFile(), [this](const std::string& t) { Report(t); });
        if (result.Outcome == TCompileOutcome::InvalidInput ||
            result.Outcome == TCompileOutcome::NoOutput) {
            context_.MessageBox.ShowMessageBox(OutcomeText(result.Outcome),
                                               OutcomeTitle(result.Outcome));
        } else if (result.Outcome == TCompileOutcome::Generated) {
            // If the generated file cannot be read, the output page is left empty, but the compile
            // still counts as a success.
            std::optional<std::string> spin = ReadFileBytes(project.OutputPath);
            compilerPage_->OutputFile()->setPlainText(ToQString(spin.value_or("")));
            return true;
        }
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
    return false;
}

bool TfMain::CompileTop() {
    // Changed files are offered for saving first, and the message panel is shown and repainted
    // before the compile begins.
    editor_->AskToSaveChanged();
    editor_->ShowMessages();
    context_.Pump.ProcessMessagesLocked();
    TEditorFrame* active = editor_->ActiveFrame();
    // With no top file set and a ".ZT4" file active, that file becomes the top file, so the
    // command works on a fresh project.
    if (compilerPage_->InputEdit()->text().trimmed().isEmpty() && active &&
        SameText(ExtractFileExt(active->FilePath()), ".ZT4"))
        SetTopFile();
    return GenerateSpin();
}

// "Run in Simulator" compiles the top file first whenever there is one: only a compile knows
// whether a file it NEEDS has changed. A failed compile shows its messages on the Editor page.
bool TfMain::CompileForRun() {
    // With no top file there is nothing to compile, and the run goes ahead.
    if (compilerPage_->InputEdit()->text().trimmed().isEmpty()) return true;
    if (CompileTop()) return true;
    // The tab whose object name is "tsEditor" is brought forward, where the messages panel lists
    // the failure.
    PC1->setCurrentWidget(PC1->findChild<QWidget*>("tsEditor"));
    return false;
}

void TfMain::SetTopFile() {
    TEditorFrame* frame = editor_->ActiveFrame();
    // A frame without a saved path cannot be the top file and is ignored.
    if (!frame || frame->FilePath().empty()) return;
    std::string input = context_.Folders.ToLibraryName(frame->FilePath());
    compilerPage_->InputEdit()->setText(ToQString(input));
    // The output name is derived from the input by SpinFileFor whenever the top file is set this
    // way.
    compilerPage_->OutputEdit()->setText(ToQString(SpinFileFor(input)));
}

void TfMain::ChooseInputFile() {
    QString current = compilerPage_->InputEdit()->text();
    // With no input yet, the dialog proposes "Zenthra.spin"; otherwise it proposes the full path
    // of the current input.
    QString start = current.trimmed().isEmpty()
                        ? QString("Zenthra.spin")
                        : ToQString(context_.Folders.FromLibraryName(FromQString(current)));
    QStringList chosen =
        context_.Files.ChooseOpenFiles(this, "Open Zenthra Source File", kInputFilter, start);
    if (chosen.isEmpty()) return;
    std::string input = context_.Folders.ToLibraryName(FromQString(chosen.first()));
    compilerPage_->InputEdit()->setText(ToQString(input));
    // The output name is filled only when it is empty, so a name the user chose survives a change
    // of input.
    if (compilerPage_->OutputEdit()->text().trimmed().isEmpty())
        compilerPage_->OutputEdit()->setText(ToQString(SpinFileFor(input)));
}

void TfMain::ChooseOutputFile() {
    QString current = compilerPage_->OutputEdit()->text().trimmed();
    // The proposal is the current output's full path, or "Zenthra.spin" when none is set.
    QString proposed = current.isEmpty()
                           ? QString("Zenthra.spin")
                           : ToQString(context_.Folders.FromLibraryName(FromQString(current)));
    TSaveRequest request{"Set the name of the generated file", kOutputFilter, proposed, "spin", 2};
    QString chosen = context_.Files.ChooseSaveFile(this, request);
    // An empty result from the save dialog leaves the output field unchanged.
    if (!chosen.isEmpty())
        compilerPage_->OutputEdit()->setText(
            ToQString(context_.Folders.ToLibraryName(FromQString(chosen))));
}

}  // namespace zt
