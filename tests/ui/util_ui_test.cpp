// The message box, the input-locked pump and the menu painting.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTimer>

#include "ide/menu_style.h"
#include "test_classes.h"
#include "util/ui/app_lock.h"
#include "util/ui/file_chooser.h"
#include "util/ui/message_box.h"

namespace zt {

// The message box is driven from zero-time timers because every call under test blocks in the
// box's own modal loop until it is answered.
class UtilUiTest : public QObject {
    Q_OBJECT

  private slots:
    void messageBoxLayoutAndAnswers() {
        TMyMsgBox box;
        QTimer::singleShot(0, [&] {
            QCOMPARE(box.windowTitle(), QString("Saved"));
            QCOMPARE(box.Text(), QString(" \nAll done."));  // one line: shown on the second
            QVERIFY(box.YesButton()->isVisible());
            QVERIFY(!box.NoButton()->isVisible());
            QCOMPARE(box.YesButton()->text(), QString("&Ok"));
            box.YesButton()->click();
        });
        // The plain message box returns kYes when its only button, shown as Ok, is clicked.
        QCOMPARE(box.ShowMessageBox("All done.", "Saved"), TMyMsgBox::kYes);
        QTimer::singleShot(0, [&] {
            QCOMPARE(box.Text(), QString("a\nb\nc"));
            QCOMPARE(box.YesButton()->text(), QString("&Yes"));
            box.reject();  // any other way of closing answers No
        });
        // CRLF line breaks in the message are shown as LF: "a\r\nb\r\nc" reads back as "a\nb\nc".
        QVERIFY(!box.AskYesNo("a\r\nb\r\nc", "Question"));
        QTimer::singleShot(0, [&] { box.YesButton()->click(); });
        QVERIFY(box.AskYesNo("Go on?", "Question"));
        // The keyboard: Return takes the default button, Escape the cancelling answer, and
        // the buttons' mnemonics answer with Alt.
        struct KeyCase {
            bool Question;
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
            int Result;
        };
        // One box is reused for every case; each row gives the kind of box, the key and its
        // modifiers, and the raw result that is expected.
        const KeyCase keys[] = {
            {false, Qt::Key_Return, Qt::NoModifier, TMyMsgBox::kYes},
            {false, Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected},
            {true, Qt::Key_Return, Qt::NoModifier, TMyMsgBox::kYes},
            {true, Qt::Key_Enter, Qt::KeypadModifier, TMyMsgBox::kYes},
            {true, Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected},
            {true, Qt::Key_Y, Qt::AltModifier, TMyMsgBox::kYes},
            {true, Qt::Key_N, Qt::AltModifier, TMyMsgBox::kNo},
        };
        for (const KeyCase& k : keys) {
            // `k` is the loop variable captured by reference; this is valid because the timer
            // fires inside the same iteration's modal call.
            QTimer::singleShot(0, [&] {
                QApplication::setActiveWindow(&box);  // as the shown box is for the user
                QWidget* focus = box.focusWidget();
                // The key goes to the focused widget when there is one, where a user's key would
                // go, and to the box otherwise.
                QTest::keyClick(focus ? focus : &box, k.Key, k.Modifiers);
            });
            int result =
                k.Question ? (box.AskYesNo("Go on?", "Question") ? TMyMsgBox::kYes : TMyMsgBox::kNo)
                           : box.ShowMessageBox("Done.", "Note");
            // AskYesNo returns only a bool, so for a question any outcome other than kYes,
            // including Rejected, is expected as kNo; the Escape question row therefore expects
            // kNo.
            int expected = k.Question && k.Result != TMyMsgBox::kYes ? TMyMsgBox::kNo : k.Result;
            QCOMPARE(result, expected);
        }
        // ShowBusyBox returns without waiting, so the test can send Escape directly and then check
        // that the box stays up with neither button shown until HideBusyBox.
        box.ShowBusyBox("Extracting library files...", "Please wait");
        QTest::keyClick(&box, Qt::Key_Escape);  // a busy notice stays until it is hidden
        QVERIFY(box.isVisible());
        QVERIFY(box.isVisible());
        QVERIFY(!box.YesButton()->isVisible() && !box.NoButton()->isVisible());
        box.HideBusyBox();
        QVERIFY(!box.isVisible());
    }

