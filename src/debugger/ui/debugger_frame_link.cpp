// The debugger page's link side: connecting, the terminal, and what run control shows.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include "debugger/disasm_navigation.h"
#include "debugger/memory_views.h"
#include "debugger/ui/debugger_frame.h"
#include "debugger/ui/link_tasks.h"
#include "debugger/ui/serial_byte_port.h"
#include "debugger/ui/setup_port_dialog.h"
#include "debugger/ui/simulator_runner.h"
#include "debugger/ui/stack_editor_dialog.h"
#include "util/ui/message_box.h"
#include "util/ui/qt_text.h"
#include "util/ui/scheme_palette.h"

namespace zt {

namespace {
constexpr int kSimulatorEndMs = 200;
}  // namespace

// --- connecting ------------------------------------------------------------------------

bool TDebuggerFrame::EditPortSettings() {
    int baud = BaudRate == 0 ? 57600 : BaudRate;
    std::string port = PortName;
    if (!setupPort_->Execute(port, baud)) return false;
    PortName = port;
    BaudRate = baud;
    return true;
}

void TDebuggerFrame::ConnectClick() {
    // Without an output file the user opens a project; cancelled, nothing happens.
    if (!context_.CompileFiles.HasOutput() && OpenProject) OpenProject();
    if (!context_.CompileFiles.HasOutput()) return;
    if (PortName.empty()) {
        EditPortSettings();
        return;
    }
    Connect();
}

bool TDebuggerFrame::ConnectTo(const std::string& portName) {
    if (link_.Connected()) return true;
    std::string error = port_->Open(portName, BaudRate == 0 ? 57600 : BaudRate);
    if (!error.empty()) {
        ReportError("Error opening com port " + portName + ": " + error);
        return false;
    }
    link_.Connect(*port_);
    connectedTo_ = portName;
    HubRTF->clear();
    CogRTF->clear();
    disassembly_.ClearHistory();
    ShowStatus(ToQString("Connected to " + portName));
    UpdateConnectButtons();
    return true;
}

void TDebuggerFrame::Disconnect() {
    CloseLink();
    simulator_->Stop();
    UpdateConnectButtons();
}

// The link state is reset first, so a break in progress sends no run-on; the panes stay.
// The link state is reset first, so a break in progress sends no run-on; the panes stay. A
// running command is woken to see the link gone, and the commands waiting are dropped.
void TDebuggerFrame::CloseLink() {
    if (!link_.Connected()) return;
    tasks_->DropAll();
    link_.Cancel();
    link_.Disconnect();
    port_->Close();
    disassembly_.ClearHistory();
    ShowStatus("Disconnected");
    tasks_->Wake();
}

bool TDebuggerFrame::LocalEcho() const {
    return cbEchoChars->isChecked();
}

void TDebuggerFrame::SetLocalEcho(bool on) {
    cbEchoChars->setChecked(on);
}

// A break entry may be building the disassembly from the map: the map goes once it ended.
void TDebuggerFrame::ClearMap() {
    if (CommandRunning())
        clearMapAfterCommand_ = true;
    else
        disassembly_.ClearMap();
}

// A simulator that ended explains its own end: the line of a simulator still running is closed
// at once, and its loss reported only when the simulator has not ended a moment later.
void TDebuggerFrame::PortLost(const std::string& error) {
    if (!link_.Connected()) return;
    std::string text = "The connection to " + connectedTo_ + " was lost: " + error;
    if (!simulator_->Running()) {
        Disconnect();
        ReportError(text);
        return;
    }
    CloseLink();
    UpdateConnectButtons();
    QTimer::singleShot(kSimulatorEndMs, this, [this, text, run = simulator_->ProcessId()] {
        if (!simulator_->Running() || simulator_->ProcessId() != run) return;
        Disconnect();
        ReportError(text);
    });
}

void TDebuggerFrame::UpdateConnectButtons() {
    bool on = link_.Connected() || simulator_->Running();
    Action(TCommand::SerialPort)->setEnabled(!on);
    Action(TCommand::Connect)->setEnabled(!on);
    Action(TCommand::RunInSimulator)->setEnabled(!on);
    Action(TCommand::Disconnect)->setEnabled(on);
}

// --- commands on the link --------------------------------------------------------------

void TDebuggerFrame::LinkCommand(std::function<void()> command) {
    tasks_->Run(std::move(command));
}

bool TDebuggerFrame::CommandRunning() const {
    return tasks_->Busy();
}

// The commands waiting go too: the user asked the debugger to stop what it does.
void TDebuggerFrame::CancelCommand() {
    if (!tasks_->Busy()) return;
    tasks_->DropCommands();
    link_.Cancel();
    tasks_->Wake();
}

void TDebuggerFrame::CommandsBusy(bool busy) {
    if (busy) {
        cancelDelay_->start();
        return;
    }
    cancelDelay_->stop();
    bCancel_->hide();
    if (std::exchange(clearMapAfterCommand_, false)) disassembly_.ClearMap();
    if (statusBeforeProgress_)
        status_->setText(*std::exchange(statusBeforeProgress_, std::nullopt));
}

void TDebuggerFrame::ShowProgress(std::size_t have, std::size_t total) {
    if (!statusBeforeProgress_) statusBeforeProgress_ = status_->text();
    status_->setText(
        QString("Reading from the target: %1 of %2 bytes (Esc cancels)").arg(have).arg(total));
    bCancel_->show();
}

// A message of its own replaces a reply's progress for good.
void TDebuggerFrame::ShowStatus(const QString& text) {
    statusBeforeProgress_.reset();
    status_->setText(text);
}

// --- terminal --------------------------------------------------------------------------

void TDebuggerFrame::ShowText(std::string_view text, TTextStyle style) {
    // A CR LF that arrives split over two chunks ends one line, as it does within a chunk.
    if (lastTextEndedInCr_ && !text.empty() && text.front() == '\n') text.remove_prefix(1);
    lastTextEndedInCr_ = !text.empty() && text.back() == '\r';
    if (text.empty()) return;
    QTextCursor cursor(RxRTF->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    if (style == TTextStyle::Token) {
        format.setFontWeight(QFont::Bold);
        format.setForeground(ToQColor(ActiveScheme().SyntaxColour(RGBColour(0, 0, 255))));
    }
    cursor.insertText(ToQString(text), format);
}

void TDebuggerFrame::ScrollTerminal() {
    QScrollBar* bar = RxRTF->verticalScrollBar();
    bar->setValue(bar->value() + bar->pageStep());
}

void TDebuggerFrame::ClearTerminal() {
    RxRTF->clear();
    lastTextEndedInCr_ = false;
}

bool TDebuggerFrame::SaveTerminal(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    std::string text = FromQString(RxRTF->toPlainText());
    return file.write(text.data(), static_cast<qint64>(text.size())) ==
           static_cast<qint64>(text.size());
}

// Keys typed while connected go to the target; at a break only G and Q mean something.
bool TDebuggerFrame::TerminalKey(const QString& text) {
    if (!link_.Connected() || text.isEmpty()) return false;
    if (link_.InBreak()) {
        TDebugAction action = TerminalKeyAction(text.at(0).toLatin1());
        if (action != TDebugAction::None) LinkCommand([this, action] { run_.Perform(action); });
        return true;
    }
    link_.SendText(FromQString(text));
    return !cbEchoChars->isChecked();
}

namespace {

// The grid's own keys; the step and run keys are commands of the page (the command table).
TDebugKey DebugKeyOf(int key) {
    switch (key) {
        case Qt::Key_Backspace:
            return TDebugKey::Backspace;
        case Qt::Key_D:
            return TDebugKey::D;
        case Qt::Key_B:
            return TDebugKey::B;
        default:
            return TDebugKey::Other;
    }
}

}  // namespace

// The grid's own actions: a breakpoint on the selected row, and the navigation.
void TDebuggerFrame::GridAction(TDebugAction action) {
    int row = grid_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= disassembly_.Rows().size()) return;
    std::optional<std::size_t> target;
    if (action == TDebugAction::ToggleBreak) {
        int address = disassembly_.Rows()[static_cast<std::size_t>(row)].Address;
        LinkCommand([this, address] { run_.ToggleBreak(address); });
    } else if (action == TDebugAction::DefinitionOf)
        target = disassembly_.DefinitionOf(static_cast<std::size_t>(row));
    else if (action == TDebugAction::GoBack) {
        const auto& returns = run_.Stacks().Return;
        target = disassembly_.GoBack(returns.empty() ? std::nullopt
                                                     : std::optional<std::int64_t>(returns[0]));
    }
    if (target) grid_->setCurrentCell(static_cast<int>(*target), 0);
}

// The application's key hook takes only the debugger's own keys; everything else reaches the
// focused pane as usual (typing in the terminal goes through the terminal's filter, once).
// The page's commands (the step and run keys) come from the command table.
bool TDebuggerFrame::HandleKey(const QKeyEvent& event) {
    return PaneKey(event, QApplication::focusWidget());
}

bool TDebuggerFrame::PaneKey(const QKeyEvent& event, const QObject* pane) {
    if (event.key() == Qt::Key_Escape && CommandRunning()) {
        CancelCommand();
        return true;
    }
    if (auto command = context_.Commands.KeyCommand(event, TCommandScope::DebuggerPage)) {
        Action(*command)->trigger();
        return true;
    }
    TDebugAction action = KeyAction(event.key(), pane);
    return action != TDebugAction::None && PerformKeyAction(action);
}

// A key's action for the pane that has it: the grid's own keys count only there.
TDebugAction TDebuggerFrame::KeyAction(int key, const QObject* pane) const {
    return DebugKeyAction(DebugKeyOf(key), pane == grid_);
}

bool TDebuggerFrame::PerformKeyAction(TDebugAction action) {
    switch (action) {
        case TDebugAction::None:
            return false;
        case TDebugAction::ToggleBreak:
        case TDebugAction::DefinitionOf:
        case TDebugAction::GoBack:
            GridAction(action);
            return true;
        default:
            LinkCommand([this, action] { run_.Perform(action); });
            return true;
    }
}

bool TDebuggerFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (PaneKey(*key, watched)) return true;
    return watched == RxRTF && TerminalKey(key->text());
}

