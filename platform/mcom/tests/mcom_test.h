#pragma once

#include "platform/mcom/activation.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Every test in its own registry folder, inside an apartment of the test thread.
class MComTest : public ::testing::Test {
protected:
    MComTest();
    ~MComTest() override;

    // The description of the thread's error information ("" when none); takes it.
    static std::string TakeErrorDescription();

    TempDir Dir;

private:
    std::optional<std::string> FPreviousDir;
};
