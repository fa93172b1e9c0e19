// The testing host as an add-in's test uses it: only the SDK's interfaces, nothing of the
// program's classes.
#include "automation/generated/sdk/morvane.h"
#include "automation/testing/automation_test_host.h"
#include "platform/mcom/mcom_exceptions.h"
#include "platform/mcom/wide_string.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace MORVANE;

namespace {

// Asks for IModel itself, so callers can pass any interface of an element. The checks are EXPECT
// because ASSERT cannot be used in a function that returns a value.
std::string NameOf(IUnknown* element)
{
    ComPtr<IModel> model;
    EXPECT_EQ(element->QueryInterface(IID_IModel, model.ReceiveVoid()), S_OK);
    WideString name;
    EXPECT_EQ(model->get_Name(name.Receive()), S_OK);
    return name.ToUtf8();
}

std::string OwnedElementName(IUMLNamespace* owner, int32_t index)
{
    ComPtr<IUMLModelElement> element;
    EXPECT_EQ(owner->GetOwnedElementAt(index, element.Receive()), S_OK);
    // A missing element becomes a text that fails the caller's comparison readably, instead of a
    // null pointer being used.
    return element ? NameOf(element.Get()) : "<none>";
}

TEST(AutomationTestHostTest, AProjectMadeThroughTheInterfacesIsSavedAndOpenedAgain)
{
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "shop.mvj";
    TAutomationTestHost host;
    {
        // The block releases every interface pointer of the first project before the file is
        // opened again.
        const ComPtr<IMorvaneApplication> application = host.NewApplication();
        ASSERT_TRUE(application);
        ComPtr<IUMLFactory> factory;
        ASSERT_EQ(application->get_UMLFactory(factory.Receive()), S_OK);
        ComPtr<IUMLProject> project = host.GetProject();
        ComPtr<IUMLPackage> package;
        ASSERT_EQ(factory->CreatePackage(project.Get(), package.Receive()), S_OK);
        ASSERT_EQ(package->put_Name(WideString(std::string("Shop")).Get()), S_OK);
        ComPtr<IUMLClass> order;
        ASSERT_EQ(factory->CreateClass(package.Get(), order.Receive()), S_OK);
        ASSERT_EQ(order->put_Name(WideString(std::string("Order")).Get()), S_OK);
        ComPtr<IProjectManager> projects;
        ASSERT_EQ(application->get_ProjectManager(projects.Receive()), S_OK);
        ASSERT_EQ(projects->SaveProjectAs(WideString(file.string()).Get()), S_OK);
        // Closing makes sure that what is checked below was read from the file and is not the
        // project still in memory.
        ASSERT_EQ(projects->CloseProject(), S_OK);
    }

    const ComPtr<IUMLProject> project = host.OpenProject(file);
    ASSERT_TRUE(project);
    int32_t count = 0;
    ASSERT_EQ(project->GetOwnedElementCount(&count), S_OK);
    // One, not two: Order belongs to Shop, so the project itself owns only the package.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(OwnedElementName(project.Get(), 0), "Shop");
    ComPtr<IUMLModelElement> shop;
    ASSERT_EQ(project->GetOwnedElementAt(0, shop.Receive()), S_OK);
    // Elements come back as IUMLModelElement, so the package is asked for its namespace interface
    // before its own elements can be read.
    EXPECT_EQ(OwnedElementName(shop.As<IUMLNamespace>().Get(), 0), "Order");
}

// A program that leaves by exit(), as the windowing layer does when its display goes away,
// still holds its application and an undo history; the statics must not outlive them badly.
TEST(AutomationTestHostDeathTest, LeavingByExitWithTheApplicationAliveEndsCleanly)
{
    // This style runs the test again from its start in a new process, instead of going on in a
    // forked copy of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code is 0 only if the class was made, else 3, so the test cannot pass with an empty
    // history. As exit() does not unwind the stack, application, factory and made still hold their
    // references while the statics are destroyed. The empty pattern accepts whatever is written to
    // stderr.
    EXPECT_EXIT(
        {
            auto* host = new TAutomationTestHost; // never freed: exit() ends the process
            const ComPtr<IMorvaneApplication> application = host->NewApplication();
            ComPtr<IUMLFactory> factory;
            application->get_UMLFactory(factory.Receive());
            ComPtr<IUMLClass> made;
            factory->CreateClass(host->GetProject().Get(), made.Receive());
            std::exit(made ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

TEST(AutomationTestHostTest, TheSampleProjectOpensWithoutAWindow)
{
    TAutomationTestHost host;
    const ComPtr<IUMLProject> project
        = host.OpenProject(std::filesystem::path(MORVANE_SOURCE_DIR) / "data/samples/OnlineShop.mvj");
    ASSERT_TRUE(project);
    EXPECT_EQ(NameOf(project.Get()), "OnlineShop");
    EXPECT_EQ(OwnedElementName(project.Get(), 0), "Shop");
}

TEST(AutomationTestHostTest, FailuresCarryTheProgramsMessage)
{
    TempDir dir;
    TAutomationTestHost host;
    try {
        // An exception of another type is not caught below and fails the test too.
        host.OpenProject(dir.Path() / "missing.mvj");
        FAIL() << "a missing file opened";
    } catch (const EOleSysError& error) {
        EXPECT_NE(std::string(error.what()).find("missing.mvj"), std::string::npos) << error.what();
    }
}

TEST(AutomationTestHostTest, WhatTheProgramLogsIsKept)
{
    TAutomationTestHost host;
    // Throws away what was logged so far, so the count of 1 below is this test's line alone.
    host.TakeLog();
    ASSERT_EQ(host.NewApplication()->Log(WideString(std::string("코드 생성 완료")).Get()), S_OK);
    ASSERT_EQ(host.GetLog().size(), 1u);
    // Only the end is compared; what the program puts before the bracket is left open.
    EXPECT_TRUE(host.GetLog()[0].ends_with("]  코드 생성 완료")) << host.GetLog()[0];
    // TakeLog hands the lines over and empties the log, while GetLog, used just before, leaves
    // them there.
    EXPECT_EQ(host.TakeLog().size(), 1u);
    EXPECT_TRUE(host.GetLog().empty());
}

TEST(AutomationTestHostTest, OneHostAtATime)
{
    TAutomationTestHost host;
    EXPECT_THROW(TAutomationTestHost second, std::logic_error);
    // The refused second host must leave the first one working.
    EXPECT_TRUE(host.NewApplication());
}

TEST(AutomationTestHostTest, WhatNeedsTheWindowAnswersAsWithoutOne)
{
    TAutomationTestHost host;
    const ComPtr<IMorvaneApplication> application = host.NewApplication();
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int32_t handle = -1;
    EXPECT_EQ(application->get_Handle(&handle), S_OK);
    EXPECT_EQ(handle, 0);
    VARIANT value;
    // Initialised first because VariantClear reads the type, which must be valid even if the
    // failing call writes nothing.
    VariantInit(&value);
    // Any result but S_OK will do; the test does not fix which failure is reported.
    EXPECT_NE(application->GetOptionValue(WideString(std::string("MORVANESOFTWARE.Cpp")).Get(),
                  WideString(std::string("CREATE_WITH_NO_PROFILE")).Get(), &value),
        S_OK);
    VariantClear(&value);
}

} // namespace
