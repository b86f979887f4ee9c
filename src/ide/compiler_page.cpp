// The Compiler page's layout and the settings read from and written to its controls.
#include "ide/compiler_page.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "library/library_folders.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// Index i of this array, kMemoryNames and kMemoryFields all describe the same spin box;
// kMemoryCount fixes all three lengths.
const char* const kMemoryLabels[kMemoryCount] = {
    "Parameter Stack (longs)", "Auxiliary Stack (longs)", "Return Stack (longs)",
    "Terminal Input Buffer (TIB) (bytes)", "Dictionary Space (New Words) (words)"};
const char* const kMemoryNames[kMemoryCount] = {"sParamStack", "sAuxStack", "sReturnStack",
                                                "sTIBSize", "sDictionary"};

// Courier New with a Monospace hint falls back to some other fixed-pitch font where it is missing;
// no wrapping keeps each compiler line on one row.
QPlainTextEdit* ReadOnlyMemo(const char* name) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    memo->setFont(font);
    return memo;
}

// One unchecked, checkable item per entry, in array order; ReadChecks and ShowChecks rely on item
// i matching entry i.
template <std::size_t N>
QListWidget* CheckList(const char* name, const std::array<const char*, N>& items) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    for (const char* text : items) {
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

// The list must hold at least N items, which holds when CheckList built it from an array of the
// same N.
template <std::size_t N>
void ReadChecks(const QListWidget* list, std::array<bool, N>& checks) {
    for (std::size_t i = 0; i < N; ++i)
        checks[i] = list->item(static_cast<int>(i))->checkState() == Qt::Checked;
}

// The inverse of ReadChecks: checks[i] sets the state of item i.
template <std::size_t N>
void ShowChecks(QListWidget* list, const std::array<bool, N>& checks) {
    for (std::size_t i = 0; i < N; ++i)
        list->item(static_cast<int>(i))->setCheckState(checks[i] ? Qt::Checked : Qt::Unchecked);
}

// The theme icon is set only when one is named; a theme without that name gives an empty icon and
// a text-only button.
QPushButton* Button(const char* name, const char* text, const char* icon = nullptr) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    if (icon) button->setIcon(QIcon::fromTheme(icon));
    return button;
}

// A line edit with a small browse button beside it.
QWidget* FileRow(QLineEdit* edit, QToolButton* button) {
    // Zero margins line the row up with the other form fields; stretch factor 1 lets the edit take
    // the width while the button keeps its size.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    button->setIcon(QIcon::fromTheme("document-open"));
    layout->addWidget(button);
    return row;
}

}  // namespace

TCompilerPage::TCompilerPage(const TLibraryFolders& folders, TCommandRegistry& commands,
                             QWidget* parent)
    : QWidget(parent), folders_(folders), commands_(commands) {
    setObjectName("tsCompiler");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(NewToolBar());

    auto* settings = new QGroupBox("Code Generation");
    auto* settingsLayout = new QVBoxLayout(settings);
    // The tab order fixes the indexes; the desktop's start-up selects index 0, Source Files.
    pcSettings = new QTabWidget;
    pcSettings->setObjectName("pcSettings");
    pcSettings->addTab(NewSourceFilesTab(), "Source Files");
    pcSettings->addTab(NewMemoryTab(), "Memory Specs");
    clOptimiser = CheckList("clOptimiser", kOptimiserItems);
    pcSettings->addTab(clOptimiser, "Optimiser");
    clSpinInterface = CheckList("clSpinInterface", kSpinInterfaceItems);
    pcSettings->addTab(clSpinInterface, "Spin Interface");
    pcSettings->addTab(NewSearchPathTab(), "Search Path");
    settingsLayout->addWidget(pcSettings);
    // The settings take the room they need; the output gets the rest.
    settings->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(settings);

    auto* output = new QGroupBox("Output Summary");
    auto* outputLayout = new QVBoxLayout(output);
    pcOutput = new QTabWidget;
    pcOutput->setObjectName("pcOutput");
    MemoProgress = ReadOnlyMemo("MemoProgress");
    // Mouse events of a scroll area reach its viewport rather than the memo itself, so the filter
    // watches the viewport; eventFilter handles the double-click.
    MemoProgress->viewport()->installEventFilter(this);
    pcOutput->addTab(MemoProgress, "Compiler Progress");
    mOutputFile = ReadOnlyMemo("mOutputFile");
    pcOutput->addTab(mOutputFile, "Output File");
    MemoDebug = ReadOnlyMemo("MemoDebug");
    pcOutput->addTab(MemoDebug, "Debugging");
    pcOutput->addTab(NewLibraryTab(), "Library");
    outputLayout->addWidget(pcOutput);
    // Stretch factor 1 gives the output group all the height the settings leave.
    layout->addWidget(output, 1);

    // Fills every control with the defaults; its SearchPathChanged signal has no receivers yet at
    // this point.
    SetSettings(TCompilerPageSettings::Defaults());
}

