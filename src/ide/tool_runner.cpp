// Running an external tool from the window's event loop.
#include "ide/tool_runner.h"

#include <QTimer>

namespace zt {

namespace {
constexpr int kTickMs = 25;
}  // namespace

TToolRunner::TToolRunner(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
}

bool TToolRunner::Start(const TToolStep& step) {
    step_ = step;
    process_ = std::make_unique<TToolProcess>();
    clock_.start();
    auto line = [this](const std::string& text) {
        if (OnLine) OnLine(text);
    };
    if (!process_->Start(step.Arguments, step.Folder, step.Limit, line)) return false;
    timer_->start();
    return true;
}

void TToolRunner::Cancel() {
    if (!Running()) return;
    process_->Cancel();
    Tick();
}

bool TToolRunner::Running() const {
    return timer_->isActive();
}

int TToolRunner::ElapsedSeconds() const {
    return static_cast<int>(clock_.elapsed() / 1000);
}

// Reads what arrived without waiting; the end stops the timer before anyone hears of it.
void TToolRunner::Tick() {
    if (process_->Step(0) == TToolEnd::Running) return;
    timer_->stop();
    // A copy runs: the handler may start the next step and set a new one.
    if (std::function<void()> finished = OnFinished) finished();
}

}  // namespace zt
