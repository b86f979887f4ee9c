// The Help page with the shipped library, as a user reaches it: the search box and its result
// list, the Index of every page, and Ctrl+F finding in the page shown (the editor's own find
// staying on the Editor page).
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>

#include "editor/ui/editor_frame.h"
#include "editor/ui/find_bar.h"
#include "first_start.h"
#include "library/data_module.h"
#include "library/help_key_index.h"
#include "library/ui/help_find_bar.h"
#include "library/ui/help_frame.h"
#include "library/ui/help_pane.h"
#include "test_classes.h"
#include "util/text.h"

namespace zt {

namespace {

// The Help page as the user opens it: its tab, then "Contents".
struct THelpShown : TFirstStart {
    TfHTML* Viewer = Window.Help();
    THelpPane* Pane = Window.HelpPane();

    THelpShown() {
        Window.Pages()->setCurrentIndex(0);
        Window.Action(TCommand::HelpContents)->trigger();
    }
    void Click(TCommand command) { Window.Action(command)->trigger(); }
    QString Text() const { return Viewer->toPlainText(); }
    QStringList Titles() const {
        QStringList titles;
        for (int i = 0; i < Pane->Results()->count(); ++i)
            titles << Pane->Results()->item(i)->text();
        return titles;
    }
    // Types into the search box and waits for the list the pause brings.
    void Type(const QString& query) {
        Pane->SearchBox()->setFocus();
        Pane->SearchBox()->clear();
        QTest::keyClicks(Pane->SearchBox(), query);
    }
    // A click on the link at `found`, scrolled into view first.
    void ClickLink(const QTextCursor& found) {
        QVERIFY(!found.isNull());
        Viewer->setTextCursor(found);
        Viewer->ensureCursorVisible();
        QTextCursor inside(Viewer->document());
        inside.setPosition(found.selectionStart());
        QPoint at = Viewer->cursorRect(inside).center() + QPoint(3, 0);
        QTest::mouseClick(Viewer->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

// The links of the page shown, in order, each once.
QStringList Links(const QTextDocument* document) {
    QStringList links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty() && (links.isEmpty() || links.back() != href)) links << href;
        }
    return links;
}

}  // namespace

class HelpSearchTest : public QObject {
    Q_OBJECT

  private slots:
    void searchListsThePagesAndOpensTheChosenOne() {
        THelpShown h;
        QVERIFY(h.Text().contains("Start here"));
        QVERIFY(!h.Pane->Results()->isVisible());
        h.Type("dup");
        QTRY_VERIFY(h.Pane->Results()->isVisible());
        QStringList titles = h.Titles();
        QCOMPARE(titles.value(0), QString("DUP"));  // the page titled as asked first
        for (const char* title : {"?DUP", "2DUP", "Words"})
            QVERIFY2(titles.contains(title), qPrintable(titles.join(", ")));
        QString snippet = h.Pane->Results()->item(0)->data(Qt::UserRole + 1).toString();
        QVERIFY2(snippet.contains("Duplicate", Qt::CaseInsensitive), qPrintable(snippet));
        QVERIFY(h.Pane->findChild<QLabel*>("HelpResultCount")->text().endsWith(" pages"));

        // Enter moves into the list; the arrows choose; Enter shows the page, its hit lit.
        QTest::keyClick(h.Pane->SearchBox(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), h.Pane->Results());
        QCOMPARE(h.Pane->Results()->currentRow(), 0);
        QTest::keyClick(h.Pane->Results(), Qt::Key_Down);
        QString chosen = h.Pane->Results()->currentItem()->text();
        QVERIFY(h.Text().contains("Start here"));  // arrowing shows nothing yet
        QTest::keyClick(h.Pane->Results(), Qt::Key_Return);
        QVERIFY2(h.Text().startsWith(chosen), qPrintable(h.Text().left(80)));
        QCOMPARE(h.Viewer->textCursor().selectedText().toUpper(), QString("DUP"));
        QVERIFY(!h.Viewer->extraSelections().isEmpty());

        // Back returns to the page before, without the lights.
        h.Click(TCommand::HelpBack);
        QVERIFY(h.Text().contains("Start here"));
        QVERIFY(h.Viewer->extraSelections().isEmpty());
        h.Click(TCommand::HelpForward);
        QVERIFY(h.Text().startsWith(chosen));
    }

    void everyWordMustOccurAndEscapeClosesTheList() {
        THelpShown h;
        const std::pair<const char*, const char*> cases[] = {
            {"the editor", "The editor"},  // two words, the title holding both first
            {"DEBUGGER", "The debugger"},  // case ignored
            {"\"memory layout\"", "The virtual machine and the memory layout"},
        };
        for (const auto& [query, first] : cases) {
            h.Type(query);
            QTest::keyClick(h.Pane->SearchBox(), Qt::Key_Return);
            QCOMPARE(h.Titles().value(0), QString(first));
        }
        h.Type("duplicate nosuchwordanywhere");
        QTest::keyClick(h.Pane->SearchBox(), Qt::Key_Return);
        QCOMPARE(h.Pane->Results()->count(), 0);
        QCOMPARE(h.Pane->findChild<QLabel*>("HelpResultCount")->text(), QString("No page found"));
        h.Pane->SearchBox()->setFocus();
        QTest::keyClick(h.Pane->SearchBox(), Qt::Key_Escape);
        QVERIFY(!h.Pane->Results()->isVisible());
    }