QWidget* TCompilerPage::NewToolBar() {
    toolBar_ = new QToolBar;
    toolBar_->setObjectName("CompilerToolBar");
    toolBar_->setIconSize(QSize(22, 22));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The commands' actions; the buttons keep this page's short captions (their icon text),
    // the menus the commands' own.
    using C = TCommand;
    struct TButton {
        C Command;
        const char* Caption;
    };
    // Each group holds up to four entries and ends with a C::Count entry, which stops the inner
    // loop, so every group must contain one; an empty caption keeps the command's own icon text.
    const TButton groups[][4] = {
        {{C::CompilerHelp, "Help"}, {C::Count, ""}},
        {{C::GenerateSpin, "Compile to spin"}, {C::CompileTop, ""}, {C::Count, ""}},
        {{C::SaveProjectAs, "New Folder"},
         {C::OpenProject, "Open"},
         {C::SaveProject, "Save"},
         {C::Count, ""}}};
    for (const auto& group : groups) {
        for (const TButton* b = group; b->Command != C::Count; ++b) {
            QAction* action = commands_.Action(b->Command);
            if (*b->Caption) action->setIconText(b->Caption);
            toolBar_->addAction(action);
        }
        // A separator follows every group, the last one included, before the project label.
        toolBar_->addSeparator();
    }
    // SetProjectLabel rewrites this text with the same prefix.
    lProjectFile = new QLabel("Project File: ");
    lProjectFile->setObjectName("lProjectFile");
    toolBar_->addWidget(lProjectFile);
    return toolBar_;
}

QWidget* TCompilerPage::NewSourceFilesTab() {
    auto* tab = new QWidget;
    auto* form = new QFormLayout(tab);
    edInputFile = new QLineEdit;
    edInputFile->setObjectName("edInputFile");
    auto* inputButton = new QToolButton;
    inputButton->setObjectName("sbInputFile");
    // The browse buttons only emit signals; the controller runs the file choosers.
    connect(inputButton, &QToolButton::clicked, this, &TCompilerPage::InputFileClicked);
    form->addRow("Input File (*.zt4)", FileRow(edInputFile, inputButton));
    edOutputFile = new QLineEdit;
    edOutputFile->setObjectName("edOutputFile");
    auto* outputButton = new QToolButton;
    outputButton->setObjectName("sbOutputFile");
    connect(outputButton, &QToolButton::clicked, this, &TCompilerPage::OutputFileClicked);
    // The output edit's text is re-emitted as a page signal; the input edit has none, and its
    // listeners connect to InputEdit directly.
    connect(edOutputFile, &QLineEdit::textChanged, this, &TCompilerPage::OutputFileChanged);
    form->addRow("Output File (*.spin)", FileRow(edOutputFile, outputButton));
    return tab;
}

QWidget* TCompilerPage::NewMemoryTab() {
    auto* tab = new QWidget;
    auto* form = new QFormLayout(tab);
    // Fields keep their size hint instead of stretching, and 90 pixels is the least width of each
    // spin box.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (std::size_t i = 0; i < kMemoryCount; ++i) {
        auto* spin = new QSpinBox;
        spin->setMinimumWidth(90);
        spin->setObjectName(kMemoryNames[i]);
        // The range comes from kMemoryFields, so QSpinBox clamps any value set outside it,
        // including values from SetSettings.
        spin->setRange(kMemoryFields[i].Minimum, kMemoryFields[i].Maximum);
        spinners_[i] = spin;
        form->addRow(kMemoryLabels[i], spin);
    }
    QPushButton* defaults = Button("Button1", "Set Default Stack Sizes");
    // Reads all settings, replaces only the stack sizes and writes everything back, so the other
    // controls keep their values; SetSettings also re-emits SearchPathChanged.
    connect(defaults, &QPushButton::clicked, this, [this] {
        TCompilerPageSettings s = Settings();
        SetDefaultStackSizes(s);
        SetSettings(s);
    });
    form->addRow("", defaults);
    return tab;
}

QWidget* TCompilerPage::NewSearchPathTab() {
    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);
    lbSearchPath = new QListWidget;
    lbSearchPath->setObjectName("lbSearchPath");
    layout->addWidget(lbSearchPath, 1);
    auto* buttons = new QVBoxLayout;
    QPushButton* add = Button("sbAddPath", "Add", "list-add");
    QPushButton* remove = Button("sbRemovePath", "Remove", "list-remove");
    auto* up = new QToolButton;
    up->setObjectName("sbPathUp");
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton;
    down->setObjectName("sbPathDown");
    down->setArrowType(Qt::DownArrow);
    connect(add, &QPushButton::clicked, this, &TCompilerPage::AddSearchFolder);
    connect(remove, &QPushButton::clicked, this, &TCompilerPage::RemoveSearchFolder);
    // Both arrows move the current row one place, through MoveSearchFolder.
    connect(up, &QToolButton::clicked, this, [this] { MoveSearchFolder(true); });
    connect(down, &QToolButton::clicked, this, [this] { MoveSearchFolder(false); });
    for (QWidget* w : std::initializer_list<QWidget*>{add, remove, up, down}) buttons->addWidget(w);
    buttons->addStretch();
    layout->addLayout(buttons);
    return tab;
}

