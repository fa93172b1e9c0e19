#pragma once

#include "addins/kit/testing/fake_message_boxes.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_project.h"
#include "automation/testing/automation_test_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The program without its window, in this process, with the client handles the add-in holds.
class KestrumHostTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers the shipped profiles with the program; `include` also includes "Cpp".
    void InstallProfiles(bool include) const;
    std::vector<std::string> LogLinesWith(std::string_view text) const;

    std::unique_ptr<TAutomationTestHost> Host;
    MORVANE::Client::MorvaneApplication App;
    MORVANE::Client::UMLFactory Factory;
    MORVANE::Client::UMLProject Project;
};
