// The bar's widgets in two rows: find with its choices, replace with its buttons.
#include "editor/ui/find_bar.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zt {

namespace {

// `handler` is bound by reference to the bar's member, so a handler assigned after the constructor
// is still the one called. An empty handler makes the click do nothing.
QPushButton* NewButton(const char* name, const QString& text, QWidget* parent,
                       std::function<void()>& handler) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // The button never acts as a default button. Enter in the edits is handled by the
    // returnPressed connections below.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, parent, [&handler] {
        if (handler) handler();
    });
    return button;
}

}  // namespace

TFindBar::TFindBar(QWidget* parent) : QWidget(parent) {
    setObjectName("FindBar");
    findEdit_ = new QLineEdit(this);
    findEdit_->setObjectName("FindEdit");
    findEdit_->setPlaceholderText("Find");
    replaceEdit_ = new QLineEdit(this);
    replaceEdit_->setObjectName("ReplaceEdit");
    replaceEdit_->setPlaceholderText("Replace with");
    matchCase_ = new QCheckBox("Match case", this);
    matchCase_->setObjectName("MatchCase");
    wholeWord_ = new QCheckBox("Whole words", this);
    wholeWord_->setObjectName("WholeWord");
    notice_ = new QLabel(this);
    notice_->setObjectName("FindNotice");

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 4, 0, 2);
    layout->addWidget(findEdit_, 0, 0);
    // Row 0 holds find, Find Next, the two choices, the notice and Close. Row 1 holds replace with
    // its two buttons.
    layout->addWidget(NewButton("FindNextButton", "Find Next", this, OnFindNext), 0, 1);
    layout->addWidget(matchCase_, 0, 2);
    layout->addWidget(wholeWord_, 0, 3);
    layout->addWidget(notice_, 0, 4);
    layout->addWidget(NewButton("CloseFindBar", "Close", this, OnClose), 0, 5);
    layout->addWidget(replaceEdit_, 1, 0);
    layout->addWidget(NewButton("ReplaceButton", "Replace", this, OnReplace), 1, 1);
    layout->addWidget(NewButton("ReplaceAllButton", "Replace All", this, OnReplaceAll), 1, 2);
    // The text boxes take most of the room, and never less than a long word's width.
    for (QLineEdit* edit : {findEdit_, replaceEdit_})
        edit->setMinimumWidth(24 * edit->fontMetrics().averageCharWidth());
    // Spare width goes 3 parts to the edit column and 1 part to the notice column. The other
    // columns keep their natural width.
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(4, 1);

    // Enter in the find box acts as Find Next, and Enter in the replace box acts as Replace.
    connect(findEdit_, &QLineEdit::returnPressed, this, [this] {
        if (OnFindNext) OnFindNext();
    });
    connect(replaceEdit_, &QLineEdit::returnPressed, this, [this] {
        if (OnReplace) OnReplace();
    });
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    // Escape closes the bar only while focus is inside it, so Escape in the editor text is left
    // alone.
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QAction::triggered, this, [this] {
        if (OnClose) OnClose();
    });
    addAction(escape);
    // The bar starts hidden; Open shows it.
    hide();
}

void TFindBar::Open(const QString& text) {
    // An empty `text` keeps the previous needle, so reopening repeats the last search.
    if (!text.isEmpty()) findEdit_->setText(text);
    // The old notice ("not found", "wrapped"…) is cleared so it does not describe a search not yet
    // run.
    notice_->clear();
    show();
    findEdit_->setFocus();
    // The needle is selected so that typing replaces it.
    findEdit_->selectAll();
}

QString TFindBar::Needle() const {
    return findEdit_->text();
}

QString TFindBar::Replacement() const {
    return replaceEdit_->text();
}

TFindOptions TFindBar::Options() const {
    // The aggregate order must match TFindOptions: match case first, then whole words.
    return {matchCase_->isChecked(), wholeWord_->isChecked()};
}

void TFindBar::SetNotice(const QString& text) {
    notice_->setText(text);
}

QString TFindBar::Notice() const {
    return notice_->text();
}

}  // namespace zt
