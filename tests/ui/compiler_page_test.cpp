// The Compiler page: the fixture project compiled from the page gives the files zenthrac gives
// with the same options; compiler messages lead to their file and line; F9 saves first; the
// search path buttons.
#include "ide/compiler_page.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

#include "editor/ui/editor_frame.h"
#include "test_classes.h"
#include "ui_support.h"
#include "util/files.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

using TFiles = std::map<QString, QByteArray>;

// The generated files in the folder (and its "out" folder), taken away after reading.
TFiles TakeGenerated(const QString& folder) {
    // Each file is keyed by its subfolder and name, e.g. "./Top.list" or "out/Top.spin", and
    // removed once read, so the next compile into the same folder starts with none of these files
    // and the two runs in sameFilesAsZenthrac cannot mix their output. A file that fails to open
    // is still removed but not recorded.
    TFiles files;
    for (const QString& sub : {QString("."), QString("out")}) {
        QDir dir(folder + "/" + sub);
        // Only these four kinds are gathered; the copied .zt4 and .pasm sources stay in place.
        for (const QFileInfo& info : dir.entryInfoList({"*.spin", "*.map", "*.kernel", "*.list"})) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly)) files[sub + "/" + info.fileName()] = file.readAll();
            QFile::remove(info.filePath());
        }
    }
    return files;
}

// The linker fixture (a project that compiles) copied into the folder "gen"; answers its path.
QString CopyCompilingProject(const TWindowFixture& f) {
    // mkpath makes "gen" and "gen/out" in one call; the out folder must exist because the tests
    // send output to out/Top.spin.
    QString gen = f.Dir.filePath("gen");
    QDir().mkpath(gen + "/out");
    // The copies are not checked here; a project that fails to copy shows up later as a failed
    // compile.
    for (const char* name : {"Top.zt4", "Lib.zt4", "Kernel.pasm"})
        QFile::copy(QString(ZENTHRA_FIXTURES) + "/compiler/linker/" + name, gen + "/" + name);
    return gen;
}

// Joins the list's lines with newlines, for use as a failure message.
QString Messages(QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines.join('\n');
}

}  // namespace

// Each case builds a fresh TWindowFixture, so the settings, answers and files of one case do not
// reach the next.
class CompilerPageTest : public QObject {
    Q_OBJECT

  private slots:
    // memory holds the five sizes in the order the cli gives them: parameter stack, aux stack,
    // return stack, tib and dictionary. optimiser and spin hold one '0' or '1' per flag. As the
    // rows pair them, "1110" gives no extra options and "0001" gives the three keep options and
    // --list. The spin string "0111001" gives Push,Pop,APush,RPop.
    void sameFilesAsZenthrac_data() {
        QTest::addColumn<QString>("memory");  // five numbers
        QTest::addColumn<QString>("optimiser");
        QTest::addColumn<QString>("spin");
        QTest::addColumn<bool>("searchPath");
        QTest::addColumn<QStringList>("cli");
        QTest::newRow("form defaults")
            << "64 30 48 16 16"
            << "1110"
            << "1110000" << false
            << QStringList{"--param-stack",  "64", "--aux-stack", "30",
                           "--return-stack", "48", "--tib",       "16",
                           "--dictionary",   "16", "--spin",      "WaitForIdle,Push,Pop"};
        QTest::newRow("keep everything, list file") << "100 20 200 40 50"
                                                    << "0001"
                                                    << "0111001" << false
                                                    << QStringList{"--param-stack",
                                                                   "100",
                                                                   "--aux-stack",
                                                                   "20",
                                                                   "--return-stack",
                                                                   "200",
                                                                   "--tib",
                                                                   "40",
                                                                   "--dictionary",
                                                                   "50",
                                                                   "--spin",
                                                                   "Push,Pop,APush,RPop",
                                                                   "--keep-headers",
                                                                   "--keep-unused-forth",
                                                                   "--keep-unused-kernel",
                                                                   "--list"};
        QTest::newRow("search path, some kept")
            << "16 16 16 16 16"
            << "0101"
            << "0110000" << true << QStringList{"--param-stack",  "16",
                                                "--aux-stack",    "16",
                                                "--return-stack", "16",
                                                "--tib",          "16",
                                                "--dictionary",   "16",
                                                "--spin",         "Push,Pop",
                                                "--keep-headers", "--keep-unused-kernel",
                                                "--list"};
    }