// --- what run control shows ------------------------------------------------------------

void TDebuggerFrame::SetStepCommandsEnabled(bool on) {
    for (TCommand c : {TCommand::StepInto, TCommand::StepOver, TCommand::RunToBreak, TCommand::Run})
        Action(c)->setEnabled(on);
}

void TDebuggerFrame::OpenDebugPanes() {
    DebugEdit->show();
    stackPane_->show();
    lower_->show();
    ScrollTerminal();
}

void TDebuggerFrame::CloseDebugPanes() {
    DebugEdit->hide();
    stackPane_->hide();
    lower_->hide();
}

void TDebuggerFrame::ShowStacks(const TTargetStacks& stacks) {
    for (TStackKind kind : {TStackKind::Param, TStackKind::Return, TStackKind::Aux}) {
        QListWidget* list = StackList(kind);
        list->clear();
        for (std::int32_t value : stacks.Entries(kind))
            list->addItem(ToQString(StackItemText(value)));
    }
}

void TDebuggerFrame::FillGrid() {
    const auto& rows = disassembly_.Rows();
    grid_->setRowCount(0);
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TForthRow& r = rows[i];
        int row = static_cast<int>(i);
        grid_->setItem(row, 0, new QTableWidgetItem(ToQString(r.HubAddress)));
        grid_->setItem(row, 1, new QTableWidgetItem(ToQString(r.WordCodes)));
        grid_->setItem(row, 2, new QTableWidgetItem(ToQString(r.Text)));
    }
}

