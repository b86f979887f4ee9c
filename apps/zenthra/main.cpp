// The desktop program: brings up the single objects in their order, shows the main window and
// opens the files named on the command line (`zenthra FILE...`).
#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include "ide/desktop.h"
#include "ide/editor_page.h"
#include "ide/main_window.h"
#include "library/library_folders.h"
#include "util/ui/qt_text.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zenthra");
    QApplication::setOrganizationName("Pellmoor");
    QApplication::setWindowIcon(QIcon(":/zenthra.svg"));
    // The program's icons come from the Breeze theme whatever the desktop uses.
    QIcon::setThemeName("breeze");

    zt::TLibraryFolders folders = zt::TLibraryFolders::FromPlatform();
    zt::TDesktop desktop(folders);
    zt::TfMain& fMain = desktop.Window();
    fMain.show();
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        fMain.Editors()->OpenFile(zt::FromQString(QFileInfo(arguments[i]).absoluteFilePath()));
    return QApplication::exec();
}
