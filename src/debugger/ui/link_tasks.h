// TLinkTasks: the debugger page's commands on the link, one at a time. Each runs on a fiber:
// at every wait of the link it gives control back to the GUI's event loop, which goes on
// painting and taking keys and clicks; arriving bytes, its timer or a cancel continue it.
// No wait runs a nested event loop. Commands asked for meanwhile wait their turn, and
// messages raised while one runs are shown once none runs.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>

#include "util/fiber.h"

namespace zt {

class TLinkTasks : public QObject {
    Q_OBJECT

  public:
    explicit TLinkTasks(QObject* parent = nullptr);
    ~TLinkTasks() override;

    // A user's command: runs now, or after those asked for before it.
    void Run(std::function<void()> task);
    // As Run, for what must happen even after a cancel (break entry).
    void RunKept(std::function<void()> task);
    // Cancel: the waiting user commands are dropped (the running one is ended by the link).
    void DropCommands();
    // The link went: nothing waiting runs.
    void DropAll();
    bool Busy() const { return fiber_.Busy(); }

    // From inside a command: lets up to `time` pass with the event loop running, or less when
    // Wake comes first; true. Outside a command, or once finishing: false at once.
    bool Wait(std::chrono::milliseconds time);
    // Bytes arrived, the command was cancelled or the link went: a waiting command goes on.
    void Wake();
    // Shows a message now, or once no command runs, in the order raised.
    void Message(std::function<void()> show);
    // Lets the running command end without stopping again (its waits return at once); for
    // the page's end, after the link went.
    void Finish();

    // A command started while none ran (true); the last one ended (false).
    std::function<void(bool busy)> OnBusy;

  private:
    struct TTask {
        std::function<void()> Run;
        bool Kept;
    };
    void Add(std::function<void()> task, bool kept);
    void StartNext();
    void ShowMessages();

    TFiber fiber_;
    QTimer timer_;
    std::deque<TTask> queue_;
    std::deque<std::function<void()>> messages_;
    bool finishing_ = false;
    bool showing_ = false;
};

}  // namespace zt
