// The debugger page's widgets: toolbar, source panel, terminal, grid, stack and memory panes.
#include "debugger/ui/debugger_frame.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "debugger/ui/disasm_grid_delegate.h"
#include "debugger/ui/link_tasks.h"
#include "debugger/ui/serial_byte_port.h"
#include "debugger/ui/setup_port_dialog.h"
#include "util/ui/command_registry.h"
#include "util/ui/file_chooser.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// Commands that end within this many milliseconds never show the Cancel button.
constexpr int kCancelShownAfterMs = 300;

// The TypeWriter hint lets Qt fall back to another fixed-pitch font when Courier New is missing.
// The size is set in pixels, not points.
QFont FixedFont(int pixels) {
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixels);
    return font;
}

// The grey bar over a pane that names it.
QLabel* CaptionBar(const char* text) {
    auto* caption = new QLabel(text);
    caption->setStyleSheet("background: palette(mid); color: palette(window-text); padding: 2px;");
    return caption;
}

}  // namespace

// The initializers follow the members' declaration order. tasks_ exists before port_ takes it, and
// link_ and disassembly_ exist before run_ is given both along with this page as its view.
TDebuggerFrame::TDebuggerFrame(const TDebuggerContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      tasks_(new TLinkTasks(this)),
      port_(new TSerialBytePort(*tasks_, this)),
      link_(*this),
      disassembly_(context.Folders, context.CompileFiles),
      run_(link_, disassembly_, *this),
      setupPort_(new TfSetupPort(this)) {
    setObjectName("fDebug");
    NewSimulatorRunner();
    // Every chunk from the serial port goes straight to the link, which splits terminal text from
    // debug replies.
    port_->OnData = [this](std::string_view chunk) { link_.Receive(chunk); };
    port_->OnLost = [this](const std::string& error) { PortLost(error); };
    link_.OnStatus = [this](const std::string& text) { ShowStatus(ToQString(text)); };
    link_.OnProgress = [this](std::size_t have, std::size_t total) { ShowProgress(have, total); };
    // Break entry waits its turn behind a running command, and a cancel does not drop it.
    link_.OnBreak = [this] { tasks_->RunKept([this] { run_.EnterBreak(); }); };
    // The queue's busy state drives CommandsBusy, which covers the Cancel button and the commands
    // that a running command blocks.
    tasks_->OnBusy = [this](bool busy) { CommandsBusy(busy); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(NewToolBar());
    layout->addWidget(NewPanes(), 1);
    layout->addWidget(NewStatusBar());
    // The page starts unconnected and outside a break, so the step and run commands start
    // disabled.
    SetStepCommandsEnabled(false);
    UpdateConnectButtons();
}

// A command still running ends before the link and the views it uses go.
TDebuggerFrame::~TDebuggerFrame() {
    // Disconnect runs before Finish. Finish lets a running command end while the link and widgets
    // still exist.
    Disconnect();
    tasks_->Finish();
}

// The status line, and the Cancel button shown while a command has run for a moment.
QWidget* TDebuggerFrame::NewStatusBar() {
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 2, 0);
    status_ = new QLabel;
    status_->setObjectName("DebugStatus");
    status_->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(status_, 1);
    bCancel_ = new QPushButton("Cancel");
    bCancel_->setObjectName("bCancel");
    bCancel_->setToolTip("End the running debugger command    Esc");
    bCancel_->hide();
    layout->addWidget(bCancel_);
    connect(bCancel_, &QPushButton::clicked, this, [this] { CancelCommand(); });
    cancelDelay_ = new QTimer(this);
    cancelDelay_->setSingleShot(true);
    // The timer is single-shot, so each start shows Cancel at most once, 300 ms later.
    cancelDelay_->setInterval(kCancelShownAfterMs);
    connect(cancelDelay_, &QTimer::timeout, bCancel_, &QWidget::show);
    return bar;
}

QAction* TDebuggerFrame::Action(TCommand command) const {
    return context_.Commands.Action(command);
}

// A command on the toolbar; those with `text` show their caption beside the icon.
void TDebuggerFrame::AddCommand(QToolBar* bar, TCommand command, bool text) {
    bar->addAction(Action(command));
    // The button for an action exists only after addAction. The cast skips the action if its
    // widget is not a tool button.
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(Action(command))))
        button->setToolButtonStyle(text ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

QToolBar* TDebuggerFrame::NewToolBar() {
    using C = TCommand;
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName("RzToolbar3");
    // This is the default style; AddCommand then picks text or icon-only for each command.
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* bar = toolbar_;
    auto* menu = new QMenu(this);
    menu->setObjectName("DebugMenu");
    // C::Count stands for a separator in this list. The menu shares its QAction objects with the
    // toolbar, so enabling or disabling a command changes both.
    for (C c : {C::ClearTerminal, C::Count, C::StepInto, C::StepOver, C::RunToBreak, C::Count,
                C::SaveTerminal})
        if (c == C::Count)
            menu->addSeparator();
        else
            menu->addAction(Action(c));
    AddCommand(bar, C::DebugHelp, false);
    auto* menuButton = new QToolButton;
    menuButton->setText("Menu");
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setMenu(menu);
    bar->addWidget(menuButton);
    AddCommand(bar, C::SerialPort, false);
    for (C c : {C::Connect, C::Disconnect, C::RunInSimulator}) AddCommand(bar, c, true);
    AddCommand(bar, C::ClearTerminal, false);
    bar->addSeparator();
    for (C c : {C::StepInto, C::StepOver, C::RunToBreak, C::Run}) AddCommand(bar, c, false);
    bar->addSeparator();
    cbEchoChars = new QCheckBox("Local Echo");
    cbEchoChars->setObjectName("cbEchoChars");
    // setChecked runs before the toggled handler is connected and triggers nothing. That is why
    // the link is told about the checked state directly.
    cbEchoChars->setChecked(true);
    link_.SetLocalEcho(true);
    connect(cbEchoChars, &QCheckBox::toggled, this, [this](bool on) { link_.SetLocalEcho(on); });
    bar->addWidget(cbEchoChars);
    // The handlers are set after the actions have been placed on the toolbar and in the menu.
    SetCommandHandlers();
    return bar;
}

void TDebuggerFrame::SetCommandHandlers() {
    using C = TCommand;
    TCommandRegistry& commands = context_.Commands;
    commands.SetHandler(C::DebugHelp, [this] {
        // OnHelp may be unset, in which case Help does nothing.
        if (OnHelp) OnHelp("DEBUG\\MAIN");
    });
    commands.SetHandler(C::SerialPort, [this] { EditPortSettings(); });
    commands.SetHandler(C::Connect, [this] { ConnectClick(); });
    commands.SetHandler(C::Disconnect, [this] { Disconnect(); });
    commands.SetHandler(C::RunInSimulator, [this] { RunInSimulator(); });
    commands.SetHandler(C::ClearTerminal, [this] { ClearTerminal(); });
    // Step and run commands go through LinkCommand, so each one waits behind any command already
    // running on the link. StepInto passes true and StepOver passes false; Run passes true and
    // RunToBreak passes false.
    commands.SetHandler(C::StepInto, [this] { LinkCommand([this] { run_.Step(true); }); });
    commands.SetHandler(C::StepOver, [this] { LinkCommand([this] { run_.Step(false); }); });
    commands.SetHandler(C::RunToBreak, [this] { LinkCommand([this] { run_.Resume(false); }); });
    commands.SetHandler(C::Run, [this] { LinkCommand([this] { run_.Resume(true); }); });
    commands.SetHandler(C::SaveTerminal, [this] {
        QString path = context_.Files.ChooseSaveFile(
            this, {"Save Terminal Text", "Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
                   "Terminal.txt", "txt", 0});
        if (!path.isEmpty() && !SaveTerminal(path))
            ReportError("The terminal text could not be written to " + FromQString(path));
    });
}

QWidget* TDebuggerFrame::NewPanes() {
    // The read-only source panel shows source that belongs to the grid's current row.
    DebugEdit = new QPlainTextEdit;
    DebugEdit->setObjectName("DebugEdit");
    DebugEdit->setReadOnly(true);
    DebugEdit->setFont(FixedFont(13));
    DebugEdit->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* terminalBox = new QWidget;
    auto* terminalLayout = new QVBoxLayout(terminalBox);
    terminalLayout->setContentsMargins(0, 0, 0, 0);
    terminalLayout->setSpacing(0);
    QLabel* caption = CaptionBar(" Terminal");
    RxRTF = new QTextEdit;
    RxRTF->setObjectName("RxRTF");
    RxRTF->setAcceptRichText(false);
    RxRTF->setFont(FixedFont(13));
    RxRTF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Keys typed into the terminal pass through this frame's eventFilter before the edit handles
    // them.
    RxRTF->installEventFilter(this);
    terminalLayout->addWidget(caption);
    terminalLayout->addWidget(RxRTF, 1);

    grid_ = new QTableWidget(0, 3);
    grid_->setObjectName("ForthGrid");
    grid_->setHorizontalHeaderLabels({"Addr", "Word Codes", "Forth Disassembly"});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setFont(FixedFont(12));
    grid_->setColumnWidth(0, 60);
    grid_->setColumnWidth(1, 160);
    // The delegate asks for each row's look at paint time, from the current address and whether
    // the link is in a break. A RepaintGrid after a step is therefore enough to move the
    // highlight.
    grid_->setItemDelegate(new TDisasmGridDelegate(
        [this](int row) -> TDisasmRowLook {
            return DisasmRowLook(disassembly_, row, run_.CurrentAddress(), link_.InBreak());
        },
        grid_));
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
        // A row of -1 means there is no current cell, and nothing is shown.
        if (row >= 0) ShowSourceOfRow(static_cast<std::size_t>(row));
    });
    // The grid keeps its rows while a break entry builds new ones: a row may be gone.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row < 0 || static_cast<std::size_t>(row) >= disassembly_.Rows().size()) return;
        // The address, not the row, is captured, so the queued toggle still hits the right word
        // even if the rows are rebuilt before the command runs.
        int address = disassembly_.Rows()[static_cast<std::size_t>(row)].Address;
        LinkCommand([this, address] { run_.ToggleBreak(address); });
    });

    // grid_ must already exist at this point, because the disassembly tab built inside
    // NewMemoryTabs places it into its layout.
    lower_ = NewMemoryTabs();

    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(terminalBox);
    left->addWidget(lower_);
    left->setSizes({220, 260});
    auto* debug = new QSplitter(Qt::Horizontal);
    debug->addWidget(left);
    debug->addWidget(NewStackPane());
    // The terminal and memory column gets four parts of any extra width and the stack pane one
    // part.
    debug->setStretchFactor(0, 4);
    debug->setStretchFactor(1, 1);
    auto* page = new QSplitter(Qt::Vertical);
    page->setObjectName("CodeSplitter");
    page->addWidget(DebugEdit);
    page->addWidget(debug);
    // The source panel may be dragged shut. It starts at 132 pixels against 500 for the debugging
    // panes.
    page->setCollapsible(0, true);
    page->setSizes({132, 500});
    return page;
}

