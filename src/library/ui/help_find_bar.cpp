// The help find bar: QTextDocument's find from the viewer's cursor, wrapping once.
#include "library/ui/help_find_bar.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

namespace zt {

namespace {

// Gives a flat button that shows only its theme icon, or only its text when the theme has no icon
// of that name, so it is never blank; the text also serves as its tooltip.
QToolButton* NewButton(const char* name, const QString& text, const char* icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(text);
    button->setIcon(QIcon::fromTheme(icon));
    button->setAutoRaise(true);
    button->setToolButtonStyle(button->icon().isNull() ? Qt::ToolButtonTextOnly
                                                       : Qt::ToolButtonIconOnly);
    return button;
}

}  // namespace

THelpFindBar::THelpFindBar(QTextBrowser* viewer, QWidget* parent)
    : QWidget(parent), viewer_(viewer) {
    setObjectName("HelpFindBar");
    findEdit_ = new QLineEdit(this);
    findEdit_->setObjectName("HelpFindEdit");
    findEdit_->setPlaceholderText("Find in page");
    findEdit_->setClearButtonEnabled(true);
    // The find box stays wide enough for about fourteen average characters of its own font.
    findEdit_->setMinimumWidth(14 * findEdit_->fontMetrics().averageCharWidth());
    matchCase_ = new QCheckBox("Match case", this);
    matchCase_->setObjectName("HelpMatchCase");
    wholeWord_ = new QCheckBox("Whole words", this);
    wholeWord_->setObjectName("HelpWholeWord");
    notice_ = new QLabel(this);
    notice_->setObjectName("HelpFindNotice");
    QToolButton* previous = NewButton("HelpFindPrevious", "Previous", "go-up-search", this);
    QToolButton* next = NewButton("HelpFindNext", "Next", "go-down-search", this);
    QToolButton* close = NewButton("HelpFindClose", "Close", "window-close", this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    // The find box takes three shares of spare width and the notice one; the other widgets keep
    // their natural size.
    layout->addWidget(findEdit_, 3);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(matchCase_);
    layout->addWidget(wholeWord_);
    layout->addWidget(notice_, 1);
    layout->addWidget(close);

    connect(previous, &QToolButton::clicked, this, &THelpFindBar::FindPrevious);
    connect(next, &QToolButton::clicked, this, &THelpFindBar::FindNext);
    connect(close, &QToolButton::clicked, this, &THelpFindBar::Close);
    // Enter finds the next, Shift+Enter the previous.
    connect(findEdit_, &QLineEdit::returnPressed, this, [this] {
        // The modifiers are read as Enter is handled, so Shift held with Enter searches backward.
        if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
            FindPrevious();
        else
            FindNext();
    });
    // textEdited fires only for typing, not for the setText in Open, so an old notice goes as soon
    // as the text to find changes.
    connect(findEdit_, &QLineEdit::textEdited, notice_, &QLabel::clear);
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    // With this context, Escape closes the bar while the focus is in the find box or a check box,
    // not only on the bar itself.
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QAction::triggered, this, &THelpFindBar::Close);
    addAction(escape);
    // The bar starts hidden; Open shows it.
    hide();
}

void THelpFindBar::Open() {
    QString selected = viewer_->textCursor().selectedText();
    // A selection across paragraphs holds ParagraphSeparator and is not taken, so the previous
    // text to find stays.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        findEdit_->setText(selected);
    notice_->clear();
    show();
    findEdit_->setFocus();
    findEdit_->selectAll();
}

void THelpFindBar::FindNext() {
    Find(false);
}

void THelpFindBar::FindPrevious() {
    Find(true);
}

void THelpFindBar::Close() {
    hide();
    viewer_->setFocus();
}

QString THelpFindBar::Notice() const {
    return notice_->text();
}

void THelpFindBar::Find(bool backward) {
    QString needle = findEdit_->text();
    // An empty find box opens the bar instead, which may fill the box from the page's selection.
    if (needle.isEmpty()) return Open();
    QTextDocument::FindFlags flags;
    if (backward) flags |= QTextDocument::FindBackward;
    if (matchCase_->isChecked()) flags |= QTextDocument::FindCaseSensitively;
    if (wholeWord_->isChecked()) flags |= QTextDocument::FindWholeWords;
    QTextDocument* document = viewer_->document();
    // With the viewer's current match selected, a forward search starts after that selection and a
    // backward one before it, so repeated Next or Previous steps through the matches.
    QTextCursor found = document->find(needle, viewer_->textCursor(), flags);
    bool wrapped = false;
    if (found.isNull()) {
        // Only one wrap is tried: from the document's start, or its end when searching backward.
        QTextCursor from(document);
        if (backward) from.movePosition(QTextCursor::End);
        found = document->find(needle, from, flags);
        wrapped = !found.isNull();
    }
    // Nothing found even after wrapping: the page's cursor and selection are left as they were.
    if (found.isNull()) {
        notice_->setText("Not found");
        return;
    }
    notice_->setText(wrapped ? (backward ? "Wrapped to the end" : "Wrapped to the top")
                             : QString());
    viewer_->setTextCursor(found);
    viewer_->ensureCursorVisible();
}

}  // namespace zt
