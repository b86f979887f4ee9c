// The editor frame through the real widgets: colours after typing, undo and redo through the
// snapshot ring, find with wrap, line ends kept on save.
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include "editor/ui/code_edit.h"
#include "editor/ui/editor_frame.h"
#include "editor/ui/find_bar.h"
#include "editor/zt4_rtf.h"
#include "library/data_module.h"
#include "test_classes.h"
#include "ui_support.h"
#include "util/files.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

using K = TztZT4RTF::TKind;

// Every character shows the colour the last whole-text pass gave it, however few blocks the
// pass formatted.
void CheckAllColours(TEditorFrame& frame) {
    // PassColours gives one colour per character. The size check fails first if that count differs
    // from the text's length, so the loop below can index the list and the text by the same
    // position.
    std::vector<QColor> expected = PassColours(frame);
    QCOMPARE(static_cast<int>(expected.size()), frame.Editor()->toPlainText().size());
    // The first mismatch ends the test and reports its position with up to 20 characters from
    // there, which names the spot without printing the whole file.
    for (int i = 0; i < static_cast<int>(expected.size()); ++i)
        if (ShownColour(frame, i) != expected[static_cast<std::size_t>(i)])
            QFAIL(qPrintable(QString("wrong colour at %1: %2")
                                 .arg(i)
                                 .arg(frame.Editor()->toPlainText().mid(i, 20))));
}

// The stretches the text widget marks with `colour`, as "text@position".
QStringList MarkedWith(QPlainTextEdit* editor, const QColor& colour) {
    // Only extra selections whose background is exactly `colour` are kept. Filtering by the match
    // colour therefore leaves out the full-width current-line mark, which the test below expects
    // to be CurrentLineColour.
    QStringList marked;
    for (const QTextEdit::ExtraSelection& mark : editor->extraSelections())
        if (mark.format.background().color() == colour)
            marked << QString("%1@%2")
                          .arg(mark.cursor.selectedText())
                          .arg(mark.cursor.selectionStart());
    return marked;
}

}  // namespace

// Each private slot is one test and builds its own TWindowFixture, so no slot depends on window
// state left by another.
class EditorTest : public QObject {
    Q_OBJECT

  private slots:
    void typedForthShowsTheRightColours() {
        TWindowFixture f;
        TEditorFrame* frame = f.Open("Top.zt4");
        QVERIFY(frame);
        // Before any typing, the whole-text pass over the opened file must already agree with the
        // expected colouring.
        QVERIFY(PassColours(*frame) == ExpectedColours(*frame));
        CheckAllColours(*frame);
        // The typed lines add a colon definition holding a number and a backslash comment, and a
        // CORE: block holding an assembly instruction, so all four kinds checked below occur in
        // fresh text.
        TypeAtEnd(frame->Editor(), "\n: Sq Twice 42 ; \\ note\nCORE: Fast\n  mov t1, #5\n;\n");
        CheckAllColours(*frame);
        QString text = frame->Editor()->toPlainText();
        struct {
            const char* Word;
            K Kind;
        } const cases[] = {{"Twice 42", K::Known},
                           {"42 ;", K::Number},
                           {"\\ note", K::Comment},
                           {"mov t1", K::Instruction}};
        QColor seen[4];
        for (int i = 0; i < 4; ++i) {
            // lastIndexOf picks the occurrence just typed at the end, not an earlier one that
            // Top.zt4 may already hold.
            int at = text.lastIndexOf(cases[i].Word);
            QCOMPARE(ForthKindAt(*frame, at), static_cast<int>(cases[i].Kind));
            seen[i] = ShownColour(*frame, at);
            QCOMPARE(seen[i], ExpectedColours(*frame)[static_cast<std::size_t>(at)]);
        }
        // Each of these pairs of kinds must differ in colour; equal colours would let a wrong kind
        // pass the per-character check unnoticed.
        QVERIFY(seen[1] != seen[2] && seen[2] != seen[3] && seen[0] != seen[1]);
        // Deleting the definition's name again recolours its uses elsewhere.
        PutCaret(frame->Editor(), "Sq Twice", 2);
        // With the caret two characters into "Sq Twice", that is just after "Sq", two backspaces
        // remove the name "Sq".
        QTest::keyClick(frame->Editor(), Qt::Key_Backspace);
        QTest::keyClick(frame->Editor(), Qt::Key_Backspace);
        // An explicit refresh runs a whole-text pass, so CheckAllColours then compares against
        // colours that take the removed definition into account.
        frame->RefreshSyntax();
        CheckAllColours(*frame);
    }