    void indexListsEveryPageAlphabeticallyAndItsLinksOpenThem() {
        THelpShown h;
        h.Click(TCommand::HelpIndex);
        QVERIFY2(h.Text().startsWith("Index"), qPrintable(h.Text().left(80)));
        QStringList links = Links(h.Viewer->document());
        // The letter row, the link to the word lists, then one link per page, A to Z.
        QStringList pages;
        for (const QString& link : links)
            if (!link.startsWith('#')) pages << link;
        QCOMPARE(pages.takeFirst(), QString("WORDS"));
        QStringList keys;
        for (const std::string& key : h.Desktop.DataModule().HelpPageKeys()) keys << ToQString(key);
        QCOMPARE(pages.size(), keys.size());
        QCOMPARE(QSet<QString>(pages.begin(), pages.end()),
                 QSet<QString>(keys.begin(), keys.end()));
        QString lastGroup, lastTerm;
        for (const QString& key : pages) {
            QString term = ToQString(UpperCase(KeyIndexTerm(FromQString(key))));
            QString group = term.front() >= 'A' && term.front() <= 'Z' ? term.left(1) : "#";
            QVERIFY2(group >= lastGroup, qPrintable(key));
            if (group == lastGroup) QVERIFY2(term >= lastTerm, qPrintable(key));
            lastGroup = group;
            lastTerm = term;
        }

        // A letter scrolls to its group; an entry opens its page; Back returns to the index.
        QTextCursor letterW = h.Viewer->document()->find(QRegularExpression("\\bW\\b"));
        h.ClickLink(letterW);
        QTRY_VERIFY(h.Viewer->verticalScrollBar()->value() > 0);
        h.ClickLink(h.Viewer->document()->find("EDIT\\MAIN"));
        QTRY_VERIFY2(h.Text().startsWith("The editor"), qPrintable(h.Text().left(80)));
        h.Click(TCommand::HelpBack);
        QVERIFY(h.Text().startsWith("Index"));
    }

    void ctrlFOnTheHelpPageFindsInThePage() {
        THelpShown h;
        auto* bar = h.Pane->FindBar();
        TEditorFrame* editor = h.Window.Editors()->ActiveFrame();
        h.Viewer->setFocus();
        QTest::keyClick(h.Viewer, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        QVERIFY(!editor->FindBar()->isVisible());
        QCOMPARE(QApplication::focusWidget(), bar->FindEdit());

        QTest::keyClicks(bar->FindEdit(), "compiler");
        QTest::keyClick(bar->FindEdit(), Qt::Key_Return);
        QTextCursor first = h.Viewer->textCursor();
        QCOMPARE(first.selectedText(), QString("compiler"));
        QCOMPARE(bar->Notice(), QString());
        // F3 finds the next one, wherever the focus is on the page; past the last, it wraps.
        h.Viewer->setFocus();
        QTest::keyClick(h.Viewer, Qt::Key_F3);
        QTextCursor second = h.Viewer->textCursor();
        QVERIFY(second.selectionStart() > first.selectionStart());
        for (int i = 0; i < 20 && bar->Notice().isEmpty(); ++i)
            QTest::keyClick(h.Viewer, Qt::Key_F3);
        QCOMPARE(bar->Notice(), QString("Wrapped to the top"));
        QCOMPARE(h.Viewer->textCursor().selectionStart(), first.selectionStart());
        // Match case and whole words narrow the search.
        QTest::mouseClick(bar->FindEdit(), Qt::LeftButton);
        bar->findChild<QCheckBox*>("HelpMatchCase")->setChecked(true);
        bar->FindEdit()->setText("COMPILER");
        QTest::keyClick(bar->FindEdit(), Qt::Key_Return);
        QCOMPARE(bar->Notice(), QString("Not found"));
        bar->findChild<QCheckBox*>("HelpMatchCase")->setChecked(false);
        bar->findChild<QCheckBox*>("HelpWholeWord")->setChecked(true);
        bar->FindEdit()->setText("compile");
        QTest::keyClick(bar->FindEdit(), Qt::Key_Return);
        QCOMPARE(bar->Notice(), QString("Not found"));
        // Escape closes the bar and gives the page the focus.
        QTest::keyClick(bar->FindEdit(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(h.Viewer));
    }

    void ctrlFOnTheEditorPageOpensTheEditorsBar() {
        THelpShown h;
        h.Window.Pages()->setCurrentIndex(1);
        TEditorFrame* editor = h.Window.Editors()->ActiveFrame();
        h.Press(editor->Editor(), Qt::Key_Escape);
        QTest::keyClick(editor->Editor(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(editor->FindBar()->isVisible());
        QVERIFY(!h.Pane->FindBar()->isVisible());
    }
};

const TRegisterTest<HelpSearchTest> kRegisterHelpSearchTest;

}  // namespace zt

#include "help_search_test.moc"
