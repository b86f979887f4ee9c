// Runs the GUI test classes in one application on the offscreen platform. A first argument
// naming a class (EditorTest) runs only that class, with the remaining arguments.
#include <QApplication>
#include <QIcon>
#include <QTest>
#include <cstdio>

#include "test_classes.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QIcon::setThemeName("breeze");
    QByteArray only;
    if (argc > 1 && argv[1][0] != '-') {
        only = QByteArray("zt::") + argv[1];
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    int failed = 0;
    int ran = 0;
    for (auto& make : zt::TestClasses()) {
        std::unique_ptr<QObject> test = make();
        if (!only.isEmpty() && only != test->metaObject()->className()) continue;
        failed += QTest::qExec(test.get(), argc, argv);
        ++ran;
    }
    if (ran == 0) {
        std::fprintf(stderr, "test_ui: no test class %s\n", only.constData());
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
