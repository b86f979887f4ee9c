// TToolRunner: one external tool's run (the Spin compiler, the loader) for the window, owned
// outside the views. It starts the core's TToolProcess and steps it from a timer, so the window
// goes on while the tool runs; each output line and the end are handed to the callbacks.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "commands/tool_steps.h"
#include "tools/tool_process.h"

class QTimer;

namespace zt {

class TToolRunner : public QObject {
    Q_OBJECT

  public:
    explicit TToolRunner(QObject* parent = nullptr);

    std::function<void(const std::string&)> OnLine;
    // The run has ended (also after a cancel); Process() tells how.
    std::function<void()> OnFinished;

    // Starts the step's tool and returns at once; false when it could not be started
    // (Process().End() is Missing, and OnFinished is not called).
    bool Start(const TToolStep& step);
    // Ends the running tool; OnFinished follows at once.
    void Cancel();
    bool Running() const;
    const TToolProcess& Process() const { return *process_; }
    const TToolStep& Step() const { return step_; }
    int ElapsedSeconds() const;

  private:
    void Tick();

    std::unique_ptr<TToolProcess> process_ = std::make_unique<TToolProcess>();
    TToolStep step_;
    QTimer* timer_;
    QElapsedTimer clock_;
};

}  // namespace zt
