// The application-wide key hook: while the main window is the active window, no modal dialog
// is up and the debugger page is shown, the debugger's keys go to the debugger before any
// control, menu or shortcut sees them; a key it uses goes nowhere else.
#pragma once

#include <QObject>

namespace zt {

class TfMain;

class TKeyObject : public QObject {
    Q_OBJECT

  public:
    explicit TKeyObject(TfMain& window, QObject* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TfMain& window_;
    int usedKey_ = 0;  // the key the debugger took at its shortcut check; its press is dropped

    bool Routed() const;
};

}  // namespace zt
