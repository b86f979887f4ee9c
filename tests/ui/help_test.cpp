// The help viewer in the window: pages, pictures and includes from the library database, links
// between pages (from either viewer), history, and quick help for the word at the caret.
#include <QBuffer>
#include <QImage>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

#include "debugger/ui/debugger_frame.h"
#include "editor/ui/editor_frame.h"
#include "library/data_module.h"
#include "library/ui/help_frame.h"
#include "test_classes.h"
#include "ui_support.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// Draws a 3 by 2 red picture and encodes it as PNG in memory, so the database can hold a real
// image whose size the viewer check can compare with QSize(3, 2).
QByteArray PngPicture() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A window whose data module holds a few help rows (stored as is).
struct THelpFixture : TWindowFixture {
    // The window gets a data module of its own, opened on a fresh database file, so the rows that
    // Store writes are the only help the viewer can show.
    TDM Dm{Folders, LibraryDialogs, nullptr, "00.01.00"};

    THelpFixture() {
        Dm.OpenDatabase(Path("help.zth"));
        // The database is opened and the window's context is pointed at Dm before any row is
        // stored, so every later page request reads these rows.
        Context->DataModule = &Dm;
        // CONTENTS links to another page by its key and to an anchor on the same page, which lets
        // the test follow both kinds of link.
        Store("CONTENTS",
              "<p>Start</p><a href=\"EDIT\\MAIN\">editor</a> <a href=\"#end\">end</a>"
              "<a name=\"end\">E</a>");
        // The picture is named in lower case but stored under PIC.PNG, and PART is pulled in
        // through the include comment; the test checks both in what the viewer shows.
        Store("EDIT\\MAIN", "<p>Editor page</p><img src=\"pic.png\"><!--#include page=\"PART\"-->");
        Store("PART", "<i>included part</i>");
        Store("DEBUG\\MAIN", "<p>Debugger page</p>");
        // Stored under W\DUP, this page is listed in the Index as DUP and is the one quick help
        // finds for the word dup.
        Store("W\\DUP", "<b>DUP</b> copies the top");
        // The PNG bytes go in as a blob, and the Index check expects this row not to be listed as
        // a page.
        Store("PIC.PNG", PngPicture().toStdString());
    }

    // Inserts one help row of type 0, binding the key as text and the content as a blob, so
    // picture bytes are stored as they are.
    void Store(const std::string& key, const std::string& data) {
        TSQLQuery q(Dm.Database());
        q.SetSQL("INSERT INTO Help(Path, Type, Data) VALUES(?1, 0, ?2)");
        q.BindText(1, key);
        q.BindBlob(2, data);
        q.Execute();
    }

