// The debugger page end to end: a BREAK demo compiled with zenthrac runs in the simulator
// behind a pseudo-terminal; the page connects, shows the break, edits the stack, steps, stops at
// a soft breakpoint and runs on.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "debugger/memory_views.h"
#include "debugger/ui/debugger_frame.h"
#include "debugger/ui/setup_port_dialog.h"
#include "debugger/ui/stack_editor_dialog.h"
#include "ide/compiler_page.h"
#include "ide/key_hook.h"
#include "test_classes.h"
#include "ui_support.h"
#include "util/files.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

const QString kBin = ZENTHRA_BINARY_DIR;
// The bound on a dump's start and end (milliseconds): the simulator behind the line is slow under
// the sanitizers, and a cancelled dump's rest is drained before the next command.
constexpr int kDumpWait = 120000;

// A temporary documents folder whose library is the source tree's lib/, with the
// walk-through demo compiled in it, and a debugger page on its output file.
struct TDebugFixture {
    TWindowFixture W;
    TDebuggerFrame* Frame;
    QString CompileErrors;

    // answerBoxes: error boxes are answered by the fixture (else the test answers them).
    explicit TDebugFixture(bool answerBoxes = true) {
        namespace fs = std::filesystem;
        QString root = W.Dir.path();
        fs::create_directories((root + "/Documents/Pellmoor").toStdString());
        fs::create_directory_symlink(fs::path(ZENTHRA_FIXTURES) / ".." / ".." / "lib",
                                     (root + "/Documents/Pellmoor/Zenthra").toStdString());
        // In a folder of its own: the window fixture's files (its Kernel.pasm) stay out of reach.
        QDir(root).mkdir("walk");
        QFile::copy(QString(ZENTHRA_FIXTURES) + "/../../lib/Demos/Walkthrough.zt4",
                    root + "/walk/Walkthrough.zt4");
        std::string r = root.toStdString();
        W.Folders = TLibraryFolders(r + "/Data/Pellmoor/Zenthra", r + "/Documents/Pellmoor/Zenthra",
                                    r + "/Documents");
        W.Context->CompileFiles = {r + "/walk/Walkthrough.zt4", r + "/walk/Walkthrough.spin"};
        Compile();
        Frame = W.Window->DebuggerFrame();
        Frame->SimulatorPath = kBin + "/apps/zenthrasim/zenthrasim";
        Frame->BaudRate = 115200;
        W.Window->Pages()->setCurrentWidget(Frame);
        // An error box must not hang the test: it is answered and its text recorded.
        if (answerBoxes) W.Answers->Queue({true, true, true, true});
    }
    ~TDebugFixture() { Frame->Disconnect(); }

    void Compile() {
        QProcess zenthrac;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DOCUMENTS_DIR", W.Dir.path() + "/Documents");
        env.insert("XDG_DATA_HOME", W.Dir.path() + "/Data");
        zenthrac.setProcessEnvironment(env);
        zenthrac.setWorkingDirectory(W.Dir.path() + "/walk");
        zenthrac.start(kBin + "/apps/zenthrac/zenthrac",
                       {"-I", "{Zenthra}\\Lib", "-I", "{Zenthra}\\Kernel", "Walkthrough.zt4"});
        zenthrac.waitForFinished(60000);
        if (zenthrac.exitCode() != 0)
            CompileErrors = zenthrac.readAllStandardOutput() + zenthrac.readAllStandardError();
    }

