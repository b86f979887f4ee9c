// The Compiler page's widgets: toolbar, the "Code Generation" settings tabs (source files,
// memory, optimiser, Spin interface, search path) and the "Output Summary" tabs (progress,
// output file, debugging, library). The main window runs the commands behind its buttons.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "project/compiler_page_settings.h"
#include "project/search_path_list.h"
#include "util/ui/command_registry.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace zt {

class TLibraryFolders;

class TCompilerPage : public QWidget {
    Q_OBJECT

  public:
    TCompilerPage(const TLibraryFolders& folders, TCommandRegistry& commands,
                  QWidget* parent = nullptr);

    TCompilerPageSettings Settings() const;
    void SetSettings(const TCompilerPageSettings& settings);
    void SetProjectLabel(const std::string& displayPath);

    QToolBar* ToolBar() const { return toolBar_; }
    QTabWidget* SettingsTabs() const { return pcSettings; }
    QTabWidget* OutputTabs() const { return pcOutput; }
    QLineEdit* InputEdit() const { return edInputFile; }
    QLineEdit* OutputEdit() const { return edOutputFile; }
    QPlainTextEdit* Progress() const { return MemoProgress; }
    QPlainTextEdit* OutputFile() const { return mOutputFile; }
    QPlainTextEdit* Debugging() const { return MemoDebug; }
    QListWidget* SearchPath() const { return lbSearchPath; }
    QListWidget* LibraryList() const { return lbLibrary; }
    QLabel* ProjectLabel() const { return lProjectFile; }

    // The folder chooser of "Add" on the search path tab: the chosen folder or empty.
    std::function<QString(const QString& startFolder)> ChooseFolder;

    void AddSearchFolder();
    void RemoveSearchFolder();
    void MoveSearchFolder(bool up);
    // Shows a tab of the output summary, hidden at start-up (Debugging, Library).
    void ShowOutputTab(QWidget* tab);

  signals:
    void InputFileClicked();
    void OutputFileClicked();
    void OutputFileChanged(const QString& text);
    void ListFilesClicked();
    void AddFilesClicked();
    void UpdateFilesClicked();
    void RestoreChosenClicked();
    // The search path list was edited or replaced.
    void SearchPathChanged();
    // A line of the progress memo to jump to.
    void ProgressLineChosen(const QString& line);

  private:
    const TLibraryFolders& folders_;
    TCommandRegistry& commands_;
    TSearchPathList searchPath_;
    QToolBar* toolBar_;
    QLabel* lProjectFile;
    QTabWidget* pcSettings;
    QTabWidget* pcOutput;
    QLineEdit* edInputFile;
    QLineEdit* edOutputFile;
    std::array<QSpinBox*, kMemoryCount> spinners_{};
    QListWidget* clOptimiser;
    QListWidget* clSpinInterface;
    QListWidget* lbSearchPath;
    QPlainTextEdit* MemoProgress;
    QPlainTextEdit* mOutputFile;
    QPlainTextEdit* MemoDebug;
    QListWidget* lbLibrary;

    QWidget* NewToolBar();
    QWidget* NewSourceFilesTab();
    QWidget* NewMemoryTab();
    QWidget* NewSearchPathTab();
    QWidget* NewLibraryTab();
    void ShowSearchPath(int selected);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zt
