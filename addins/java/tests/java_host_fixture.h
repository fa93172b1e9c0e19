#pragma once

#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_parameter.h"
#include "automation/generated/client/uml_project.h"
#include "automation/testing/automation_test_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The program without its window, in this process, with the shipped profiles installed and
// the client handles the add-in holds over it; helpers that make model elements by name.
class JavaHostTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Includes the shipped profile "Java" in the project (its tags can be set then).
    void IncludeJavaProfile() const;

    MORVANE::Client::UMLPackage Package(
        const MORVANE::Client::UMLNamespace& owner, std::string_view name) const;
    MORVANE::Client::UMLClass Class(const MORVANE::Client::UMLNamespace& owner, std::string_view name) const;
    MORVANE::Client::UMLInterface Interface(
        const MORVANE::Client::UMLNamespace& owner, std::string_view name) const;
    MORVANE::Client::UMLAttribute Attribute(const MORVANE::Client::UMLClassifier& owner,
        std::string_view name, std::string_view typeExpression) const;
    MORVANE::Client::UMLOperation Operation(
        const MORVANE::Client::UMLClassifier& owner, std::string_view name) const;
    MORVANE::Client::UMLParameter Parameter(const MORVANE::Client::UMLOperation& owner, std::string_view name,
        std::string_view typeExpression) const;
    // A return parameter of that type expression.
    MORVANE::Client::UMLParameter Result(
        const MORVANE::Client::UMLOperation& owner, std::string_view typeExpression) const;
    // A dependency with the stereotype "import".
    void Import(const MORVANE::Client::UMLModelElement& client,
        const MORVANE::Client::UMLModelElement& supplier) const;

    // Log lines holding `text`.
    std::vector<std::string> LogLinesWith(std::string_view text) const;

    std::unique_ptr<TAutomationTestHost> Host;
    MORVANE::Client::MorvaneApplication App;
    MORVANE::Client::UMLFactory Factory;
    MORVANE::Client::UMLProject Project;
};
