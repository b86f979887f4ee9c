// Building and loading as a user does it: Spin compiler and loader installed on the search path
// (stand-ins that the tests write), a shipped demo built and loaded with F10 into a board (the
// simulator behind a pseudo-terminal), the Debugger page connected to it afterwards; a Spin
// error opened from the messages panel; the settings dialog; a long load cancelled.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>

#include "debugger/ui/setup_port_dialog.h"
#include "editor/ui/editor_frame.h"
#include "first_start.h"
#include "ide/build_controller.h"
#include "ide/tool_settings_dialog.h"
#include "library/data_module.h"
#include "test_classes.h"

namespace zt {

namespace {

// A folder of stand-in tools, put first on the search path. Each script records its arguments,
// one per line, in NAME.args beside it.
struct TStandInTools {
    QTemporaryDir Dir;
    QByteArray Path() const { return Dir.path().toLocal8Bit(); }
    void Write(const QString& name, const QString& body) const {
        QFile file(Dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\n: > '" + Dir.filePath(name) +
                    ".args'\nfor a in \"$@\"; do "
                    "printf '%s\\n' \"$a\" >> '" +
                    Dir.filePath(name) + ".args'; done\n" + body + "\n")
                       .toLocal8Bit());
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    QString Arguments(const QString& name) const {
        QFile file(Dir.filePath(name + ".args"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }
};

// openspin as far as the build needs it: it finds the object the top object names in the top's
// folder and writes the image named by -o.
const char* const kOpenSpin = R"sh(for a; do top=$a; done
out=; while [ $# -gt 0 ]; do [ "$1" = -o ] && out=$2; shift; done
obj=$(sed -n 's/^ *forth *: *"\(.*\)".*/\1/p' "$top" | tr -d '\r')
[ -f "$(dirname "$top")/$obj.spin" ] || { echo "$top(24:3) : error : Cannot find $obj"; exit 1; }
echo "Program size is 1024 longs"; printf IMAGE > "$out")sh";

// A board: the demo's compiled object running in the simulator behind a pseudo-terminal, which
// the loader "loads" and the Debugger page then connects to.
struct TSimulatedBoard {
    QProcess Process;
    QString Port;
    explicit TSimulatedBoard(const QString& spin) {
        Process.start(QString(ZENTHRA_BINARY_DIR) + "/apps/zenthrasim/zenthrasim",
                      {"--pty", "--call", "MAIN", spin});
        QByteArray line;
        while (!line.contains('\n') && Process.waitForReadyRead(10000))
            line += Process.readAllStandardOutput();
        Port = QString::fromLocal8Bit(line).section('\n', 0, 0).trimmed();
    }
    ~TSimulatedBoard() {
        Process.kill();
        Process.waitForFinished(3000);
    }
};

QString GoldenTranscript(const QString& demo) {
    QFile file(QString(ZENTHRA_FIXTURES) + "/demos/" + demo + ".txt");
    if (!file.open(QIODevice::ReadOnly)) return "(no transcript for " + demo + ")";
    return QString::fromLatin1(file.readAll()).remove('\r');
}

// "Setup Comms" opens when a load finds no port; the user types the board's port there. The
// answer waits for the dialog to show.
void AnswerPortDialog(TFirstStart& s, const QString& port) {
    auto* timer = new QTimer(s.Debugger);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [&s, port, timer] {
        TfSetupPort* dialog = s.Debugger->PortDialog();
        if (!dialog->isVisible()) return;
        dialog->PortPath()->setText(port);
        dialog->accept();
        timer->deleteLater();
    });
    timer->start();
}

QWidget* EditorPage(TFirstStart& s) {
    return s.Window.Pages()->findChild<QWidget*>("tsEditor");
}

// A key pressed in the editor, through the window's shortcuts and the key hook.
void PressInEditor(TFirstStart& s, Qt::Key key) {
    s.Window.Pages()->setCurrentWidget(EditorPage(s));
    s.Press(s.Window.Editors()->ActiveFrame()->Editor(), key);
}

// The number (from 0) of the first line of a file that contains `text`; -1 for none.
int LineContaining(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(text)) return i;
    return -1;
}

}  // namespace

class BuildLoadTest : public QObject {
    Q_OBJECT

