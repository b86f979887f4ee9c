// The command registry through the real window: the menus, the toolbars and the keys reach
// one action per command, page keys only on their page, and the menus show every key.
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "editor/ui/editor_frame.h"
#include "first_start.h"
#include "test_classes.h"

namespace zt {

namespace {

// Every action a menu holds, its submenus' included.
QList<QAction*> MenuActions(const QMenu* menu) {
    QList<QAction*> found;
    for (QAction* entry : menu->actions()) {
        if (entry->menu())
            found += MenuActions(entry->menu());
        else if (!entry->isSeparator())
            found << entry;
    }
    return found;
}

QList<QAction*> ToolBarActions(const QToolBar* bar) {
    QList<QAction*> found;
    // The buttons of commands: not the menu buttons, nor the boxes and labels.
    for (QAction* entry : bar->actions())
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(entry));
            button && !button->menu())
            found << entry;
    return found;
}

// The command whose action `action` is, or Count.
TCommand CommandOf(TfMain& window, const QAction* action) {
    for (const TCommandInfo& info : CommandTable())
        if (window.Action(info.Id) == action) return info.Id;
    return TCommand::Count;
}

}  // namespace

class CommandRegistryTest : public QObject {
    Q_OBJECT

  private slots:
    // The Editor page's menu and toolbar and the other pages' toolbars hold the registry's
    // actions only, and the menus show each command's key.
    void menusAndToolBarsShowTheRegistrysActions() {
        TFirstStart s;
        QMenu* editorMenu = s.Window.findChild<QToolButton*>("sbMenu")->menu();
        QMenu* debugMenu = s.Debugger->findChild<QMenu*>("DebugMenu");
        QVERIFY(editorMenu && debugMenu);
        QList<QAction*> shown = MenuActions(editorMenu) + MenuActions(debugMenu);
        for (auto* bar : {s.Window.findChild<QToolBar*>("EditorToolBar"),
                          s.Debugger->findChild<QToolBar*>("RzToolbar3"),
                          s.Window.findChild<QToolBar*>("HelpToolBar"),
                          s.Window.findChild<QToolBar*>("CompilerToolBar")})
            shown += ToolBarActions(bar);
        for (QAction* action : shown) {
            TCommand command = CommandOf(s.Window, action);
            QVERIFY2(command != TCommand::Count, qPrintable(action->text()));
            const TCommandInfo& info = TCommandRegistry::Info(command);
            if (!*info.Shortcut) continue;
            QString first = QKeySequence::listFromString(info.Shortcut).value(0).toString();
            bool keyShown = action->shortcut().toString() == first
                                ? action->isShortcutVisibleInContextMenu()
                                : action->text().endsWith('\t' + first);
            QVERIFY2(keyShown, qPrintable(action->text()));
        }
        // The same command in the menu and on the toolbar is the same action.
        QVERIFY(MenuActions(editorMenu).contains(s.Window.Action(TCommand::Find)));
        QVERIFY(ToolBarActions(s.Window.findChild<QToolBar*>("EditorToolBar"))
                    .contains(s.Window.Action(TCommand::Find)));
        QVERIFY(MenuActions(debugMenu).contains(s.Window.Action(TCommand::StepInto)));
    }

    // A key runs its command's one handler: a window key on every page, a page key only on
    // its page (where it wins over the window's command with the same key).
    void keysRunTheRegistrysHandlers() {
        TFirstStart s;
        QStringList ran;
        TCommandRegistry& commands = s.Window.Commands();
        for (TCommand c : {TCommand::GotoLine, TCommand::CompileTop, TCommand::RunToBreak})
            commands.SetHandler(c, [&ran, c] { ran << TCommandRegistry::Info(c).Text; });
        QWidget* editor = s.Window.Editors()->ActiveFrame()->Editor();
        s.Window.Pages()->setCurrentIndex(1);
        QApplication::setActiveWindow(&s.Window);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_G, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_F9);
        s.Window.Pages()->setCurrentWidget(s.Debugger);
        s.Press(s.Debugger->Grid(), Qt::Key_F9);
        QCOMPARE(ran, QStringList({"Go to Line ...", "Compile Top Project File", "Run to Break"}));
        // A command without a handler is disabled everywhere.
        commands.SetHandler(TCommand::GotoLine, nullptr);
        QVERIFY(!s.Window.Action(TCommand::GotoLine)->isEnabled());
    }
};

const TRegisterTest<CommandRegistryTest> kRegisterCommandRegistryTest;

}  // namespace zt

#include "command_registry_test.moc"
