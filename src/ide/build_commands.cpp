// The main window's build and load commands: "Build" compiles the top file as "Compile Top
// Project File" does and then runs the Spin compiler on the build's top object; "Load RAM" (F10)
// and "Load EEPROM" (F11) build and then run the loader on the Debugger page's port, after which
// the page may connect to that port. The tools run without blocking the window; their lines go
// to the Compiler Progress page, their error lines and ends to the messages panel, and the status
// bar shows the running tool with a Cancel button.
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "debugger/ui/debugger_frame.h"
#include "ide/compiler_page.h"
#include "ide/editor_page.h"
#include "ide/main_window.h"
#include "ide/tool_runner.h"
#include "ide/tool_settings_dialog.h"
#include "library/data_module.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui/qt_text.h"

namespace zt {

void TfMain::NewToolRunner() {
    toolRunner_ = new TToolRunner(this);
    toolStatus_ = new QLabel;
    toolStatus_->setObjectName("lToolStatus");
    toolCancel_ = new QPushButton("Cancel");
    toolCancel_->setObjectName("bToolCancel");
    connect(toolCancel_, &QPushButton::clicked, this, &TfMain::CancelTool);
    statusBar()->addWidget(toolStatus_, 1);
    statusBar()->addPermanentWidget(toolCancel_);
    statusBar()->hide();
    toolClock_ = new QTimer(this);
    toolClock_->setInterval(500);
    connect(toolClock_, &QTimer::timeout, this, [this] { ShowToolProgress(true); });
}

bool TfMain::ToolRunning() const {
    return toolRunner_->Running();
}

void TfMain::CancelTool() {
    toolRunner_->Cancel();
}

TToolSettings TfMain::ProgramToolSettings() const {
    if (programTools_) return *programTools_;
    TToolSettings defaults = DefaultToolSettings(ProcessSearchPath());
    TDM* dm = context_.DataModule;
    if (!dm || !dm->IsOpen()) return defaults;
    return ReadToolSettings([dm](const std::string& key,
                                 const std::string& value) { return dm->ReadSetting(key, value); },
                            defaults);
}

void TfMain::SetProgramToolSettings(const TToolSettings& settings) {
    TDM* dm = context_.DataModule;
    if (!dm || !dm->IsOpen()) {
        programTools_ = settings;
        return;
    }
    WriteToolSettings(
        [dm](const std::string& key, const std::string& value) { dm->WriteSetting(key, value); },
        settings);
}

TToolSettings TfMain::ToolSettings() const {
    return WithOverrides(ProgramToolSettings(), projectTools_);
}

void TfMain::ToolSettingsClick() {
    TfToolSettings dialog(ProcessSearchPath(), this);
    dialog.SetSettings(ProgramToolSettings());
    if (dialog.exec() == QDialog::Accepted) SetProgramToolSettings(dialog.Settings());
}

// The port comes from the Debugger page ("Setup Comms" when none is set yet); a link on it, or
// the simulator, is ended first so that the loader can open it.
std::optional<TLoadRequest> TfMain::LoadRequest(TLoadTarget target) {
    if (IsBlank(fDebug->PortName) && !fDebug->EditPortSettings()) return std::nullopt;
    if (IsBlank(fDebug->PortName)) return std::nullopt;
    if (fDebug->Connected() || fDebug->SimulatorRunning()) fDebug->Disconnect();
    return TLoadRequest{target, fDebug->PortName,
                        fDebug->BaudRate > 0 ? fDebug->BaudRate : kDefaultLoadBaud};
}

// The compile runs first every time: only a compile knows whether a file it NEEDS changed.
void TfMain::BuildCommand(std::optional<TLoadTarget> load) {
    if (ToolRunning()) return;
    std::optional<TLoadRequest> request;
    if (load && !(request = LoadRequest(*load))) return;
    if (!CompileTop()) return;
    TToolSettings tools = ToolSettings();
    TCompileFiles files = context_.CompileFiles;
    QFile::remove(ToQString(files.Binary()));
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

void TfMain::LoadDone(const TToolSettings& tools, const TLoadRequest& request) {
    Report("Load Complete!");
    if (!tools.ConnectAfterLoad) return;
    PC1->setCurrentWidget(fDebug);
    fDebug->ConnectTo(request.Port);
}

void TfMain::RunToolStep(const TToolStep& step, std::function<void()> next) {
    if (!step.Error.empty()) {
        Report(step.Error);
        return;
    }
    Report(ToolStartLine(step));
    toolRunner_->OnLine = [this, step](const std::string& line) {
        compilerPage_->Progress()->appendPlainText(ToQString(line));
        lastToolLine_ = ToQString(line);
        ShowToolProgress(true);
        if (std::optional<std::string> located = ToolLineMessage(line, step, context_.Folders)) {
            editor_->MemoErrors()->addItem(ToQString(*located));
            editor_->MemoErrors()->scrollToBottom();
        }
    };
    toolRunner_->OnFinished = [this, step, next] {
        ShowToolProgress(false);
        std::string end = ToolEndMessage(step, toolRunner_->Process());
        if (end.empty())
            next();
        else
            Report(end);
    };
    lastToolLine_.clear();
    if (!toolRunner_->Start(step)) {
        Report(ToolEndMessage(step, toolRunner_->Process()));
        return;
    }
    ShowToolProgress(true);
}

// While a tool runs: its name, time and last line in the status bar, Cancel beside them, and no
// second build or load.
void TfMain::ShowToolProgress(bool running) {
    if (running) {
        std::string title = toolRunner_->Step().Title;
        toolStatus_->setText(ToQString(UpperCase(title.substr(0, 1)) + title.substr(1)) +
                             " running ... " + QString::number(toolRunner_->ElapsedSeconds()) +
                             " s" + (lastToolLine_.isEmpty() ? QString() : ": " + lastToolLine_));
        if (!toolClock_->isActive()) toolClock_->start();
    } else {
        toolClock_->stop();
    }
    statusBar()->setVisible(running);
    for (TCommand c : {TCommand::Build, TCommand::LoadRam, TCommand::LoadEeprom})
        Action(c)->setEnabled(!running);
}

}  // namespace zt
