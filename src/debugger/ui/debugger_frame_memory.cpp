// The debugger page's memory tabs: the hub dump, and the kernel cog's registers beside the
// lines of the kernel listing. A dump runs as a command on the link and disables its button
// until it ends, so it cannot start twice while the link waits for bytes.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

#include "debugger/memory_views.h"
#include "debugger/ui/debugger_frame.h"
#include "util/files.h"
#include "util/ui/qt_text.h"
#include "util/ui/scheme_palette.h"

namespace zt {

namespace {

// Holds a dump's button disabled for its lifetime; the lines it adds go in as one edit
// block, opened with the first line (not across the link's waits).
class TDumpInProgress {
  public:
    TDumpInProgress(QPushButton* button, QTextEdit* text)
        : button_(button), cursor_(text->document()) {
        button_->setEnabled(false);
        text->clear();
    }
    ~TDumpInProgress() {
        if (editing_) cursor_.endEditBlock();
        button_->setEnabled(true);
    }
    void Add(const std::string& line, const QTextCharFormat& format) {
        if (!editing_) cursor_.beginEditBlock();
        editing_ = true;
        if (!cursor_.atStart()) cursor_.insertBlock();
        cursor_.insertText(ToQString(line), format);
    }

  private:
    QPushButton* button_;
    QTextCursor cursor_;
    bool editing_ = false;
};

QTextCharFormat PlainFormat() {
    QTextCharFormat format;
    format.setFontWeight(QFont::Normal);
    format.setForeground(QApplication::palette().color(QPalette::Text));
    return format;
}

QTextCharFormat CommentFormat() {
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setForeground(ToQColor(ActiveScheme().SyntaxColour(RGBColour(0, 0, 255))));
    return format;
}

}  // namespace

// The target serves memory only at a break; otherwise the dump says so and keeps what it shows.
bool TDebuggerFrame::CanDump() {
    if (link_.InBreak()) return true;
    ShowStatus("Memory can be read only while the program is stopped at a break.");
    return false;
}

void TDebuggerFrame::GetHubMemory() {
    if (CanDump()) LinkCommand([this] { DumpHub(); });
}

void TDebuggerFrame::DumpHub() {
    if (!link_.InBreak()) return;
    TDumpInProgress dump(bGrabHub, HubRTF);
    lower_->setCurrentIndex(kHubTab);
    std::optional<std::vector<std::string>> lines = run_.DumpHub();
    if (!lines) return;
    QTextCharFormat format = PlainFormat();
    format.setFontWeight(QFont::Bold);
    for (const std::string& line : *lines) dump.Add(line, format);
}

// The listing is read first, so a missing file costs no transfer.
void TDebuggerFrame::GetCogMemory() {
    if (CanDump()) LinkCommand([this] { DumpCog(); });
}

void TDebuggerFrame::DumpCog() {
    if (!link_.InBreak()) return;
    TDumpInProgress dump(bGrabCog, CogRTF);
    lower_->setCurrentIndex(kCogTab);
    std::string listingPath = context_.CompileFiles.KernelListing();
    std::optional<std::vector<std::string>> listing = ReadTextLines(listingPath);
    if (!listing) {
        ReportError("Cannot read the kernel listing file " +
                    context_.Folders.ToLibraryName(listingPath) + ".");
        return;
    }
    std::optional<std::vector<TCogDumpLine>> lines = run_.DumpCog(*listing);
    if (!lines) return;
    for (const TCogDumpLine& line : *lines)
        dump.Add(line.Text, line.Comment ? CommentFormat() : PlainFormat());
}

}  // namespace zt
