// The debugger page end to end: a BREAK demo compiled with zenthrac runs in the simulator
// behind a pseudo-terminal; the page connects, shows the break, edits the stack, steps, stops at
// a soft breakpoint and runs on.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "debugger/memory_views.h"
#include "debugger/ui/debugger_frame.h"
#include "debugger/ui/setup_port_dialog.h"
#include "debugger/ui/stack_editor_dialog.h"
#include "test_classes.h"
#include "ui_support.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

const QString kBin = ZENTHRA_BINARY_DIR;

// A temporary documents folder whose library is the source tree's lib/, with the
// walk-through demo compiled in it, and a debugger page on its output file.
struct TDebugFixture {
    TWindowFixture W;
    TDebuggerFrame* Frame;
    QString CompileErrors;

    TDebugFixture() {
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
        W.Folders.OutputFileName = r + "/walk/Walkthrough.spin";
        Compile();
        Frame = W.Window->DebuggerFrame();
        Frame->SimulatorPath = kBin + "/apps/zenthrasim/zenthrasim";
        Frame->BaudRate = 115200;
        W.Window->Pages()->setCurrentWidget(Frame);
        // An error box must not hang the test: it is answered and its text recorded.
        W.Answers->Queue({true, true, true, true});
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

    QStringList Stack(TStackKind kind) const {
        QStringList items;
        QListWidget* list = Frame->StackList(kind);
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        return items;
    }
    int Row() const { return Frame->Grid()->currentRow(); }
};

QString StackText(std::int32_t value) {
    return ToQString(StackItemText(value));
}

// With ZENTHRA_SCREENSHOTS=folder set (under xvfb-run), saves what `widget` shows.
void Screenshot(QWidget* widget, const QString& name) {
    QString folder = qEnvironmentVariable("ZENTHRA_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QTest::qWait(200);
    QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
    widget->grab().save(folder + "/" + name + "-x" + scale + ".png");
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
    ~TPtyTarget() {
        close(Master);
        close(Slave);
    }

  private:
    QByteArray received_;
};

}  // namespace

class DebuggerPageTest : public QObject {
    Q_OBJECT

  private slots:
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
        QTest::keyClick(frame->Terminal(), Qt::Key_A);
        QTRY_COMPARE(target.Received(), QByteArray("a"));
        QCOMPARE(frame->Terminal()->toPlainText(), QString("a"));
        frame->findChild<QCheckBox*>("cbEchoChars")->setChecked(false);
        QTest::keyClick(frame->Terminal(), Qt::Key_B);
        QTRY_COMPARE(target.Received(), QByteArray("ab"));
        QCOMPARE(frame->Terminal()->toPlainText(), QString("a"));
        QVERIFY(write(target.Master, "ok\x01", 3) == 3);
        QTRY_COMPARE(frame->Terminal()->toPlainText(), QString("aok$01"));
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
        QVERIFY(frame->Command("bConnect")->isEnabled());
    }

    void breakStepAndRunInTheSimulator() {
        TDebugFixture f;
        QVERIFY2(f.CompileErrors.isEmpty(), qPrintable(f.CompileErrors));
        f.Frame->Command("bRunSim")->trigger();
        QVERIFY2(f.Frame->Connected(), qPrintable(f.W.Answers->Texts.join(QChar(10))));
        QVERIFY(f.Frame->Connected());
        QVERIFY(!f.Frame->Command("bConnect")->isEnabled());

        // MAIN stops at BREAK with 5 and 7 on the parameter stack.
        QTRY_VERIFY_WITH_TIMEOUT(f.Frame->Link().InBreak(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(f.Stack(TStackKind::Param).size() >= 2, 10000);
        QCOMPARE(f.Stack(TStackKind::Param).mid(0, 2), QStringList({StackText(7), StackText(5)}));
        QVERIFY(f.Frame->Command("sbStepDown")->isEnabled());
        int atBreak = f.Row();
        QVERIFY(atBreak >= 0);
        QVERIFY(f.Frame->Grid()->rowCount() > 0);
        QVERIFY(f.Frame->SourcePanel()->textCursor().selectedText().contains("BREAK"));
        Screenshot(f.Frame, "debugger-break");

        // D on the SUM cell shows SUM's definition; Backspace goes back.
        QTest::keyClick(f.Frame->Grid(), Qt::Key_D);
        QVERIFY(f.Row() != atBreak);
        QVERIFY(f.Frame->Grid()->item(f.Row(), 2)->text().contains("SUM"));
        QTest::keyClick(f.Frame->Grid(), Qt::Key_Backspace);
        QCOMPARE(f.Row(), atBreak);

        // The stack editor changes the 7 on top to 8; the target then holds 8 and 5.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TfEditStack*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialog->NewList()->setCurrentRow(0);
            dialog->Edit()->setText("8");
            dialog->UpdateValue();
            Screenshot(dialog, "stack-editor");
            dialog->accept();
        });
        f.Frame->EditStack(TStackKind::Param);
        QCOMPARE(f.Stack(TStackKind::Param).mid(0, 2), QStringList({StackText(8), StackText(5)}));

        // Step over SUM: the position moves on and the sum is on the stack.
        f.Frame->Command("sbStepOne")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f.Frame->Link().InBreak() && f.Row() != atBreak, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(f.Stack(TStackKind::Param).value(0), StackText(13), 10000);
        int afterSum = f.Row();

        // At a break, keys other than G and Q send and show nothing.
        QString shown = f.Frame->Terminal()->toPlainText();
        QTest::keyClick(f.Frame->Terminal(), Qt::Key_X);
        QCOMPARE(f.Frame->Terminal()->toPlainText(), shown);
        QVERIFY(f.Frame->Link().InBreak());

        // The hub memory view shows the code image: the cell at the break holds SUM's code.
        f.Frame->Command("bHubMemory")->trigger();
        QStringList hub = f.Frame->MemoryPane()->toPlainText().split('\n');
        QCOMPARE(hub.size(), 32768 / 16);
        QVERIFY(hub.value(0x0500 / 16).startsWith("0500  0C 00 07 00 66 04 AA 04"));

        // A soft breakpoint on the CR after the print is hit, with the sum printed.
        int cr = afterSum;
        while (cr < f.Frame->Grid()->rowCount() &&
               f.Frame->Grid()->item(cr, 2)->text().trimmed() != "CR")
            ++cr;
        QVERIFY(cr < f.Frame->Grid()->rowCount());
        f.Frame->Run().ToggleBreak(f.Frame->Disassembly().Rows()[cr].Address);
        f.Frame->Command("sbNextBreak")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f.Frame->Link().InBreak() && f.Row() == cr, 10000);
        QVERIFY(f.Frame->Terminal()->toPlainText().contains("Sum: 13"));

        // Step into the next word: the position moves again.
        f.Frame->Command("sbStepDown")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f.Frame->Link().InBreak() && f.Row() != cr, 10000);

        // Run on to the end of MAIN.
        f.Frame->Command("sbNextBreak")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!f.Frame->Link().InBreak(), 10000);

        QString saved = f.W.Dir.filePath("terminal.txt");
        QVERIFY(f.Frame->SaveTerminal(saved));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("Sum: 13"));

        f.Frame->Disconnect();
        QVERIFY(!f.Frame->Connected());
        QVERIFY(f.Frame->Command("bConnect")->isEnabled());
    }
};

const TRegisterTest<DebuggerPageTest> kRegisterDebuggerPageTest;

}  // namespace zt

#include "debugger_page_test.moc"
