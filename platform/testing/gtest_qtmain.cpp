#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <QApplication>

// Linked in place of morvane_gtest_main by tests that need a QApplication.
int main(int argc, char** argv)
{
    PrepareTestEnvironment();
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