// A memory tab: the button that fetches the dump above the read-only text it fills.
QWidget* TDebuggerFrame::NewDumpTab(QTextEdit* text, QPushButton* button) {
    text->setReadOnly(true);
    text->setFont(FixedFont(13));
    text->setLineWrapMode(QTextEdit::NoWrap);
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // The Watches tab passes no button and gets only its text.
    if (button) layout->addWidget(button, 0, Qt::AlignLeft);
    layout->addWidget(text, 1);
    return tab;
}

// The disassembly grid under its navigation buttons.
QWidget* TDebuggerFrame::NewDisassemblyTab() {
    auto* tab = new QWidget;
    tab->setObjectName("tsDisassembly");
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto* buttons = new QHBoxLayout;
    struct TGridButton {
        const char* Name;
        const char* Text;
        TDebugAction Action;
    };
    // Each button runs a TDebugAction through GridAction, which the page's own key handling also
    // performs.
    const TGridButton kButtons[] = {{"bDefinition", "Definition of", TDebugAction::DefinitionOf},
                                    {"bGoBack", "Go Back", TDebugAction::GoBack},
                                    {"bBreak", "Toggle Break", TDebugAction::ToggleBreak}};
    for (const TGridButton& b : kButtons) {
        auto* button = new QPushButton(b.Text);
        button->setObjectName(b.Name);
        connect(button, &QPushButton::clicked, this,
                [this, action = b.Action] { GridAction(action); });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Adding grid_ to this layout reparents it into the tab. That is how the grid created in
    // NewPanes ends up inside the memory panel.
    layout->addWidget(grid_, 1);
    return tab;
}

QTabWidget* TDebuggerFrame::NewMemoryTabs() {
    HubRTF = new QTextEdit;
    HubRTF->setObjectName("HubRTF");
    CogRTF = new QTextEdit;
    CogRTF->setObjectName("CogRTF");
    auto* watches = new QTextEdit;
    watches->setObjectName("WatchRTF");
    auto* tabs = new QTabWidget;
    tabs->setObjectName("MemoryPanel");
    bGrabHub = new QPushButton("Get Hub Memory");
    bGrabHub->setObjectName("bGrabHub");
    bGrabCog = new QPushButton("Get Cog Memory");
    bGrabCog->setObjectName("bGrabCog");
    // The tab order must match kHubTab (0), kCogTab (1) and kDisassemblyTab (3); Watches takes
    // index 2.
    tabs->addTab(NewDumpTab(HubRTF, bGrabHub), "Hub Memory");
    tabs->addTab(NewDumpTab(CogRTF, bGrabCog), "Cog Memory");
    tabs->addTab(NewDumpTab(watches, nullptr), "Watches");
    watches->setPlainText("Coming soon to a forth compiler near you!");
    tabs->addTab(NewDisassemblyTab(), "Forth Disassembly");
    connect(bGrabHub, &QPushButton::clicked, this, [this] { GetHubMemory(); });
    connect(bGrabCog, &QPushButton::clicked, this, [this] { GetCogMemory(); });
    return tabs;
}

QWidget* TDebuggerFrame::NewStackPane() {
    stackPane_ = new QWidget;
    stackPane_->setObjectName("StackPane");
    auto* layout = new QVBoxLayout(stackPane_);
    layout->setContentsMargins(2, 0, 0, 0);
    // Index i follows TStackKind's order of Param, Return, Aux. The cast at each step and
    // StackList both depend on that order.
    const char* captions[] = {" Parameter Stack", " Return Stack", " Auxilliary Stack"};
    const char* names[] = {"lParam", "lReturn", "lAux"};
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(CaptionBar(captions[i]));
        stacks_[i] = new QListWidget;
        stacks_[i]->setObjectName(names[i]);
        QFont font = FixedFont(13);
        font.setBold(true);
        stacks_[i]->setFont(font);
        // With ActionsContextMenu, a right click shows the list's own actions, here just "Edit
        // Stack".
        stacks_[i]->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto kind = static_cast<TStackKind>(i);
        QAction* edit = new QAction("Edit Stack", stacks_[i]);
        connect(edit, &QAction::triggered, this, [this, kind] { EditStack(kind); });
        stacks_[i]->addAction(edit);
        // A return address double-clicked is shown in the disassembly; on the other stacks
        // a double click opens the stack editor.
        connect(stacks_[i], &QListWidget::itemDoubleClicked, this, [this, kind](QListWidgetItem*) {
            if (kind == TStackKind::Return)
                ShowReturnAddress(stacks_[1]->currentRow());
            else
                EditStack(kind);
        });
        layout->addWidget(stacks_[i], 1);
    }
    stackPane_->setMinimumWidth(190);
    return stackPane_;
}

QListWidget* TDebuggerFrame::StackList(TStackKind kind) const {
    // The enum value is used directly as the array index, which is valid for the three stack
    // kinds.
    return stacks_[static_cast<int>(kind)];
}

}  // namespace zt
