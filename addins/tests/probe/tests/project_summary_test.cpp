/*
 * Checks the summary line against a real project held by the test host. The expected strings spell
 * out the built-in texts, or those of the sample language file once it is loaded. Each test gets
 * its own host, but the message catalogue is shared by the whole process.
 */
#include "addins/tests/probe/summary/probe_messages.h"
#include "addins/tests/probe/summary/project_summary.h"
#include "automation/generated/sdk/morvane.h"
#include "automation/testing/automation_test_host.h"
#include "platform/mcom/wide_string.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path kSample
    = std::filesystem::path(MORVANE_SOURCE_DIR) / "data/samples/OnlineShop.mvj";

class ProjectSummaryTest : public testing::Test {
protected:
    // Without the reset, the wording loaded by the language file test would leak into later tests
    // of the same process.
    void TearDown() override { probe::ProbeMessages().Reset(); }

    TAutomationTestHost Host;
};

TEST_F(ProjectSummaryTest, TheOpenedProjectIsSummedUpThroughTheInterfaces)
{
    ASSERT_TRUE(Host.OpenProject(kSample));
    EXPECT_EQ(probe::SummarizeProject(*Host.NewApplication().Get()), "OnlineShop: 최상위 요소 1개");
}

TEST_F(ProjectSummaryTest, AModelChangeShowsInTheNextSummary)
{
    const ComPtr<MORVANE::IMorvaneApplication> application = Host.NewApplication();
    ComPtr<MORVANE::IUMLFactory> factory;
    ASSERT_EQ(application->get_UMLFactory(factory.Receive()), S_OK);
    ComPtr<MORVANE::IUMLModel> model;
    ASSERT_EQ(factory->CreateModel(Host.GetProject().Get(), model.Receive()), S_OK);
    // The undone model must drop out of the count again: one element made and taken back, then two
    // packages, gives 2 and not 3.
    ASSERT_EQ(application->Undo(), S_OK);
    ComPtr<MORVANE::IUMLPackage> package;
    ASSERT_EQ(factory->CreatePackage(Host.GetProject().Get(), package.Receive()), S_OK);
    ASSERT_EQ(factory->CreatePackage(Host.GetProject().Get(), package.Receive()), S_OK);
    WideString name;
    ASSERT_EQ(Host.GetProject()->get_Name(name.Receive()), S_OK);
    // No sample is opened here, so the expected name is read from the host's project.
    EXPECT_EQ(probe::SummarizeProject(*application.Get()), name.ToUtf8() + ": 최상위 요소 2개");
}

TEST_F(ProjectSummaryTest, TheLanguageFileRewordsTheSummary)
{
    probe::LoadProbeMessages(std::filesystem::path(MORVANE_SOURCE_DIR) / "addins/tests/probe/data/PROBE.LNG");
    ASSERT_TRUE(Host.OpenProject(kSample));
    EXPECT_EQ(probe::SummarizeProject(*Host.NewApplication().Get()),
        "Probe: project OnlineShop holds 1 top-level element(s)");
}

} // namespace
