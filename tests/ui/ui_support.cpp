// GUI test support.
#include "ui_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include "editor/format_diff.h"
#include "editor/include_scanner.h"
#include "editor/ui/editor_frame.h"
#include "editor/zt4_rtf.h"
#include "util/ui/qt_text.h"

namespace zt {

// Each chooser records what it was asked, then pops the next scripted answer; when the queue is
// empty it returns an empty value, which the caller sees as a cancelled dialog.
QStringList TScriptedFiles::ChooseOpenFiles(QWidget*, const QString& title, const QString&,
                                            const QString& folder) {
    OpenTitles << title;
    OpenFolders << folder;
    if (OpenAnswers.empty()) return {};
    QStringList answer = OpenAnswers.front();
    OpenAnswers.pop_front();
    return answer;
}

QString TScriptedFiles::ChooseSaveFile(QWidget*, const TSaveRequest& request) {
    // The whole request is kept, so tests can check any of its fields after the call.
    SaveRequests.push_back(request);
    if (SaveAnswers.empty()) return {};
    QString answer = SaveAnswers.front();
    SaveAnswers.pop_front();
    return answer;
}

QString TScriptedFiles::ChooseFolder(QWidget*, const QString&, const QString& start) {
    // Only the starting folder is recorded; the title argument is ignored.
    FolderStarts << start;
    if (FolderAnswers.empty()) return {};
    QString answer = FolderAnswers.front();
    FolderAnswers.pop_front();
    return answer;
}

QStringList ItemTexts(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// Without ZENTHRA_SCREENSHOTS it returns at once, so ordinary runs never wait or write files; the
// 200 ms wait lets pending painting happen, and a failed save is not reported.
void Screenshot(QWidget* widget, const QString& name) {
    QString folder = qEnvironmentVariable("ZENTHRA_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QTest::qWait(200);
    QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
    widget->grab().save(folder + "/" + name + "-x" + scale + ".png");
}

// Message boxes are opened modally by the code under test, so a 5 ms timer polls for them; the
// timer keeps firing inside the box's own event loop, where it can click a button.
TBoxAnswers::TBoxAnswers(TMyMsgBox& box) : box_(box) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &TBoxAnswers::Poll);
    timer_.start();
}

void TBoxAnswers::Queue(std::initializer_list<bool> answers) {
    // The answers are appended, so answers queued by several calls are used in order.
    answers_.insert(answers_.end(), answers);
}

void TBoxAnswers::Poll() {
    // A box is answered only while it is visible and modal and an answer is waiting; a box with no
    // queued answer stays open, and each poll answers at most one box, recording its title and
    // trimmed text before clicking Yes for true and No for false.
    if (!box_.isVisible() || !box_.isModal() || answers_.empty()) return;
    Captions << box_.windowTitle();
    Texts << box_.Text().trimmed();
    bool yes = answers_.front();
    answers_.pop_front();
    (yes ? box_.YesButton() : box_.NoButton())->click();
}

TWindowFixture::TWindowFixture() {
    // The three fixture files are copied into the new temporary folder, so tests edit copies and
    // the fixture project is never changed.
    QString project = QString(ZENTHRA_FIXTURES) + "/compiler/project/";
    for (const char* name : {"Top.zt4", "Lib.zt4", "Kernel.pasm"})
        QFile::copy(project + name, Dir.filePath(name));
    std::string root = Dir.path().toStdString();
    Folders = TLibraryFolders(root + "/appdata", root + "/library", root);
    // The members are declared so that Folders, MessageBox, Files and Pump are built before
    // Context and Window and destroyed after them.
    Context = std::make_unique<TIdeContext>(TIdeContext{Folders, MessageBox, Files, Pump, {}});
    Window = std::make_unique<TfMain>(*Context);
    Window->show();
    // Keyboard shortcuts of the window's commands need it active.
    QApplication::setActiveWindow(Window.get());
    // The answerer watches the same MessageBox that was passed into the context, so the boxes the
    // window opens are answered from its queue.
    Answers = std::make_unique<TBoxAnswers>(MessageBox);
}

TWindowFixture::~TWindowFixture() {
    // Nothing may stop the window going: answer every question with No.
    Answers->Queue({false, false, false, false, false});
    // The five No answers queued above are used one per poll while close raises boxes, up to five
    // of them.
    Window->close();
}

std::string TWindowFixture::Path(const char* name) const {
    return Dir.filePath(name).toStdString();
}

TEditorFrame* TWindowFixture::Open(const char* name) {
    // Returns nullptr when OpenFile fails; otherwise it returns the active frame, taken to be the
    // file just opened.
    if (!Window->Editors()->OpenFile(Path(name))) return nullptr;
    return Window->Editors()->ActiveFrame();
}

QPlainTextEdit* TWindowFixture::Editor() const {
    return Window->Editors()->ActiveFrame()->Editor();
}

void PutCaret(QPlainTextEdit* editor, const QString& text, int offset) {
    // `text` must occur in the editor; the caret goes to its first occurrence plus `offset`, so
    // ("Early ;", 7) puts it just after the ";".
    int at = editor->toPlainText().indexOf(text);
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(at + offset);
    editor->setTextCursor(cursor);
}

void TypeAtEnd(QPlainTextEdit* editor, const QString& text) {
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    // Newlines are sent as the Return key and spaces as the Space key with no modifier; every
    // other character goes through keyClicks as typed text.
    for (QChar c : text) {
        if (c == '\n')
            QTest::keyClick(editor, Qt::Key_Return);
        else if (c == ' ')
            QTest::keyClick(editor, Qt::Key_Space, Qt::NoModifier);
        else
            QTest::keyClicks(editor, QString(c));
    }
}

namespace {

// A TColour holds red in the low byte, green in the next and blue in the third: 0x00FF8000 gives
// QColor(0, 128, 255); `cls` must be a valid index into the table.
QColor ColourOf(const std::vector<TColour>& table, std::uint8_t cls) {
    TColour c = table[cls];
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

std::unique_ptr<TztZT4RTF> FreshColourer(TEditorFrame& frame, TIncludeScanner& scanner) {
    // Both paths are set to the frame's file, so include scanning resolves as it does for that
    // file.
    scanner.FilePath = frame.FilePath();
    scanner.InputPath = frame.FilePath();
    return scanner.NewForthColourer();
}

std::vector<QColor> ColoursOf(const std::vector<TColourRun>& runs,
                              const std::vector<TColour>& table) {
    // The runs are expanded to one colour per character: a run of 3 followed by a run of 2 gives
    // five entries.
    std::vector<QColor> colours;
    for (const TColourRun& run : runs)
        for (std::size_t i = 0; i < run.Length; ++i)
            colours.push_back(ColourOf(table, run.ColourClass));
    return colours;
}

}  // namespace

std::vector<QColor> ExpectedColours(TEditorFrame& frame) {
    TLibraryFolders folders;
    TIncludeScanner scanner(folders);
    auto colourer = FreshColourer(frame, scanner);
    // The colourer works on the CRLF form of the editor's LF text, and its runs pass through
    // RunsWithoutCr with that same text before they are expanded.
    std::string crlf = WithCrLf(FromQString(frame.Editor()->toPlainText()));
    return ColoursOf(RunsWithoutCr(colourer->Colour(crlf), crlf), colourer->ColourTable());
}

std::vector<QColor> PassColours(TEditorFrame& frame) {
    // A default TztZT4RTF is built only for its colour table, in which the classes of the frame's
    // own runs are looked up.
    TztZT4RTF palette;
    return ColoursOf(frame.Colouring().Runs(), palette.ColourTable());
}

QColor ShownColour(TEditorFrame& frame, int position) {
    QTextCharFormat format = TEditorColouring::FormatAt(*frame.Editor()->document(), position);
    // A character whose format sets no foreground counts as black.
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                            : QColor(Qt::black);
}

int ForthKindAt(TEditorFrame& frame, int position) {
    TLibraryFolders folders;
    TIncludeScanner scanner(folders);
    auto colourer = FreshColourer(frame, scanner);
    std::string lf = FromQString(frame.Editor()->toPlainText());
    std::string crlf = WithCrLf(lf);
    // Each '\n' before the position gains a '\r' in the CRLF text, so the position moves by the
    // number of earlier newlines: in "ab\ncd\nef", position 6 ('e') has two newlines before it and
    // becomes 8.
    std::size_t target =
        static_cast<std::size_t>(position) + std::count(lf.begin(), lf.begin() + position, '\n');
    colourer->Colour(crlf);  // learn the words first, as the editor's colourer has
    colourer->SetText(crlf);
    // The tokens are walked from the start, and the first one whose span covers the target gives
    // the kind; a target between tokens or past the end gives -1.
    while (!colourer->AtEnd()) {
        std::size_t start = colourer->TokenStart();
        if (target >= start && target < start + colourer->GetToken().size())
            return static_cast<int>(colourer->Kind());
        colourer->Next();
    }
    return -1;
}

}  // namespace zt
