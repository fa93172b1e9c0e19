/*
 * Gives document tests a UML model whose documents can be saved and read, and frees what a test
 * leaves alive. Set-up runs the base start-up and then registers view kinds that can be created;
 * tear-down drops the kept documents, frees the root elements and only then lets the base class
 * finish. The roots come from the meta-model, as the live instances less those held by composite
 * ends, so elements read from files need no registration by the test.
 */
#include "umlmodel/testing/uml_document_fixture.h"

#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "platform/files/file_io.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_model_fragment_document_output_stream.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_project_document_output_stream.h"

#include <set>

namespace {

// A snapshot of pointers: a caller may free elements while going through it, as it does not walk
// the meta classes' own instance lists.
std::vector<PElement*> LiveElements(const PMetaModel& metaModel)
{
    std::vector<PElement*> all;
    for (int c = 0; c < metaModel.GetMetaClassCount(); ++c) {
        const PMetaClass* metaClass = metaModel.GetMetaClassAt(c);
        for (int i = 0; i < metaClass->GetInstanceCount(); ++i)
            if (PElement* element = metaClass->GetInstanceAt(i))
                all.push_back(element);
    }
    return all;
}

// Every live element that no composite end of another element holds.
std::vector<PElement*> Roots(const PMetaModel& metaModel)
{
    const std::vector<PElement*> all = LiveElements(metaModel);
    // An empty reference puts null in here, which does no harm: the list of live elements holds no
    // null, so the look-up below never asks for it.
    std::set<const PElement*> parts;
    for (PElement* element : all) {
        const PMetaClass* metaClass = element->GetMetaClass();
        for (int i = 0; i < metaClass->GetMetaReferenceCount(); ++i)
            if (const PMetaReference* end = metaClass->GetMetaReferenceAt(i); end->IsComposite())
                parts.insert(element->MOF_GetReference(end->GetName()));
        for (int i = 0; i < metaClass->GetMetaCollectionCount(); ++i)
            if (const PMetaCollection* end = metaClass->GetMetaCollectionAt(i); end->IsComposite())
                for (int k = 0; k < element->MOF_GetCollectionCount(end->GetName()); ++k)
                    parts.insert(element->MOF_GetCollectionItem(end->GetName(), k));
    }
    // Needs the finished set, since a part may come before its owner in the list.
    std::vector<PElement*> roots;
    for (PElement* element : all)
        if (!parts.count(element))
            roots.push_back(element);
    return roots;
}

} // namespace

void UMLDocumentTest::SetUp()
{
    UMLModelTest::SetUp();
    InitializeUMLAux();
    MetaModel().AddMetaClass(PDiagramView::ClassInfo, "TestDiagramView", false);
    MetaModel().AddMetaClass(PNodeView::ClassInfo, "TestNodeView", false);
    MetaModel().AddMetaClass(PEdgeView::ClassInfo, "TestEdgeView", false);
    MetaModel().SetSuperclass("DiagramView", "TestDiagramView");
    MetaModel().SetSuperclass("NodeView", "TestNodeView");
    MetaModel().SetSuperclass("EdgeView", "TestEdgeView");
}

void UMLDocumentTest::TearDown()
{
    // Before the roots are worked out, so that whatever goes with the documents is no longer among
    // them.
    FDocuments.clear();
    for (PElement* root : Roots(MetaModel()))
        FreeObject(root);
    // Last, as it finalizes the framework. It looks its own elements up by Guid, so those freed
    // above are not found again.
    UMLModelTest::TearDown();
}

PUMLProjectDocument* UMLDocumentTest::NewProjectDocument(const std::filesystem::path& file)
{
    auto* project = New<PUMLProject>("UMLProject");
    project->SetName("Project");
    auto* document = Keep(PObjectPtr<PUMLProjectDocument>(new PUMLProjectDocument));
    document->SetFileName(file.string());
    document->SetDocumentElement(project);
    return document;
}

// With several documents kept, the first one whose element is a project wins; null when there is
// none.
PUMLProject* UMLDocumentTest::Project() const
{
    for (const auto& document : FDocuments)
        if (auto* project = dynamic_cast<PUMLProject*>(document->GetDocumentElement()))
            return project;
    return nullptr;
}

// Takes over the ownership. The pointer answered stays valid as the list grows, because only the
// smart pointers move, not the documents.
PUMLProjectDocument* UMLDocumentTest::Keep(PObjectPtr<PUMLProjectDocument> document)
{
    FDocuments.push_back(std::move(document));
    return FDocuments.back().get();
}

std::string UMLDocumentTest::Save(PUMLDocument& document)
{
    const std::string& file = document.GetFileName();
    // A document that passes both the project and the unit test is saved as a project; one that
    // passes neither is taken for a fragment.
    if (dynamic_cast<PUMLProjectDocument*>(&document))
        PUMLProjectDocumentOutputStream(file).SaveToFile(document);
    else if (dynamic_cast<PUMLUnitDocument*>(&document))
        PUMLUnitDocumentOutputStream(file).SaveToFile(document);
    else
        PUMLModelFragmentDocumentOutputStream(file).SaveToFile(document);
    return ReadText(file);
}

void UMLDocumentTest::SaveAll(PUMLUnitDocument& document)
{
    Save(document);
    for (int i = 0; i < document.GetSubUnitDocumentCount(); ++i)
        SaveAll(*document.GetSubUnitDocumentAt(i));
}

std::string UMLDocumentTest::ReadText(const std::filesystem::path& file)
{
    return ReadFileBytes(file);
}

int UMLDocumentTest::LiveElementCount() const
{
    return static_cast<int>(LiveElements(MetaModel()).size());
}
