// The "Stack Editor" dialog.
#include "debugger/ui/stack_editor_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "util/ui/message_box.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// A fixed-pitch font lines entries up. The TypeWriter hint lets Qt pick another monospace font
// when Courier New is absent.
QListWidget* NewStackList(const char* name) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    list->setFont(font);
    return list;
}

QPushButton* NewButton(const char* name, const char* text) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // With auto-default off, Enter in the dialog does not click one of these buttons on its own.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TfEditStack::TfEditStack(TStackEditor& editor, TMyMsgBox& messageBox, QWidget* parent)
    : QDialog(parent), editor_(editor), messageBox_(messageBox) {
    setObjectName("fEditStack");
    setWindowTitle(ToQString(StackEditorCaption(editor.Kind())));
    lbOld = NewStackList("lbOld");
    lbNew = NewStackList("lbNew");
    eStack = new QLineEdit;
    eStack->setObjectName("eStack");
    // Selecting a row of the modified stack makes it the editor's selection and shows the text the
    // editor returns for it. Row -1, which is sent while the list is cleared, is ignored.
    connect(lbNew, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) eStack->setText(ToQString(editor_.Select(static_cast<std::size_t>(row))));
    });

    auto* display = new QGroupBox("Display Stacks Entries As:");
    auto* displayLayout = new QGridLayout(display);
    rgDisplay = new QButtonGroup(this);
    // The button ids 0 to 3 are cast straight to TEntryForm when clicked, so this order has to
    // follow that enum's order.
    const char* forms[] = {"Decimal", "Hex", "Chars", "Float"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(forms[i]);
        rgDisplay->addButton(button, i);
        displayLayout->addWidget(button, i / 2, i % 2);
    }
    rgDisplay->button(0)->setChecked(true);
    connect(rgDisplay, &QButtonGroup::idClicked, this, [this](int id) {
        editor_.Form = static_cast<TEntryForm>(id);
        Refresh();
    });

    QPushButton* update = NewButton("bUpdate", "Update Value");
    QPushButton* up = NewButton("bMoveUp", "Move Up");
    QPushButton* down = NewButton("bMoveDown", "Move Down");
    QPushButton* cancel = NewButton("bCancel", "Abandon Changes");
    QPushButton* accept = NewButton("bAccept", "Accept Changes");
    connect(update, &QPushButton::clicked, this, [this] { UpdateValue(); });
    connect(up, &QPushButton::clicked, this, [this] { Move(true); });
    connect(down, &QPushButton::clicked, this, [this] { Move(false); });
    // Both buttons only end the dialog with a result. What becomes of the edited stack is left to
    // the caller of exec.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel("Original Stack"), 0, 0);
    lists->addWidget(new QLabel("Modified Stack"), 0, 1);
    lists->addWidget(lbOld, 1, 0);
    lists->addWidget(lbNew, 1, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(display);
    side->addWidget(eStack);
    for (QPushButton* button : {update, up, down}) side->addWidget(button);
    side->addStretch(1);
    side->addWidget(cancel);
    side->addWidget(accept);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(side);
    resize(560, 340);
    Refresh();
}

// The current row is kept across the refill. Clearing sends row -1, which the row handler ignores.
void TfEditStack::Fill(QListWidget* list, const std::vector<std::int32_t>& entries) {
    int row = list->currentRow();
    list->clear();
    for (std::int32_t value : entries) list->addItem(ToQString(editor_.Text(value)));
    // Signals are blocked while the row is restored, so editor_.Select is not called again. If the
    // list got shorter and the old row no longer exists, no row is selected.
    if (row >= 0 && row < list->count()) {
        QSignalBlocker quiet(list);
        list->setCurrentRow(row);
    }
}

void TfEditStack::Refresh() {
    Fill(lbOld, editor_.Original());
    Fill(lbNew, editor_.Edited());
    // The edit field is rewritten in the current display form, for example after switching from
    // Decimal to Hex.
    if (std::optional<std::size_t> selected = editor_.Selected())
        eStack->setText(ToQString(editor_.Text(editor_.Edited()[*selected])));
}

// On a conversion error the message is shown, and Refresh still runs, so the field goes back to
// the selected entry's stored value.
void TfEditStack::UpdateValue() {
    if (std::optional<std::string> error = editor_.Update(FromQString(eStack->text())))
        messageBox_.ShowMessageBox(*error, "Conversion Error");
    Refresh();
}

void TfEditStack::Move(bool up) {
    if (up)
        editor_.MoveUp();
    else
        editor_.MoveDown();
    // After a move, the editor's selection follows the moved entry. The row is set with signals
    // blocked so that Select is not called, and Refresh then refills both lists keeping that row.
    if (std::optional<std::size_t> selected = editor_.Selected()) {
        QSignalBlocker quiet(lbNew);
        lbNew->setCurrentRow(static_cast<int>(*selected));
    }
    Refresh();
}

}  // namespace zt
