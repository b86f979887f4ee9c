// Forth-aware navigation through the real window, with the shipped library reached as a user
// reaches it: Find References across a demo's NEEDS files and the kernel, listed in the
// messages panel and opened by double-click; word tooltips from the library's documentation;
// the outline of the file's definitions, in order, following edits, jumping on click.
#include <QApplication>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>

#include "editor/location.h"
#include "editor/source_words.h"
#include "editor/ui/editor_frame.h"
#include "editor/ui/editor_navigation.h"
#include "editor/ui/outline_pane.h"
#include "editor/ui/references_view.h"
#include "first_start.h"
#include "help/word_docs.h"
#include "test_classes.h"
#include "util/files.h"

namespace zt {

namespace {

QStringList Column(const QTreeWidget* tree, int column) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(column);
    return texts;
}

// The first row whose location names `file` and whose source line holds `text`.
QTreeWidgetItem* Row(const QTreeWidget* tree, const QString& file, const QString& text) {
    for (int i = 1; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        if (item->text(0).endsWith(" : " + file) && item->text(2).contains(text)) return item;
    }
    return nullptr;
}

// A double-click arrives as a click followed by the double-click event.
void DoubleClick(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

void Click(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// The mouse resting over the character at `position`: the tooltip event the viewport gets.
void Hover(QPlainTextEdit* editor, int position) {
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    editor->setTextCursor(cursor);  // scrolled into view
    QRect caret = editor->cursorRect(cursor);
    QPoint at(caret.x() + editor->fontMetrics().horizontalAdvance('M') / 2, caret.center().y());
    QHelpEvent event(QEvent::ToolTip, at, editor->viewport()->mapToGlobal(at));
    QApplication::sendEvent(editor->viewport(), &event);
}

QString TipOver(TEditorFrame* frame, const QString& text, int offset = 1) {
    // A tooltip goes a moment after it is hidden.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000)) return "(not hidden)";
    Hover(frame->Editor(), frame->Editor()->toPlainText().indexOf(text) + offset);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The Blink demo opened as a user opens it, its source in the editor.
TEditorFrame* OpenBlink(TFirstStart& s) {
    if (!s.OpenDemo("Blink")) return nullptr;
    s.Window.Pages()->setCurrentIndex(1);
    TEditorFrame* frame = s.Window.Editors()->ActiveFrame();
    return frame && frame->FilePath() == FromQString(s.Library() + "/Demos/Blink.zt4") ? frame
                                                                                       : nullptr;
}

}  // namespace

class NavigationTest : public QObject {
    Q_OBJECT

  private slots:
    // Shift+F12 on DUP in Blink: its uses in Blink, in the NEEDS files Core and Pins, and its
    // definition on the kernel's marker line; a double-click opens each and selects the word.
    void referencesAcrossNeedsFilesAndTheKernel() {
        TFirstStart s;
        TEditorFrame* blink = OpenBlink(s);
        QVERIFY(blink);
        PutCaret(blink->Editor(), "DUP WAITCNT", 1);
        QApplication::setActiveWindow(&s.Window);
        blink->Editor()->setFocus();
        QTest::keyClick(blink->Editor(), Qt::Key_F12, Qt::ShiftModifier);
        TReferencesView* view = s.Window.Editors()->Navigation()->References();
        QCOMPARE(s.Window.Editors()->MessagePanel()->currentWidget(), static_cast<QWidget*>(view));
        int rows = view->topLevelItemCount() - 1;
        QCOMPARE(view->topLevelItem(0)->text(0), QString("%1 references to DUP").arg(rows));
        QTreeWidgetItem* own = Row(view, "{Zenthra}\\Demos\\Blink.zt4", "OVER + DUP WAITCNT");
        QTreeWidgetItem* core = Row(view, "{Zenthra}\\Lib\\Core.zt4", "DUP");
        QTreeWidgetItem* pins = Row(view, "{Zenthra}\\Lib\\Pins.zt4", "PINMASK DUP");
        QTreeWidgetItem* kernel = Row(view, "{Zenthra}\\Kernel\\Kernel.pasm", "'= DUP");
        QVERIFY(own && core && pins && kernel);
        // The definition is the kernel's, marked; no use is in a comment.
        QCOMPARE(Column(view, 1).count("definition"), 1);
        QCOMPARE(kernel->text(1), QString("definition"));
        for (const QString& line : Column(view, 2))
            QVERIFY2(!line.startsWith('\\'), qPrintable(line));

        for (QTreeWidgetItem* row : {core, kernel, own}) {
            QString location = row->text(0);
            DoubleClick(view, row);
            TEditorFrame* shown = s.Window.Editors()->ActiveFrame();
            std::optional<TLocation> at = ParseLocation(FromQString(location));
            QVERIFY(at);
            QCOMPARE(ToQString(shown->FilePath()),
                     ToQString(s.Desktop.Folders().FromLibraryName(at->File)));
            QTextCursor caret = shown->Editor()->textCursor();
            QCOMPARE(caret.blockNumber(), at->Line);
            QCOMPARE(caret.selectedText().toUpper(), QString("DUP"));
            QCOMPARE(row->text(2), caret.block().text().trimmed());
        }

        // A word with no uses (here one of a comment) says so.
        s.Window.Editors()->ShowTabOf(blink);
        PutCaret(blink->Editor(), "drift:", 1);
        s.Window.Action(TCommand::FindReferences)->trigger();
        QCOMPARE(Column(view, 0), QStringList({"No references to DRIFT:"}));
    }

    // A library word's tooltip is its documentation, as its help page gives it; the demo's
    // own word shows its defining line's; comments, unknown words and blanks show none.
    void tooltipsShowStackCommentAndDescription() {
        TFirstStart s;
        TEditorFrame* blink = OpenBlink(s);
        QVERIFY(blink);
        auto core = ReadFileBytes(FromQString(s.Library() + "/Lib/Core.zt4"));
        QVERIFY(core);
        std::vector<TWordDoc> docs = ReadForthWordDocs(*core, "Lib\\Core.zt4");
        auto rot = std::find_if(docs.begin(), docs.end(), [](auto& d) { return d.Name == "ROT"; });
        QVERIFY(rot != docs.end());
        QString tip = TipOver(blink, "ROT 0 DO");
        QVERIFY2(tip.contains(ToQString(rot->StackEffect).toHtmlEscaped()), qPrintable(tip));
        QVERIFY2(tip.contains(ToQString(rot->Description).toHtmlEscaped()), qPrintable(tip));
        QVERIFY(tip.contains("Lib\\Core.zt4"));

        tip = TipOver(blink, ": BLINK", 3);
        QVERIFY2(tip.contains("( n -- )") && tip.contains("Toggle the LED n times"),
                 qPrintable(tip));
        // A word the compiler knows itself.
        tip = TipOver(blink, "DO\n");
        QVERIFY2(tip.contains("compiler word"), qPrintable(tip));

        QCOMPARE(TipOver(blink, "blink the LED"), QString());  // in a comment
        QCOMPARE(TipOver(blink, "Blinking"), QString());       // in a string
        QCOMPARE(TipOver(blink, "  ROT", 0), QString());       // over a blank
        TypeAtEnd(blink->Editor(), "\nUNHEARD-OF\n");
        QCOMPARE(TipOver(blink, "UNHEARD-OF"), QString());
    }

    // The outline lists Blink's words in file order with their defining words, follows an
    // edit after a moment, and a click selects the definition, also right after an edit that
    // moved it.
    void outlineInFileOrderJumpsToEachWord() {
        TFirstStart s;
        TEditorFrame* blink = OpenBlink(s);
        QVERIFY(blink);
        QTreeWidget* outline = s.Window.Editors()->Navigation()->Outline()->List();
        QVERIFY(outline->isVisible());
        QTRY_COMPARE(Column(outline, 0), QStringList({"LED", "BLINK", "MAIN"}));
        QCOMPARE(Column(outline, 1), QStringList({"CON16", ":", ":"}));

        Click(outline, outline->topLevelItem(1));
        QTextCursor caret = blink->Editor()->textCursor();
        QCOMPARE(caret.selectedText(), QString("BLINK"));
        QVERIFY(caret.block().text().startsWith(": BLINK"));

        TypeAtEnd(blink->Editor(), "\n: EXTRA ( -- ) MAIN ;\n");
        QTRY_COMPARE(Column(outline, 0), QStringList({"LED", "BLINK", "MAIN", "EXTRA"}));

        // A line inserted at the top moves MAIN down; the click, before the outline has read
        // the text again, still finds it.
        QTextCursor top(blink->Editor()->document());
        top.insertText("\\ a new first line\n");
        Click(outline, outline->topLevelItem(2));
        caret = blink->Editor()->textCursor();
        QCOMPARE(caret.selectedText(), QString("MAIN"));
        QVERIFY(caret.block().text().startsWith(": MAIN"));

        // Another tab's file: the outline follows the tab shown.
        s.Window.Action(TCommand::NewForth)->trigger();
        QTRY_COMPARE(
            outline->topLevelItemCount(),
            static_cast<int>(
                DefinedWords(s.Window.Editors()->ActiveFrame()->Text(), TFileKind::Forth).size()));
        s.Window.Editors()->ShowTabOf(blink);
        QTRY_COMPARE(Column(outline, 0), QStringList({"LED", "BLINK", "MAIN", "EXTRA"}));
    }
};

const TRegisterTest<NavigationTest> kRegisterNavigationTest;

}  // namespace zt

#include "navigation_test.moc"
