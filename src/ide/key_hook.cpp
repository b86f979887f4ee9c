// The key hook. A key first arrives as a shortcut check, then as the key press: the debugger
// is asked at the first, so that a key it uses never triggers a shortcut (F9 on the debugger
// page is the debugger's, not "Compile Top Project File").
#include "ide/key_hook.h"

#include <QApplication>
#include <QKeyEvent>

#include "ide/main_window.h"

namespace zt {

TKeyObject::TKeyObject(TfMain& window, QObject* parent) : QObject(parent), window_(window) {}

bool TKeyObject::Routed() const {
    return QApplication::activeWindow() == &window_ && !QApplication::activeModalWidget();
}

bool TKeyObject::eventFilter(QObject* watched, QEvent* event) {
    QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress && usedKey_ != 0 && key->key() == usedKey_) {
        usedKey_ = 0;
        return true;
    }
    usedKey_ = 0;
    if (!Routed() || !window_.HandleKey(*key)) return false;
    if (type == QEvent::ShortcutOverride) {
        key->accept();
        usedKey_ = key->key();
    }
    return true;
}

}  // namespace zt
