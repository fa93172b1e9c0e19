#pragma once

#include "diagrams/tests/views/view_drawing_test.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/model/diagram.h"

#include <string>

// Views of messages on a diagram of the kind given, with the diagram element whose settings
// (sequence numbers, signatures, activations) the views read, and an interaction numbering
// the messages.
class InteractionViewsTest : public ViewDrawingTest {
protected:
    InteractionViewsTest(const char* diagramKind, const char* diagramViewKind)
        : FDiagramKind(diagramKind)
        , FDiagramViewKind(diagramViewKind)
    {
    }

    void SetUp() override
    {
        ViewDrawingTest::SetUp();
        Diagram = New<PDiagramView>(FDiagramViewKind);
        DiagramElement = New<PDiagram>(FDiagramKind);
        DiagramElement->SetDiagramView(Diagram);
        Interaction = New<PUMLInteraction>("UMLInteraction");
    }

    // A message of the interaction, after those made before, with an action of that kind
    // ("UMLCallAction" calls an operation of that name).
    PUMLMessage* Message(const std::string& actionKind, const std::string& name = "run")
    {
        auto* message = New<PUMLMessage>("UMLMessage");
        auto* action = New<PUMLAction>(actionKind);
        if (auto* call = dynamic_cast<PUMLCallAction*>(action)) {
            auto* operation = New<PUMLOperation>("UMLOperation");
            operation->SetName(name);
            call->SetOperation(operation);
        } else {
            message->SetName(name);
        }
        message->SetAction(action);
        Interaction->AddMessage(message);
        return message;
    }

    void SetSetting(const std::string& name, const std::string& value)
    {
        DiagramElement->MOF_SetAttribute(name, value);
    }

    PDiagram* DiagramElement = nullptr;
    PUMLInteraction* Interaction = nullptr;

private:
    const char* FDiagramKind;
    const char* FDiagramViewKind;
};
