// TDebuggerFrame: the "Debugger" page: toolbar, source panel, terminal, disassembly grid,
// stack and memory panes. It adapts the serial port and the widgets to the debug link and
// run control of the core, which decide everything that happens at a break. Every command on
// the link runs through the page's command queue (TLinkTasks), so the window stays alive
// while the link waits; Escape or the Cancel button ends the running command.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "debugger/debug_link.h"
#include "debugger/forth_disassembly.h"
#include "debugger/run_control.h"
#include "debugger/terminal_decoder.h"
#include "debugger/ui/debugger_context.h"
#include "util/ui/command_registry.h"

class QAction;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolBar;

namespace zt {

class TLinkTasks;
class TSerialBytePort;
class TSimulatorRunner;
class TfSetupPort;

class TDebuggerFrame : public QWidget, public TRunView, public TTerminalSink {
    Q_OBJECT

  public:
    explicit TDebuggerFrame(const TDebuggerContext& context, QWidget* parent = nullptr);
    ~TDebuggerFrame() override;

    // A key the application's key hook hands over while this page is shown and no dialog is
    // up: handled as if it reached the focused pane; true when it was the debugger's.
    bool HandleKey(const QKeyEvent& event);

    // Link settings (kept in the project file).
    std::string PortName;
    int BaudRate = 0;
    // "Open Existing Project ...", for a Connect without an output file.
    std::function<void()> OpenProject;
    // Shows a help page (the main window's Help page).
    std::function<void(const std::string&)> OnHelp;
    // "Run in Simulator" first brings the output file up to date; false: there is nothing
    // to run (the compile failed).
    std::function<bool()> CompileForRun;
    // The simulator program; empty: beside this program or on the search path.
    QString SimulatorPath;
    // The words the simulator calls after Start (the program's entry word).
    QStringList SimulatorCalls{"MAIN"};

    // "Connect": opens the port dialog instead while no port is set.
    void ConnectClick();
    bool Connect() { return ConnectTo(PortName); }
    // Connects to a port other than the set one (the simulator's pseudo-terminal).
    bool ConnectTo(const std::string& portName);
    void Disconnect();
    bool Connected() const { return link_.Connected(); }
    TDebugLink& Link() { return link_; }
    TRunControl& Run() { return run_; }
    const TForthDisassembly& Disassembly() const { return disassembly_; }
    // The port dialog; true when the user chose "OK".
    bool EditPortSettings();
    // "Run in Simulator": starts the simulator on the current output file and returns; the page
    // connects over its pseudo-terminal once it is up. Stopped again on disconnect. False when
    // there was nothing to start.
    bool RunInSimulator();
    // From "Run in Simulator" until the simulator has ended or was stopped.
    bool SimulatorRunning() const;
    void ClearTerminal();
    // Writes the terminal's text to a file; false when it cannot be written.
    bool SaveTerminal(const QString& path);
    bool LocalEcho() const;
    void SetLocalEcho(bool on);
    // A compile is starting: the next break reads the new map and image.
    void ClearMap();
    // "Get Hub Memory", "Get Cog Memory": dumps at a break, into their memory tabs.
    void GetHubMemory();
    void GetCogMemory();
    // "Edit Stack": the stack editor on a stack at a break; accepted changes are written back.
    void EditStack(TStackKind kind);
    // A command on the link is running (or waiting to run); Escape and "Cancel" end it.
    bool CommandRunning() const;
    void CancelCommand();

    QTextEdit* Terminal() const { return RxRTF; }
    QTableWidget* Grid() const { return grid_; }
    QPlainTextEdit* SourcePanel() const { return DebugEdit; }
    QListWidget* StackList(TStackKind kind) const;
    QTextEdit* HubMemory() const { return HubRTF; }
    QTextEdit* CogMemory() const { return CogRTF; }
    QTabWidget* MemoryTabs() const { return lower_; }
    QLabel* StatusLine() const { return status_; }
    QPushButton* CancelButton() const { return bCancel_; }
    QAction* Action(TCommand command) const;
    TfSetupPort* PortDialog() const { return setupPort_; }

    // TRunView
    void SetStepCommandsEnabled(bool on) override;
    void OpenDebugPanes() override;
    void CloseDebugPanes() override;
    void ShowStacks(const TTargetStacks& stacks) override;
    void ShowPosition(std::optional<std::size_t> row) override;
    void ShowWord(const std::string& name) override;
    void RepaintGrid() override;
    void ReportError(const std::string& text) override;
    // TTerminalSink
    void ShowText(std::string_view text, TTextStyle style) override;
    void ScrollTerminal() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QToolBar* NewToolBar();
    QWidget* NewPanes();
    QWidget* NewStackPane();
    QTabWidget* NewMemoryTabs();
    QWidget* NewDisassemblyTab();
    // The memory pane's tabs: hub, cog, watches, disassembly.
    static constexpr int kHubTab = 0, kCogTab = 1, kDisassemblyTab = 3;
    QWidget* NewDumpTab(QTextEdit* text, QPushButton* button);
    void AddCommand(QToolBar* bar, TCommand command, bool text);
    void SetCommandHandlers();
    void UpdateConnectButtons();
    // Runs `command` on the link after those before it; see TLinkTasks.
    void LinkCommand(std::function<void()> command);
    void CommandsBusy(bool busy);
    void ShowProgress(std::size_t have, std::size_t total);
    void ShowStatus(const QString& text);
    QWidget* NewStatusBar();
    void PortLost(const std::string& error);
    bool CanDump();
    void DumpHub();
    void DumpCog();
    void FillGrid();
    void ShowSourceOfRow(std::size_t row);
    // The row of a return-stack entry's address, selected in the grid.
    void ShowReturnAddress(int entry);
    void ShowSource(const TSourceLocation& location);
    bool TerminalKey(const QString& text);
    // A key in `pane`: Escape, the page's command keys, the grid's own keys.
    bool PaneKey(const QKeyEvent& event, const QObject* pane);
    void GridAction(TDebugAction action);
    TDebugAction KeyAction(int key, const QObject* pane) const;
    bool PerformKeyAction(TDebugAction action);
    void SelectGridRow(std::size_t row);
    // The link's side of Disconnect: the port closed, a simulator left running.
    void CloseLink();
    void NewSimulatorRunner();
    void SimulatorStarted(const QString& path);
    void SimulatorEnded(const QString& why);
    QString SimulatorProgram() const;

    TDebuggerContext context_;
    TLinkTasks* tasks_;
    TSerialBytePort* port_;
    TDebugLink link_;
    TForthDisassembly disassembly_;
    TRunControl run_;
    TfSetupPort* setupPort_;
    TSimulatorRunner* simulator_;
    std::string sourceShown_;
    std::string connectedTo_;
    bool lastTextEndedInCr_ = false;

    QToolBar* toolbar_;
    QCheckBox* cbEchoChars;
    QPlainTextEdit* DebugEdit;
    QTextEdit* RxRTF;
    QTabWidget* lower_;
    QTableWidget* grid_;
    QTextEdit* HubRTF;
    QTextEdit* CogRTF;
    QPushButton* bGrabHub;
    QPushButton* bGrabCog;
    QWidget* stackPane_;
    QListWidget* stacks_[3];
    QLabel* status_;
    QPushButton* bCancel_;
    QTimer* cancelDelay_;  // a command still running after it shows the Cancel button
    // The status text a reply's progress replaced; back when the command ends.
    std::optional<QString> statusBeforeProgress_;
    bool clearMapAfterCommand_ = false;  // a compile started while a command ran
};

}  // namespace zt
