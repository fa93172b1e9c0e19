#pragma once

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
#include <vector>

// The program without its window, in this process, and the client handles an add-in holds
// over it: the application, its factory and the open (empty) project.
class KitHostTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    MORVANE::Client::UMLPackage Package(
        const MORVANE::Client::UMLNamespace& owner, std::string_view name) const;
    MORVANE::Client::UMLClass Class(const MORVANE::Client::UMLNamespace& owner, std::string_view name) const;
    // The names of an element's owned elements, in order.
    static std::vector<std::string> OwnedNames(const MORVANE::Client::UMLNamespace& owner);
    // Registers the shipped profiles "Cpp", "CSharp" and "Java" (data/profiles) with the
    // program and has it read its profiles again.
    void InstallShippedProfiles() const;
    // A machine-hive drop-in file of the program's registry.
    void WriteDropIn(const std::string& name, const std::string& text) const;
    // Log lines holding `text`.
    std::vector<std::string> LogLinesWith(std::string_view text) const;

    std::unique_ptr<TAutomationTestHost> Host;
    MORVANE::Client::MorvaneApplication App;
    MORVANE::Client::UMLFactory Factory;
    MORVANE::Client::UMLProject Project;
};
