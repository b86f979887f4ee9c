// The editor frame with its real text widget (offscreen): a keystroke in a 10,000-line Forth
// file until the text is re-coloured, the caret's line and matched pair marked and the text and
// its line-number gutter painted (goal: one frame, 16 ms), and loading that file (goal: 200 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>

#include "editor/format_diff.h"
#include "editor/line_ends.h"
#include "editor/ui/code_edit.h"
#include "editor/ui/editor_frame.h"
#include "editor/zt4_rtf.h"
#include "offscreen_main.h"
#include "util/files.h"

namespace {

// Ten thousand lines in the mix of a real library file: comments, colon definitions, data
// words and assembly sections.
std::string LargeForthFile() {
    std::string text = "\\ A large Forth file for the editor benchmark\r\n";
    for (int i = 0; i < 10000 / 8; ++i) {
        std::string n = std::to_string(i);
        text += "( word group " + n + " )\r\n";
        text += "VAR16 Count" + n + "\r\n";
        text += ": Step" + n + "   Count" + n + "@ 1 + DUP Count" + n + "! ;\r\n";
        text += ": Show" + n + "   .\" value \" Step" + n + " $FF AND 10 0 DO 1 LOOP ;\r\n";
        text += "CORE: Fast" + n + "\r\n";
        text += "              mov       t1, #" + n + "   ' a comment\r\n";
        text += ";\r\n";
        text += "\\ end of group " + n + "\r\n";
    }
    return text;
}

struct TBenchFile {
    QTemporaryDir Dir;
    std::string Path = Dir.filePath("Large.zt4").toStdString();
    TBenchFile() { zt::WriteFileBytes(Path, LargeForthFile()); }
};

TBenchFile& File() {
    static TBenchFile file;
    return file;
}

void SendKey(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

void BM_KeystrokeRecolour(benchmark::State& state) {
    zt::TLibraryFolders folders;
    zt::TEditorFrame frame(folders);
    frame.resize(880, 600);
    frame.show();
    frame.LoadFile(File().Path);
    QPlainTextEdit* editor = frame.Editor();
    QTextCursor cursor(editor->document()->findBlockByNumber(5000));
    cursor.movePosition(QTextCursor::EndOfBlock);
    editor->setTextCursor(cursor);
    editor->centerCursor();
    QApplication::processEvents();
    // The caret stands after a comment's ")" on every other keystroke: the matched pair is
    // looked for then, over the whole text.
    bool insert = true;
    for (auto _ : state) {
        // Alternately type a letter and take it back, so the text stays the same size.
        if (insert)
            SendKey(editor, Qt::Key_X, "x");
        else
            SendKey(editor, Qt::Key_Backspace, "");
        insert = !insert;
        editor->viewport()->repaint();
        frame.CodeEdit()->Gutter()->repaint();
    }
    state.counters["blocks"] = frame.Colouring().LastBlocksFormatted();
}
BENCHMARK(BM_KeystrokeRecolour)->Unit(benchmark::kMillisecond);

// The core's share of a keystroke: the whole-text pass, moving its runs to the widget's text
// and finding the changed stretch.
void BM_KeystrokeCoreShare(benchmark::State& state) {
    std::string crlf = LargeForthFile();
    std::string lf = zt::ToLfText(crlf);
    zt::TztZT4RTF colourer;
    auto before = zt::RunsWithoutCr(colourer.Colour(crlf), crlf);
    for (auto _ : state) {
        std::string text = zt::WithCrLf(lf);
        auto runs = zt::RunsWithoutCr(colourer.Colour(text), text);
        benchmark::DoNotOptimize(zt::ChangedSpan(before, lf.size(), runs, lf.size()));
    }
}
BENCHMARK(BM_KeystrokeCoreShare)->Unit(benchmark::kMillisecond);

void BM_LoadLargeFile(benchmark::State& state) {
    zt::TLibraryFolders folders;
    zt::TEditorFrame frame(folders);
    frame.resize(880, 600);
    frame.show();
    for (auto _ : state) {
        frame.LoadFile(File().Path);
        frame.Editor()->viewport()->repaint();
    }
    state.counters["lines"] = frame.Editor()->document()->blockCount();
}
BENCHMARK(BM_LoadLargeFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return zt::bench::RunOffscreenBenchmarks(argc, argv);
}