void TDebuggerFrame::ShowPosition(std::optional<std::size_t> row) {
    if (static_cast<std::size_t>(grid_->rowCount()) != disassembly_.Rows().size()) FillGrid();
    lower_->setCurrentIndex(kDisassemblyTab);
    if (row) {
        SelectGridRow(*row);
        ShowSourceOfRow(*row);  // also when the row was selected already
    }
    RepaintGrid();
}

// Shows the disassembly tab with `row` selected in the middle and the grid focused.
void TDebuggerFrame::SelectGridRow(std::size_t row) {
    lower_->setCurrentIndex(kDisassemblyTab);
    grid_->setCurrentCell(static_cast<int>(row), 0);
    grid_->scrollToItem(grid_->item(static_cast<int>(row), 0), QAbstractItemView::PositionAtCenter);
    grid_->setFocus();
}

void TDebuggerFrame::ShowReturnAddress(int entry) {
    const std::vector<std::int32_t>& returns = run_.Stacks().Return;
    if (entry < 0 || static_cast<std::size_t>(entry) >= returns.size()) return;
    std::optional<std::size_t> row =
        disassembly_.GotoAddress(HubAddressText(returns[static_cast<std::size_t>(entry)]));
    if (row) SelectGridRow(*row);
}

void TDebuggerFrame::ShowWord(const std::string& name) {
    ShowStatus(ToQString("Word: " + name));
}

void TDebuggerFrame::RepaintGrid() {
    grid_->viewport()->update();
}

// Shown once no command runs: a box never opens while the link waits.
void TDebuggerFrame::ReportError(const std::string& text) {
    tasks_->Message([this, text] { context_.MessageBox.ShowMessageBox(text, "Debugger"); });
}

void TDebuggerFrame::ShowSourceOfRow(std::size_t row) {
    if (row >= disassembly_.Rows().size()) return;
    if (std::optional<TSourceLocation> location = disassembly_.SelectRow(row))
        ShowSource(*location);
}

// Loads the file into the source panel (once) and selects the line.
void TDebuggerFrame::ShowSource(const TSourceLocation& location) {
    std::string path = context_.Folders.FromLibraryName(location.FileName);
    if (!QFileInfo::exists(ToQString(path))) path = location.FileName;
    if (path != sourceShown_) {
        QFile file(ToQString(path));
        if (!file.open(QIODevice::ReadOnly)) return;
        QByteArray bytes = file.readAll();
        DebugEdit->setPlainText(ToQString(std::string_view(bytes.constData(), bytes.size())));
        sourceShown_ = path;
    }
    QTextBlock block = DebugEdit->document()->findBlockByNumber(location.Line);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    cursor.select(QTextCursor::LineUnderCursor);
    DebugEdit->setTextCursor(cursor);
    DebugEdit->centerCursor();
}

void TDebuggerFrame::EditStack(TStackKind kind) {
    if (!link_.InBreak()) return;
    TStackEditor editor(kind, run_.Stacks().Entries(kind));
    TfEditStack dialog(editor, context_.MessageBox, this);
    if (dialog.exec() != QDialog::Accepted) return;
    LinkCommand([this, kind, edited = editor.Edited()] { run_.WriteStack(kind, edited); });
}

}  // namespace zt
