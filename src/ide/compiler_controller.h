// The Compiler page's controller: "Compile to spin" through the compile command that zenthrac
// runs too, "Compile Top Project File" saving changed files first, "Set as Top Project File",
// the page's file choosers and search path, the messages shown while compiling, and the
// Library tab's commands (library_commands.cpp).
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "compiler/compile_context.h"
#include "ide/ide_context.h"
#include "util/ui/command_registry.h"

class QWidget;

namespace zt {

class TCompilerPage;
class TEditorPage;

class TCompilerController : public QObject {
    Q_OBJECT

  public:
    // `window` is the dialogs' parent.
    TCompilerController(TIdeContext& context, TCommandRegistry& commands, QWidget& window,
                        TEditorPage& editor);

    TCompilerPage* Page() const { return page_; }

    // Both true when the compile wrote the output file.
    bool GenerateSpin();  // "Compile to spin"
    bool CompileTop();    // "Compile Top Project File": saves changed files first
    // Before "Run in Simulator": compiles the top file when one is set.
    bool CompileForRun();
    void SetTopFile();       // "Set as Top Project File"
    void ChooseInputFile();  // the button beside the input file
    void ChooseOutputFile();
    // A line for the progress page and the messages panel, shown at once.
    void Report(const std::string& text);

    // The Library tab and the menu entry "Restore Library Files".
    void ListLibraryFiles();
    void AddLibraryFilesClick();
    void MarkUpdatedLibraryFiles();
    void RestoreLibraryFiles();
    void RestoreChosenLibraryFiles();

    // A compile is starting (the debugger drops its loaded map).
    std::function<void()> OnCompileStart;
    // Shows a help page; brings a page to the front.
    std::function<void(const std::string&)> ShowHelp;
    std::function<void(QWidget*)> ShowPage;

  private:
    TIdeContext& context_;
    TCommandRegistry& commands_;
    QWidget& window_;
    TEditorPage& editor_;
    // The compile's folders, assembler and message sink; the sink is routed to the page's
    // output areas.
    TCompileContext compile_;
    TCompilerPage* page_;

    void ConnectPage();
    void SetCommandHandlers();
    void RouteCompileMessages();
    bool CompileCommand();
    void SearchPathChanged();
    // The page's top or output file changed: the compile files follow.
    void CompileFilesChanged();
};

}  // namespace zt
