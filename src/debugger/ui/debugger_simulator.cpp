// "Run in Simulator": the simulator runs the current output file behind a pseudo-terminal
// and the page connects to it like to a board once it is up; disconnecting stops the simulator.
// The simulator's process belongs to its runner; the page only starts it and hears from it.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>

#include "debugger/ui/debugger_frame.h"
#include "debugger/ui/simulator_runner.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// A simulator whose terminal never comes (the page failed to open its line) ends by itself.
constexpr int kPtyWaitSeconds = 30;

}  // namespace

void TDebuggerFrame::NewSimulatorRunner() {
    simulator_ = new TSimulatorRunner(this);
    connect(simulator_, &TSimulatorRunner::Started, this,
            [this](const QString& path) { SimulatorStarted(path); });
    connect(simulator_, &TSimulatorRunner::FailedToStart, this, [this](const QString& why) {
        UpdateConnectButtons();
        ReportError("The simulator did not start: " + FromQString(why));
    });
    connect(simulator_, &TSimulatorRunner::Ended, this,
            [this](const QString& why) { SimulatorEnded(why); });
}

bool TDebuggerFrame::SimulatorRunning() const {
    return simulator_->Running();
}

// Beside the program, in the build tree's layout, or on the search path.
QString TDebuggerFrame::SimulatorProgram() const {
    if (!SimulatorPath.isEmpty()) return SimulatorPath;
    QString here = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {here + "/zenthrasim", here + "/../zenthrasim/zenthrasim",
                                     here + "/../apps/zenthrasim/zenthrasim"})
        if (QFileInfo(candidate).isExecutable()) return QDir::cleanPath(candidate);
    return QStandardPaths::findExecutable("zenthrasim");
}

bool TDebuggerFrame::RunInSimulator() {
    Disconnect();
    if (CompileForRun && !CompileForRun()) return false;
    const std::string& output = context_.CompileFiles.Spin;
    if (output.empty()) {
        ReportError("There is no output file to run: compile a program first.");
        return false;
    }
    QString program = SimulatorProgram();
    if (program.isEmpty()) {
        ReportError("The simulator zenthrasim was not found.");
        return false;
    }
    QStringList arguments{"--pty", "--pty-wait", QString::number(kPtyWaitSeconds)};
    for (const QString& call : SimulatorCalls) arguments << "--call" << call;
    simulator_->Start(program, arguments << ToQString(output));
    status_->setText("Starting the simulator ...");
    UpdateConnectButtons();
    return true;
}

// ConnectTo says why a line it could not open failed; the simulator is not left waiting.
void TDebuggerFrame::SimulatorStarted(const QString& path) {
    if (!ConnectTo(FromQString(path))) simulator_->Stop();
    UpdateConnectButtons();
}

// The simulator ended by itself (a cog error, a limit reached): the link goes, and the user
// learns why from what the simulator wrote.
void TDebuggerFrame::SimulatorEnded(const QString& why) {
    Disconnect();
    ReportError("The simulator has stopped" +
                (why.isEmpty() ? std::string(".") : ": " + FromQString(why)));
}

}  // namespace zt
