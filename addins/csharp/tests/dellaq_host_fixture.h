#pragma once

#include "addins/kit/report/message_boxes.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_project.h"
#include "automation/testing/automation_test_host.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The program without its window, in this process, with the client handles the add-in holds.
class DellaqHostTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers the shipped profiles with the program; `include` also includes "CSharp".
    // The profile "CSharp" is read from `folder` when one is given.
    void InstallProfiles(bool include, const std::filesystem::path& folder = {}) const;
    std::vector<std::string> LogLinesWith(std::string_view text) const;

    std::unique_ptr<TAutomationTestHost> Host;
    MORVANE::Client::MorvaneApplication App;
    MORVANE::Client::UMLFactory Factory;
    MORVANE::Client::UMLProject Project;
};

// Message boxes a test answers: each is recorded; questions take the next queued answer (No
// when none is left).
class TFakeBoxes : public kit::IMessageBoxes {
public:
    bool Show(kit::TMessageKind kind, const std::string& text) override
    {
        Shown.emplace_back(kind, text);
        if (kind != kit::TMessageKind::Question)
            return true;
        if (Answers.empty())
            return false;
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    std::vector<std::pair<kit::TMessageKind, std::string>> Shown;
    std::deque<bool> Answers;
};