    QStringList Stack(TStackKind kind) const { return ItemTexts(Frame->StackList(kind)); }
    int Row() const { return Frame->Grid()->currentRow(); }
    // At a break with break entry done: stacks shown, the position in the grid.
    bool AtBreak() const {
        return Frame->Link().InBreak() && !Frame->CommandRunning() && Row() >= 0;
    }
    // Clicks a dump's button; the dump runs while the event loop goes on.
    void StartDump(const char* button) {
        QTest::mouseClick(Frame->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    bool DumpDone(const char* button) const {
        return !Frame->CommandRunning() && Frame->findChild<QPushButton*>(button)->isEnabled();
    }
};

QString StackText(std::int32_t value) {
    return ToQString(StackItemText(value));
}

// A pseudo-terminal pair standing in for a board: the page opens the slave's path, the test
// reads and writes the master.
struct TPtyTarget {
    int Master = -1;
    int Slave = -1;
    std::string Path;
    TPtyTarget() {
        char name[128] = {};
        if (openpty(&Master, &Slave, name, nullptr, nullptr) == 0) Path = name;
        fcntl(Master, F_SETFL, O_NONBLOCK);
    }
    // Everything the page has sent so far.
    const QByteArray& Received() {
        char buffer[256];
        for (ssize_t n; (n = read(Master, buffer, sizeof buffer)) > 0;) received_.append(buffer, n);
        return received_;
    }
    // The far side goes away, as a board's adapter does when it is unplugged.
    void Unplug() {
        close(Master);
        close(Slave);
        Master = Slave = -1;
    }
    ~TPtyTarget() {
        if (Master >= 0) Unplug();
    }

  private:
    QByteArray received_;
};

// The simulator started as a user would start it for the page: `zenthrasim --pty`.
struct TSimulatorProcess {
    QProcess Process;
    QString Path;
    explicit TSimulatorProcess(const std::string& spin) {
        Process.start(kBin + "/apps/zenthrasim/zenthrasim",
                      {"--pty", "--call", "MAIN", ToQString(spin)});
        QByteArray line;
        while (!line.contains('\n') && Process.waitForReadyRead(10000))
            line += Process.readAllStandardOutput();
        Path = QString::fromLocal8Bit(line).section('\n', 0, 0).trimmed();
    }
    QString Errors() { return Process.readAllStandardError(); }
    ~TSimulatorProcess() {
        Process.kill();
        Process.waitForFinished(3000);
    }
};

// Counts the paint events a widget gets.
struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

// The page on the simulator ("Run in Simulator"), at the break MAIN reaches.
bool StartAtBreak(TDebugFixture& f) {
    if (!f.CompileErrors.isEmpty()) return false;
    f.Frame->Action(TCommand::RunInSimulator)->trigger();
    // The simulator starts without blocking the page: the link follows its first line.
    if (!QTest::qWaitFor([&] { return f.Frame->Connected(); }, 20000)) return false;
    return QTest::qWaitFor([&] { return f.AtBreak(); }, 30000);
}

bool ShowsProgress(const TDebugFixture& f) {
    return f.Frame->StatusLine()->text().startsWith("Reading from the target");
}

// The hub bytes of a hub dump's lines.
QByteArray HubBytes(const QString& dump) {
    QByteArray bytes;
    for (const QString& line : dump.split('\n'))
        for (const QString& hex : line.mid(6).split(' ', Qt::SkipEmptyParts))
            bytes.append(static_cast<char>(hex.toInt(nullptr, 16)));
    return bytes;
}

int WordAddress(const TDebuggerFrame& frame, const std::string& name) {
    for (const auto& [address, word] : frame.Disassembly().Map()->MapWords)
        if (word.Name == name) return address;
    return -1;
}

// The cog dump: one line per register, each listing comment above its register in bold blue.
void CheckCogDump(TDebugFixture& f) {
    f.StartDump("bGrabCog");
    QTRY_VERIFY_WITH_TIMEOUT(f.DumpDone("bGrabCog"), kDumpWait);
    QCOMPARE(f.Frame->MemoryTabs()->currentIndex(), 1);
    std::optional<std::vector<std::string>> listing =
        ReadTextLines(f.W.Context->CompileFiles.KernelListing());
    QVERIFY(listing);
    std::string firstCode;
    for (const std::string& line : *listing)
        if (line.empty() || line[0] != '\'') {
            firstCode = line;
            break;
        }
    QStringList registers;
    QTextBlock comment;
    for (QTextBlock b = f.Frame->CogMemory()->document()->begin(); b.isValid(); b = b.next()) {
        if (!b.text().startsWith(QString(15, ' ')))
            registers << b.text();
        else if (!comment.isValid())
            comment = b;
    }
    QCOMPARE(registers.size(), 512);
    QVERIFY2(registers[0].startsWith("000  ") && registers[0].endsWith("  " + ToQString(firstCode)),
             qPrintable(registers[0]));
    QVERIFY(registers[511].startsWith("1ff  "));
    QVERIFY(comment.isValid());
    Screenshot(f.Frame, "debugger-cog");
    QTextCharFormat format = comment.begin().fragment().charFormat();
    QCOMPARE(format.foreground().color(), QColor(Qt::blue));
    QCOMPARE(format.fontWeight(), int(QFont::Bold));
}

// The stack editor shows the entries in the forms chosen and writes an edited entry back.
void EditTopOfStack(TDebugFixture& f, std::int32_t value) {
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfEditStack*>(QApplication::activeModalWidget());
        if (!dialog) return;
        for (QRadioButton* form : dialog->findChildren<QRadioButton*>()) {
            form->click();
            shown << form->text() + " " + dialog->NewList()->item(0)->text();
        }
        dialog->findChildren<QRadioButton*>().first()->click();
        dialog->NewList()->setCurrentRow(0);
        dialog->Edit()->setText(QString::number(value));
        dialog->UpdateValue();
        Screenshot(dialog, "stack-editor");
        dialog->accept();
    });
    f.Frame->EditStack(TStackKind::Param);
    QCOMPARE(shown, QStringList({"Decimal 7", "Hex $00000007", "Chars \"\"",
                                 "Float 9.80908925027372e-45"}));
}