  private slots:
    void f10BuildsLoadsAndConnectsTheDebugger() {
        TStandInTools tools;
        tools.Write("openspin", kOpenSpin);
        tools.Write("proploader", "echo \"Opening $2\"; echo 'Loading RAM ... 100%'");
        TFirstStart s(tools.Path());
        QVERIFY(s.OpenDemo("Hello"));
        QVERIFY(s.Compile().contains("Compile Complete!"));
        TSimulatedBoard board(s.Library() + "/Spin/Forth.spin");
        QVERIFY(!board.Port.isEmpty());

        AnswerPortDialog(s, board.Port);
        PressInEditor(s, Qt::Key_F10);
        QTRY_VERIFY2_WITH_TIMEOUT(
            s.Debugger->Connected(),
            qPrintable(ItemTexts(s.Window.Editors()->MemoErrors()).join('\n')), 30000);
        QCOMPARE(s.Window.Pages()->currentWidget(), s.Debugger);
        const QString spin = s.Library() + "/Spin";
        QCOMPARE(tools.Arguments("openspin"), "-q\n-L\n" + spin + "\n-L\n" + spin + "\n-o\n" +
                                                  spin + "/Forth.binary\n" + spin +
                                                  "/ForthTop.spin\n");
        QCOMPARE(tools.Arguments("proploader"),
                 "-p\n" + board.Port + "\n-r\n" + spin + "/Forth.binary\n");
        // The build's top object names the generated object; the image lies beside them.
        QFile top(spin + "/ForthTop.spin");
        QVERIFY(top.open(QIODevice::ReadOnly));
        QVERIFY(top.readAll().contains("forth  : \"Forth\""));

        QStringList progress =
            s.Window.CompilerPage()->Progress()->toPlainText().split('\n').filter(
                QRegularExpression("^(Compile Complete|Spin compiler|Program size|Image|Build "
                                   "Complete|Loader|Opening|Loading|Load Complete)"));
        QCOMPARE(
            progress,
            QStringList({"Compile Complete!",
                         "Spin compiler: openspin -q -L " + spin + " -L " + spin + " -o " + spin +
                             "/Forth.binary " + spin + "/ForthTop.spin",
                         "Program size is 1024 longs", "Image: {Zenthra}\\Spin\\Forth.binary",
                         "Build Complete!",
                         "Loader: proploader -p " + board.Port + " -r " + spin + "/Forth.binary",
                         "Opening " + board.Port, "Loading RAM ... 100%", "Load Complete!"}));
        QStringList messages = ItemTexts(s.Window.Editors()->MemoErrors());
        QVERIFY2(messages.endsWith("Load Complete!"), qPrintable(messages.join('\n')));
        QVERIFY(messages.contains("Build Complete!"));

        // The board runs the program: its output reaches the terminal.
        QTRY_COMPARE_WITH_TIMEOUT(s.Terminal(), GoldenTranscript("Hello"), 30000);
        Screenshot(&s.Window, "load-connected");
        // F10 on the Debugger page while connected is the debugger's, not another load.
        s.Press(s.Debugger->Terminal(), Qt::Key_F10);
        QVERIFY(!s.Window.Builds()->ToolRunning());
        QCOMPARE(ItemTexts(s.Window.Editors()->MemoErrors()), messages);
        QCOMPARE(s.Answers.Texts, QStringList());
    }

    void aSpinErrorOpensFromTheMessagesPanel() {
        TStandInTools tools;
        tools.Write("openspin",
                    "for a; do top=$a; done\n"
                    "line=$(grep -n forth.Start \"$top\" | head -n 1 | cut -d: -f1)\n"
                    "echo \"$top($line:3) : error : Expected an instruction or variable\"\n"
                    "exit 1");
        TFirstStart s(tools.Path());
        QVERIFY(s.OpenDemo("Hello"));
        s.Window.Action(TCommand::Build)->trigger();
        // The error is on the top object's line that starts the Forth object.
        const QString spin = s.Library() + "/Spin";
        const int line = LineContaining(spin + "/ZenthraTop.spin", "forth.Start");
        QVERIFY(line >= 0);
        const QString error = QString(
                                  "Spin Error: Expected an instruction or variable Line %1 : "
                                  "{Zenthra}\\Spin\\ForthTop.spin")
                                  .arg(line);
        QTRY_VERIFY_WITH_TIMEOUT(ItemTexts(s.Window.Editors()->MemoErrors()).contains(error),
                                 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!s.Window.Builds()->ToolRunning(), 30000);
        QCOMPARE(ItemTexts(s.Window.Editors()->MemoErrors()).last(),
                 "Error: the Spin compiler failed (exit code 1): openspin -q -L " + spin + " -L " +
                     spin + " -o " + spin + "/Forth.binary " + spin + "/ForthTop.spin");
        QVERIFY(!QFile::exists(spin + "/Forth.binary"));
        Screenshot(&s.Window, "build-spin-error");

        QListWidget* list = s.Window.Editors()->MemoErrors();
        QListWidgetItem* item = list->findItems(error, Qt::MatchExactly).value(0);
        QVERIFY(item);
        emit list->itemActivated(item);
        TEditorFrame* frame = s.Window.Editors()->ActiveFrame();
        QCOMPARE(ToQString(frame->FilePath()), spin + "/ForthTop.spin");
        QCOMPARE(frame->Editor()->textCursor().blockNumber(), line);
        QVERIFY(frame->Editor()->textCursor().block().text().contains("forth.Start"));
        QCOMPARE(s.Answers.Texts, QStringList());
    }

