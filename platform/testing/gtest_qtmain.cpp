#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

// Linking this in place of morvane_gtest_main gives the tests a QApplication.
// A weak default main in morvane_gtest_main would be ambiguous, so tests pick one.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
