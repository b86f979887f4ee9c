// The actions built from the command table.
#include "util/ui/command_registry.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QWidget>

namespace zt {

namespace {

// Qt splits the table's string at "; ": "Ctrl++; Ctrl+=" gives two sequences, and an empty string
// gives none.
QList<QKeySequence> KeysOf(const TCommandInfo& info) {
    return QKeySequence::listFromString(info.Shortcut);
}

}  // namespace

TCommandRegistry::TCommandRegistry(QWidget* owner) : QObject(owner) {
    for (const TCommandInfo& info : CommandTable()) {
        auto* action = new QAction(QIcon::fromTheme(info.Icon), info.Text, owner);
        action->setObjectName(QString("act") + info.Text);
        // An empty hint falls back to the caption with " ..." removed, so the tooltip of "Save As
        // ..." is "Save As".
        QString hint = *info.Hint ? info.Hint : QString(info.Text).remove(" ...");
        action->setToolTip(hint);
        action->setStatusTip(hint);
        // A window-scope key becomes a real shortcut of an action that lives on the owner, so it
        // fires wherever the focus is inside that widget.
        if (*info.Shortcut && info.Scope == TCommandScope::Window) {
            action->setShortcuts(KeysOf(info));
            // Shortcuts are shown in the menus even though they are pop-ups.
            action->setShortcutVisibleInContextMenu(true);
        } else if (*info.Shortcut) {
            // A page's key is no shortcut of the window; the menus show it all the same.
            action->setText(action->text() + '\t' + KeysOf(info).value(0).toString());
            // Every sequence of a page command is stored, not just the first one shown in the
            // caption. F9 and F10 appear here for the Debugger page while also being window
            // shortcuts.
            for (const QKeySequence& key : KeysOf(info))
                pageKeys_.push_back({info.Scope, key, info.Id});
        }
        owner->addAction(action);
        // Indexing by Id is right only because the table is in TCommand order, which
        // command_table.cpp checks at compile time.
        actions_[static_cast<std::size_t>(info.Id)] = action;
    }
}

const TCommandInfo& TCommandRegistry::Info(TCommand command) {
    return CommandTable()[static_cast<std::size_t>(command)];
}

void TCommandRegistry::SetHandler(TCommand command, std::function<void()> handler) {
    QAction* action = Action(command);
    // Removes the connection made by any earlier SetHandler, because that lambda's receiver is
    // this registry. A second call replaces the handler rather than adding one.
    action->disconnect(this);
    action->setEnabled(static_cast<bool>(handler));
    // An empty function leaves the action disabled and unconnected.
    if (handler) connect(action, &QAction::triggered, this, [handler] { handler(); });
}

std::optional<TCommand> TCommandRegistry::KeyCommand(const QKeyEvent& event,
                                                     TCommandScope scope) const {
    // The event's key and modifiers become a one-key sequence, compared exactly with each stored
    // key. The first match in table order wins.
    QKeySequence pressed(event.keyCombination());
    for (const TPageKey& page : pageKeys_)
        if (page.Scope == scope && page.Key == pressed) return page.Command;
    return std::nullopt;
}

}  // namespace zt
