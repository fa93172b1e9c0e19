/*
 * Reads the sample project from disk and flattens its diagrams and views into lists that tests can
 * loop over. LoadSampleProject loads the file, resolves its references and then updates the
 * diagram views; SetUp keeps that document and derives Diagrams from it. The other functions name
 * a diagram's golden drawing and say where expected and failed drawings go.
 */
#include "diagrams/testing/sample_project.h"

#include "diagrams/views/diagram_pictures.h"
#include "framework/model/diagram.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/views/diagram_view.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_project_document_input_stream.h"

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

void CollectDiagrams(PModel& model, std::vector<PDiagram*>& diagrams)
{
    if (auto* diagram = dynamic_cast<PDiagram*>(&model))
        diagrams.push_back(diagram);
    for (int i = 0; i < model.GetOwnedModelCount(); ++i)
        CollectDiagrams(*model.GetOwnedModelAt(i), diagrams);
}

void CollectViews(PView& view, std::vector<PView*>& views)
{
    views.push_back(&view);
    for (int i = 0; i < view.GetSubViewCount(); ++i)
        CollectViews(*view.GetSubViewAt(i), views);
}

} // namespace

PObjectPtr<PUMLProjectDocument> LoadSampleProject()
{
    PReferenceResolver resolver;
    PUMLProjectDocumentInputStream stream(MORVANE_SAMPLE_FILE, &resolver);
    PObjectPtr<PUMLProjectDocument> document(static_cast<PUMLProjectDocument*>(stream.Load().release()));
    // Must come before the updates below, which read the model through the references linked here.
    resolver.Resolve();
    // As the editor shows a diagram: what the file does not keep is read again from the model.
    if (auto* project = dynamic_cast<PModel*>(document->GetDocumentElement()))
        for (PDiagram* diagram : SampleDiagrams(*project))
            if (PDiagramView* view = diagram->GetDiagramView())
                view->Update();
    return document;
}

std::vector<PDiagram*> SampleDiagrams(PModel& project)
{
    std::vector<PDiagram*> diagrams;
    CollectDiagrams(project, diagrams);
    return diagrams;
}

std::vector<PView*> ViewsOf(const PDiagram& diagram)
{
    std::vector<PView*> views;
    if (PDiagramView* diagramView = diagram.GetDiagramView()) {
        views.push_back(diagramView);
        // Owned views hang on the diagram view; below them the walk goes by subviews. A diagram
        // without a view gives an empty list.
        for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i)
            CollectViews(*diagramView->GetOwnedViewAt(i), views);
    }
    return views;
}

std::string GoldenName(const PDiagram& diagram)
{
    // Drops the three letters "UML" of the class name, so a shorter class name would throw.
    std::string name = diagram.GetClassName().substr(3) + "-" + diagram.GetName();
    std::ranges::replace(name, ' ', '_');
    return name;
}

fs::path GoldenFolder()
{
    return MORVANE_SAMPLE_GOLDEN_DIR;
}

bool UpdatingGoldens()
{
    // Presence decides, not the value: "0" also turns writing on.
    return std::getenv("MORVANE_UPDATE_GOLDEN") != nullptr;
}

fs::path FailureFolder()
{
    const fs::path folder = fs::temp_directory_path() / "morvane-sample-failures";
    fs::create_directories(folder);
    return folder;
}

void SampleProjectViewTest::SetUp()
{
    UMLViewTest::SetUp();
    // Set before loading, so that the metrics are in force when LoadSampleProject updates the
    // views.
    SetDiagramTextMetrics(&FMetrics);
    Document = Keep(LoadSampleProject());
    Diagrams = SampleDiagrams(*static_cast<PModel*>(Document->GetDocumentElement()));
}

void SampleProjectViewTest::TearDown()
{
    // The metrics belong to the test class, so the global pointer must not outlive the test.
    SetDiagramTextMetrics(nullptr);
    UMLViewTest::TearDown();
}
