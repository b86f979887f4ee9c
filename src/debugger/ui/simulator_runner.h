// TSimulatorRunner: one run of the simulator behind its pseudo-terminal, owned outside the page
// that debugs it. It starts the process without waiting, reports the terminal path once the
// simulator prints it, a start that failed, and an end nobody asked for; Stop ends the run.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;
class QTimer;

namespace zt {

class TSimulatorRunner : public QObject {
    Q_OBJECT

  public:
    // The simulator prints its pseudo-terminal's path at once; one that has not within this
    // time has failed to start.
    static constexpr int kStartMs = 10000;

    explicit TSimulatorRunner(QObject* parent = nullptr);
    ~TSimulatorRunner() override;

    // Starts `program` with `arguments` (which ask for a pseudo-terminal); ends a run that is
    // still going first. Returns at once: Started or FailedToStart follows.
    void Start(const QString& program, const QStringList& arguments);
    // Ends the run, if there is one; no signal follows.
    void Stop();
    // From Start until the process has ended or Stop.
    bool Running() const { return process_ != nullptr; }
    // True once Started was sent, until the run ends.
    bool HasStarted() const { return started_; }
    qint64 ProcessId() const;

  signals:
    // The simulator is up; a terminal that opens `ptyPath` talks to the program.
    void Started(const QString& ptyPath);
    // The simulator did not get as far as its pseudo-terminal; `why` is what it said.
    void FailedToStart(const QString& why);
    // The simulator ended by itself after it had started; `why` is what it said, maybe empty.
    void Ended(const QString& why);

  private:
    void ReadFirstLine();
    void Finished();
    void Fail(const QString& why);
    QString Errors() const;

    QProcess* process_ = nullptr;
    QTimer* startTimer_;
    QByteArray firstLine_;
    bool started_ = false;
};

}  // namespace zt