    // Compiles from the page first and takes its files away, then runs zenthrac with the same
    // input, output and expected cli. The two sets of files must match byte for byte, and the
    // page's progress text must equal what zenthrac prints.
    void sameFilesAsZenthrac() {
        QFETCH(QString, memory);
        QFETCH(QString, optimiser);
        QFETCH(QString, spin);
        QFETCH(bool, searchPath);
        QFETCH(QStringList, cli);
        TWindowFixture f;
        QString dir = CopyCompilingProject(f);
        QString libs = dir + "/libs";
        // Lib.zt4 is moved out of the project folder, so Top compiles only if libs is searched.
        // The queued folder answer is what AddSearchFolder picks, and zenthrac gets the same
        // folder through -I.
        if (searchPath) {
            QDir(dir).mkpath("libs");
            QVERIFY(QFile::rename(dir + "/Lib.zt4", libs + "/Lib.zt4"));
            f.Files.FolderAnswers.push_back(libs);
            f.Window->CompilerPage()->AddSearchFolder();
            cli << "-I" << libs;
        }
        // Read after AddSearchFolder, so s keeps the added folder when it is written back.
        TCompilerPageSettings s = f.Window->CompilerPage()->Settings();
        s.Input = (dir + "/Top.zt4").toStdString();
        s.Output = (dir + "/out/Top.spin").toStdString();
        QStringList sizes = memory.split(' ');
        // Each row must hold exactly kMemoryCount numbers separated by single spaces, or sizes is
        // indexed past its end.
        for (std::size_t i = 0; i < kMemoryCount; ++i) s.Memory[i] = sizes[int(i)].toInt();
        for (std::size_t i = 0; i < kOptimiserCount; ++i) s.Optimiser[i] = optimiser[int(i)] == '1';
        for (std::size_t i = 0; i < kSpinInterfaceCount; ++i)
            s.SpinInterface[i] = spin[int(i)] == '1';
        f.Window->CompilerPage()->SetSettings(s);
        // Triggered through the command's action, the path the menu and the toolbar take.
        f.Window->Action(TCommand::GenerateSpin)->trigger();
        QString progress = f.Window->CompilerPage()->Progress()->toPlainText();
        QVERIFY2(progress.contains("Compile Complete!"), qPrintable(progress));
        QVERIFY(!f.Window->CompilerPage()->OutputFile()->toPlainText().isEmpty());
        TFiles gui = TakeGenerated(dir);
        // out/Top.spin must be among at least three generated files.
        QVERIFY(gui.count("out/Top.spin") && gui.size() >= 3);
        // The list file may land in out or beside the input; either way, its presence must match
        // what the settings ask for.
        QCOMPARE(gui.count("out/Top.list") + gui.count("./Top.list") > 0, s.WantsListFile());

        QProcess zenthrac;
        zenthrac.start(ZENTHRAC, QStringList{dir + "/Top.zt4", "-o", dir + "/out/Top.spin"} + cli);
        // Gives zenthrac up to 30 seconds; a timeout fails the case before the exit code is read.
        QVERIFY(zenthrac.waitForFinished(30000));
        // Both texts are trimmed, so a trailing newline on either side does not count as a
        // difference.
        QString printed = QString::fromLocal8Bit(zenthrac.readAllStandardOutput()).trimmed();
        QCOMPARE(zenthrac.exitCode(), 0);
        // The page shows the texts zenthrac prints.
        QCOMPARE(progress.trimmed(), printed);
        TFiles cliFiles = TakeGenerated(dir);
        // The counts are compared first because cliFiles[name] inserts an empty entry for a
        // missing name. That would leave a missing file reported only as a byte mismatch.
        QCOMPARE(gui.size(), cliFiles.size());
        for (const auto& [name, bytes] : gui) QVERIFY2(cliFiles[name] == bytes, qPrintable(name));
    }

