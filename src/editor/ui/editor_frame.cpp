// The editor frame: construction, files, the modified mark and the colouring passes.
#include "editor/ui/editor_frame.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>

#include "editor/format_diff.h"
#include "editor/ui/code_edit.h"
#include "editor/ui/find_bar.h"
#include "util/text.h"
#include "util/ui/qt_text.h"
#include "util/ui/scheme_palette.h"

namespace zt {

namespace {

// Handed to the undo ring's constructor below as its capacity.
constexpr int kUndoCapacity = 32;

// The Monospace style hint and fixed pitch let Qt fall back to another fixed-width face when
// Courier New is not installed.
QFont EditorWidgetFont() {
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(TEditorFrame::kDefaultFontSize);
    return font;
}

}  // namespace

// undo_ receives the frame itself as its TUndoTextControl, whose overrides reach the text through
// RichEdit.
TEditorFrame::TEditorFrame(const TLibraryFolders& folders, QWidget* parent)
    : QWidget(parent), folders_(folders), scanner_(folders), undo_(*this, kUndoCapacity) {
    RichEdit = new TCodeEdit(this);
    RichEdit->setObjectName("RichEdit");
    RichEdit->setFont(EditorWidgetFont());
    RichEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The widget keeps no undo stack of its own: Undo and Redo go through undo_, which snapshots
    // before edits.
    RichEdit->setUndoRedoEnabled(false);
    RichEdit->setTabChangesFocus(false);
    // Tab stops fall every eight space widths of the fixed-pitch font.
    RichEdit->setTabStopDistance(8 * RichEdit->fontMetrics().horizontalAdvance(' '));
    KeepSelectionShown();
    RichEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    // The widget's filter lets command keys through and snapshots before editing keys. The
    // viewport's filter catches tooltip events, which arrive at the viewport and not at the
    // widget.
    RichEdit->installEventFilter(this);
    RichEdit->viewport()->installEventFilter(this);

    findBar_ = new TFindBar(this);
    findBar_->OnFindNext = [this] { FindAgain(); };
    findBar_->OnReplace = [this] { ReplaceOne(); };
    findBar_->OnReplaceAll = [this] { ReplaceEvery(); };
    findBar_->OnClose = [this] {
        findBar_->hide();
        RichEdit->setFocus();
    };

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // Panel 0 shows the caret's line and column, and panel 1 shows a fixed hint. StatusText reads
    // them back.
    statusPanel0_ = new QLabel(status);
    statusPanel0_->setMinimumWidth(150);
    statusPanel1_ = new QLabel("Right Click for Menu", status);
    statusPanel1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status->addWidget(statusPanel0_);
    status->addPermanentWidget(statusPanel1_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(0);
    layout->addWidget(RichEdit);
    layout->addWidget(findBar_);
    layout->addWidget(status);

    // NoteEdit widens the edited stretch, and the next ColouringPass, run from RichEditChange,
    // hands that stretch to the colouring.
    connect(RichEdit->document(), &QTextDocument::contentsChange, this, &TEditorFrame::NoteEdit);
    connect(RichEdit, &QPlainTextEdit::textChanged, this, &TEditorFrame::RichEditChange);
    connect(RichEdit, &QPlainTextEdit::cursorPositionChanged, this,
            &TEditorFrame::RichEditLineColChange);
    connect(RichEdit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { emit MenuRequested(RichEdit->mapToGlobal(pos)); });
    // Every frame starts as a PASM pane with its colourer and palette in place.
    SetKind(TFileKind::Pasm);
}

QPlainTextEdit* TEditorFrame::Editor() const {
    return RichEdit;
}

void TEditorFrame::SetFontSize(int points) {
    RichEdit->SetPointSize(points);
}

int TEditorFrame::FontSize() const {
    return RichEdit->font().pointSize();
}

TEditorFrame::~TEditorFrame() {
    // The document's signals must not reach a half-destroyed frame.
    RichEdit->document()->disconnect(this);
    // The widget's own signals, such as cursor moves, are cut off as well.
    RichEdit->disconnect(this);
}

// ---- Files --------------------------------------------------------------------------------

bool TEditorFrame::LoadFile(const std::string& path, std::string* error) {
    // The file is read before any state changes, so a failed read leaves the frame as it was.
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        if (error) *error = "Unable to read the file " + folders_.ToLibraryName(path);
        return false;
    }
    filePath_ = path;
    inUse_ = true;
    // The file's line-end style is kept for saving, while the widget holds the text with LF ends
    // only.
    lineEnd_ = DetectLineEnd(*bytes);
    SuspendRedraw();
    SetText(ToQString(ToLfText(*bytes)));
    RichEdit->verticalScrollBar()->setValue(0);
    ResumeRedraw();
    // Cleared after the new text is in, so undo cannot bring back the previous file.
    undo_.Clear();
    scanner_.FilePath = path;
    scanner_.InputPath = path;
    // The kind is set after the scanner's paths, because the colourer is made from scanner_.
    SetKind(FileKindOf(path));
    if (kind_ == TFileKind::Forth) scanner_.ClearScannedIncludes();
    // SetText kept RichEditChange quiet, so this reset pass colours the loaded text, and loading
    // does not count as an edit.
    ColouringPass(true);
    SetModified(false);
    // ChangedOnDisk compares against this stamp.
    stamp_ = FileStampOf(path);
    emit WindowCaptionRequested("Zenthra (Debug) - " + ToQString(folders_.ToLibraryName(path)));
    return true;
}

bool TEditorFrame::SaveFile(std::string* error) {
    std::string bytes = WithLineEnds(PlainText(), lineEnd_);
    // If the write fails, the stamp and the modified mark stay as they were.
    if (!WriteFileAtomically(filePath_, bytes, error)) return false;
    stamp_ = FileStampOf(filePath_);
    SetModified(false);
    return true;
}

bool TEditorFrame::SaveFileAs(const std::string& path, std::string* error) {
    std::string old = filePath_;
    // SaveFile writes to filePath_, so the new path is set first and restored on failure. The
    // scanner's paths change only after a successful save.
    filePath_ = path;
    if (!SaveFile(error)) {
        filePath_ = old;
        return false;
    }
    scanner_.FilePath = path;
    scanner_.InputPath = path;
    return true;
}

bool TEditorFrame::ChangedOnDisk() const {
    // With no stamp (a new or closed file), or when the file's stamp cannot be read now, the
    // answer is false.
    if (!stamp_) return false;
    auto now = FileStampOf(filePath_);
    return now && *now != *stamp_;
}

void TEditorFrame::StartNewFile(TFileKind kind) {
    inUse_ = false;
    filePath_ = UntitledName(kind);
    // New files are saved with CRLF line ends.
    lineEnd_ = TLineEnd::CrLf;
    stamp_.reset();
    // A new Forth file's colourer has no file name; includes are looked for in the folders.
    scanner_.FilePath = kind == TFileKind::Forth ? std::string() : filePath_;
    scanner_.InputPath.clear();
    SetKind(kind);
    // Restored after SetKind, so only the colourer's construction sees the empty name.
    scanner_.FilePath = filePath_;
    // This goes through SetText, so the template does not mark the file modified.
    SetText(ToQString(TemplateText(kind)));
    undo_.Clear();
    if (kind == TFileKind::Forth) scanner_.ClearScannedIncludes();
    ColouringPass(true);
}

void TEditorFrame::NewPasmFile() {
    StartNewFile(TFileKind::Pasm);
    emit WindowCaptionRequested("Zenthra - " + ToQString(folders_.ToLibraryName(filePath_)));
    SetModified(false);
}

void TEditorFrame::NewForthFile() {
    StartNewFile(TFileKind::Forth);
    SetModified(false);
}

void TEditorFrame::CloseFile() {
    inUse_ = false;
    // This runs while filePath_ still holds the old path, so the caption it emits carries the old
    // name.
    SetModified(false);
    filePath_.clear();
    stamp_.reset();
}

void TEditorFrame::SetModified(bool flag) {
    // Marking an already modified file returns early, so each keystroke does not emit a new
    // caption. Clearing the mark always rebuilds it. For example, "a.fs" becomes "a.fs *".
    if (flag && modified_) return;
    modified_ = flag;
    tabCaption_ = ToQString(ExtractFileName(filePath_));
    if (modified_) {
        inUse_ = true;
        tabCaption_ += " *";
    }
    emit TabCaptionChanged(tabCaption_);
}

// ---- Colouring ----------------------------------------------------------------------------

void TEditorFrame::SetKind(TFileKind kind) {
    kind_ = kind;
    // A new colourer is made on each call. When there is none for the kind, every format is
    // removed.
    colourer_ = NewColourer(kind, scanner_);
    if (colourer_)
        colouring_.SetPalette(ActiveScheme().SyntaxColours(colourer_->ColourTable()));
    else
        colouring_.Clear(*RichEdit->document());
}

// The selection stays visible when the editor loses the focus (to the find bar): its inactive
// colours are the active ones of the palette in force.
void TEditorFrame::KeepSelectionShown() {
    // Only these two roles are the editor's own; the rest follow the program's palette.
    QPalette program = QApplication::palette(RichEdit);
    QPalette own;
    // The inactive highlight takes the active colours, so the selection looks the same when the
    // focus moves away.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        own.setColor(QPalette::Inactive, role, program.color(QPalette::Active, role));
    RichEdit->setPalette(own);
}

// A new colour scheme: the text's colours and the selection follow it.
void TEditorFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // applyingScheme_ keeps a PaletteChange that arrives while this handler runs from starting it
    // again.
    if (event->type() != QEvent::PaletteChange || applyingScheme_) return;
    applyingScheme_ = true;
    KeepSelectionShown();
    if (colourer_) {
        colouring_.SetPalette(ActiveScheme().SyntaxColours(colourer_->ColourTable()));
        ColouringPass(false);
    }
    applyingScheme_ = false;
}

