// The desktop program: creates the single objects, the main window and opens the files named
// on the command line (`zenthra FILE...`).
#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include "ide/file_chooser.h"
#include "ide/ide_context.h"
#include "ide/main_window.h"
#include "library/library_folders.h"
#include "util/ui/app_lock.h"
#include "util/ui/message_box.h"
#include "util/ui/qt_text.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zenthra");
    QApplication::setOrganizationName("Pellmoor");
    QApplication::setWindowIcon(QIcon(":/zenthra.svg"));
    // The program's icons come from the Breeze theme whatever the desktop uses.
    QIcon::setThemeName("breeze");

    zt::TLibraryFolders folders = zt::TLibraryFolders::FromPlatform();
    zt::TMyMsgBox messageBox;
    zt::TQtFileChooser fileChooser;
    zt::TAppLock pump;
    zt::TIdeContext context{folders, messageBox, fileChooser, pump, {}};

    zt::TfMain fMain(context);
    fMain.show();
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        fMain.OpenFile(zt::FromQString(QFileInfo(arguments[i]).absoluteFilePath()));
    return QApplication::exec();
}
