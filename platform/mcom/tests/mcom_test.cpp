/*
 * Points MORVANE_REGISTRY_DIR at the test's temporary folder before CoInitialize runs; teardown
 * leaves the apartment, clears the thread's error information and puts the variable back.
 */
#include "mcom_test.h"

#include "platform/mcom/com_ptr.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/wide_string.h"

#include <cstdlib>

MComTest::MComTest()
{
    // Copied into a string because setenv below may invalidate the pointer; left empty, it tells
    // the destructor to unset the variable.
    if (const char* previous = std::getenv("MORVANE_REGISTRY_DIR"))
        FPreviousDir = previous;
    setenv("MORVANE_REGISTRY_DIR", Dir.Path().c_str(), 1);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
}

MComTest::~MComTest()
{
    CoUninitialize();
    SetErrorInfo(0, nullptr);
    if (FPreviousDir)
        setenv("MORVANE_REGISTRY_DIR", FPreviousDir->c_str(), 1);
    else
        unsetenv("MORVANE_REGISTRY_DIR");
}

std::string MComTest::TakeErrorDescription()
{
    ComPtr<IErrorInfo> info;
    // GetErrorInfo answers S_FALSE when there is none, which a FAILED test would let through.
    if (GetErrorInfo(0, info.Receive()) != S_OK)
        return "";
    WideString description;
    info->GetDescription(description.Receive());
    return description.ToUtf8();
}