    void theSettingsDialogOffersTheToolsFound() {
        TStandInTools tools;
        tools.Write("flexspin", "exit 0");
        tools.Write("propeller-load", "exit 0");
        TFirstStart s(tools.Path());
        const QString loader = "propeller-load -p {port} -D baudrate={baud} {eeprom} -r {binary}";
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TfToolSettings*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shown = true;
            QCOMPARE(dialog->SpinCompiler()->currentText(),
                     QString("flexspin -q -L {topdir} -L {spin} -o {binary} {top}"));
            QCOMPARE(dialog->SpinCompiler()->itemText(0), dialog->SpinCompiler()->currentText());
            QCOMPARE(dialog->Loader()->currentText(),
                     QString("propeller-load -p {port} {eeprom} -r {binary}"));
            QVERIFY(dialog->findChild<QLabel*>("lFoundTools")
                        ->text()
                        .contains("Spin compilers: flexspin; loaders: propeller-load"));
            dialog->Loader()->setCurrentText(loader);
            Screenshot(dialog, "build-load-settings");
            dialog->accept();
        });
        s.Window.Action(TCommand::ToolSettings)->trigger();
        QVERIFY(shown);
        // Kept with the program's settings in the library database.
        QCOMPARE(ToQString(s.Desktop.DataModule().ReadSetting("Tools.Loader", "")), loader);
        QCOMPARE(ToQString(s.Window.Builds()->ToolSettings().Loader), loader);
    }

    void aLongLoadShowsProgressAndCancels() {
        TStandInTools tools;
        tools.Write("openspin", kOpenSpin);
        tools.Write("proploader", "echo 'Loading EEPROM ... 10%'; sleep 60");
        TFirstStart s(tools.Path());
        QVERIFY(s.OpenDemo("Hello"));
        AnswerPortDialog(s, "/dev/pts/77");
        PressInEditor(s, Qt::Key_F11);
        QTRY_VERIFY_WITH_TIMEOUT(
            s.Window.CompilerPage()->Progress()->toPlainText().contains("Loading EEPROM ... 10%"),
            30000);
        QVERIFY(s.Window.Builds()->ToolRunning());
        QVERIFY(s.Window.statusBar()->isVisible());
        QVERIFY(s.Window.Builds()->ToolStatus()->text().startsWith("Loader running"));
        QVERIFY(!s.Window.Action(TCommand::LoadRam)->isEnabled());
        Screenshot(&s.Window, "load-running");
        s.Window.Builds()->ToolCancelButton()->click();
        QVERIFY(!s.Window.Builds()->ToolRunning());
        QVERIFY(!s.Window.statusBar()->isVisible());
        QVERIFY(s.Window.Action(TCommand::LoadRam)->isEnabled());
        const QString spin = s.Library() + "/Spin";
        QCOMPARE(ItemTexts(s.Window.Editors()->MemoErrors()).last(),
                 "Error: the loader was cancelled: proploader -p /dev/pts/77 -e -r " + spin +
                     "/Forth.binary");
        QVERIFY(!s.Debugger->Connected());
        QCOMPARE(s.Window.Pages()->currentWidget(), EditorPage(s));
    }
};

const TRegisterTest<BuildLoadTest> kRegisterBuildLoadTest;

}  // namespace zt

#include "build_load_test.moc"
