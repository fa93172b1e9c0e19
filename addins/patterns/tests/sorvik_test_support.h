/*
 * Lets tests run against a windowless host: message boxes are answered from a preset value and
 * kept for inspection, and a gtest fixture builds the host and takes its client objects from it.
 * Setup follows their dependencies, from host to application, factory and project, then package
 * and diagram, and teardown goes the other way.
 */
#pragma once

#include "addins/kit/report/message_boxes.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_class_diagram.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_project.h"
#include "automation/testing/automation_test_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sorvik {

// Answers the add-in's boxes as told and remembers them.
class TRecordingBoxes : public kit::IMessageBoxes {
public:
    bool Show(kit::TMessageKind kind, const std::string& text) override
    {
        Shown.push_back({ kind, text });
        return Answer;
    }
    struct TShown {
        kit::TMessageKind Kind;
        std::string Text;
    };
    // In the order shown, and nothing here empties it: two boxes in one test leave two entries.
    std::vector<TShown> Shown;
    bool Answer = true;
};

// The program without its window, with a package "Design" holding an active class diagram.
class SorvikHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Host = std::make_unique<TAutomationTestHost>();
        App = MORVANE::Client::MorvaneApplication::Adopt(Host->NewApplication().Detach());
        Factory = App.GetUMLFactory();
        Project = App.GetProject();
        Package = Factory.CreatePackage(Project);
        Package.SetName("Design");
        Diagram = Factory.CreateClassDiagram(Package);
        Host->SetActiveDiagram(Diagram.GetInterface());
    }
    void TearDown() override
    {
        // The host must outlive the client objects taken from it, so the active diagram and these
        // wrappers are let go before Host.reset().
        Host->SetActiveDiagram(nullptr);
        Diagram = {};
        Package = {};
        Project = {};
        Factory = {};
        App = {};
        Host.reset();
    }

    std::unique_ptr<TAutomationTestHost> Host;
    MORVANE::Client::MorvaneApplication App;
    MORVANE::Client::UMLFactory Factory;
    MORVANE::Client::UMLProject Project;
    MORVANE::Client::UMLPackage Package;
    MORVANE::Client::UMLClassDiagram Diagram;
};

} // namespace sorvik
