// The Editor page's tabs and file commands: sixteen slots of editor frames, tabs hidden
// and reused rather than destroyed, open, new, save, save as, save all, close and close all.
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QTabWidget>

#include "editor/editor_slots.h"
#include "editor/ui/code_edit.h"
#include "editor/ui/editor_frame.h"
#include "editor/ui/editor_navigation.h"
#include "ide/command_menus.h"
#include "ide/editor_page.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui/file_chooser.h"
#include "util/ui/message_box.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// The filters are "description|patterns" pairs joined by "|", handed as one string to the file
// chooser.
const char* const kOpenFilter =
    "Zenthra Source Files (*.pasm;*.zt4)|*.pasm;*.zt4|Zenthra Project Files (*.ztp)|*.ztp|"
    "Zenthra Kernel Files (*.kernel)|*.kernel|All Files (*.*)|*.*";
// The row order matters: SaveFrameAs uses filter indices 0 to 2 for .zt4, .pasm and .spin, and
// index 3 for All Files.
const char* const kSaveFilter =
    "Zenthra Source Files (*.zt4)|*.zt4|Propeller Assembly Files (*.pasm)|*.pasm|"
    "Spin Files (*.spin)|*.spin|All Files (*.*)|*.*";
const char* const kSaveTitle = "Set the name of the generated file";

}  // namespace

// A slot outside 0 to kEditorSlots-1, including the -1 that SlotOfTab and ActiveSlot can return,
// gives null, and so does a slot whose frame was never made.
TEditorFrame* TEditorPage::Frame(int slot) const {
    return slot >= 0 && slot < kEditorSlots ? slots_[static_cast<std::size_t>(slot)] : nullptr;
}

// Tabs can be moved, so a tab index and a slot can differ. The slot is found by comparing widgets,
// and an invalid index or a widget that is not a slot's frame gives -1.
int TEditorPage::SlotOfTab(int index) const {
    QWidget* page = PC2->widget(index);
    for (int slot = 0; slot < kEditorSlots; ++slot)
        if (page && slots_[static_cast<std::size_t>(slot)] == page) return slot;
    return -1;
}

int TEditorPage::ActiveSlot() const {
    return SlotOfTab(PC2->currentIndex());
}

TEditorFrame* TEditorPage::ActiveFrame() const {
    return Frame(ActiveSlot());
}

// Closed tabs are only hidden and still count in PC2->count(), so only the visible ones are
// counted here.
int TEditorPage::VisibleTabs() const {
    int count = 0;
    for (int i = 0; i < PC2->count(); ++i)
        if (PC2->isTabVisible(i)) ++count;
    return count;
}

void TEditorPage::ShowTab(int slot) {
    ShowTabOf(Frame(slot));
}

// A null frame, or a frame not in PC2, has index -1 and changes nothing. Otherwise the tab is
// unhidden before it becomes current.
void TEditorPage::ShowTabOf(TEditorFrame* frame) {
    int index = PC2->indexOf(frame);
    if (index < 0) return;
    PC2->setTabVisible(index, true);
    PC2->setCurrentIndex(index);
}

TEditorFrame* TEditorPage::NewFrame(int slot) {
    auto* frame = new TEditorFrame(context_.Folders);
    frame->setObjectName(QString("EF%1").arg(slot));
    frame->SetSearchFolders(context_.SearchFolders);
    frame->SetFontSize(EditorFontSize());
    // A zoom step from one editor goes through SetEditorFontSize, so every editor's size changes
    // together.
    frame->CodeEdit()->OnZoomStep = [this](int step) {
        SetEditorFontSize(EditorFontSize() + step);
    };
    // Every command's shortcuts are gathered, including both of ZoomIn's, and handed to the frame.
    QList<QKeySequence> keys;
    for (int c = 0; c < static_cast<int>(TCommand::Count); ++c)
        keys << commands_.Action(static_cast<TCommand>(c))->shortcuts();
    frame->SetCommandKeys(keys);
    navigation_->Attach(frame);
    // The frame is stored in its slot before addTab. The currentChanged signal fired by the tab
    // widget can then find it through ActiveFrame.
    slots_[static_cast<std::size_t>(slot)] = frame;
    PC2->setCurrentIndex(PC2->addTab(frame, "New Document"));
    connect(frame, &TEditorFrame::TabCaptionChanged, this, [this, frame](const QString& caption) {
        // The tab is looked up by frame each time, because moving tabs changes their indices.
        PC2->setTabText(PC2->indexOf(frame), caption);
    });
    connect(frame, &TEditorFrame::WindowCaptionRequested, this,
            [this](const QString& caption) { window()->setWindowTitle(caption); });
    connect(frame, &TEditorFrame::MenuRequested, this,
            [this](const QPoint& at) { menus_->PopupEdit()->popup(at); });
    return frame;
}

