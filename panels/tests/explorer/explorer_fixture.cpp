/*
 * Builds the ground the explorer tests stand on: a project, an explorer pointed at it, and helpers
 * that make named elements and hand them to an owner. The helpers change the model alone and tell
 * the explorer nothing, so a test has to call RebuildTree, AddElements or the like before a new
 * element shows in the tree. ChildTexts and NodeOf then read the tree back for comparison.
 */
#include "panels/tests/explorer/explorer_fixture.h"

#include "panels/explorer/model_explorer.h"
#include "panels/explorer/tree_node.h"

void ExplorerTest::SetUp()
{
    UMLModelTest::SetUp();
    Project = New<PUMLProject>("UMLProject");
    Project->SetName("Project");
    Project->SetTitle("Project");
    Explorer = std::make_unique<PModelExplorer>();
    Explorer->SetProject(Project);
}

void ExplorerTest::TearDown()
{
    // Goes before the base teardown because the explorer still refers to the project and its
    // elements.
    Explorer.reset();
    UMLModelTest::TearDown();
}

PUMLClass* ExplorerTest::Class(PUMLNamespace* owner, const std::string& name)
{
    return Owned<PUMLClass>(owner, "UMLClass", name);
}

PUMLPackage* ExplorerTest::Package(PUMLNamespace* owner, const std::string& name)
{
    return Owned<PUMLPackage>(owner, "UMLPackage", name);
}

PUMLAttribute* ExplorerTest::Attribute(PUMLClassifier* owner, const std::string& name)
{
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    attribute->SetName(name);
    owner->AddAttribute(attribute);
    return attribute;
}

PUMLOperation* ExplorerTest::Operation(PUMLClassifier* owner, const std::string& name)
{
    auto* operation = New<PUMLOperation>("UMLOperation");
    operation->SetName(name);
    owner->AddOperation(operation);
    return operation;
}

PUMLAssociation* ExplorerTest::Association(
    PUMLNamespace* owner, const std::string& name, PUMLClassifier* first, PUMLClassifier* second)
{
    auto* association = Owned<PUMLAssociation>(owner, "UMLAssociation", name);
    // One end per participant, first then second. Passing the same classifier twice gives an
    // association from it to itself, still with two ends.
    for (PUMLClassifier* participant : { first, second }) {
        auto* end = New<PUMLAssociationEnd>("UMLAssociationEnd");
        end->SetParticipant(participant);
        association->AddConnection(end);
    }
    return association;
}

PUMLDiagram* ExplorerTest::Diagram(PModel* owner, const std::string& kind, const std::string& name)
{
    auto* diagram = New<PUMLDiagram>(kind);
    diagram->SetName(name);
    owner->AddOwnedDiagram(diagram);
    return diagram;
}

std::vector<std::string> ExplorerTest::ChildTexts(const PTreeNode* node)
{
    std::vector<std::string> texts;
    // A null node, as NodeOf gives for an element outside the tree, yields an empty list. Asking
    // for the count also makes children that were not made yet.
    for (int i = 0; node && i < node->GetChildCount(); ++i)
        texts.push_back(node->GetChildAt(i)->GetItemText());
    return texts;
}

PTreeNode* ExplorerTest::NodeOf(const PModel* element) const
{
    return Explorer->FindTreeNode(element);
}

POrderedSet SetOf(std::initializer_list<PModel*> elements)
{
    POrderedSet set;
    for (PModel* element : elements)
        set.Add(element);
    return set;
}