    QString HelpText() const { return Window->Help()->toPlainText(); }
};

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT

  private slots:
    void linksPicturesIncludesAndHistory() {
        THelpFixture f;
        f.Window->ShowHelp("CONTENTS");
        QVERIFY(f.HelpText().contains("Start"));
        QCOMPARE(f.Window->Pages()->currentIndex(), 0);
        // Emitting anchorClicked stands in for a mouse click; after the in-page jump to #end, the
        // history must hold one entry.
        emit f.Window->Help()->anchorClicked(QUrl("#end"));
        QCOMPARE(f.Window->Help()->Pages().History().size(), std::size_t(1));
        emit f.Window->Help()->anchorClicked(QUrl("EDIT\\MAIN"));
        QVERIFY2(f.HelpText().contains("Editor page"), qPrintable(f.HelpText()));
        QVERIFY(f.HelpText().contains("included part"));
        // The picture is fetched from the document by the name used in the img tag, which shows
        // the viewer loaded it from the PIC.PNG row.
        QVariant picture =
            f.Window->Help()->document()->resource(QTextDocument::ImageResource, QUrl("pic.png"));
        QCOMPARE(picture.value<QImage>().size(), QSize(3, 2));
        f.Window->Action(TCommand::HelpBack)->trigger();
        QVERIFY(f.HelpText().contains("Start"));
        f.Window->Action(TCommand::HelpForward)->trigger();
        QVERIFY(f.HelpText().contains("Editor page"));
        // The Index lists the pages the database holds; pictures are none.
        f.Window->Action(TCommand::HelpIndex)->trigger();
        QVERIFY2(f.HelpText().startsWith("Index"), qPrintable(f.HelpText()));
        // The W\DUP row appears as DUP, so the Index shows a page's last key part.
        for (const char* key : {"CONTENTS", "DEBUG\\MAIN", "DUP", "EDIT\\MAIN", "PART"})
            QVERIFY2(f.HelpText().contains(key), key);
        QVERIFY(!f.HelpText().contains("PIC.PNG"));
    }

    void debuggerHelpButtonShowsItsPage() {
        THelpFixture f;
        f.Window->Pages()->setCurrentWidget(f.Window->DebuggerFrame());
        // The debugger's help button must switch to the Help page (index 0) and show DEBUG\MAIN.
        f.Window->DebuggerFrame()->Action(TCommand::DebugHelp)->trigger();
        QCOMPARE(f.Window->Pages()->currentIndex(), 0);
        QVERIFY2(f.HelpText().contains("Debugger page"), qPrintable(f.HelpText()));
    }

    void linkInQuickHelpShowsTheHelpPage() {
        THelpFixture f;
        // A link in the editors' quick help pane opens its page in the main help viewer, not in
        // the pane.
        emit f.Window->Editors()->QuickHelp()->anchorClicked(QUrl("CONTENTS"));
        QCOMPARE(f.Window->Pages()->currentIndex(), 0);
        QVERIFY(f.HelpText().contains("Start"));
    }

    void quickHelpForTheWordAtTheCaret() {
        THelpFixture f;
        TEditorFrame* frame = f.Open("Top.zt4");
        TypeAtEnd(frame->Editor(), "\n: Twice dup + ;\n");
        PutCaret(frame->Editor(), "dup", 1);
        // Ctrl+F1 shows quick help on the message panel's first page; dup finds the DUP row
        // regardless of case, while Twice, defined only in the source, gets the apology with its
        // name upper-cased.
        QTest::keyClick(frame->Editor(), Qt::Key_F1, Qt::ControlModifier);
        QCOMPARE(f.Window->Editors()->MessagePanel()->currentIndex(), 0);
        QVERIFY(f.Window->Editors()->QuickHelp()->toPlainText().contains("DUP copies the top"));
        PutCaret(frame->Editor(), "Twice", 1);
        QTest::keyClick(frame->Editor(), Qt::Key_F1, Qt::ControlModifier);
        QVERIFY(
            f.Window->Editors()->QuickHelp()->toPlainText().contains("Sorry, no help on TWICE."));
    }

    void f1ShowsTheWordsHelpElseThePages() {
        THelpFixture f;
        TEditorFrame* frame = f.Open("Top.zt4");
        TypeAtEnd(frame->Editor(), "\n: Twice dup + ;\n");
        PutCaret(frame->Editor(), "dup", 1);
        // Plain F1 switches to the Help page and shows the word's own page.
        QTest::keyClick(frame->Editor(), Qt::Key_F1);
        QCOMPARE(f.Window->Pages()->currentIndex(), 0);
        QVERIFY(f.HelpText().contains("DUP copies the top"));
        // Back on the Editor page, so the next F1 comes from the editor.
        f.Window->Pages()->setCurrentIndex(1);
        PutCaret(frame->Editor(), "Twice", 1);  // no page of its own: the Editor page's help
        QTest::keyClick(frame->Editor(), Qt::Key_F1);
        QVERIFY2(f.HelpText().contains("Editor page"), qPrintable(f.HelpText()));
        f.Window->Pages()->setCurrentWidget(f.Window->DebuggerPage());
        // F1 in the debugger's terminal shows the debugger's page.
        QTest::keyClick(f.Window->DebuggerFrame()->Terminal(), Qt::Key_F1);
        QVERIFY2(f.HelpText().contains("Debugger page"), qPrintable(f.HelpText()));
    }

    void quickHelpFollowsTheCaret() {
        THelpFixture f;
        TEditorFrame* frame = f.Open("Top.zt4");
        TypeAtEnd(frame->Editor(), "\n: Twice DUP + ;\n");
        PutCaret(frame->Editor(), "DUP", 1);
        // No key is pressed here: quick help follows the caret by itself, so QTRY waits for the
        // pane to update.
        QTRY_VERIFY(f.Window->Editors()->QuickHelp()->toPlainText().contains("DUP copies the top"));
    }
};

const TRegisterTest<HelpTest> kRegisterHelpTest;

}  // namespace zt

#include "help_test.moc"
