/*
 * Builds the project, diagrams and class views that the frame tests share, each linked to its
 * model element and its owner.
 */
#include "diagrams/tests/frames/frames_fixture.h"

#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/views/diagram_view.h"

void FramesTest::SetUp()
{
    UMLViewTest::SetUp();
    Project = New<PUMLProject>("UMLProject");
    Project->SetName("Project");
}

PDiagram* FramesTest::NewDiagram(PModel* owner, const std::string& kind, const std::string& name)
{
    auto* diagram = New<PDiagram>(kind);
    diagram->SetName(name);
    // The view's class name is the kind with "View" added, so the kind must be one that has such a
    // view class.
    diagram->SetDiagramView(New<PDiagramView>(kind + "View"));
    owner->AddOwnedDiagram(diagram);
    return diagram;
}

PNodeView* FramesTest::AddClassView(PDiagram* diagram, const std::string& name, int32_t left, int32_t top)
{
    auto* view = New<PUMLClassView>("UMLClassView");
    // The class is owned by the project, whoever owns the diagram.
    view->SetModel(NewOwned<PUMLClass>(Project, "UMLClass", name));
    view->InitializeView();
    view->SetLeft(left);
    view->SetTop(top);
    diagram->GetDiagramView()->AddOwnedView(view);
    return view;
}