void TEditorFrame::SetSearchFolders(const std::vector<std::string>& folders) {
    scanner_.SearchFolders = folders;
}

void TEditorFrame::RefreshSyntax() {
    // The scanned includes are dropped, then the text is recoloured with learned words and
    // definitions reset.
    scanner_.ClearScannedIncludes();
    if (kind_ != TFileKind::Other) ColouringPass(true);
}

void TEditorFrame::ColouringPass(bool reset) {
    int editFrom = editFrom_, editTo = editTo_;
    // The stretch is taken and reset even when no pass runs, so a skipped pass never hands an old
    // stretch to a later one.
    editFrom_ = editTo_ = -1;
    if (!colourer_ || RichEdit->document()->isEmpty()) return;
    if (reset) {
        colourer_->ResetWords();
        scanner_.ClearDefinitions();
    }
    try {
        // The colourer works on CRLF text. RunsWithoutCr gives the runs over the widget's LF text,
        // which Apply expects. An exception clears the formats instead of leaving them half
        // applied.
        std::string crlf = WithCrLf(PlainText());
        colouring_.Apply(*RichEdit->document(), RunsWithoutCr(colourer_->Colour(crlf), crlf),
                         editFrom, editTo);
    } catch (const std::exception&) {
        // Only the colours are lost, never the text.
        colouring_.Clear(*RichEdit->document());
    }
}

