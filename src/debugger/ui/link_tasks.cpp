// The command queue of the debugger page and its fiber.
#include "debugger/ui/link_tasks.h"

#include <algorithm>
#include <utility>

namespace zt {

TLinkTasks::TLinkTasks(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { Wake(); });
}

TLinkTasks::~TLinkTasks() {
    Finish();
}

void TLinkTasks::Run(std::function<void()> task) {
    Add(std::move(task), false);
}

void TLinkTasks::RunKept(std::function<void()> task) {
    Add(std::move(task), true);
}

void TLinkTasks::Add(std::function<void()> task, bool kept) {
    queue_.push_back({std::move(task), kept});
    if (fiber_.Busy()) return;  // started when the running one ends
    if (OnBusy) OnBusy(true);
    StartNext();
}

void TLinkTasks::DropCommands() {
    std::erase_if(queue_, [](const TTask& task) { return !task.Kept; });
}

void TLinkTasks::DropAll() {
    queue_.clear();
}

// Runs waiting commands until one stops at a wait or none is left.
void TLinkTasks::StartNext() {
    while (!fiber_.Busy() && !queue_.empty()) {
        TTask task = std::move(queue_.front());
        queue_.pop_front();
        fiber_.Start(std::move(task.Run));
    }
    if (fiber_.Busy()) return;
    if (OnBusy) OnBusy(false);
    if (!messages_.empty()) QTimer::singleShot(0, this, [this] { ShowMessages(); });
}

bool TLinkTasks::Wait(std::chrono::milliseconds time) {
    if (!fiber_.Inside() || finishing_) return false;
    timer_.start(std::max<std::chrono::milliseconds>(time, std::chrono::milliseconds(0)));
    fiber_.Suspend();
    timer_.stop();
    return true;
}

void TLinkTasks::Wake() {
    if (!fiber_.Busy() || fiber_.Inside()) return;
    timer_.stop();
    fiber_.Resume();
    StartNext();
}

void TLinkTasks::Message(std::function<void()> show) {
    if (!fiber_.Busy() && messages_.empty() && !showing_) {
        showing_ = true;
        show();
        showing_ = false;
        if (!messages_.empty() && !fiber_.Busy()) ShowMessages();
        return;
    }
    messages_.push_back(std::move(show));
    if (!fiber_.Busy() && !showing_) QTimer::singleShot(0, this, [this] { ShowMessages(); });
}

// One box at a time: a command may start while one is up, and the rest then wait for it.
void TLinkTasks::ShowMessages() {
    if (showing_) return;
    showing_ = true;
    while (!messages_.empty() && !fiber_.Busy()) {
        std::function<void()> show = std::move(messages_.front());
        messages_.pop_front();
        show();
    }
    showing_ = false;
}

void TLinkTasks::Finish() {
    finishing_ = true;
    queue_.clear();
    while (fiber_.Busy() && !fiber_.Inside()) fiber_.Resume();
    finishing_ = false;
}

}  // namespace zt