    void pumpDropsInputAndRunsTheRest() {
        QLineEdit edit;
        edit.show();
        TAppLock pump;
        bool timerRan = false;
        int nestedDepth = -1;
        // The timer and the key event are both queued before the locked pump runs, so one pass has
        // to handle a timer and an input event together.
        QTimer::singleShot(0, [&] {
            timerRan = true;
            // Called from inside the running pump, the nested call returns at once and Depth reads
            // 1 there; once the outer call ends it is back to 0.
            pump.ProcessMessagesLocked();  // nested: returns at once
            nestedDepth = pump.Depth();
        });
        QCoreApplication::postEvent(
            &edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
        pump.ProcessMessagesLocked();
        QVERIFY(timerRan);
        QCOMPARE(nestedDepth, 1);
        QCOMPARE(pump.Depth(), 0);
        // Processing events again shows that the dropped key was discarded rather than left
        // queued.
        QCoreApplication::processEvents();
        QCOMPARE(edit.text(), QString());  // lost, not delivered later
        QTest::keyClicks(&edit, "b");      // input works again afterwards
        QCOMPARE(edit.text(), QString("b"));
    }

    void dialogFiltersTakeTheCommandsForm() {
        // The pipe-separated list alternates descriptions and patterns; each description is kept
        // with the ';' inside its parentheses turned into spaces, and the pattern parts are
        // dropped.
        QCOMPARE(
            QtNameFilters("Zenthra Source Files (*.pasm;*.zt4)|*.pasm;*.zt4|All Files (*.*)|*.*"),
            QStringList({"Zenthra Source Files (*.pasm *.zt4)", "All Files (*.*)"}));
    }

    void menuPaintsGutterAndSelection() {
        // The style is declared before the menu, so it is destroyed after the menu that uses it.
        TMenuStyle style;
        QMenu menu;
        menu.setStyle(&style);
        QAction* on = menu.addAction("Open ...");
        on->setShortcut(QKeySequence("Ctrl+O"));
        on->setShortcutVisibleInContextMenu(true);
        QAction* off = menu.addAction("Close");
        off->setEnabled(false);
        // The enabled entry is made active so the selection is painted on the first row, while the
        // second row shows a disabled entry.
        menu.setActiveAction(on);
        // Polishing applies the style before the item geometry is read and the menu is grabbed.
        menu.ensurePolished();
        QImage image = menu.grab().toImage();
        QRect first = menu.actionGeometry(on);
        QRect second = menu.actionGeometry(off);
        // Fixed pixel offsets inside each item's rectangle are compared with exact colours, so any
        // change to the style's margins or fills has to update these expectations.
        QCOMPARE(QColor(image.pixel(first.left() + 2, first.center().y())), QColor(239, 235, 222));
        QCOMPARE(QColor(image.pixel(first.left() + 25, first.center().y())), QColor(49, 105, 198));
        QCOMPARE(QColor(image.pixel(first.left() + 28, first.top() + 2)), QColor(198, 211, 239));
        QCOMPARE(QColor(image.pixel(second.left() + 27, second.top() + 1)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(second.left() + 2, second.top() + 1)), QColor(239, 235, 222));
        QStyleOptionMenuItem option;
        option.menuItemType = QStyleOptionMenuItem::Normal;
        QSize base =
            style.baseStyle()->sizeFromContents(QStyle::CT_MenuItem, &option, {50, 10}, &menu);
        // For a normal menu item the style adds 40 pixels of width and 2 of height to the base
        // style's size.
        QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &option, {50, 10}, &menu),
                 base + QSize(40, 2));
    }
};

const TRegisterTest<UtilUiTest> kRegisterUtilUiTest;

}  // namespace zt

#include "util_ui_test.moc"