void TEditorFrame::SetText(const QString& text) {
    // With the handler detached, RichEditChange neither marks the file modified nor colours. The
    // stretch NoteEdit gathered is reset afterwards, and Forget makes the next Apply format every
    // block.
    handlerAttached_ = false;
    RichEdit->setPlainText(text);
    handlerAttached_ = true;
    editFrom_ = editTo_ = -1;
    colouring_.Forget();
}

// The first edit covers only its added characters. Later edits widen the stretch and shift its end
// by the net change. For example, an insert of 3 at 10 gives 10..13, and then removing 2 at 5
// gives 5..max(13-2, 5) = 5..11.
void TEditorFrame::NoteEdit(int position, int removed, int added) {
    (void)removed;
    if (editFrom_ < 0) {
        editFrom_ = position;
        editTo_ = position + added;
        return;
    }
    editFrom_ = std::min(editFrom_, position);
    editTo_ = std::max(editTo_ + added - removed, position + added);
}

void TEditorFrame::RichEditChange() {
    // This is false only inside SetText.
    if (!handlerAttached_) return;
    // Emptying the text is an edit too: the file on disk still differs.
    if (!modified_) SetModified(true);
    // Files of the Other kind are never coloured.
    if (kind_ != TFileKind::Other) ColouringPass(false);
    // An edit that leaves the caret where it was can still make or break a pair.
    ShowMatchedPair();
}

}  // namespace zt
