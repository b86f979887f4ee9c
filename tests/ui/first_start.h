// The program's first start for a newcomer: a fresh home folder, the program with its own
// folders, key hook and message box, and the steps of a first session through the real menus.
#pragma once

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "debugger/ui/debugger_frame.h"
#include "ide/compiler_page.h"
#include "ide/desktop.h"
#include "ide/main_window.h"
#include "ui_support.h"
#include "util/ui/command_registry.h"
#include "util/ui/qt_text.h"

namespace zt {

// HOME points at an empty folder with no XDG settings; the installed programs are on PATH.
// Everything is put back afterwards, for the other tests of this binary.
class TFreshHome {
  public:
    // `firstOnPath`: a folder searched before all others (a test's stand-in tools).
    explicit TFreshHome(const QByteArray& firstOnPath = {}) {
        for (const char* name : kNames)
            saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("HOME", home_.path().toLocal8Bit());
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DOCUMENTS_DIR");
        qputenv("PATH", (firstOnPath.isEmpty() ? QByteArray() : firstOnPath + ":") +
                            QByteArray(ZENTHRA_BINARY_DIR) + "/apps/zenthrasim:" + qgetenv("PATH"));
    }
    ~TFreshHome() {
        for (const auto& [name, value, set] : saved_) set ? qputenv(name, value) : qunsetenv(name);
    }

  private:
    static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "PATH"};
    struct TSaved {
        const char* Name;
        QByteArray Value;
        bool Set;
    };
    QTemporaryDir home_;
    std::vector<TSaved> saved_;
};

// The program as it starts for a user: its own folders, its own key hook and message box.
struct TFirstStart {
    TFreshHome Home;
    TScriptedFiles Files;
    TDesktop Desktop{TLibraryFolders::FromPlatform(), &Files};
    TBoxAnswers Answers{Desktop.MessageBox()};
    TfMain& Window = Desktop.Window();
    TDebuggerFrame* Debugger = Window.DebuggerFrame();

    explicit TFirstStart(const QByteArray& firstOnPath = {}) : Home(firstOnPath) {
        Window.show();
        QApplication::setActiveWindow(&Window);
    }
    ~TFirstStart() { Debugger->Disconnect(); }

    QString Library() const { return ToQString(Desktop.Folders().LibraryFolder()); }

    // "Open Existing Project ...": the dialog opens in the library folder and the user
    // picks the demo's project in its Demos folder.
    bool OpenDemo(const QString& name) {
        Files.OpenAnswers.push_back({Library() + "/Demos/" + name + ".ztp"});
        Window.Action(TCommand::OpenProject)->trigger();
        return Files.OpenFolders.value(Files.OpenFolders.size() - 1) == Library() &&
               Window.CompilerPage()->InputEdit()->text() == "{Zenthra}\\Demos\\" + name + ".zt4";
    }
    // "Compile to spin" on the Compiler page.
    QString Compile() {
        Window.Pages()->setCurrentWidget(Window.CompilerPage());
        Window.Action(TCommand::GenerateSpin)->trigger();
        return Window.CompilerPage()->Progress()->toPlainText();
    }
    // "Run in Simulator" on the Debugger page.
    void RunInSimulator() {
        Window.Pages()->setCurrentWidget(Debugger);
        Debugger->Action(TCommand::RunInSimulator)->trigger();
    }
    QString Terminal() const { return Debugger->Terminal()->toPlainText().remove('\r'); }
    // A key pressed where the user's focus is, through the program's key hook.
    void Press(QWidget* where, Qt::Key key) {
        QApplication::setActiveWindow(&Window);
        where->setFocus();
        QTest::keyClick(where, key);
    }
    QStringList Stack(TStackKind kind) const { return ItemTexts(Debugger->StackList(kind)); }
    int Row() const { return Debugger->Grid()->currentRow(); }
};

}  // namespace zt
