// Runs the GUI test classes in one application on the offscreen platform.
#include <QApplication>
#include <QIcon>
#include <QTest>

#include "test_classes.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QIcon::setThemeName("breeze");
    int failed = 0;
    for (auto& make : zt::TestClasses()) {
        std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
