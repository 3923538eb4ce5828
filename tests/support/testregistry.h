#pragma once
// Read by every test source built into its folder's executable, from the folder executables'
// precompiled header (tarvisk_add_tests): the QtTest main macros register the test under its
// file's name instead of defining main(), and testmain.cpp runs the test named on the command
// line. The test's own source stays as it is.
#include <QtTest/qtest.h>

namespace TarviskTestRegistry
{
using Runner = int (*)(int argc, char *argv[]);
struct Registration {
    Registration(const char *file, Runner runner);
};
} // namespace TarviskTestRegistry

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN

#define TARVISK_TEST_REGISTER(TestObject)                                                                              \
    static const TarviskTestRegistry::Registration tarviskTestRegistration_##TestObject(__FILE__,                      \
                                                                                        tarviskRunTest_##TestObject);

// QTEST_MAIN_IMPL ends in its own return statement, which the formatter does not see.
// clang-format off
#define QTEST_MAIN(TestObject)                                                                                         \
    static int tarviskRunTest_##TestObject(int argc, char *argv[])                                                     \
    {                                                                                                                  \
        QTEST_MAIN_IMPL(TestObject)                                                                                    \
    }                                                                                                                  \
    TARVISK_TEST_REGISTER(TestObject)
// clang-format on

#define QTEST_GUILESS_MAIN(TestObject)                                                                                 \
    static int tarviskRunTest_##TestObject(int argc, char *argv[])                                                     \
    {                                                                                                                  \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                                        \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        QCoreApplication app(argc, argv);                                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    TARVISK_TEST_REGISTER(TestObject)

#define QTEST_APPLESS_MAIN(TestObject)                                                                                 \
    static int tarviskRunTest_##TestObject(int argc, char *argv[])                                                     \
    {                                                                                                                  \
        TESTLIB_SELFCOVERAGE_START(TestObject)                                                                         \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    TARVISK_TEST_REGISTER(TestObject)
