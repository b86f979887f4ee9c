// The tools' runs for "Build", "Load RAM" and "Load EEPROM", their settings and their progress.
#include "ide/build_controller.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "debugger/ui/debugger_frame.h"
#include "ide/compiler_page.h"
#include "ide/editor_page.h"
#include "ide/tool_runner.h"
#include "ide/tool_settings_dialog.h"
#include "library/data_module.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui/qt_text.h"

namespace zt {

// The controller is a QObject child of the window, so Qt deletes it with the window. The
// constructor builds the status bar's tool widgets and binds four registry commands to this
// object.
TBuildController::TBuildController(TIdeContext& context, TCommandRegistry& commands,
                                   TProgramSettings& settings, QMainWindow& window,
                                   TCompilerPage& compiler, TEditorPage& editor,
                                   TDebuggerFrame& debugger)
    : QObject(&window),
      context_(context),
      commands_(commands),
      settings_(settings),
      window_(window),
      compiler_(compiler),
      editor_(editor),
      debugger_(debugger) {
    toolRunner_ = new TToolRunner(this);
    toolStatus_ = new QLabel;
    toolStatus_->setObjectName("lToolStatus");
    toolCancel_ = new QPushButton("Cancel");
    toolCancel_->setObjectName("bToolCancel");
    connect(toolCancel_, &QPushButton::clicked, this, &TBuildController::CancelTool);
    // The label gets stretch 1 so it fills the bar, and Cancel is added as a permanent widget so
    // it stays at the bar's right end.
    window_.statusBar()->addWidget(toolStatus_, 1);
    window_.statusBar()->addPermanentWidget(toolCancel_);
    // The bar stays hidden until ShowToolProgress(true) shows it when a tool starts.
    window_.statusBar()->hide();
    toolClock_ = new QTimer(this);
    // The timer fires every 500 ms while a tool runs and redraws the status text, so the elapsed
    // seconds advance even when the tool prints nothing.
    toolClock_->setInterval(500);
    connect(toolClock_, &QTimer::timeout, this, [this] { ShowToolProgress(true); });
    using C = TCommand;
    // "Build" passes no target, so Build only compiles; the two load commands pass their target,
    // so Build asks for a port and runs the loader after the compiler.
    commands_.SetHandler(C::Build, [this] { Build(std::nullopt); });
    commands_.SetHandler(C::LoadRam, [this] { Build(TLoadTarget::Ram); });
    commands_.SetHandler(C::LoadEeprom, [this] { Build(TLoadTarget::Eeprom); });
    commands_.SetHandler(C::ToolSettings, [this] { ToolSettingsClick(); });
}

bool TBuildController::ToolRunning() const {
    return toolRunner_->Running();
}

void TBuildController::CancelTool() {
    toolRunner_->Cancel();
}

// Nothing is cached: each call reads the stored settings again, starting from defaults built from
// the process search path.
TToolSettings TBuildController::ProgramToolSettings() const {
    return ReadToolSettings([this](const std::string& key,
                                   const std::string& value) { return settings_.Read(key, value); },
                            DefaultToolSettings(ProcessSearchPath()));
}

void TBuildController::SetProgramToolSettings(const TToolSettings& settings) {
    WriteToolSettings(
        [this](const std::string& key, const std::string& value) { settings_.Write(key, value); },
        settings);
}

// The project's overrides are laid over the program settings on every call, so a changed dialog or
// project takes effect at the next build.
TToolSettings TBuildController::ToolSettings() const {
    return WithOverrides(ProgramToolSettings(), projectTools_);
}

void TBuildController::ToolSettingsClick() {
    // The dialog is modal, and its settings are stored only when it is accepted; cancelling leaves
    // everything as it was.
    TfToolSettings dialog(ProcessSearchPath(), &window_);
    dialog.SetSettings(ProgramToolSettings());
    if (dialog.exec() == QDialog::Accepted) SetProgramToolSettings(dialog.Settings());
}

// The port comes from the Debugger page ("Setup Comms" when none is set yet); a link on it, or
// the simulator, is ended first so that the loader can open it.
std::optional<TLoadRequest> TBuildController::LoadRequest(TLoadTarget target) {
    if (IsBlank(debugger_.PortName) && !debugger_.EditPortSettings()) return std::nullopt;
    // The blank test is repeated because EditPortSettings returning true does not by itself give a
    // port name; no request means no build.
    if (IsBlank(debugger_.PortName)) return std::nullopt;
    if (debugger_.Connected() || debugger_.SimulatorRunning()) debugger_.Disconnect();
    // A baud rate of zero or below falls back to kDefaultLoadBaud.
    return TLoadRequest{target, debugger_.PortName,
                        debugger_.BaudRate > 0 ? debugger_.BaudRate : kDefaultLoadBaud};
}

// The compile runs first every time: only a compile knows whether a file it NEEDS changed.
void TBuildController::Build(std::optional<TLoadTarget> load) {
    // This check also covers callers that bypass the disabled actions, so a second run cannot
    // start while the runner is busy.
    if (ToolRunning()) return;
    std::optional<TLoadRequest> request;
    // The port is settled before compiling, so a cancelled port choice costs no compile.
    if (load && !(request = LoadRequest(*load))) return;
    // An unset CompileTop callback stops the build just as a failed compile does.
    if (!CompileTop || !CompileTop()) return;
    TToolSettings tools = ToolSettings();
    // These are copied by value so the lambdas keep this build's files and settings even if the
    // context changes while the tool runs.
    TCompileFiles files = context_.CompileFiles;
    // The old image is deleted first, so an image that exists afterwards can only have been
    // written by this compiler run.
    QFile::remove(ToQString(files.Binary()));
    // This continuation runs only when the compiler ends with no end message. For a load, it
    // chains the loader step, whose own continuation is LoadDone.
    RunToolStep(SpinCompilerStep(files, tools, context_.Folders), [this, files, tools, request] {
        if (!FileExists(files.Binary())) {
            Report("Error: the Spin compiler wrote no image " + files.Binary());
            return;
        }
        Report("Image: " + context_.Folders.ToLibraryName(files.Binary()));
        Report("Build Complete!");
        if (request)
            RunToolStep(LoaderStep(files, tools, context_.Folders, *request),
                        [this, tools, request] { LoadDone(tools, *request); });
    });
}

void TBuildController::LoadDone(const TToolSettings& tools, const TLoadRequest& request) {
    Report("Load Complete!");
    if (!tools.ConnectAfterLoad) return;
    // ShowDebugger is optional; without it the connect still happens, but the page is not brought
    // forward.
    if (ShowDebugger) ShowDebugger();
    debugger_.ConnectTo(request.Port);
}

void TBuildController::RunToolStep(const TToolStep& step, std::function<void()> next) {
    // A step that carries an Error is reported and never started, and next is never called, so the
    // chain stops here.
    if (!step.Error.empty()) {
        Report(step.Error);
        return;
    }
    Report(ToolStartLine(step));
    // The handlers are replaced for every step and capture that step by value, so each output line
    // is located against the tool that printed it.
    toolRunner_->OnLine = [this, step](const std::string& line) {
        compiler_.Progress()->appendPlainText(ToQString(line));
        lastToolLine_ = ToQString(line);
        ShowToolProgress(true);
        // Every line goes to the progress page, but only lines that ToolLineMessage recognises go
        // to the messages panel.
        if (std::optional<std::string> located = ToolLineMessage(line, step, context_.Folders)) {
            editor_.MemoErrors()->addItem(ToQString(*located));
            editor_.MemoErrors()->scrollToBottom();
        }
    };
    // An empty end message means success and calls next. Any other end message is reported
    // instead, which ends the chain.
    toolRunner_->OnFinished = [this, step, next] {
        ShowToolProgress(false);
        std::string end = ToolEndMessage(step, toolRunner_->Process());
        if (end.empty())
            next();
        else
            Report(end);
    };
    // The last line is cleared so the status text does not show the previous tool's final line.
    lastToolLine_.clear();
    // When the process cannot start, its end message is reported and ShowToolProgress(true) is
    // never called, so the status bar stays hidden for this step.
    if (!toolRunner_->Start(step)) {
        Report(ToolEndMessage(step, toolRunner_->Process()));
        return;
    }
    ShowToolProgress(true);
}

// While a tool runs: its name, time and last line in the status bar, Cancel beside them, and no
// second build or load.
void TBuildController::ShowToolProgress(bool running) {
    if (running) {
        std::string title = toolRunner_->Step().Title;
        // The first character of the title is upper-cased, so a title "loader" shows as "Loader
        // running ... 3 s", followed by ": " and the last line once one has arrived.
        toolStatus_->setText(ToQString(UpperCase(title.substr(0, 1)) + title.substr(1)) +
                             " running ... " + QString::number(toolRunner_->ElapsedSeconds()) +
                             " s" + (lastToolLine_.isEmpty() ? QString() : ": " + lastToolLine_));
        // The timer is started only once; later calls during the run just refresh the text.
        if (!toolClock_->isActive()) toolClock_->start();
    } else {
        toolClock_->stop();
    }
    window_.statusBar()->setVisible(running);
    // The three build commands are disabled for the whole run and enabled again when it ends; the
    // settings command is not touched.
    for (TCommand c : {TCommand::Build, TCommand::LoadRam, TCommand::LoadEeprom})
        commands_.Action(c)->setEnabled(!running);
}

}  // namespace zt