    void gutterNumbersTheVisibleLinesAndWidensWithTheCount() {
        TWindowFixture f;
        TEditorFrame* frame = f.Open("Top.zt4");
        TCodeEdit* edit = frame->CodeEdit();
        QWidget* gutter = edit->Gutter();
        QVERIFY(gutter->isVisible());
        // Qt's right() is the gutter's last pixel column, so +1 means the text area starts right
        // beside the gutter, neither overlapping it nor leaving a gap.
        QCOMPARE(gutter->width(), edit->GutterWidth());
        QCOMPARE(edit->viewport()->geometry().left(), gutter->geometry().right() + 1);
        // Numbers are painted: the gutter beside the first line is not one plain colour.
        QImage shot = gutter->grab().toImage();
        // Only the top lineHeight pixel rows are scanned, which covers the first line's number.
        // More than two distinct pixel values means something besides a plain fill was drawn
        // there.
        int lineHeight = edit->fontMetrics().height();
        QSet<QRgb> seen;
        for (int y = 0; y < lineHeight; ++y)
            for (int x = 0; x < shot.width(); ++x) seen.insert(shot.pixel(x, y));
        QVERIFY(seen.size() > 2);
        // Four-digit line numbers need a wider gutter; the text widget's margin follows.
        int narrow = gutter->width();
        frame->Editor()->moveCursor(QTextCursor::End);
        // 1200 added lines take the count past 999 whatever Top.zt4 held, so the widest number
        // gains a digit.
        frame->Editor()->insertPlainText(QString("\\ line\n").repeated(1200));
        QVERIFY(gutter->width() > narrow);
        QCOMPARE(gutter->width(), edit->GutterWidth());
        QCOMPARE(edit->viewport()->geometry().left(), gutter->geometry().right() + 1);
    }

    void caretLineAndMatchedPairsAreMarked() {
        TWindowFixture f;
        TEditorFrame* frame = f.Open("Top.zt4");
        QPlainTextEdit* editor = frame->Editor();
        editor->selectAll();
        // selectAll makes the typing replace the whole file, so offsets count from 0: ":" at 0,
        // "(" at 5, ")" at 16, ";" at 24, as the cases below expect.
        QTest::keyClicks(editor, ": Sq ( n -- n*n ) DUP * ; \\ a ; and a (");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, "Sq");
        // After every caret move, the first extra selection must be the full-width current-line
        // mark on the caret's own block.
        auto line = [editor] {
            QList<QTextEdit::ExtraSelection> marks = editor->extraSelections();
            QVERIFY(!marks.isEmpty());
            QVERIFY(marks[0].format.property(QTextFormat::FullWidthSelection).toBool());
            QCOMPARE(marks[0].format.background().color(), TCodeEdit::CurrentLineColour());
            QCOMPARE(marks[0].cursor.blockNumber(), editor->textCursor().blockNumber());
        };
        line();
        QCOMPARE(MarkedWith(editor, TCodeEdit::MatchColour()), QStringList());
        // Offset is the caret's distance from the start of the `At` text. A caret on or just after
        // a bracket marks the pair; a caret inside a word, in a comment or on an unmatched "("
        // marks nothing.
        struct {
            const char* At;
            int Offset;
            QStringList Marked;
        } const cases[] = {
            {": Sq", 0, {":@0", ";@24"}},
            {"; \\", 1, {":@0", ";@24"}},  // just after the ";"
            {"( n", 0, {"(@5", ")@16"}},
            {") DUP", 1, {"(@5", ")@16"}},
            {"; and", 0, {}},  // in a comment
            {"(\nSq", 0, {}},  // no ")" follows
            {"DUP", 1, {}},
        };
        for (const auto& c : cases) {
            PutCaret(editor, c.At, c.Offset);
            QCOMPARE(MarkedWith(editor, TCodeEdit::MatchColour()), c.Marked);
            line();
        }
        // Deleting the ";" with the caret left in place takes the marks away.
        PutCaret(editor, ": Sq");
        QCOMPARE(MarkedWith(editor, TCodeEdit::MatchColour()).size(), 2);
        // A separate cursor deletes position 24..25, the ";", so the editor's caret does not move.
        // The marks must therefore go because the text changed, not because the caret moved.
        QTextCursor cut(editor->document());
        cut.setPosition(24);
        cut.setPosition(25, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        QCOMPARE(MarkedWith(editor, TCodeEdit::MatchColour()), QStringList());
    }

