// Building and loading: "Build" compiles the top file as "Compile Top Project File" does and
// then runs the Spin compiler on the build's top object; "Load RAM" (F10) and "Load EEPROM"
// (F11) build and then run the loader on the Debugger page's port, after which the page may
// connect to that port. The tools run without blocking the window; their lines go to the
// Compiler Progress page, their error lines and ends to the messages panel, and the window's
// status bar shows the running tool with a Cancel button.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "commands/tool_steps.h"
#include "ide/ide_context.h"
#include "ide/program_settings.h"
#include "tools/tool_settings.h"
#include "util/ui/command_registry.h"

class QLabel;
class QMainWindow;
class QPushButton;
class QTimer;

namespace zt {

class TCompilerPage;
class TDebuggerFrame;
class TEditorPage;
class TToolRunner;

class TBuildController : public QObject {
    Q_OBJECT

  public:
    TBuildController(TIdeContext& context, TCommandRegistry& commands, TProgramSettings& settings,
                     QMainWindow& window, TCompilerPage& compiler, TEditorPage& editor,
                     TDebuggerFrame& debugger);

    // "Build" with no load target; "Load RAM" and "Load EEPROM" with theirs. Returns once the
    // tools are started.
    void Build(std::optional<TLoadTarget> load);
    void ToolSettingsClick();  // "Build and Load Settings ..."
    bool ToolRunning() const;
    void CancelTool();
    // The program's settings (stored in the library database) and those a build uses (the
    // project's overrides over them).
    TToolSettings ProgramToolSettings() const;
    void SetProgramToolSettings(const TToolSettings& settings);
    TToolSettings ToolSettings() const;
    const TToolOverrides& ProjectTools() const { return projectTools_; }
    void SetProjectTools(const TToolOverrides& tools) { projectTools_ = tools; }
    QLabel* ToolStatus() const { return toolStatus_; }
    QPushButton* ToolCancelButton() const { return toolCancel_; }

    // "Compile Top Project File", run first; false: the build stops.
    std::function<bool()> CompileTop;
    // A line for the progress page and the messages panel.
    std::function<void(const std::string&)> Report;
    // Brings the Debugger page to the front (a connect after a load).
    std::function<void()> ShowDebugger;

  private:
    TIdeContext& context_;
    TCommandRegistry& commands_;
    TProgramSettings& settings_;
    QMainWindow& window_;
    TCompilerPage& compiler_;
    TEditorPage& editor_;
    TDebuggerFrame& debugger_;
    TToolRunner* toolRunner_;
    QLabel* toolStatus_;
    QPushButton* toolCancel_;
    QTimer* toolClock_;
    QString lastToolLine_;  // the running tool's last output line, for the status bar
    TToolOverrides projectTools_;

    std::optional<TLoadRequest> LoadRequest(TLoadTarget target);
    void RunToolStep(const TToolStep& step, std::function<void()> next);
    void LoadDone(const TToolSettings& tools, const TLoadRequest& request);
    void ShowToolProgress(bool running);
};

}  // namespace zt
