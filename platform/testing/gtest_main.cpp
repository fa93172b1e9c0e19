/*
 * Prepares the environment, then runs the linked Google Test cases.
 */
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    PrepareTestEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
