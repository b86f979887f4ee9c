// The simulator's process for "Run in Simulator": started and watched through Qt's signals, so
// the window goes on while the simulator comes up and runs.
#include "debugger/ui/simulator_runner.h"

#include <QProcess>
#include <QTimer>
#include <utility>

namespace zt {

namespace {
constexpr int kReapMs = 1000;
}  // namespace

TSimulatorRunner::TSimulatorRunner(QObject* parent)
    : QObject(parent), startTimer_(new QTimer(this)) {
    startTimer_->setSingleShot(true);
    connect(startTimer_, &QTimer::timeout, this, [this] {
        Fail("it printed no pseudo-terminal path within " + QString::number(kStartMs / 1000) +
             " s");
    });
}

// Processes stopped before are killed already: reaping them takes no time.
TSimulatorRunner::~TSimulatorRunner() {
    Stop();
    for (QProcess* ending : findChildren<QProcess*>()) ending->waitForFinished(kReapMs);
}

void TSimulatorRunner::Start(const QString& program, const QStringList& arguments) {
    Stop();
    process_ = new QProcess(this);
    process_->setProgram(program);
    process_->setArguments(arguments);
    connect(process_, &QProcess::readyReadStandardOutput, this, [this] { ReadFirstLine(); });
    connect(process_, &QProcess::finished, this, [this] { Finished(); });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) Fail(process_->errorString());
    });
    firstLine_.clear();
    startTimer_->start(kStartMs);
    process_->start();
}

// The process is killed and left to be reaped when it has ended, so Stop never waits.
void TSimulatorRunner::Stop() {
    startTimer_->stop();
    started_ = false;
    if (!process_) return;
    QProcess* process = std::exchange(process_, nullptr);
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

qint64 TSimulatorRunner::ProcessId() const {
    return process_ ? process_->processId() : 0;
}

// The first line is the pseudo-terminal's path; what the program prints later (results of
// --call methods) is not the page's business.
void TSimulatorRunner::ReadFirstLine() {
    QByteArray bytes = process_->readAllStandardOutput();
    if (started_) return;
    firstLine_ += bytes;
    if (!firstLine_.contains('\n')) return;
    QString path = QString::fromLocal8Bit(firstLine_).section('\n', 0, 0).trimmed();
    if (path.isEmpty()) {
        Fail("it printed no pseudo-terminal path");
        return;
    }
    startTimer_->stop();
    started_ = true;
    emit Started(path);
}

void TSimulatorRunner::Finished() {
    QString why = Errors();
    bool wasStarted = started_;
    QProcess* process = std::exchange(process_, nullptr);
    process->deleteLater();
    startTimer_->stop();
    started_ = false;
    if (wasStarted)
        emit Ended(why);
    else
        emit FailedToStart(why.isEmpty() ? "it ended at once" : why);
}

void TSimulatorRunner::Fail(const QString& why) {
    QString said = process_ ? Errors() : QString();
    Stop();
    emit FailedToStart(said.isEmpty() ? why : why + ": " + said);
}

QString TSimulatorRunner::Errors() const {
    return QString::fromLocal8Bit(process_->readAllStandardError()).trimmed();
}

}  // namespace zt
