#pragma once

#include "framework/core/object.h"
#include "platform/testing/temp_dir.h"
#include "umlmodel/testing/uml_model_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

class PUMLDocument;
class PUMLProjectDocument;
class PUMLUnitDocument;

// The UML model with its documents, a temporary folder, and clean-up of whatever a test
// read from files: at the end every element that no composite end holds is freed, after
// the documents the test kept. The framework's view kinds are abstract and the UML views
// belong to the diagram subsystem, so "TestDiagramView", "TestNodeView" and
// "TestEdgeView" stand in for concrete views.
class UMLDocumentTest : public UMLModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A project named "Project" as the element of a new project document of that file.
    PUMLProjectDocument* NewProjectDocument(const std::filesystem::path& file);
    PUMLProject* Project() const;
    // Kept until the end of the test; answers the document.
    PUMLProjectDocument* Keep(PObjectPtr<PUMLProjectDocument> document);
    // A model element of that kind with that name in the owner's owned elements.
    template <class T> T* NewOwned(PUMLNamespace* owner, const std::string& kind, const std::string& name)
    {
        auto* element = New<T>(kind);
        element->SetName(name);
        if (owner)
            owner->AddOwnedElement(element);
        return element;
    }

    // Saves the document with its kind of output stream and answers the file's text.
    std::string Save(PUMLDocument& document);
    // Every sub-unit document, at any depth, saved too.
    void SaveAll(PUMLUnitDocument& document);
    static std::string ReadText(const std::filesystem::path& file);
    // The elements alive in the meta-model.
    int LiveElementCount() const;

    TempDir Dir;

private:
    std::vector<PObjectPtr<PUMLProjectDocument>> FDocuments;
};

// The message of the exception of that class the action raises.
template <class E, class F> std::string MessageOf(F action)
{
    try {
        action();
    } catch (const E& error) {
        return error.Message();
    }
    return "(nothing raised)";
}
