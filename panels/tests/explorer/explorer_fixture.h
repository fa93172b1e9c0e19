#pragma once

#include "umlmodel/testing/uml_model_fixture.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class PModelExplorer;
class PTreeNode;

// The elements as a set, in order.
POrderedSet SetOf(std::initializer_list<PModel*> elements);

// A project titled "Project" and a model explorer showing it. The elements a test makes
// are owned by the project (freed with it); the explorer ends first.
class ExplorerTest : public UMLModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A named element of that kind in the namespace's owned elements.
    template <class T> T* Owned(PUMLNamespace* owner, const std::string& kind, const std::string& name)
    {
        auto* element = New<T>(kind);
        element->SetName(name);
        owner->AddOwnedElement(element);
        return element;
    }
    PUMLClass* Class(PUMLNamespace* owner, const std::string& name);
    PUMLPackage* Package(PUMLNamespace* owner, const std::string& name);
    PUMLAttribute* Attribute(PUMLClassifier* owner, const std::string& name);
    PUMLOperation* Operation(PUMLClassifier* owner, const std::string& name);
    // An association between the two classifiers in the namespace.
    PUMLAssociation* Association(
        PUMLNamespace* owner, const std::string& name, PUMLClassifier* first, PUMLClassifier* second);
    PUMLDiagram* Diagram(PModel* owner, const std::string& kind, const std::string& name);

    // The texts of the node's children, in order.
    static std::vector<std::string> ChildTexts(const PTreeNode* node);
    PTreeNode* NodeOf(const PModel* element) const;

    PUMLProject* Project = nullptr;
    std::unique_ptr<PModelExplorer> Explorer;
};
