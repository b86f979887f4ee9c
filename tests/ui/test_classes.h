// The GUI test classes register themselves here; the test main runs each in turn.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace zt {

using TTestFactory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<TTestFactory>& TestClasses() {
    static std::vector<TTestFactory> classes;
    return classes;
}

template <class T>
struct TRegisterTest {
    TRegisterTest() {
        TestClasses().push_back([] { return std::make_unique<T>(); });
    }
};

}  // namespace zt