    void keystrokeFormatsOnlyTheTouchedBlocks() {
        TWindowFixture f;
        TEditorFrame* frame = f.Open("Top.zt4");
        PutCaret(frame->Editor(), ": Loops");
        QTest::keyClicks(frame->Editor(), "X");
        // A count of 1 means the keystroke reformatted only the block it touched. CheckAllColours
        // then confirms that the untouched blocks still match a whole-text pass.
        QCOMPARE(frame->Colouring().LastBlocksFormatted(), 1);
        CheckAllColours(*frame);
    }

    void undoAndRedoGoThroughTheSnapshotRing() {
        TWindowFixture f;
        f.Window->Editors()->NewForthTab();
        TEditorFrame* frame = f.Window->Editors()->ActiveFrame();
        QString start = frame->Editor()->toPlainText();
        // A new Forth tab starts with this single comment line, so each undo below can be checked
        // against exact text.
        QCOMPARE(start, QString("\\ Zenthra File"));
        TypeAtEnd(frame->Editor(), " one two");
        QCOMPARE(frame->TabCaption(), QString("untitled.zt4 *"));
        f.Window->Action(TCommand::Undo)->trigger();
        // " one two" was typed in one call, yet the first undo removes only " two": the snapshots
        // fall between the typed words.
        QCOMPARE(frame->Editor()->toPlainText(), start + " one");
        f.Window->Action(TCommand::Undo)->trigger();
        QCOMPARE(frame->Editor()->toPlainText(), start);
        f.Window->Action(TCommand::Redo)->trigger();
        QCOMPARE(frame->Editor()->toPlainText(), start + " one");
        // The keys reach the commands, not the widget's own (disabled) undo.
        QTest::keyClick(frame->Editor(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(frame->Editor()->toPlainText(), start + " one two");
        TypeAtEnd(frame->Editor(), " three");
        // After new typing, Ctrl+Z removes only " three", leaving the text as it was before that
        // typing.
        QTest::keyClick(frame->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(frame->Editor()->toPlainText(), start + " one two");
        CheckAllColours(*frame);
    }

    void findBarWrapsAndFindNextFollows() {
        TWindowFixture f;
        TEditorFrame* frame = f.Open("Lib.zt4");
        QPlainTextEdit* editor = frame->Editor();
        // Find Next before any Find does nothing.
        int caret = editor->textCursor().position();
        f.Window->Action(TCommand::FindNext)->trigger();
        QCOMPARE(editor->textCursor().position(), caret);
        QString text = editor->toPlainText();
        int first = text.indexOf("DUP");
        PutCaret(editor, "Helper ;");  // after the only DUP: the search wraps to it
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
        TFindBar* bar = frame->FindBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->Needle(), QString("Helper"));  // the word at the caret
        auto* find = bar->findChild<QLineEdit*>("FindEdit");
        QVERIFY(find->hasFocus());
        QTest::keyClicks(find, "dup");
        QTest::keyClick(find, Qt::Key_Return);
        // The lower-case needle selects "DUP", so a search without Match case ignores case.
        QCOMPARE(editor->textCursor().selectionStart(), first);
        QCOMPARE(editor->textCursor().selectedText(), QString("DUP"));
        QCOMPARE(bar->Notice(), QString("Passed the end, continued from the top"));
        int line = text.left(first).count('\n') + 1;
        QCOMPARE(frame->StatusText(0), QString("Line : %1  Col : %2")
                                           .arg(line)
                                           .arg(first - text.lastIndexOf('\n', first - 1) + 3));
        // The bar stays open while the text is edited; F3 finds again.
        f.Window->Action(TCommand::FindNext)->trigger();
        // "DUP" occurs only once, so Find Next wraps around to the same match and the selection
        // start stays at `first`.
        QCOMPARE(editor->textCursor().selectionStart(), first);
        QVERIFY(bar->isVisible());
        // Match case finds no "dup"; Escape closes the bar and gives the text the focus.
        bar->findChild<QCheckBox*>("MatchCase")->setChecked(true);
        bar->findChild<QPushButton*>("FindNextButton")->click();
        QCOMPARE(bar->Notice(), QString("Not found"));
        QTest::keyClick(find, Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
    }

    void replaceAndReplaceAllUndoInOneStep() {
        struct {
            const char* Needle;
            const char* Replacement;
            bool MatchCase;
            bool WholeWord;
            const char* Notice;
            const char* After;  // the text after Replace All
        } const cases[] = {
            {"dup", "OVER", false, false, "Replaced 4", ": A OVER ; : B OVER OVER OVERS ;"},
            {"dup", "OVER", true, false, "Replaced 1", ": A DUP ; : B DUP OVER DUPS ;"},
            {"dup", "OVER", false, true, "Replaced 3", ": A OVER ; : B OVER OVER DUPS ;"},
            {"ROT", "OVER", false, false, "Not found", ": A DUP ; : B DUP dup DUPS ;"},
        };
        for (const auto& c : cases) {
            // A fresh fixture per case keeps undo history and find-bar settings from leaking into
            // the next case.
            TWindowFixture f;
            f.Window->Editors()->NewForthTab();
            TEditorFrame* frame = f.Window->Editors()->ActiveFrame();
            QPlainTextEdit* editor = frame->Editor();
            editor->selectAll();
            QTest::keyClicks(editor, ": A DUP ; : B DUP dup DUPS ;");
            const QString before = editor->toPlainText();
            PutCaret(editor, ": B");  // Replace All covers the text before the caret too
            f.Window->Action(TCommand::Find)->trigger();
            TFindBar* bar = frame->FindBar();
            auto* find = bar->findChild<QLineEdit*>("FindEdit");
            find->setText(c.Needle);
            bar->findChild<QLineEdit*>("ReplaceEdit")->setText(c.Replacement);
            bar->findChild<QCheckBox*>("MatchCase")->setChecked(c.MatchCase);
            bar->findChild<QCheckBox*>("WholeWord")->setChecked(c.WholeWord);
            bar->findChild<QPushButton*>("ReplaceAllButton")->click();
            QCOMPARE(bar->Notice(), QString(c.Notice));
            QCOMPARE(editor->toPlainText(), QString(c.After));
            CheckAllColours(*frame);
            if (editor->toPlainText() == before) continue;  // nothing replaced, nothing to undo
            // A single Undo must restore the text as it was before all the replacements, so
            // Replace All counts as one undo step.
            f.Window->Action(TCommand::Undo)->trigger();
            QCOMPARE(editor->toPlainText(), before);
            CheckAllColours(*frame);
        }
        // Replace takes the found occurrence, then selects the next one; undo takes it back.
        TWindowFixture f;
        f.Window->Editors()->NewForthTab();
        TEditorFrame* frame = f.Window->Editors()->ActiveFrame();
        QPlainTextEdit* editor = frame->Editor();
        editor->selectAll();
        QTest::keyClicks(editor, "DUP DUP");
        editor->moveCursor(QTextCursor::Start);
        f.Window->Action(TCommand::Find)->trigger();
        TFindBar* bar = frame->FindBar();
        bar->findChild<QLineEdit*>("FindEdit")->setText("dup");
        bar->findChild<QLineEdit*>("ReplaceEdit")->setText("x");
        auto* replace = bar->findChild<QPushButton*>("ReplaceButton");
        replace->click();  // nothing selected yet: finds the first
        QCOMPARE(editor->toPlainText(), QString("DUP DUP"));
        QCOMPARE(editor->textCursor().selectionStart(), 0);
        replace->click();
        QCOMPARE(editor->toPlainText(), QString("x DUP"));
        // After "DUP" at 0 becomes "x", the next match "DUP" starts at position 2 of "x DUP" and
        // is selected.
        QCOMPARE(editor->textCursor().selectionStart(), 2);
        f.Window->Action(TCommand::Undo)->trigger();
        QCOMPARE(editor->toPlainText(), QString("DUP DUP"));
    }

    void gotoLineSelectsTheLineFifthFromTheTop() {
        TWindowFixture f;
        TEditorFrame* frame = f.Open("Top.zt4");
        frame->GotoLine(20, 0);
        QTextCursor cursor = frame->Editor()->textCursor();
        QCOMPARE(cursor.blockNumber(), 19);
        QCOMPARE(frame->StatusText(0), QString("Line : 20  Col : 1"));
        QScrollBar* bar = frame->Editor()->verticalScrollBar();
        // With block 15 as the top visible line, block 19 is the fifth from the top (15, 16, 17,
        // 18, 19). qMin lets a short text or a tall window scroll less.
        QCOMPARE(bar->value(), qMin(15, bar->maximum()));
        // The selection covers the whole line including its line end, which Qt shows as a
        // paragraph separator.
        QVERIFY(cursor.selectedText().endsWith(QChar::ParagraphSeparator));
        // The last line without a line end is selected to the end of the text.
        int last = frame->Editor()->document()->blockCount();
        frame->Editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(frame->Editor(), "Z");
        frame->GotoLine(last, 0);
        QCOMPARE(frame->Editor()->textCursor().selectionEnd(),
                 frame->Editor()->toPlainText().size());
    }

    void ctrlGAsksForALineAndGoesThere() {
        TWindowFixture f;
        TEditorFrame* frame = f.Open("Top.zt4");
        QPlainTextEdit* editor = frame->Editor();
        PutCaret(editor, "CORE: Nop");
        bool asked = false;
        // A zero-delay timer fires inside the modal event loop that Ctrl+G opens, so the lambda
        // finds the dialog as the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Go to Line"));
            QCOMPARE(dialog->intValue(), 17);  // the caret's line
            // The dialog's upper bound is the document's line count, so no line past the end can
            // be entered.
            QCOMPARE(dialog->intMaximum(), editor->document()->blockCount());
            asked = true;
            // Entering 26 moves the caret to block 25, counting from 0.
            dialog->setIntValue(26);
            dialog->accept();
        });
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(asked);
        QCOMPARE(editor->textCursor().blockNumber(), 25);
        QCOMPARE(frame->StatusText(0), QString("Line : 26  Col : 1"));
        // The command is on the Search menu too.
        QMenu* menu = f.Window->findChild<QMenu*>("PopupEdit");
        QMenu* search = nullptr;
        for (QAction* item : menu->actions())
            if (item->menu() && item->text() == "&Search") search = item->menu();
        QVERIFY(search && search->actions().contains(f.Window->Action(TCommand::GotoLine)));
    }

    void zoomKeysResizeEveryEditorAndTheSizeIsKept() {
        TWindowFixture f;
        // A data module on a library database in the fixture folder is put in the context, so the
        // font size can be stored and read back as a setting.
        TDM dm(f.Folders, f.LibraryDialogs, nullptr, "00.01.00");
        dm.OpenDatabase(f.Path("library.zth"));
        f.Context->DataModule = &dm;
        TEditorFrame* lib = f.Open("Lib.zt4");
        TEditorFrame* top = f.Open("Top.zt4");
        const int usual = TEditorFrame::kDefaultFontSize;
        QCOMPARE(top->FontSize(), usual);
        int gutter = top->CodeEdit()->Gutter()->width();
        struct {
            Qt::Key Key;
            int Size;
        } const steps[] = {{Qt::Key_Plus, usual + 1},
                           {Qt::Key_Equal, usual + 2},
                           {Qt::Key_Minus, usual + 1},
                           {Qt::Key_0, usual},
                           {Qt::Key_Plus, usual + 1}};
        for (const auto& step : steps) {
            QTest::keyClick(top->Editor(), step.Key, Qt::ControlModifier);
            QCOMPARE(top->FontSize(), step.Size);
            QCOMPARE(lib->FontSize(), step.Size);
            QCOMPARE(dm.ReadSetting("Editor.FontSize", ""), std::to_string(step.Size));
        }
        // Ctrl with the mouse wheel is a zoom step too.
        QWidget* view = top->Editor()->viewport();
        // An angle delta of (0, 120) is one wheel notch up. With Ctrl held it takes the size from
        // usual+1 to usual+2, and this is checked on the other editor, lib.
        QWheelEvent wheel(QPointF(20, 20), view->mapToGlobal(QPointF(20, 20)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(view, &wheel);
        QCOMPARE(lib->FontSize(), usual + 2);
        QCOMPARE(dm.ReadSetting("Editor.FontSize", ""), std::to_string(usual + 2));
        // The text is unchanged and the line numbers grew with it.
        QCOMPARE(top->TabCaption(), QString("Top.zt4"));
        QVERIFY(top->CodeEdit()->Gutter()->width() > gutter);
        // An editor opened later starts at the kept size.
        f.Window->Editors()->NewForthTab();
        // The new tab reads the size kept in the data module rather than kDefaultFontSize.
        QCOMPARE(f.Window->Editors()->ActiveFrame()->FontSize(), usual + 2);
        // The context is cleared because `dm` is a local that is destroyed when this test returns.
        f.Context->DataModule = nullptr;
    }

    void refreshSyntaxFindsANeedsFileThatAppeared() {
        TWindowFixture f;
        // A.zt4 needs B before B.zt4 exists, so "Bword" first shows the colour of an unknown word.
        WriteFileBytes(f.Path("A.zt4"), "NEEDS B\r\n: X   Bword ;\r\n");
        TEditorFrame* frame = f.Open("A.zt4");
        int at = frame->Editor()->toPlainText().indexOf("Bword");
        QColor unknown = ShownColour(*frame, at);
        WriteFileBytes(f.Path("B.zt4"), ": Bword   1 ;\r\n");
        TypeAtEnd(frame->Editor(), " ");  // an edit alone does not look for the file again
        QCOMPARE(ShownColour(*frame, at), unknown);
        // The refresh reads the needed files again and finds B.zt4, so "Bword" now takes the
        // colour a whole-text pass expects.
        f.Window->Action(TCommand::RefreshSyntax)->trigger();
        QVERIFY(ShownColour(*frame, at) != unknown);
        QCOMPARE(ShownColour(*frame, at), ExpectedColours(*frame)[static_cast<std::size_t>(at)]);
    }

    void fileKindsByExtension() {
        TWindowFixture f;
        // The .Kernel extension opens as a Pasm file, and its leading "'" line gets a colour other
        // than black.
        WriteFileBytes(f.Path("k.Kernel"), "' comment\r\n        mov a, #1\r\n");
        WriteFileBytes(f.Path("n.txt"), ": X 1 ; \\ plain\r\n");
        TEditorFrame* kernel = f.Open("k.Kernel");
        QCOMPARE(kernel->Kind(), TFileKind::Pasm);
        QVERIFY(ShownColour(*kernel, 0) != QColor(Qt::black));
        TEditorFrame* plain = f.Open("n.txt");
        QCOMPARE(plain->Kind(), TFileKind::Other);
        f.Window->Action(TCommand::RefreshSyntax)->trigger();
        // For a .txt file, even after a refresh no character carries a foreground colour, so plain
        // files stay uncoloured.
        for (int i = 0; i < plain->Editor()->toPlainText().size(); ++i)
            QVERIFY(!TEditorColouring::FormatAt(*plain->Editor()->document(), i)
                         .hasProperty(QTextFormat::ForegroundBrush));
    }

    void saveKeepsLineEndsAndNewFilesGetCrLf() {
        TWindowFixture f;
        std::string lfPath = f.Path("lf.zt4");
        // The file uses LF line ends only. After a typed line and a save, every line in it still
        // ends in LF, and the saved tab loses its "*".
        WriteFileBytes(lfPath, ": A 1 ;\n: B 2 ;\n");
        TEditorFrame* frame = f.Open("lf.zt4");
        TypeAtEnd(frame->Editor(), ": C 3 ;\n");
        f.Window->Editors()->SaveActive();
        QCOMPARE(*ReadFileBytes(lfPath), std::string(": A 1 ;\n: B 2 ;\n: C 3 ;\n"));
        QCOMPARE(frame->TabCaption(), QString("lf.zt4"));
        f.Window->Editors()->NewPasmTab();
        // The queued answer is the name the save dialog returns. The new assembly file is written
        // with CR LF line ends, as the expected bytes show.
        f.Files.SaveAnswers.push_back(QString::fromStdString(f.Path("new.pasm")));
        f.Window->Editors()->SaveActive();
        QCOMPARE(*ReadFileBytes(f.Path("new.pasm")), std::string("\r\n' Propeller Assembly File"));
    }
};

const TRegisterTest<EditorTest> kRegisterEditorTest;

}  // namespace zt

#include "editor_test.moc"
