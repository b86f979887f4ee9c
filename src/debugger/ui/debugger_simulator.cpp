// "Run in Simulator": the simulator runs the current output file behind a pseudo-terminal
// and the page connects to it like to a board; disconnecting stops the simulator.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <utility>

#include "debugger/ui/debugger_frame.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

constexpr int kStartMs = 10000;  // the simulator prints its pseudo-terminal path by then

}  // namespace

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
    simulator_ = new QProcess(this);
    simulator_->setProgram(program);
    QStringList arguments{"--pty"};
    for (const QString& call : SimulatorCalls) arguments << "--call" << call;
    simulator_->setArguments(arguments << ToQString(output));
    simulator_->start();
    QByteArray line;
    while (!line.contains('\n') && simulator_->waitForReadyRead(kStartMs))
        line += simulator_->readAllStandardOutput();
    QString path = QString::fromLocal8Bit(line).section('\n', 0, 0).trimmed();
    if (path.isEmpty()) {
        std::string error = FromQString(simulator_->readAllStandardError());
        StopSimulator();
        ReportError("The simulator did not start: " + error);
        return false;
    }
    if (!ConnectTo(FromQString(path))) {
        StopSimulator();
        return false;
    }
    // Watched only from here on: an early end was reported above.
    connect(simulator_, &QProcess::finished, this, [this] { SimulatorStopped(); });
    if (simulator_->state() == QProcess::NotRunning) SimulatorStopped();
    return Connected();
}

// Also called from the process's own signal, so it is deleted later, not at once.
void TDebuggerFrame::StopSimulator() {
    if (!simulator_) return;
    QProcess* process = std::exchange(simulator_, nullptr);
    process->disconnect(this);
    process->kill();
    process->waitForFinished(3000);
    process->deleteLater();
}

// The simulator ended by itself (a cog error, a limit reached): the link goes, and the user
// learns why from what the simulator wrote.
void TDebuggerFrame::SimulatorStopped() {
    QString why = QString::fromLocal8Bit(simulator_->readAllStandardError()).trimmed();
    Disconnect();
    ReportError("The simulator has stopped" +
                (why.isEmpty() ? std::string(".") : ": " + FromQString(why)));
}

}  // namespace zt
