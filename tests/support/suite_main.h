#pragma once
// Several QtTest classes in one program, each run on its own: the program's
// first argument names the class's file ("tst_main_window"), the rest are
// QtTest's. One program links once where many would link each time.

#include <QtTest>

#include <functional>
#include <map>
#include <string>

namespace suitemain {

using Run = std::function<int(int argc, char** argv)>;

std::map<std::string, Run>& suites();

struct Registration {
    Registration(const char* name, Run run) { suites().emplace(name, std::move(run)); }
};

} // namespace suitemain

// In place of QTEST_MAIN(TestObject) in a file of a suite program; `name` is
// the file's name without its ending.
#define TRAVIN_SUITE_TEST(TestObject, name)                                                                     \
    static const suitemain::Registration suiteRegistration_##TestObject(name, [](int argc, char** argv) {       \
        TestObject test;                                                                                        \
        return QTest::qExec(&test, argc, argv);                                                                 \
    });
