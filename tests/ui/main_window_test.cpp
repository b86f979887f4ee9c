// The main window through the real widgets: tabs and their reuse, the file commands and their
// questions, "Goto Definition" across included files and the kernel, saves that fail.
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <filesystem>

#include "editor/ui/editor_frame.h"
#include "ide/window_placement.h"
#include "library/ui/help_frame.h"
#include "test_classes.h"
#include "ui_support.h"
#include "util/files.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// Text of the line that holds the caret in the active editor, used to check where a jump landed.
QString ActiveLine(TfMain& window) {
    return window.Editors()->ActiveFrame()->Editor()->textCursor().block().text();
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // The window's place: shrunk to the screen's free area with room for its frame, moved so
    // that its title bar is on the screen.
    void windowsAreFittedOntoTheScreen() {
        // The free area in logical pixels, where a window needs 8 pixels of frame on the left,
        // right and bottom and 32 above for the title bar.
        const QRect area(0, 0, 640, 512);  // 1280 x 1024 at a scale of 2
        struct Case {
            QRect Wanted;
            QRect Placed;
        };
        // Worked cases: the 888 x 700 window is cut to 640 - 16 = 624 wide and 512 - 32 - 8 = 472
        // high at (8, 32); the one at (600, 500) moves to 640 - 8 - 300 = 332 and 512 - 8 - 200 =
        // 304; the one above the screen moves to (8, 32).
        const Case cases[] = {
            {{100, 100, 300, 200}, {100, 100, 300, 200}},  // fits: unchanged
            {{-124, -94, 888, 700}, {8, 32, 624, 472}},    // centred larger window
            {{600, 500, 300, 200}, {332, 304, 300, 200}},  // off the bottom right
            {{-50, -10, 300, 200}, {8, 32, 300, 200}},     // title bar above the screen
        };
        for (const Case& c : cases) QCOMPARE(FitOnScreen(c.Wanted, area), c.Placed);
    }

    void startsWithFourPagesAndAnUntitledAssemblyFile() {
        TWindowFixture f;
        // 888 x 700 where the screen has room; never past the screen's free area.
        QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The default size is 888 x 700, cut down on a smaller screen, with the top left corner
        // inside the free area.
        QVERIFY(f.Window->width() <= 888 && f.Window->height() <= 700);
        QVERIFY(area.contains(f.Window->geometry().topLeft()));
        QTabWidget* pages = f.Window->Pages();
        QCOMPARE(pages->count(), 4);
        QStringList names;
        for (int i = 0; i < 4; ++i) names << pages->tabText(i);
        QCOMPARE(names, QStringList({"Help", "Editor", "Compiler", "Debugger"}));
        // The window opens on the Editor page, not on Help.
        QCOMPARE(pages->currentIndex(), 1);
        QCOMPARE(f.Window->Editors()->EditorTabs()->tabText(0), QString("untitled.pasm"));
        QCOMPARE(f.Editor()->toPlainText(), QString("\n' Propeller Assembly File"));
        QCOMPARE(f.Window->windowTitle(), QString("Zenthra - untitled.pasm"));
        QCOMPARE(f.Window->Editors()->ActiveFrame()->StatusText(1),
                 QString("Right Click for Menu"));
    }

    void modifiedMarkAndCloseQuestion() {
        TWindowFixture f;
        TEditorFrame* frame = f.Open("Lib.zt4");
        std::string before = *ReadFileBytes(f.Path("Lib.zt4"));
        QCOMPARE(frame->TabCaption(), QString("Lib.zt4"));
        TypeAtEnd(frame->Editor(), "X");
        // Typing adds " *" to the frame's caption and to its tab.
        QCOMPARE(frame->TabCaption(), QString("Lib.zt4 *"));
        QCOMPARE(f.Window->Editors()->EditorTabs()->tabText(
                     f.Window->Editors()->EditorTabs()->currentIndex()),
                 QString("Lib.zt4 *"));
        // Answering No to "Save Changes?" closes without writing: the file keeps its bytes, the
        // frame is no longer in use and one tab is left.
        f.Answers->Queue({false});
        f.Window->Action(TCommand::Close)->trigger();
        QCOMPARE(f.Answers->Captions, QStringList{"Save Changes?"});
        QCOMPARE(f.Answers->Texts,
                 QStringList{QString::fromStdString(f.Path("Lib.zt4")) +
                             " has been modified. Do you wish to save the changes?"});
        QCOMPARE(*ReadFileBytes(f.Path("Lib.zt4")), before);
        QVERIFY(!frame->InUse());
        QCOMPARE(f.Window->Editors()->VisibleTabs(), 1);
    }

    void closingAnUntitledFileAsksForAName() {
        TWindowFixture f;
        f.Window->Editors()->NewForthTab();
        TypeAtEnd(f.Editor(), " more");
        // The save dialog's answer is queued, and Yes saves the untitled Forth file under that
        // name before closing.
        f.Files.SaveAnswers.push_back(QString::fromStdString(f.Path("named.zt4")));
        f.Answers->Queue({true});
        f.Window->Editors()->CloseTab(f.Window->Editors()->ActiveSlot());
        QCOMPARE(f.Files.SaveRequests.size(), std::size_t(1));
        QCOMPARE(f.Files.SaveRequests[0].Title, QString("Set the name of the generated file"));
        // The file holds the untitled Forth template followed by the typed text.
        QCOMPARE(*ReadFileBytes(f.Path("named.zt4")), std::string("\\ Zenthra File more"));
    }

    void closeQueryAsksPerFileThenAreYouSure() {
        TWindowFixture f;
        TEditorFrame* lib = f.Open("Lib.zt4");
        TypeAtEnd(lib->Editor(), "A");
        TEditorFrame* top = f.Open("Top.zt4");
        TypeAtEnd(top->Editor(), "B");
        // Answers No for Lib, Yes for Top, then No to "Are you sure?", so the close is refused,
        // Lib stays modified and Top is written.
        f.Answers->Queue({false, true, false});
        QVERIFY(!f.Window->FormCloseQuery());
        QCOMPARE(f.Answers->Captions,
                 QStringList({"Save Changes?", "Save Changes?", "Are you sure?"}));
        // With several files the question names each file, worded unlike the single-close text.
        QCOMPARE(f.Answers->Texts[0],
                 "Save Changes to " + QString::fromStdString(f.Path("Lib.zt4")) + "?");
        QCOMPARE(f.Answers->Texts[2],
                 QString("All changes were not saved. Are you sure you want to continue?"));
        QVERIFY(lib->Modified());
        QVERIFY(!top->Modified());
        QVERIFY(ReadFileBytes(f.Path("Top.zt4"))->ends_with("B"));
    }

    void sixteenTabsThenTheClosedOneIsReused() {
        TWindowFixture f;
        // Seventeen files are written but only sixteen open, which is the tab limit.
        for (int i = 0; i < 17; ++i)
            WriteFileBytes(f.Path(qPrintable(QString("f%1.pasm").arg(i))), "' file\r\n");
        for (int i = 0; i < 16; ++i)
            QVERIFY(f.Window->Editors()->OpenFile(f.Path(qPrintable(QString("f%1.pasm").arg(i)))));
        QCOMPARE(f.Window->Editors()->EditorTabs()->count(), 16);
        // The untitled tab in slot 0 was not in use, so the first file took its place.
        QCOMPARE(f.Window->Editors()->Frame(0)->FilePath(), f.Path("f0.pasm"));  // slot 0 was free
        f.Answers->Queue({true});
        // The seventeenth file is refused with a "Sorry!" message, and Yes only acknowledges it.
        QVERIFY(!f.Window->Editors()->OpenFile(f.Path("f16.pasm")));
        QCOMPARE(f.Answers->Captions, QStringList{"Sorry!"});
        QVERIFY(f.Answers->Texts[0].startsWith("The maximum number of files has been opened"));
        TEditorFrame* closed = f.Window->Editors()->Frame(5);
        f.Window->Editors()->CloseTab(5);
        QCOMPARE(f.Window->Editors()->VisibleTabs(), 15);
        QVERIFY(f.Window->Editors()->OpenFile(f.Path("f16.pasm")));
        // Closing slot 5 frees its frame, and the next open reuses that same frame, so the tab
        // count stays at 16.
        QCOMPARE(f.Window->Editors()->ActiveFrame(), closed);
        QCOMPARE(f.Window->Editors()->EditorTabs()->count(), 16);
        QCOMPARE(f.Window->Editors()->VisibleTabs(), 16);
        // Opening a file that is open activates its tab.
        QVERIFY(f.Window->Editors()->OpenFile(f.Path("f3.pasm")));
        QCOMPARE(f.Window->Editors()->ActiveSlot(), 3);
        // Closing everything leaves one untitled tab that is not in use.
        f.Window->Editors()->CloseAllTabs();
        QCOMPARE(f.Window->Editors()->VisibleTabs(), 1);
        QCOMPARE(f.Window->Editors()->ActiveFrame()->FilePath(), std::string("untitled.pasm"));
        QVERIFY(!f.Window->Editors()->ActiveFrame()->InUse());
    }

    void gotoDefinitionOpensIncludedFileAndKernel() {
        TWindowFixture f;
        TEditorFrame* top = f.Open("Top.zt4");
        // A word of the included library file.
        PutCaret(top->Editor(), "Quad  Ten", 2);
        // A word defined in the included library file opens that file on its definition line.
        f.Window->Action(TCommand::GotoDefinition)->trigger();
        QCOMPARE(f.Window->Editors()->ActiveFrame()->FilePath(), f.Path("Lib.zt4"));
        QCOMPARE(ActiveLine(*f.Window), QString(": Quad   Helper ;"));
        // A kernel word, marked in the kernel file.
        f.Window->Editors()->ShowTabOf(top);
        PutCaret(top->Editor(), "DROP ;", 1);
        f.Window->Action(TCommand::GotoDefinition)->trigger();
        // A kernel word jumps to its "'=" mark in the kernel source.
        QCOMPARE(f.Window->Editors()->ActiveFrame()->FilePath(), f.Path("Kernel.pasm"));
        QCOMPARE(ActiveLine(*f.Window), QString("'= DROP"));
        QScrollBar* bar = f.Window->Editors()->ActiveFrame()->Editor()->verticalScrollBar();
        // The view is scrolled to five lines above the mark, capped at the bar's maximum when the
        // file is too short to scroll that far.
        QCOMPARE(bar->value(), qMin(54 - 5, bar->maximum()));
        // COUNT! has no definition of its own: the jump goes to COUNT.
        f.Window->Editors()->ShowTabOf(top);
        PutCaret(top->Editor(), "Count!", 0);
        f.Window->Action(TCommand::GotoDefinition)->trigger();
        // Count! resolves to Count in the same file, so no other tab is shown.
        QCOMPARE(f.Window->Editors()->ActiveFrame(), top);
        QCOMPARE(ActiveLine(*f.Window), QString("VAR16 Count"));
        // Going to the library file again reuses its tab.
        int tabs = f.Window->Editors()->EditorTabs()->count();
        PutCaret(top->Editor(), "Twice  Early", 1);
        f.Window->Action(TCommand::GotoDefinition)->trigger();
        // The library file is already open, so its tab is reused and the tab count is unchanged.
        QCOMPARE(f.Window->Editors()->EditorTabs()->count(), tabs);
        QCOMPARE(ActiveLine(*f.Window), QString(": Twice   DUP + ;"));
    }

    void jumpToLocationFromACompilerMessage() {
        TWindowFixture f;
        std::string text = "Error: Unknown word Line 3 : " + f.Path("Lib.zt4");
        // The "Line N : path" part of a message opens the file with the caret on block 3; text
        // with no location, or a file that does not exist, returns false.
        QVERIFY(f.Window->Editors()->JumpToLocation(text));
        QCOMPARE(f.Window->Editors()->ActiveFrame()->Editor()->textCursor().blockNumber(), 3);
        QVERIFY(!f.Window->Editors()->JumpToLocation("no location here"));
        QVERIFY(!f.Window->Editors()->JumpToLocation("Line 3 : " + f.Path("missing.zt4")));
    }

    void saveThatCannotWriteReportsAndLosesNothing() {
        TWindowFixture f;
        TEditorFrame* frame = f.Open("Lib.zt4");
        std::string before = *ReadFileBytes(f.Path("Lib.zt4"));
        TypeAtEnd(frame->Editor(), "\\ kept");
        QString edited = frame->Editor()->toPlainText();
        f.Files.SaveAnswers.push_back(QString::fromStdString(f.Path("missing/Lib.zt4")));
        f.Answers->Queue({true});
        // Saving under a folder that does not exist reports an error and leaves the path, the
        // modified state, the text and the disk file as they were.
        f.Window->Editors()->SaveActiveAs();
        QCOMPARE(f.Answers->Captions, QStringList{"Error"});
        QVERIFY(f.Answers->Texts[0].contains("missing/Lib.zt4"));
        QCOMPARE(frame->FilePath(), f.Path("Lib.zt4"));
        QVERIFY(frame->Modified());
        QCOMPARE(frame->Editor()->toPlainText(), edited);
        QCOMPARE(*ReadFileBytes(f.Path("Lib.zt4")), before);
        // Closing a new file with Yes and a name that cannot be written keeps the tab and text.
        f.Window->Editors()->NewForthTab();
        TEditorFrame* untitled = f.Window->Editors()->ActiveFrame();
        TypeAtEnd(untitled->Editor(), " kept");
        f.Files.SaveAnswers.push_back(QString::fromStdString(f.Path("missing/New.zt4")));
        // The first Yes answers "Save Changes?" and the second acknowledges the write error; the
        // tab stays in use with its text.
        f.Answers->Queue({true, true});
        f.Window->Editors()->CloseTab(f.Window->Editors()->ActiveSlot());
        QCOMPARE(f.Answers->Captions, QStringList({"Error", "Save Changes?", "Error"}));
        QVERIFY(untitled->InUse());
        QCOMPARE(untitled->Editor()->toPlainText(), QString("\\ Zenthra File kept"));
    }

    void fileChangedOnDiskIsNotOverwrittenUnasked() {
        TWindowFixture f;
        TEditorFrame* frame = f.Open("Lib.zt4");
        TypeAtEnd(frame->Editor(), "\\ mine");
        // Another program rewrites the file after it was loaded.
        WriteFileBytes(f.Path("Lib.zt4"), "\\ written by another program, longer than before\r\n");
        f.Answers->Queue({false});
        // Saving first asks "File Changed"; No leaves the other program's bytes and keeps the
        // frame modified, while Yes overwrites.
        f.Window->Editors()->SaveActive();
        QCOMPARE(f.Answers->Captions, QStringList{"File Changed"});
        QVERIFY(ReadFileBytes(f.Path("Lib.zt4"))->starts_with("\\ written by another"));
        QVERIFY(frame->Modified());
        f.Answers->Queue({true});
        f.Window->Editors()->SaveActive();
        QVERIFY(ReadFileBytes(f.Path("Lib.zt4"))->ends_with("\\ mine"));
        QVERIFY(!frame->Modified());
    }

    void reopeningOrRenewingAModifiedFileAsksFirst() {
        TWindowFixture f;
        TEditorFrame* lib = f.Open("Lib.zt4");
        QString original = lib->Editor()->toPlainText();
        TypeAtEnd(lib->Editor(), "X");
        f.Answers->Queue({false});
        // Opening the modified file again asks first; No reloads it from disk and clears the
        // modified state.
        QVERIFY(f.Window->Editors()->OpenFile(f.Path("Lib.zt4")));
        QCOMPARE(f.Answers->Captions, QStringList{"Save Changes?"});
        QCOMPARE(lib->Editor()->toPlainText(), original);  // No: loaded again from disk
        QVERIFY(!lib->Modified());
        f.Window->Editors()->NewPasmTab();
        TypeAtEnd(f.Editor(), "Y");
        f.Files.SaveAnswers.push_back(QString::fromStdString(f.Path("kept.pasm")));
        f.Answers->Queue({true});
        // A modified untitled tab is saved through the dialog before it is reused for the new
        // assembly file.
        f.Window->Editors()->NewPasmTab();  // the untitled tab is reused, after saving its text
        QVERIFY(ReadFileBytes(f.Path("kept.pasm"))->ends_with("Y"));
        QCOMPARE(f.Editor()->toPlainText(), QString("\n' Propeller Assembly File"));
    }

    void openDialogTellsProjectsFromSources() {
        TWindowFixture f;
        WriteFileBytes(f.Path("p.ztp"), "[Files]\r\n");
        std::string project;
        f.Window->Editors()->OnOpenProject = [&](const std::string& path) { project = path; };
        auto q = [&](const char* name) { return QString::fromStdString(f.Path(name)); };
        f.Files.OpenAnswers.push_back({q("p.ztp")});
        // A project file chosen alone goes to OnOpenProject, not to an editor tab.
        f.Window->Editors()->OpenFiles();
        QCOMPARE(project, f.Path("p.ztp"));
        // Chosen together with a source file, a project file opens as text too.
        project.clear();
        // Chosen with a source file, both open as text and the last one becomes active.
        f.Files.OpenAnswers.push_back({q("Top.zt4"), q("p.ztp")});
        f.Window->Editors()->OpenFiles();
        QVERIFY(project.empty());
        QCOMPARE(f.Window->Editors()->VisibleTabs(), 2);
        QCOMPARE(f.Window->Editors()->ActiveFrame()->FilePath(), f.Path("p.ztp"));
    }

    void saveAllWritesEveryChangedFile() {
        TWindowFixture f;
        TEditorFrame* lib = f.Open("Lib.zt4");
        TypeAtEnd(lib->Editor(), "A");
        TEditorFrame* top = f.Open("Top.zt4");
        f.Window->Editors()->NewForthTab();
        TypeAtEnd(f.Editor(), " B");
        // With no save answer queued, the untitled file's dialog is cancelled, so only that file
        // stays modified while the named ones are written.
        f.Window->Action(TCommand::SaveAll)->trigger();  // the untitled file's dialog is cancelled
        QVERIFY(ReadFileBytes(f.Path("Lib.zt4"))->ends_with("A"));
        QVERIFY(!lib->Modified());
        QVERIFY(!top->Modified());
        QCOMPARE(f.Files.SaveRequests.size(), std::size_t(1));
        QVERIFY(f.Window->Editors()->ActiveFrame()->Modified());
    }

    void openingAMissingFileReportsAndAddsNoTab() {
        TWindowFixture f;
        f.Open("Lib.zt4");
        f.Answers->Queue({true});
        // A missing file is reported and refused, leaving one tab with Lib still active.
        QVERIFY(!f.Window->Editors()->OpenFile(f.Path("missing.zt4")));
        QCOMPARE(f.Answers->Captions, QStringList{"Error"});
        QCOMPARE(f.Window->Editors()->VisibleTabs(), 1);
        QCOMPARE(f.Window->Editors()->ActiveFrame()->FilePath(), f.Path("Lib.zt4"));
    }

    void quickHelpGetsTheWordAtTheCaret() {
        TWindowFixture f;
        TEditorFrame* top = f.Open("Top.zt4");
        // The panel is on its second page first, so the check that quick help brings page 0
        // forward means something.
        f.Window->Editors()->MessagePanel()->setCurrentIndex(1);
        PutCaret(top->Editor(), "UNTIL", 3);
        f.Window->Action(TCommand::QuickHelp)->trigger();
        // Without a library there is no page: the pane says so for the word asked about.
        QVERIFY(f.Window->Editors()->QuickHelp()->toPlainText().contains("no help on UNTIL"));
        QCOMPARE(f.Window->Editors()->MessagePanel()->currentIndex(), 0);
    }

    void saveAsPreselectsTheFileKind() {
        TWindowFixture f;
        WriteFileBytes(f.Path("x.spin"), "CON\r\n");
        f.Open("x.spin");
        f.Window->Editors()->SaveActiveAs();
        // A .spin file preselects the third filter (index 2) and the spin suffix in the save
        // dialog.
        QCOMPARE(f.Files.SaveRequests.back().FilterIndex, 2);
        QCOMPARE(f.Files.SaveRequests.back().DefaultSuffix, QString("spin"));
    }
};

const TRegisterTest<MainWindowTest> kRegisterMainWindowTest;

}  // namespace zt

#include "main_window_test.moc"
