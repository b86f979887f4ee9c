// The Library tab and the menu entry: files added, listed with their dates, marked when changed
// on disk, and restored all or as chosen after the questions.
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ide/compiler_page.h"
#include "library/data_module.h"
#include "test_classes.h"
#include "ui_support.h"
#include "util/files.h"
#include "util/ui/qt_text.h"

namespace zt {

class LibraryTabTest : public QObject {
    Q_OBJECT

  private slots:
    void addListMarkAndRestoreChosen() {
        TWindowFixture f;
        // A local data module on its own database; the context pointer to it is cleared at the end
        // so it does not outlive dm.
        TDM dm(f.Folders, f.LibraryDialogs, nullptr, "00.01.00");
        dm.OpenDatabase(f.Path("library.zth"));
        f.Context->DataModule = &dm;
        const std::string lib = f.Folders.LibraryFolder() + "/Lib";
        QVERIFY(ForceFolder(lib));
        // Each file's content is its own name, so the restore checks can tell the installed bytes
        // from "changed".
        for (const char* name : {"/A.zt4", "/B.zt4"}) QVERIFY(WriteFileBytes(lib + name, name));
        TCompilerPage* page = f.Window->CompilerPage();
        // The queued answer is what the open dialog returns when Add is clicked.
        f.Files.OpenAnswers.push_back({ToQString(lib + "/A.zt4"), ToQString(lib + "/B.zt4")});
        page->findChild<QPushButton*>("bAddFiles")->click();
        QListWidget* list = page->LibraryList();
        QCOMPARE(list->count(), 2);
        // Rows show the path inside the library folder, with the braced folder name and
        // backslashes.
        QVERIFY(list->item(0)->text().endsWith(" {Zenthra}\\Lib\\A.zt4"));

        // Adding a stored name again asks first; No keeps the row.
        f.Files.OpenAnswers.push_back({ToQString(lib + "/A.zt4")});
        // Answering No to the overwrite question keeps the stored row and leaves the button
        // usable.
        f.Answers->Queue({false});
        page->findChild<QPushButton*>("bAddFiles")->click();
        QCOMPARE(f.Answers->Captions, QStringList{"Overwrite File?"});
        QVERIFY(page->findChild<QPushButton*>("bAddFiles")->isEnabled());

        QVERIFY(WriteFileBytes(lib + "/A.zt4", "changed"));
        QVERIFY(WriteFileBytes(lib + "/B.zt4", "changed"));
        page->findChild<QPushButton*>("bUpdateFiles")->click();
        // Update marks the rows of files changed on disk with a leading "* ".
        QVERIFY(list->item(0)->text().startsWith("* "));
        list->item(0)->setSelected(true);
        f.Answers->Queue({true});
        // Restore Chosen brings back only the selected row, so A returns to its installed bytes
        // and B stays changed.
        page->findChild<QPushButton*>("bRestoreChosen")->click();
        QCOMPARE(f.Answers->Captions.last(), QString("Are you sure?"));
        QCOMPARE(*ReadFileBytes(lib + "/A.zt4"), std::string("/A.zt4"));
        QCOMPARE(*ReadFileBytes(lib + "/B.zt4"), std::string("changed"));

        // The menu entry restores every file after its question.
        f.Answers->Queue({true});
        // The action is enabled by hand, since triggering a disabled QAction does nothing.
        f.Window->Action(TCommand::RestoreLibrary)->setEnabled(true);
        f.Window->Action(TCommand::RestoreLibrary)->trigger();
        QVERIFY(f.Answers->Texts.last().startsWith(
            "This operation will revert all library files back to what was originally installed."));
        QCOMPARE(*ReadFileBytes(lib + "/B.zt4"), std::string("/B.zt4"));
        // Clears the context's pointer to dm, which is destroyed when the test returns.
        f.Context->DataModule = nullptr;
    }
};

const TRegisterTest<LibraryTabTest> kRegisterLibraryTabTest;

}  // namespace zt

#include "library_tab_test.moc"
