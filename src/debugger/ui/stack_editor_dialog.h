// TfEditStack: the "Stack Editor" dialog over TStackEditor: the stack as it was and as
// edited, the display form, the edit field and the buttons that change the edited stack.
#pragma once

#include <QDialog>

#include "debugger/stack_editor.h"

class QButtonGroup;
class QLineEdit;
class QListWidget;

namespace zt {

class TMyMsgBox;

class TfEditStack : public QDialog {
    Q_OBJECT

  public:
    TfEditStack(TStackEditor& editor, TMyMsgBox& messageBox, QWidget* parent = nullptr);

    QListWidget* NewList() const { return lbNew; }
    QLineEdit* Edit() const { return eStack; }
    // "Update Value" on the selected entry.
    void UpdateValue();

  private:
    void Fill(QListWidget* list, const std::vector<std::int32_t>& entries);
    void Refresh();
    void Move(bool up);

    TStackEditor& editor_;
    TMyMsgBox& messageBox_;
    QListWidget* lbOld;
    QListWidget* lbNew;
    QLineEdit* eStack;
    QButtonGroup* rgDisplay;
};

}  // namespace zt
