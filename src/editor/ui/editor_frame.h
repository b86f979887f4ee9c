// One editor pane: a text widget holding one source file, a status bar, the file's colourer,
// its include scanner (definitions for "Goto Definition") and its undo ring. The main window
// shows up to sixteen of them as tabs.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "editor/file_kind.h"
#include "editor/include_scanner.h"
#include "editor/line_ends.h"
#include "editor/rtf_syntax.h"
#include "editor/ui/editor_colouring.h"
#include "editor/undo.h"
#include "util/files.h"

class QHelpEvent;
class QLabel;
class QPlainTextEdit;

namespace zt {

class TCodeEdit;
class TFindBar;
class TWordDocIndex;

class TEditorFrame : public QWidget, private TUndoTextControl {
    Q_OBJECT

  public:
    TEditorFrame(const TLibraryFolders& folders, QWidget* parent = nullptr);
    ~TEditorFrame() override;

    // Files. LoadFile and SaveFile answer false and set `error` when the file cannot be read
    // or written; a failed save leaves the text, the file and the modified mark as they were.
    bool LoadFile(const std::string& path, std::string* error = nullptr);
    bool SaveFile(std::string* error = nullptr);
    bool SaveFileAs(const std::string& path, std::string* error = nullptr);
    void NewPasmFile();
    void NewForthFile();
    void CloseFile();
    // The file on disk differs from the one loaded or last saved (another program wrote it).
    bool ChangedOnDisk() const;

    void SetModified(bool flag);
    bool Modified() const { return modified_; }
    bool InUse() const { return inUse_; }
    const std::string& FilePath() const { return filePath_; }
    const QString& TabCaption() const { return tabCaption_; }
    TFileKind Kind() const { return kind_; }

    // Colouring and definitions.
    void RefreshSyntax();
    // Where included files are found: the search-path folders (beside the file first).
    void SetSearchFolders(const std::vector<std::string>& folders);
    const TIncludeScanner& Scanner() const { return scanner_; }

    // Caret, lines and search.
    std::string WordAtCaret() const;
    void GotoLine(int line, int column);
    // Selects `length` characters from `column` (0-based) of line `line` (1-based) and shows it.
    void SelectInLine(int line, int column, int length);
    // The text with "\n" line ends, as the widget holds it.
    std::string Text() const { return PlainText(); }

    // Word tooltips: hovering over a word of a Forth file shows its stack comment and
    // description from the user's own definition or from `docs` (the library's; shared by
    // every editor, so it must outlive them). Without it there are no tooltips.
    void SetWordDocs(TWordDocIndex* docs) { wordDocs_ = docs; }
    // The word under a point of the text widget's viewport; empty over blanks and past a
    // line's end.
    std::string WordAtPoint(const QPoint& pos) const;
    // Finds `text` after the selection with the find bar's choices, wrapping to the top; the
    // bar tells when it wrapped or found nothing.
    void FindNext(const std::string& text);

    // The find bar: opened with the word at the caret; find again, replace the selected
    // occurrence and find the next, replace all as one undo step.
    void ShowFindBar();
    void FindAgain();
    void ReplaceOne();
    void ReplaceEvery();
    TFindBar* FindBar() const { return findBar_; }

    // Clipboard and undo; the clipboard commands snapshot first.
    void CopyText();
    void CutText();
    void PasteText();
    void DeleteSelection();
    void Undo();
    void Redo();
    void SelectAll();

    // Keys the main window's commands own: the text widget lets them through to the commands.
    void SetCommandKeys(const QList<QKeySequence>& keys) { commandKeys_ = keys; }

    // The text's font size in points; every editor starts at the default.
    static constexpr int kDefaultFontSize = 10;
    void SetFontSize(int points);
    int FontSize() const;

    QPlainTextEdit* Editor() const;
    TCodeEdit* CodeEdit() const { return RichEdit; }
    QString StatusText(int panel) const;
    const TEditorColouring& Colouring() const { return colouring_; }

  signals:
    void TabCaptionChanged(const QString& caption);
    void WindowCaptionRequested(const QString& caption);
    void MenuRequested(const QPoint& globalPos);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    const TLibraryFolders& folders_;
    TCodeEdit* RichEdit;
    TFindBar* findBar_;
    QLabel* statusPanel0_;
    QLabel* statusPanel1_;

    std::string filePath_;
    QString tabCaption_;
    bool modified_ = false;
    bool inUse_ = false;
    TFileKind kind_ = TFileKind::Pasm;
    TLineEnd lineEnd_ = TLineEnd::CrLf;
    std::optional<TFileStamp> stamp_;
    std::unique_ptr<TztRTFSyntax> colourer_;
    TIncludeScanner scanner_;
    TRTFUndo undo_;
    TEditorColouring colouring_;
    QList<QKeySequence> commandKeys_;
    bool handlerAttached_ = true;
    bool applyingScheme_ = false;
    int editFrom_ = -1;  // the stretch edited since the last colouring pass
    int editTo_ = -1;
    TWordDocIndex* wordDocs_ = nullptr;

    void RichEditChange();
    void RichEditLineColChange();
    void NoteEdit(int position, int removed, int added);
    void SetKind(TFileKind kind);
    void KeepSelectionShown();
    void SetText(const QString& text);
    void StartNewFile(TFileKind kind);
    void ColouringPass(bool reset);
    void ShowLine(int line);
    void ShowCaretPosition();
    void ShowMatchedPair();
    void ShowWordTip(const QHelpEvent& help);
    int CharAtPoint(const QPoint& pos) const;
    bool InCommentOrString(int position) const;

    // TUndoTextControl over the text widget.
    std::string PlainText() const override;
    void SetPlainText(const std::string& text) override;
    int FirstVisibleLine() const override;
    void ScrollToFirstVisibleLine(int line) override;
    int SelectionStart() const override;
    int SelectionLength() const override;
    void SetSelection(int start, int length) override;
    void SuspendRedraw() override;
    void ResumeRedraw() override;
};

}  // namespace zt