    void errorMessageLeadsToFileAndLine() {
        TWindowFixture f;
        QString gen = CopyCompilingProject(f);
        QFile bad(gen + "/Bad.zt4");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("KERNEL Kernel\r\n: Fine 1 ;\r\n: Broken NoSuchWord ;\r\n");
        bad.close();
        TCompilerPageSettings s = f.Window->CompilerPage()->Settings();
        s.Input = (gen + "/Bad.zt4").toStdString();
        s.Output = (gen + "/Bad.spin").toStdString();
        f.Window->CompilerPage()->SetSettings(s);
        f.Window->Compiler()->GenerateSpin();
        QListWidget* messages = f.Window->Editors()->MemoErrors();
        QListWidgetItem* error = nullptr;
        for (int i = 0; i < messages->count(); ++i)
            if (messages->item(i)->text().contains("Bad.zt4")) error = messages->item(i);
        QVERIFY2(error, qPrintable(Messages(messages)));
        // Before the double-click the active editor holds another file, so reaching Bad.zt4
        // afterwards shows that the message opened it.
        QVERIFY(f.Window->Editors()->ActiveFrame()->FilePath() != s.Input);
        f.Window->Editors()->MessagePanel()->setCurrentWidget(messages);
        // Lets the panel lay out before visualItemRect is asked, so the item's centre is a point
        // inside the shown viewport.
        QApplication::processEvents();
        QRect rect = messages->visualItemRect(error);
        QVERIFY(messages->isVisible() && messages->viewport()->rect().contains(rect.center()));
        // A double-click arrives as a click followed by the double-click event.
        QTest::mouseClick(messages->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(messages->viewport(), Qt::LeftButton, {}, rect.center());
        TEditorFrame* frame = f.Window->Editors()->ActiveFrame();
        QVERIFY2(frame->FilePath() == s.Input,
                 qPrintable(error->text() + " -> " + ToQString(frame->FilePath())));
        QCOMPARE(frame->Editor()->textCursor().blockNumber(), 2);
        // Index 1 is the page the editors sit on; following a message switches to it.
        QCOMPARE(f.Window->Pages()->currentIndex(), 1);

        // A double-click on the line in the progress memo leads there too.
        QVERIFY(f.Window->Editors()->OpenFile(gen.toStdString() + "/Top.zt4"));
        // Top.zt4 is active now, so landing on frame again shows that the existing Bad.zt4 editor
        // is reused, not opened a second time.
        QPlainTextEdit* progress = f.Window->CompilerPage()->Progress();
        f.Window->Pages()->setCurrentWidget(f.Window->CompilerPage());
        QApplication::processEvents();
        // find selects "NoSuchWord" in the progress text. The centre of that cursor's rectangle is
        // a point on the message's line.
        QTextCursor line = progress->document()->find("NoSuchWord");
        QVERIFY(!line.isNull());
        progress->setTextCursor(line);
        QPoint at = progress->cursorRect().center();
        QTest::mouseDClick(progress->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(f.Window->Editors()->ActiveFrame(), frame);
        QCOMPARE(f.Window->Pages()->currentIndex(), 1);

        // Enter on a message without a location changes nothing.
        messages->addItem("Fatal Error: Only 1 kernel file is allowed!");
        // The added row names no file or line, so Return on it must leave the active editor as it
        // was.
        messages->setCurrentRow(messages->count() - 1);
        messages->setFocus();
        QTest::keyClick(messages, Qt::Key_Return);
        QCOMPARE(f.Window->Editors()->ActiveFrame(), frame);
    }

    // One "yes" is queued for the single "Save Changes?" question F9 asks about the modified file.
    // The save must reach the disk before the compile reads it.
    void f9SavesChangedFilesFirst() {
        TWindowFixture f;
        std::string path = (CopyCompilingProject(f) + "/Top.zt4").toStdString();
        QVERIFY(f.Window->Editors()->OpenFile(path));
        TEditorFrame* top = f.Window->Editors()->ActiveFrame();
        // The typed definition makes the frame modified; the saved file is later searched for it.
        TypeAtEnd(top->Editor(), "\n: Added 2 ;\n");
        QVERIFY(top->Modified());
        f.Answers->Queue({true});
        QTest::keyClick(top->Editor(), Qt::Key_F9);
        QCOMPARE(f.Answers->Captions, QStringList{"Save Changes?"});
        QVERIFY(!top->Modified());
        QVERIFY(ReadFileBytes(path)->find(": Added 2 ;") != std::string::npos);
        // The blank input field took the active file, the output its .spin name.
        std::string spin = path.substr(0, path.size() - 4) + ".spin";
        // The fixture's input field starts blank, so F9 fills it from the active editor's path.
        // The output gets the same path with ".zt4" cut off and ".spin" added.
        QCOMPARE(f.Window->CompilerPage()->InputEdit()->text(), ToQString(path));
        QCOMPARE(f.Window->CompilerPage()->OutputEdit()->text(), ToQString(spin));
        QVERIFY(f.Window->CompilerPage()->Progress()->toPlainText().contains("Compile Complete!"));
        QVERIFY(FileExists(spin));
    }

    // The single queued answer dismisses the refusal message. The old progress text is cleared
    // even though nothing is compiled.
    void blankInputIsRefused() {
        TWindowFixture f;
        f.Window->CompilerPage()->Progress()->setPlainText("old");
        f.Answers->Queue({true});
        f.Window->Compiler()->GenerateSpin();
        QCOMPARE(f.Answers->Texts, QStringList{"A valid input file is required for compilation!"});
        QVERIFY(f.Window->CompilerPage()->Progress()->toPlainText().isEmpty());
    }

    // Each AddSearchFolder call takes the next queued folder answer, three in all. The first list
    // row, "Directory of Input File", is fixed and is not part of Settings().SearchPath.
    void searchPathButtons() {
        TWindowFixture f;
        TCompilerPage* page = f.Window->CompilerPage();
        QListWidget* list = page->SearchPath();
        TCompilerPageSettings empty = page->Settings();
        empty.SearchPath.clear();  // from an empty list, not the shipped library's default
        page->SetSettings(empty);
        f.Files.FolderAnswers = {f.Dir.filePath("a"), f.Dir.filePath("library/Lib"),
                                 f.Dir.filePath("A")};
        page->AddSearchFolder();
        page->AddSearchFolder();
        list->setCurrentRow(2);
        page->AddSearchFolder();  // already listed in another letter case: nothing changes
        QCOMPARE(ItemTexts(list),
                 (QStringList{"Directory of Input File", "{Zenthra}\\Lib", f.Dir.filePath("a")}));
        // Row 2 is the last row, so moving it down leaves it where it is.
        page->MoveSearchFolder(false);
        QCOMPARE(list->currentRow(), 2);
        // Removes the selected row, "a", and leaves only the library entry in the settings.
        page->RemoveSearchFolder();
        QCOMPARE(page->Settings().SearchPath, (std::vector<std::string>{"{Zenthra}\\Lib"}));
    }
};

// Registering at namespace scope puts the class among the test classes when the program starts.
const TRegisterTest<CompilerPageTest> kRegisterCompilerPageTest;

}  // namespace zt

#include "compiler_page_test.moc"