QWidget* TCompilerPage::NewLibraryTab() {
    auto* tab = new QWidget;
    tab->setObjectName("tsLibrary");
    auto* layout = new QVBoxLayout(tab);
    auto* buttons = new QHBoxLayout;
    // Each button is paired with the page signal its click re-emits, through a pointer to that
    // signal.
    const std::pair<QPushButton*, void (TCompilerPage::*)()> entries[] = {
        {Button("bListFiles", "List Files", "view-list-details"), &TCompilerPage::ListFilesClicked},
        {Button("bAddFiles", "Add Files", "list-add"), &TCompilerPage::AddFilesClicked},
        {Button("bUpdateFiles", "Update Files", "view-refresh"),
         &TCompilerPage::UpdateFilesClicked},
        {Button("bRestoreChosen", "Restore Selected Files", "document-revert"),
         &TCompilerPage::RestoreChosenClicked}};
    for (const auto& [button, signal] : entries) {
        connect(button, &QPushButton::clicked, this, signal);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    lbLibrary = new QListWidget;
    lbLibrary->setObjectName("lbLibrary");
    // Extended selection lets several files be chosen at once for "Restore Selected Files".
    lbLibrary->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(lbLibrary, 1);
    return tab;
}

TCompilerPageSettings TCompilerPage::Settings() const {
    TCompilerPageSettings s;
    s.Input = FromQString(edInputFile->text());
    s.Output = FromQString(edOutputFile->text());
    for (std::size_t i = 0; i < kMemoryCount; ++i) s.Memory[i] = spinners_[i]->value();
    ReadChecks(clOptimiser, s.Optimiser);
    ReadChecks(clSpinInterface, s.SpinInterface);
    // The search path is read from the searchPath_ model, not from the list widget, which only
    // displays it.
    s.SearchPath = searchPath_.Folders();
    return s;
}

void TCompilerPage::SetSettings(const TCompilerPageSettings& s) {
    edInputFile->setText(ToQString(s.Input));
    edOutputFile->setText(ToQString(s.Output));
    for (std::size_t i = 0; i < kMemoryCount; ++i) spinners_[i]->setValue(s.Memory[i]);
    ShowChecks(clOptimiser, s.Optimiser);
    ShowChecks(clSpinInterface, s.SpinInterface);
    searchPath_.SetFolders(s.SearchPath);
    // Passes the current row so the selection stays put when it still exists.
    ShowSearchPath(lbSearchPath->currentRow());
}

void TCompilerPage::SetProjectLabel(const std::string& displayPath) {
    lProjectFile->setText("Project File: " + ToQString(displayPath));
}

void TCompilerPage::ShowSearchPath(int selected) {
    // The widget is rebuilt from the model each time; a selected row outside the new count, -1
    // included, sets no current row.
    lbSearchPath->clear();
    for (const std::string& item : searchPath_.Items()) lbSearchPath->addItem(ToQString(item));
    if (selected >= 0 && selected < lbSearchPath->count()) lbSearchPath->setCurrentRow(selected);
    // Emitted after every rebuild: additions, removals, moves and whole replacements by
    // SetSettings.
    emit SearchPathChanged();
}

void TCompilerPage::AddSearchFolder() {
    int selected = lbSearchPath->currentRow();
    // The chooser's start folder is worked out from the listed folders, the selected row, the
    // input file and the library folders.
    std::string start = TSearchPathList::StartFolder(searchPath_.Items(), selected,
                                                     FromQString(edInputFile->text()), folders_);
    // Without a ChooseFolder hook nothing is chosen, and the list is left as it is.
    QString folder = ChooseFolder ? ChooseFolder(ToQString(start)) : QString();
    if (folder.isEmpty()) return;
    // The folder is stored as a library name, and the row that Add returns becomes the selection.
    ShowSearchPath(searchPath_.Add(folders_.ToLibraryName(FromQString(folder)), selected));
}

void TCompilerPage::RemoveSearchFolder() {
    // Remove, Up and Down each return the row to select afterwards.
    ShowSearchPath(searchPath_.Remove(lbSearchPath->currentRow()));
}

void TCompilerPage::MoveSearchFolder(bool up) {
    int selected = lbSearchPath->currentRow();
    ShowSearchPath(up ? searchPath_.Up(selected) : searchPath_.Down(selected));
}

void TCompilerPage::ShowOutputTab(QWidget* tab) {
    // A hidden tab is made visible first, because setCurrentWidget can't show a hidden tab.
    pcOutput->setTabVisible(pcOutput->indexOf(tab), true);
    pcOutput->setCurrentWidget(tab);
}

bool TCompilerPage::eventFilter(QObject* watched, QEvent* event) {
    // Only double-clicks on the progress memo's viewport are handled: the text of the line under
    // the pointer is emitted and the event is consumed so no word gets selected; every other event
    // goes to the base class.
    if (watched == MemoProgress->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QTextCursor cursor = MemoProgress->cursorForPosition(mouse->position().toPoint());
        emit ProgressLineChosen(cursor.block().text());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zt