int TEditorPage::TabForFile(const std::string& path) {
    // Each slot is described to ChooseSlot as existing, in use, and holding a path. An unmade slot
    // keeps the default view.
    std::vector<TSlotView> views(kEditorSlots);
    for (int slot = 0; slot < kEditorSlots; ++slot)
        if (TEditorFrame* frame = Frame(slot))
            views[static_cast<std::size_t>(slot)] = {true, frame->InUse(), frame->FilePath()};
    TSlotChoice choice = ChooseSlot(views, path);
    if (choice.Slot < 0) {
        context_.MessageBox.ShowMessageBox(
            "The maximum number of files has been opened for editing. Please close some other "
            "files, and try again!",
            "Sorry!");
        return -1;
    }
    // The slot returned may be a reused frame still holding other text, so callers offer to save
    // before they replace it.
    if (choice.Create) NewFrame(choice.Slot);
    return choice.Slot;
}

bool TEditorPage::LoadInto(TEditorFrame& frame, const std::string& path) {
    std::string error;
    if (frame.LoadFile(path, &error)) return true;
    context_.MessageBox.ShowError(error);
    return false;
}

bool TEditorPage::OpenFile(const std::string& path) {
    int slot = TabForFile(path);
    if (slot < 0) return false;
    TEditorFrame* frame = Frame(slot);
    // A failed save keeps the old text in place, and the new file is not loaded over it.
    if (!OfferToSave(*frame)) return false;
    if (!LoadInto(*frame, path)) {
        // A tab made for the file goes again; a reused frame was left as it was.
        if (frame->FilePath().empty() && PC2->isTabVisible(PC2->indexOf(frame))) CloseTab(slot);
        return false;
    }
    ShowTab(slot);
    UpdateCaption();
    recent_.Note(TRecentKind::File, path);
    return true;
}

