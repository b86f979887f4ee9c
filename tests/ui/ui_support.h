// What the GUI tests share: a main window on a copy of the fixture project, file dialogs and
// message boxes answered by the test, and the core's view of the colours a text should show.
#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ide/compiler_controller.h"
#include "ide/editor_page.h"
#include "ide/ide_context.h"
#include "ide/main_window.h"
#include "library/library_folders.h"
#include "library/ui/library_dialogs.h"
#include "util/ui/app_lock.h"
#include "util/ui/file_chooser.h"
#include "util/ui/message_box.h"

class QListWidget;
class QPlainTextEdit;

namespace zt {

class TEditorFrame;

// Dialog answers given in advance; each request is recorded.
class TScriptedFiles : public TFileChooser {
  public:
    std::deque<QStringList> OpenAnswers;  // none left: the dialog is cancelled
    QStringList OpenTitles;               // the open dialogs shown, by title
    QStringList OpenFolders;              // and the folder each one opened in
    std::deque<QString> SaveAnswers;
    std::vector<TSaveRequest> SaveRequests;
    std::deque<QString> FolderAnswers;
    QStringList FolderStarts;  // the folder each folder chooser started in

    QStringList ChooseOpenFiles(QWidget*, const QString&, const QString&, const QString&) override;
    QString ChooseSaveFile(QWidget*, const TSaveRequest& request) override;
    QString ChooseFolder(QWidget*, const QString&, const QString&) override;
};

// Answers the message boxes that open, in order (true: Yes or Ok), and records them.
class TBoxAnswers : public QObject {
    Q_OBJECT

  public:
    explicit TBoxAnswers(TMyMsgBox& box);
    void Queue(std::initializer_list<bool> answers);
    QStringList Captions;
    QStringList Texts;
    int Pending() const { return static_cast<int>(answers_.size()); }

  private:
    TMyMsgBox& box_;
    QTimer timer_;
    std::deque<bool> answers_;
    void Poll();
};

// A main window over a temporary copy of the compiler fixture project.
struct TWindowFixture {
    TWindowFixture();
    ~TWindowFixture();

    QTemporaryDir Dir;
    TLibraryFolders Folders;
    TMyMsgBox MessageBox;
    TMessageBoxDialogs LibraryDialogs{MessageBox};
    TScriptedFiles Files;
    TAppLock Pump;
    std::unique_ptr<TIdeContext> Context;
    std::unique_ptr<TfMain> Window;
    std::unique_ptr<TBoxAnswers> Answers;

    std::string Path(const char* name) const;
    TEditorFrame* Open(const char* name);
    QPlainTextEdit* Editor() const;
};

// The texts of a list's items, first to last.
QStringList ItemTexts(const QListWidget* list);

// With ZENTHRA_SCREENSHOTS=folder set (under xvfb-run), saves what `widget` shows as
// NAME-xSCALE.png.
void Screenshot(QWidget* widget, const QString& name);

// The caret placed at the first occurrence of `text` (plus `offset`) in the editor.
void PutCaret(QPlainTextEdit* editor, const QString& text, int offset = 0);
// Types at the end of the text.
void TypeAtEnd(QPlainTextEdit* editor, const QString& text);

// The foreground the core gives each character of the frame's text (a fresh colourer with the
// frame's include scanning), and the token kinds of a Forth colourer at a position.
std::vector<QColor> ExpectedColours(TEditorFrame& frame);
// The colour of each character by the runs the frame's own colourer gave its last pass.
std::vector<QColor> PassColours(TEditorFrame& frame);
QColor ShownColour(TEditorFrame& frame, int position);
int ForthKindAt(TEditorFrame& frame, int position);

}  // namespace zt
