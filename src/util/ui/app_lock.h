// The input-locked message pump: processes the events now queued (data arrivals, timers,
// repaints) while throwing keyboard and mouse input away, so that a long operation keeps the
// window alive and no second command can start meanwhile. Input is lost, not delivered later.
#pragma once

#include <QObject>

namespace zt {

class TAppLock : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // A call from inside an event handled by an outer call returns at once.
    void ProcessMessagesLocked();
    int Depth() const { return depth_; }

    // Whether the pump drops an event of this type.
    static bool IsUserInput(int eventType);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int depth_ = 0;
};

}  // namespace zt
