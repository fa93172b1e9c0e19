/*
 * Starts the framework for a test and afterwards frees what the test left behind, without the test
 * keeping track of it. The clean-up finds the remaining elements through the meta class list and
 * frees the roots, relying on owners to free what they hold. The diagram fixture lends its canvas
 * to the shared factory for the length of a test, and its helpers build through that factory.
 */
#include "appcore/tests/command_fixture.h"

#include "appcore/factory/uml_factory.h"
#include "diagrams/views/uml_view_unit.h"
#include "framework/declarations/framework_startup.h"
#include "framework/model/meta_class.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_unit.h"

#include <vector>

namespace {

// Tells TearDown which elements to leave alone because an owner frees them; freeing those directly
// as well would free them twice.
bool IsOwned(PElement* element)
{
    // A diagram view without a diagram is not yet settled and falls through to the checks below.
    if (auto* diagramView = dynamic_cast<PDiagramView*>(element))
        if (diagramView->GetDiagram())
            return true;
    if (auto* view = dynamic_cast<PView*>(element))
        return view->GetContainerView() || view->GetOwnerDiagramView() || view->GetParent();
    // The qualified call uses PModel's own GetOwner even where a derived class overrides it.
    if (auto* model = dynamic_cast<PModel*>(element))
        return model->PModel::GetOwner() != nullptr;
    // Constraints and tagged values go with the elements that hold them.
    return true;
}

} // namespace

void CommandTest::SetUp()
{
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLViews();
    // Must follow the three start-up calls, since New looks the meta class up by its name.
    Project = New<PUMLProject>("UMLProject");
    Project->SetName("Project");
    Package = New<PUMLPackage>("UMLPackage");
    Own(Project, Package, "Package");
}

void CommandTest::TearDown()
{
    Engine.ClearHistory();
    // The roots are gathered before any is freed, because freeing changes the instance list that
    // the loop walks by index.
    std::vector<PElement*> roots;
    const PMetaClass* element = GlobalMetaModel()->FindMetaClass("Element");
    for (int i = 0; i < element->GetInclusiveInstanceCount(); ++i)
        if (PElement* e = element->GetInclusiveInstanceAt(i); !IsOwned(e))
            roots.push_back(e);
    for (PElement* root : roots)
        FreeObject(root);
    FinalizeFramework();
}

void CommandTest::Own(PUMLNamespace* owner, PModel* element, const std::string& name)
{
    element->SetName(name);
    // Without an owner the element stays a root, and TearDown frees it.
    if (owner)
        owner->AddOwnedElement(dynamic_cast<PUMLModelElement*>(element));
}

PUMLClass* CommandTest::NewClass(const std::string& name, PUMLNamespace* owner)
{
    return NewIn<PUMLClass>(owner ? owner : Package, "UMLClass", name);
}

std::string CommandTest::OwnedNames(const PModel* model)
{
    std::string names;
    // The blank goes before each name but the first, so three models give "A B C" and none gives
    // an empty string.
    for (int i = 0; i < model->GetOwnedModelCount(); ++i)
        names += (i ? " " : "") + model->GetOwnedModelAt(i)->GetName();
    return names;
}

POrderedSet CommandTest::SetOf(std::initializer_list<PObject*> items)
{
    POrderedSet set;
    for (PObject* item : items)
        set.Add(item);
    return set;
}

void DiagramCommandTest::SetUp()
{
    CommandTest::SetUp();
    UMLFactory().SetMeasuringCanvas(&Canvas);
}

void DiagramCommandTest::TearDown()
{
    // The canvas is a member of this fixture, so the factory must let go of it before the fixture
    // is destroyed.
    UMLFactory().SetMeasuringCanvas(nullptr);
    CommandTest::TearDown();
}

PDiagramView* DiagramCommandTest::Diagram(PModel* owner, const std::string& kind)
{
    PModel* created = nullptr;
    return UMLFactory().CreateDiagramByKind(owner, kind, created)->GetDiagramView();
}

PModel* DiagramCommandTest::Model(
    PModel* owner, const std::string& kind, PModel* first, PModel* second, int code, PModel* context)
{
    return UMLFactory().CreateModelByKind(owner, kind, code, first, second, -1, context);
}

PNodeView* DiagramCommandTest::Node(PDiagramView* diagramView, PModel* model, int x, int y)
{
    // The result is null when the factory makes a view that is not a node view.
    return dynamic_cast<PNodeView*>(
        UMLFactory().CreateViewByKind(diagramView, model, {}, nullptr, nullptr, x, y, x, y));
}

PView* DiagramCommandTest::Edge(PDiagramView* diagramView, PModel* model, PView* tail, PView* head)
{
    return UMLFactory().CreateViewByKind(diagramView, model, {}, tail, head, 0, 0, 0, 0);
}

std::vector<std::string> DiagramCommandTest::OwnedClasses(const PDiagramView* diagramView)
{
    std::vector<std::string> classes;
    for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i)
        classes.push_back(diagramView->GetOwnedViewAt(i)->GetClassName());
    return classes;
}
