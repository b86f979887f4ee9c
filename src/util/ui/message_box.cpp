// The message window: 439 x 181, no title-bar buttons, buttons in the bottom-right corner.
#include "util/ui/message_box.h"

#include <QApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include "util/message_lines.h"
#include "util/ui/qt_text.h"

namespace zt {

TMyMsgBox::TMyMsgBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("MyMsgBox");
    resize(439, 181);
    Lab_Msg = new QTextEdit(this);
    Lab_Msg->setObjectName("Lab_Msg");
    Lab_Msg->setReadOnly(true);
    Lab_Msg->setFrameStyle(QFrame::NoFrame);
    Lab_Msg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Lab_Msg->viewport()->setAutoFillBackground(false);
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(13);
    Lab_Msg->setFont(bold);
    Lab_Msg->setStyleSheet("QTextEdit { background: transparent; color: palette(window-text); }");

    CM_Yes = new QPushButton(QIcon::fromTheme("dialog-ok"), "&Yes", this);
    CM_Yes->setObjectName("CM_Yes");
    CM_No = new QPushButton(QIcon::fromTheme("dialog-cancel"), "&No", this);
    CM_No->setObjectName("CM_No");
    for (QPushButton* b : {CM_Yes, CM_No}) {
        b->resize(111, 30);
        b->setAutoDefault(false);
    }
    connect(CM_Yes, &QPushButton::clicked, this, [this] { done(kYes); });
    connect(CM_No, &QPushButton::clicked, this, [this] { done(kNo); });
}

void TMyMsgBox::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceButtons();
}

void TMyMsgBox::PlaceButtons() {
    // The text box keeps its margins to all four sides; the buttons sit on the bottom row.
    Lab_Msg->setGeometry(15, 10, width() - 39, height() - 85);
    CM_Yes->move(width() - 123, height() - 36);
    CM_No->move(width() - 247, height() - 36);
}

void TMyMsgBox::Prepare(const std::string& text, const std::string& caption) {
    CM_Yes->setText("&Yes");
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    setWindowTitle(ToQString(caption));
    CM_Yes->hide();
    CM_No->hide();
    CM_Yes->setDefault(false);
    PlaceButtons();
    Lab_Msg->clear();
    for (const std::string& line : MessageBoxLines(text)) {
        Lab_Msg->append(ToQString(line));
        Lab_Msg->setAlignment(Qt::AlignHCenter);
    }
    Lab_Msg->setFocus();
}

// Return answers with the default button, Escape with the cancelling answer (the dialog's
// reject: not Yes).
int TMyMsgBox::ShowMessageBox(const std::string& text, const std::string& caption) {
    Prepare(text, caption);
    CM_Yes->setText("&Ok");
    CM_Yes->show();
    MakeDefault(CM_Yes);
    return exec();
}

bool TMyMsgBox::AskYesNo(const std::string& text, const std::string& caption) {
    Prepare(text, caption);
    CM_Yes->show();
    CM_No->show();
    MakeDefault(CM_Yes);
    return exec() == kYes;
}

void TMyMsgBox::MakeDefault(QPushButton* button) {
    button->setDefault(true);
    button->setFocus();
}

// A busy notice has no answer: Escape leaves it up.
void TMyMsgBox::reject() {
    if (CM_Yes->isVisible() || CM_No->isVisible()) QDialog::reject();
}

void TMyMsgBox::ShowBusyBox(const std::string& text, const std::string& caption) {
    Prepare(text, caption);
    show();
    raise();
    // Paint it now: the caller goes on working without returning to the event loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMyMsgBox::HideBusyBox() {
    hide();
}

QString TMyMsgBox::Text() const {
    return Lab_Msg->toPlainText();
}

}  // namespace zt