QString TEditorPage::StartFolder() const {
    // Beside the file being edited (inside the library folder for a "{Zenthra}" file), else
    // the user's documents.
    if (TEditorFrame* frame = ActiveFrame(); frame && FileExists(frame->FilePath()))
        return ToQString(ExtractFileDir(frame->FilePath()));
    if (FolderExists(context_.Folders.UserDocumentsFolder()))
        return ToQString(context_.Folders.UserDocumentsFolder());
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

void TEditorPage::OpenFiles() {
    QStringList files = context_.Files.ChooseOpenFiles(this, "Open Zenthra Source File",
                                                       kOpenFilter, StartFolder());
    // SameText makes ".ztp" match as well as ".ZTP". A project file among several chosen files is
    // opened as text like the rest.
    if (files.size() == 1 && SameText(ExtractFileExt(FromQString(files[0])), ".ZTP") &&
        OnOpenProject) {
        OnOpenProject(FromQString(files[0]));
        return;
    }
    // A cancelled dialog gives an empty list, and nothing is opened.
    for (const QString& file : files) OpenFile(FromQString(file));
}

void TEditorPage::NewForthTab() {
    // The name only steers ChooseSlot's choice. NewForthFile then gives the frame its template.
    int slot = TabForFile("untitled.zt4");
    if (slot < 0 || !OfferToSave(*Frame(slot))) return;
    Frame(slot)->NewForthFile();
    ShowTab(slot);
}

void TEditorPage::NewPasmTab() {
    int slot = TabForFile("untitled.pasm");
    if (slot < 0 || !OfferToSave(*Frame(slot))) return;
    Frame(slot)->NewPasmFile();
    ShowTab(slot);
}

TEditorPage::TSaveResult TEditorPage::WriteFrame(TEditorFrame& frame, const std::string& path) {
    std::string error;
    // The same path saves in place, and any other path goes through SaveFileAs.
    bool written =
        path == frame.FilePath() ? frame.SaveFile(&error) : frame.SaveFileAs(path, &error);
    if (written) {
        UpdateCaption();
        // Only a successful write is noted in the recent files.
        recent_.Note(TRecentKind::File, path);
        return TSaveResult::Saved;
    }
    context_.MessageBox.ShowError(error);
    return TSaveResult::Failed;
}

TEditorPage::TSaveResult TEditorPage::SaveFrame(TEditorFrame& frame) {
    // A file that is not on disk, whether untitled or since deleted, goes through the save dialog
    // with no preset filter.
    if (!FileExists(frame.FilePath())) return SaveFrameAs(frame, false);
    // Refusing to overwrite counts as Declined rather than Failed. Callers such as OfferToSave
    // then carry on.
    if (frame.ChangedOnDisk() &&
        !context_.MessageBox.AskYesNo(
            context_.Folders.ToLibraryName(frame.FilePath()) +
                " has been changed by another program since it was loaded. "
                "Do you wish to overwrite it?",
            "File Changed"))
        return TSaveResult::Declined;
    return WriteFrame(frame, frame.FilePath());
}

TEditorPage::TSaveResult TEditorPage::SaveFrameAs(TEditorFrame& frame, bool presetFilter) {
    TSaveRequest request;
    request.Title = kSaveTitle;
    request.Filter = kSaveFilter;
    std::string path = frame.FilePath();
    // An untitled file is proposed in the folder the dialogs start in.
    request.FileName = ToQString(path.find_first_of("/\\") == std::string::npos
                                     ? JoinPath(FromQString(StartFolder()), path)
                                     : path);
    // The filter is preset from the file's extension. For example, ".PASM" gives index 1 and the
    // suffix "pasm", while any other extension gives index 3 (All Files) with no default suffix.
    if (presetFilter) {
        std::string ext = UpperCase(ExtractFileExt(path));
        struct {
            const char* Ext;
            const char* Suffix;
        } const kinds[] = {{".ZT4", "zt4"}, {".PASM", "pasm"}, {".SPIN", "spin"}};
        request.FilterIndex = 3;
        for (int i = 0; i < 3; ++i)
            if (ext == kinds[i].Ext) {
                request.FilterIndex = i;
                request.DefaultSuffix = kinds[i].Suffix;
            }
    }
    QString chosen = context_.Files.ChooseSaveFile(this, request);
    // An empty answer means the dialog was cancelled.
    if (chosen.isEmpty()) return TSaveResult::Declined;
    return WriteFrame(frame, FromQString(chosen));
}

void TEditorPage::SaveActive() {
    if (TEditorFrame* frame = ActiveFrame()) SaveFrame(*frame);
}

void TEditorPage::SaveActiveAs() {
    if (TEditorFrame* frame = ActiveFrame()) SaveFrameAs(*frame, true);
}

void TEditorPage::SaveAllFiles() {
    // Each failed save is reported by WriteFrame, and the loop goes on to the remaining files.
    for (TEditorFrame* frame : slots_)
        if (frame && frame->InUse() && frame->Modified()) SaveFrame(*frame);
}

// A frame about to be closed, or given its file or template afresh, offers to save its
// changes first. False when the save failed (reported): nothing may replace the text then.
bool TEditorPage::OfferToSave(TEditorFrame& frame) {
    if (!frame.InUse() || !frame.Modified()) return true;
    if (!context_.MessageBox.AskYesNo(context_.Folders.ToLibraryName(frame.FilePath()) +
                                          " has been modified. Do you wish to save the changes?",
                                      "Save Changes?"))
        return true;
    // Answering No, or a declined save, still returns true and lets the text be replaced. Only a
    // failed write keeps it.
    return SaveFrame(frame) != TSaveResult::Failed;
}

void TEditorPage::CloseTab(int slot) {
    TEditorFrame* frame = Frame(slot);
    if (!frame || !OfferToSave(*frame)) return;
    frame->CloseFile();
    int index = PC2->indexOf(frame);
    // The last visible tab is never hidden. It is given a fresh assembly file instead, so one
    // editor always shows.
    if (VisibleTabs() < 2) {
        frame->NewPasmFile();
        return;
    }
    std::vector<bool> visible;
    // Visibility is taken while the closing tab is still visible, and the next tab is made current
    // before this one is hidden, so a hidden tab is never the current one.
    for (int i = 0; i < PC2->count(); ++i) visible.push_back(PC2->isTabVisible(i));
    PC2->setCurrentIndex(TabAfterClose(visible, index));
    PC2->setTabVisible(index, false);
}

void TEditorPage::CloseAllTabs() {
    // The loop ends at the first frame that is not in use. It also ends after a close that leaves
    // the frame in use and the visible count unchanged, as after a failed save or on the last tab,
    // which CloseTab refills rather than hides.
    while (TEditorFrame* frame = ActiveFrame()) {
        if (!frame->InUse()) break;
        int before = VisibleTabs();
        CloseTab(ActiveSlot());
        // A failed save keeps the tab: stop rather than ask again.
        if (frame->InUse() && VisibleTabs() == before) break;
    }
}

}  // namespace zt