// A key pressed where the user's focus is, through the application's key hook.
void PressKey(TDebugFixture& f, Qt::Key key) {
    QApplication::setActiveWindow(f.W.Window.get());
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : f.Frame, key);
}

// The break MAIN reaches, with 5 and 7 on the parameter stack, shown in the grid and the source.
void ShowsTheBreak(TDebugFixture& f) {
    QTRY_VERIFY_WITH_TIMEOUT(f.Frame->Link().InBreak(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(f.AtBreak(), 30000);
    QCOMPARE(f.Stack(TStackKind::Param).mid(0, 2), QStringList({StackText(7), StackText(5)}));
    QVERIFY(f.Frame->Action(TCommand::StepInto)->isEnabled());
    QVERIFY(f.Row() >= 0);
    QVERIFY(f.Frame->SourcePanel()->textCursor().selectedText().contains("BREAK"));
}

// The page's way from a break to the program's end: F8 steps over SUM (the position moves on
// and the sum is on the stack), F10's command runs on to the end of MAIN, Disconnect.
void StepOverAndRunToTheEnd(TDebugFixture& f, const QString& sum) {
    TKeyObject hook(*f.W.Window);
    qApp->installEventFilter(&hook);
    int atBreak = f.Row();
    f.Frame->Grid()->setFocus();
    PressKey(f, Qt::Key_F8);
    QTRY_VERIFY_WITH_TIMEOUT(f.AtBreak() && f.Row() != atBreak, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(f.Stack(TStackKind::Param).value(0), sum, 30000);
    f.Frame->Action(TCommand::RunToBreak)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!f.Frame->Link().InBreak(), 30000);
    qApp->removeEventFilter(&hook);
    QTRY_VERIFY_WITH_TIMEOUT(f.Frame->Terminal()->toPlainText().contains("Sum: "), 30000);
    f.Frame->Disconnect();
    QVERIFY(!f.Frame->Connected());
    QVERIFY(f.Frame->Action(TCommand::Connect)->isEnabled());
}

// The row of the first CR at or after `from` in the grid; -1 for none.
int RowOfCr(const TDebugFixture& f, int from) {
    for (int row = from; row < f.Frame->Grid()->rowCount(); ++row)
        if (f.Frame->Grid()->item(row, 2)->text().trimmed() == "CR") return row;
    return -1;
}

}  // namespace

class DebuggerPageTest : public QObject {
    Q_OBJECT

  private slots:
    void aLineEndSplitOverTwoChunksEndsOneLine() {
        TWindowFixture w;
        TDebuggerFrame* frame = w.Window->DebuggerFrame();
        for (const char* chunk : {"Cog 3 started\r", "\nIt counts\r\n", "\r", "\n", "\n", "end"})
            frame->ShowText(chunk, TTextStyle::Normal);
        QCOMPARE(frame->Terminal()->toPlainText(), QString("Cog 3 started\nIt counts\n\n\nend"));
    }

    void firstConnectWithoutAPortOpensTheDialogAt57600() {
        TDebugFixture f;
        QString selected;
        QTimer::singleShot(0, [&] {
            TfSetupPort* dialog = f.Frame->PortDialog();
            if (dialog->Bauds()->currentItem()) selected = dialog->Bauds()->currentItem()->text();
            dialog->reject();
        });
        f.Frame->BaudRate = 0;
        f.Frame->ConnectClick();
        QCOMPARE(selected, QString("57600"));
        QVERIFY(!f.Frame->Connected());
        QVERIFY(f.Frame->PortName.empty());
    }

    void connectWithoutAnOutputFileOffersAProjectAndStopsWhenCancelled() {
        TWindowFixture w;
        TDebuggerFrame* frame = w.Window->DebuggerFrame();
        frame->PortName = "/dev/pts/77";
        w.Window->Pages()->setCurrentWidget(frame);
        frame->Action(TCommand::Connect)->trigger();
        QCOMPARE(w.Files.OpenTitles, QStringList({"Open Zenthra Project File"}));
        QVERIFY(!frame->Connected());
        QCOMPARE(w.Answers->Captions, QStringList());
    }

    void aPathTypedInTheDialogBecomesThePort() {
        TDebugFixture f;
        QTimer::singleShot(0, [&] {
            TfSetupPort* dialog = f.Frame->PortDialog();
            dialog->PortPath()->setText("/dev/pts/77");
            dialog->Bauds()->setCurrentRow(4);
            Screenshot(dialog, "setup-comms");
            dialog->accept();
        });
        QVERIFY(f.Frame->EditPortSettings());
        QCOMPARE(QString::fromStdString(f.Frame->PortName), QString("/dev/pts/77"));
        QCOMPARE(f.Frame->BaudRate, 115200);
    }

    void typedKeysGoToTheTargetAndEchoOnlyWhenAsked() {
        TWindowFixture w;
        TPtyTarget target;
        TDebuggerFrame* frame = w.Window->DebuggerFrame();
        w.Window->Pages()->setCurrentWidget(frame);
        QVERIFY(frame->ConnectTo(target.Path));
        // With the application's key hook in place, as in the program: each key goes once.
        TKeyObject hook(*w.Window);
        qApp->installEventFilter(&hook);
        QApplication::setActiveWindow(w.Window.get());
        QTest::keyClick(frame->Terminal(), Qt::Key_A);
        QTRY_COMPARE_WITH_TIMEOUT(target.Received(), QByteArray("a"), 30000);
        QCOMPARE(frame->Terminal()->toPlainText(), QString("a"));
        frame->findChild<QCheckBox*>("cbEchoChars")->setChecked(false);
        QTest::keyClick(frame->Terminal(), Qt::Key_B);
        QTRY_COMPARE_WITH_TIMEOUT(target.Received(), QByteArray("ab"), 30000);
        QCOMPARE(frame->Terminal()->toPlainText(), QString("a"));
        // Memory is read only at a break; outside one the dump says so.
        QTest::mouseClick(frame->findChild<QPushButton*>("bGrabHub"), Qt::LeftButton);
        QVERIFY(frame->StatusLine()->text().contains("only while the program is stopped"));
        QVERIFY(write(target.Master, "ok\x01", 3) == 3);
        QTRY_COMPARE_WITH_TIMEOUT(frame->Terminal()->toPlainText(), QString("aok$01"), 30000);
        qApp->removeEventFilter(&hook);
    }

    void aLostPortDisconnectsAndSaysSo() {
        TWindowFixture w;
        TPtyTarget target;
        TDebuggerFrame* frame = w.Window->DebuggerFrame();
        QVERIFY(frame->ConnectTo(target.Path));
        w.Answers->Queue({true});
        target.Unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!frame->Connected(), 30000);
        QVERIFY(frame->Action(TCommand::Connect)->isEnabled());
        QCOMPARE(w.Answers->Texts.size(), 1);
        QVERIFY2(w.Answers->Texts[0].startsWith(
                     ToQString("The connection to " + target.Path + " was lost: ")),
                 qPrintable(w.Answers->Texts[0]));
    }

    void leavingThePageWhileConnectedAsksToDisconnect() {
        TWindowFixture w;
        TPtyTarget target;
        TDebuggerFrame* frame = w.Window->DebuggerFrame();
        w.Window->Pages()->setCurrentWidget(frame);
        QVERIFY(frame->ConnectTo(target.Path));
        w.Answers->Queue({false});
        w.Window->Pages()->setCurrentIndex(1);
        QCOMPARE(w.Answers->Captions, QStringList({"Disconnect Target?"}));
        QVERIFY(frame->Connected());
        w.Window->Pages()->setCurrentWidget(frame);
        w.Answers->Queue({true});
        w.Window->Pages()->setCurrentIndex(1);
        QVERIFY(!frame->Connected());
        QVERIFY(frame->Action(TCommand::Connect)->isEnabled());
    }

    // While a hub dump runs the window goes on: the progress is painted in the status line,
    // Cancel is offered, and Escape ends the dump; so does the Cancel button. Nothing of a
    // cancelled dump is shown, and the link is in step for the next command: F8 steps over
    // SUM, which leaves 7 + 5 on the stack.
    void aLongDumpKeepsTheWindowAliveAndEscapeOrCancelEndsIt() {
        TDebugFixture f;
        QVERIFY2(StartAtBreak(f), qPrintable(f.CompileErrors + f.W.Answers->Texts.join('\n')));
        TKeyObject hook(*f.W.Window);
        qApp->installEventFilter(&hook);
        TPaintCounter painted;
        f.Frame->StatusLine()->installEventFilter(&painted);
        f.StartDump("bGrabHub");
        QTRY_VERIFY_WITH_TIMEOUT(ShowsProgress(f), kDumpWait);
        painted.Paints = 0;
        QTRY_VERIFY_WITH_TIMEOUT(painted.Paints > 0, 30000);
        QVERIFY(f.Frame->CommandRunning());
        QTRY_VERIFY_WITH_TIMEOUT(f.Frame->CancelButton()->isVisible(), 30000);
        Screenshot(f.Frame, "debugger-dump-progress");

        f.Frame->Grid()->setFocus();
        PressKey(f, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(f.DumpDone("bGrabHub"), kDumpWait);
        QCOMPARE(f.Frame->StatusLine()->text(), QString("Debugger command cancelled."));
        QVERIFY(f.Frame->HubMemory()->toPlainText().isEmpty());
        QVERIFY(!f.Frame->CancelButton()->isVisible());

        f.StartDump("bGrabHub");
        QTRY_VERIFY_WITH_TIMEOUT(ShowsProgress(f) && f.Frame->CancelButton()->isVisible(),
                                 kDumpWait);
        QTest::mouseClick(f.Frame->CancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(f.DumpDone("bGrabHub"), kDumpWait);
        QCOMPARE(f.Frame->StatusLine()->text(), QString("Debugger command cancelled."));
        QVERIFY(f.Frame->HubMemory()->toPlainText().isEmpty());

        int atBreak = f.Row();
        PressKey(f, Qt::Key_F8);
        QTRY_VERIFY_WITH_TIMEOUT(f.AtBreak() && f.Row() != atBreak, 30000);
        QCOMPARE(f.Stack(TStackKind::Param).value(0), StackText(12));
        qApp->removeEventFilter(&hook);
        QCOMPARE(f.W.Answers->Texts, QStringList());
    }

    // The line goes (the simulator at its far end ends) in the middle of a hub dump. The box
    // that says so opens once the dump has ended, where keys reach it: Return answers it.
    void aBoxRaisedMidDumpIsAnsweredWithReturn() {
        TDebugFixture f(false);
        QVERIFY2(f.CompileErrors.isEmpty(), qPrintable(f.CompileErrors));
        TSimulatorProcess simulator(f.W.Context->CompileFiles.Spin);
        QVERIFY2(!simulator.Path.isEmpty(), qPrintable(simulator.Errors()));
        f.Frame->PortName = FromQString(simulator.Path);
        f.Frame->Action(TCommand::Connect)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f.AtBreak(), 30000);
        f.StartDump("bGrabHub");
        QTRY_VERIFY_WITH_TIMEOUT(ShowsProgress(f), kDumpWait);
        // A compile starting meanwhile drops the map only once the command has ended.
        f.Frame->ClearMap();
        QVERIFY(f.Frame->Disassembly().Map());
        QString shown;
        bool dumping = true;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (!f.W.MessageBox.isVisible()) return;
            answer.stop();
            shown = f.W.MessageBox.Text().trimmed();
            dumping = f.Frame->CommandRunning();
            QTest::keyClick(&f.W.MessageBox, Qt::Key_Return);
        });
        answer.start();
        ::kill(static_cast<pid_t>(simulator.Process.processId()), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty() && !f.W.MessageBox.isVisible(), 30000);
        QVERIFY2(shown.startsWith("The connection to " + simulator.Path + " was lost: "),
                 qPrintable(shown));
        QVERIFY(!dumping);
        QVERIFY(!f.Frame->Connected());
        QVERIFY(f.DumpDone("bGrabHub"));
        QVERIFY(f.Frame->HubMemory()->toPlainText().isEmpty());
        QVERIFY(!f.Frame->Disassembly().Map());
    }

    // The board stand-in started by hand: the port typed in, then "Connect".
    void debugASimulatorOnAPortTheUserChose() {
        TDebugFixture f;
        QVERIFY2(f.CompileErrors.isEmpty(), qPrintable(f.CompileErrors));
        TSimulatorProcess simulator(f.W.Context->CompileFiles.Spin);
        QVERIFY2(!simulator.Path.isEmpty(), qPrintable(simulator.Errors()));
        f.Frame->PortName = FromQString(simulator.Path);
        f.Frame->Action(TCommand::Connect)->trigger();
        QVERIFY(f.Frame->Connected());
        ShowsTheBreak(f);
        StepOverAndRunToTheEnd(f, StackText(12));
    }

    void aSimulatorThatEndsByItselfDisconnectsThePage() {
        TDebugFixture f;
        f.Frame->Action(TCommand::RunInSimulator)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f.Frame->Connected(), 30000);
        auto* simulator = f.Frame->findChild<QProcess*>();
        QVERIFY(simulator);
        ::kill(static_cast<pid_t>(simulator->processId()), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(!f.Frame->Connected(), 30000);
        QVERIFY(!f.Frame->SimulatorRunning());
        QVERIFY(f.Frame->Action(TCommand::Connect)->isEnabled());
        QCOMPARE(f.W.Answers->Texts, QStringList({"The simulator has stopped."}));
    }

    // "Run in Simulator" returns while the simulator starts; one that cannot load the output file
    // (a broken file) says why, and the page is ready for the next try.
    void aSimulatorThatCannotStartSaysWhy() {
        TDebugFixture f;
        QVERIFY(WriteFileBytes(f.W.Context->CompileFiles.Spin, "not a Spin object\r\n"));
        f.Frame->Action(TCommand::RunInSimulator)->trigger();
        QVERIFY(f.W.Answers->Texts.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!f.Frame->SimulatorRunning(), 30000);
        QVERIFY(!f.Frame->Connected());
        QCOMPARE(f.W.Answers->Texts.size(), 1);
        QVERIFY2(f.W.Answers->Texts[0].startsWith("The simulator did not start: zenthrasim: "),
                 qPrintable(f.W.Answers->Texts[0]));
        QVERIFY(f.Frame->Action(TCommand::RunInSimulator)->isEnabled());
    }

    // "Run in Simulator" compiles the top file first (there is no output file yet), starts the
    // simulator, connects, and stops it again on disconnect.
    void runInSimulatorCompilesAndDebugs() {
        TDebugFixture f;
        const std::string spin = f.W.Context->CompileFiles.Spin;
        QVERIFY(QFile::remove(ToQString(spin)));
        TCompilerPageSettings settings = TCompilerPageSettings::Defaults();
        settings.Input = f.W.Dir.path().toStdString() + "/walk/Walkthrough.zt4";
        settings.Output = spin;
        settings.SearchPath = {"{Zenthra}\\Lib", "{Zenthra}\\Kernel"};
        f.W.Window->CompilerPage()->SetSettings(settings);
        f.Frame->Action(TCommand::RunInSimulator)->trigger();
        // The simulator comes up while the window goes on; the page connects once it is up.
        QVERIFY(QFile::exists(ToQString(spin)));
        QVERIFY(f.Frame->SimulatorRunning());
        QVERIFY(!f.Frame->Action(TCommand::RunInSimulator)->isEnabled());
        QTRY_VERIFY2_WITH_TIMEOUT(f.Frame->Connected(),
                                  qPrintable(f.W.Answers->Texts.join(QChar(10)) +
                                             f.W.Window->CompilerPage()->Progress()->toPlainText()),
                                  30000);
        QVERIFY(!f.Frame->Action(TCommand::Connect)->isEnabled());
        QVERIFY(f.Frame->SimulatorRunning());
        ShowsTheBreak(f);
        StepOverAndRunToTheEnd(f, StackText(12));
        QVERIFY(!f.Frame->SimulatorRunning());
    }

    // At a break: D on the SUM cell shows SUM's definition and Backspace goes back, the same
    // through the tab's buttons; a double click on the return address shows its row (BREAK
    // returns to the SUM cell).
    void definitionsAndReturnAddressesLeadThroughTheGrid() {
        TDebugFixture f;
        QVERIFY2(StartAtBreak(f), qPrintable(f.CompileErrors + f.W.Answers->Texts.join('\n')));
        int atBreak = f.Row();
        QTest::keyClick(f.Frame->Grid(), Qt::Key_D);
        QVERIFY(f.Row() != atBreak);
        QVERIFY(f.Frame->Grid()->item(f.Row(), 2)->text().contains("SUM"));
        QTest::keyClick(f.Frame->Grid(), Qt::Key_Backspace);
        QCOMPARE(f.Row(), atBreak);
        QTest::mouseClick(f.Frame->findChild<QPushButton*>("bDefinition"), Qt::LeftButton);
        QVERIFY(f.Frame->Grid()->item(f.Row(), 2)->text().contains("SUM"));
        QTest::mouseClick(f.Frame->findChild<QPushButton*>("bGoBack"), Qt::LeftButton);
        QCOMPARE(f.Row(), atBreak);

        f.Frame->Grid()->setCurrentCell(0, 0);
        QListWidget* returns = f.Frame->StackList(TStackKind::Return);
        returns->setCurrentRow(0);
        emit returns->itemDoubleClicked(returns->item(0));
        QCOMPARE(f.Row(), atBreak);
    }

    void theCogDumpPairsRegistersWithTheListing() {
        TDebugFixture f;
        QVERIFY2(StartAtBreak(f), qPrintable(f.CompileErrors + f.W.Answers->Texts.join('\n')));
        CheckCogDump(f);
    }

    // The 7 on top edited to 8: the target holds 8 and 5, and SUM gives 13.
    void anEditedStackEntryIsWhatTheProgramGoesOnWith() {
        TDebugFixture f;
        QVERIFY2(StartAtBreak(f), qPrintable(f.CompileErrors + f.W.Answers->Texts.join('\n')));
        EditTopOfStack(f, 8);
        QTRY_COMPARE_WITH_TIMEOUT(f.Stack(TStackKind::Param).mid(0, 2),
                                  QStringList({StackText(8), StackText(5)}), 30000);
        StepOverAndRunToTheEnd(f, StackText(13));
        QVERIFY(f.Frame->Terminal()->toPlainText().contains("Sum: 13"));
    }

    // At a break, keys other than G and Q send and show nothing.
    void keysAtABreakSendNothing() {
        TDebugFixture f;
        QVERIFY2(StartAtBreak(f), qPrintable(f.CompileErrors + f.W.Answers->Texts.join('\n')));
        TKeyObject hook(*f.W.Window);
        qApp->installEventFilter(&hook);
        QString shown = f.Frame->Terminal()->toPlainText();
        f.Frame->Terminal()->setFocus();
        PressKey(f, Qt::Key_X);
        qApp->removeEventFilter(&hook);
        QCOMPARE(f.Frame->Terminal()->toPlainText(), shown);
        QVERIFY(f.Frame->Link().InBreak());
    }

    // B plants a soft breakpoint on the CR after the print and F9 runs to it; the hub memory
    // view then shows the sum the program stored in TOTAL; a step into the next word moves on,
    // and the terminal's text is saved.
    void aSoftBreakpointStopsTheRunAndTheHubShowsTheResult() {
        TDebugFixture f;
        QVERIFY2(StartAtBreak(f), qPrintable(f.CompileErrors + f.W.Answers->Texts.join('\n')));
        TKeyObject hook(*f.W.Window);
        qApp->installEventFilter(&hook);
        int cr = RowOfCr(f, f.Row());
        QVERIFY(cr >= 0);
        f.Frame->Grid()->setFocus();
        f.Frame->Grid()->setCurrentCell(cr, 0);
        PressKey(f, Qt::Key_B);
        QVERIFY(f.Frame->Disassembly().Map()->SoftBreak(f.Frame->Disassembly().Rows()[cr].Address));
        PressKey(f, Qt::Key_F9);
        qApp->removeEventFilter(&hook);
        // The grid shows the CR row already (the test selected it): the break entry has to end.
        QTRY_VERIFY2_WITH_TIMEOUT(f.AtBreak() && f.Row() == cr,
                                  qPrintable(QString("row %1, CR at %2, terminal: %3")
                                                 .arg(f.Row())
                                                 .arg(cr)
                                                 .arg(f.Frame->Terminal()->toPlainText())),
                                  30000);
        QVERIFY(f.Frame->Terminal()->toPlainText().contains("Sum: 12"));

        f.StartDump("bGrabHub");
        QTRY_VERIFY_WITH_TIMEOUT(f.DumpDone("bGrabHub"), kDumpWait);
        QString dump = f.Frame->HubMemory()->toPlainText();
        QCOMPARE(dump.count('\n') + 1, 32768 / 16);
        int total = WordAddress(*f.Frame, "TOTAL");
        QVERIFY(total > 0);
        QCOMPARE(HubBytes(dump).mid(f.Frame->Disassembly().CodeBase() + total + 2, 4),
                 QByteArray("\x0C\0\0\0", 4));
        Screenshot(f.Frame, "debugger-hub");
        f.Frame->MemoryTabs()->setCurrentIndex(3);
        Screenshot(f.Frame, "debugger-break");

        f.Frame->Action(TCommand::StepInto)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f.AtBreak() && f.Row() != cr, 30000);
        f.Frame->Action(TCommand::RunToBreak)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!f.Frame->Link().InBreak(), 30000);
        // "Save Terminal" asks for a file name through the window's file dialogs.
        QString saved = f.W.Dir.filePath("terminal.txt");
        f.W.Files.SaveAnswers.push_back(saved);
        f.Frame->Action(TCommand::SaveTerminal)->trigger();
        QCOMPARE(f.W.Files.SaveRequests.back().Title, QString("Save Terminal Text"));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("Sum: 12"));
    }
};

const TRegisterTest<DebuggerPageTest> kRegisterDebuggerPageTest;

}  // namespace zt

#include "debugger_page_test.moc"
