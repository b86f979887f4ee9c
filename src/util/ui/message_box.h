// The program's own message window: a centred bold text with a caption and an OK button,
// Yes and No buttons, or no button (a busy notice the caller hides later). One instance serves
// the whole run; every use prepares it afresh.
#pragma once

#include <QDialog>
#include <string>

class QPushButton;
class QTextEdit;

namespace zt {

class TMyMsgBox : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;

    explicit TMyMsgBox(QWidget* parent = nullptr);

    // Modal with "&Ok" as the default button; the modal result (6 after the button, 0 after
    // Escape).
    int ShowMessageBox(const std::string& text, const std::string& caption);
    // A failure, under the caption "Error".
    void ShowError(const std::string& text) { ShowMessageBox(text, "Error"); }
    // Modal with "&Yes" (the default button) and "&No"; true only for Yes (Escape: No).
    bool AskYesNo(const std::string& text, const std::string& caption);
    // Shown without waiting and without buttons, until HideBusyBox.
    void ShowBusyBox(const std::string& text, const std::string& caption);
    void HideBusyBox();

    // What the window shows, for tests.
    QString Text() const;
    QPushButton* YesButton() const { return CM_Yes; }
    QPushButton* NoButton() const { return CM_No; }

  public slots:
    void reject() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QTextEdit* Lab_Msg;
    QPushButton* CM_Yes;
    QPushButton* CM_No;

    void Prepare(const std::string& text, const std::string& caption);
    void PlaceButtons();
    void MakeDefault(QPushButton* button);
};

}  // namespace zt
