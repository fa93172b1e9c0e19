/*
 * Tests how class, package and dependency views turn model data into label texts, stereotype
 * icons, positions and drawing calls. The fixture reads an icon profile from a copied folder,
 * replaces the picture loader with a counting fake and records drawing as text, so tests can
 * compare exact coordinates under fixed text metrics. A typical test changes a view or its model,
 * calls Update to refresh the texts and the icon choice, arranges the view and then reads what a
 * draw call recorded. The last test instead saves and reloads a document to see missing labels
 * restored.
 */
#include "diagrams/testing/view_fixture.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "diagrams/views/stereotype_icons.h"
#include "framework/drawing/canvas.h"
#include "framework/extensions/extension_manager.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/label_view.h"
#include "platform/device/graphic.h"
#include "platform/device/recording_canvas.h"
#include "platform/rtl/exceptions.h"
#include "umlmodel/uml_project_document_input_stream.h"

#include <gtest/gtest.h>

#include <map>
#include <numbers>

namespace {

// Pictures of a given size for every file, counting the loads; a file named in Broken fails.
class TFakeIconLoader : public PStereotypeIconLoader {
public:
    // The key is the bare file name without its folder, and the count goes up before the failure
    // check, so a load that throws is counted too.
    std::shared_ptr<const TGraphic> LoadIcon(const std::filesystem::path& file) override
    {
        ++Loads[file.filename().string()];
        if (file.filename() == Broken)
            throw Exception("broken picture");
        return std::make_shared<TGraphic>(
            Width, Height, std::vector<uint32_t>(size_t(Width) * size_t(Height)));
    }

    std::map<std::string, int> Loads;
    std::string Broken;
    int32_t Width = 12;
    int32_t Height = 24;
};

// A view whose refreshes are counted.
class TCountingView : public PNodeView {
    MORVANE_DECLARE_CLASS(TCountingView)
public:
    void Update() override { ++Updates; }
    int Updates = 0;
};

MORVANE_DEFINE_CLASS(TCountingView, PNodeView)

class GeneralViewsTest : public UMLViewTest {
protected:
    void SetUp() override
    {
        UMLViewTest::SetUp();
        // A copy, so that a test may touch the icon files.
        std::filesystem::copy(std::filesystem::path(MORVANE_TEST_DATA_DIR) / "profiles",
            Dir.Path() / "profiles", std::filesystem::copy_options::recursive);
        LoadTestProfiles({ { "Iconic", "iconic.xml" } }, Dir.Path() / "profiles");
        GlobalExtensionManager()->IncludeProfile("Iconic");
        SetStereotypeIconLoader(&Loader);
        Diagram = New<PDiagramView>("UMLClassDiagramView");
    }

    void TearDown() override
    {
        // The loader setting outlives the fixture, so it must not keep pointing at Loader, which
        // is destroyed after this method.
        SetStereotypeIconLoader(nullptr);
        UMLViewTest::TearDown();
    }

    // Gives back a view that has been refreshed once and sits at (0, 0), so expected coordinates
    // equal offsets inside the view. The first Update has already used the default settings; a
    // test that changes a setting afterwards has to call Update again.
    PUMLClassView* ClassView(PUMLClass* model)
    {
        auto* view = New<PUMLClassView>("UMLClassView");
        view->SetModel(model);
        view->InitializeView();
        view->SetLeft(0);
        view->SetTop(0);
        Diagram->AddOwnedView(view);
        view->Update();
        return view;
    }

    PUMLClass* Stereotyped(const std::string& name, const std::string& stereotype)
    {
        auto* element = NewOwned<PUMLClass>(nullptr, "UMLClass", name);
        element->SetStereotypeProfile("Iconic");
        element->SetStereotypeName(stereotype);
        return element;
    }

    void Arrange(PView& view)
    {
        view.Arrange(Canvas);
        view.Arrange(Canvas);
        Recording.Clear();
    }

    TFakeIconLoader Loader;
    TFixedTextMetrics Metrics { 7, 13 };
    TRecordingCanvas Recording { &Metrics };
    PCanvas Canvas { &Recording };
    PDiagramView* Diagram = nullptr;
};

TEST_F(GeneralViewsTest, AnIconIsDrawnInItsAspectCentredWhereThereIsRoom)
{
    auto* view = ClassView(Stereotyped("Gate", "boundary"));
    view->SetStereotypeDisplay(sdkIcon);
    view->Update();
    ASSERT_TRUE(view->IsIconShown());
    // These sizes come from the profile, not from the 12 x 24 picture. Drawing scales the icon to
    // the room it finds, so there they act as a ratio, while the layout uses the 48 as a height.
    EXPECT_EQ(view->GetIconWidth(), 24);
    EXPECT_EQ(view->GetIconHeight(), 48);
    // The area above the name: 100 wide, 60 high.
    view->SetWidth(101);
    view->GetNameCompartment()->SetTop(60);
    // The height is the limit here: 60 high gives 60 x 24 / 48 = 30 wide, and half of the 70 left
    // over puts the icon between 35 and 65.
    Recording.Clear();
    view->DrawStereotypeIcon(Canvas);
    EXPECT_EQ(Recording.Lines().back(), "StretchDraw 35,0,65,60 graphic 12x24");
    // Taller than wide: centred vertically.
    view->SetWidth(21);
    // Now the width is the limit: 20 wide gives 20 x 48 / 24 = 40 high, and half of the 20 left
    // over puts the icon between 10 and 50.
    Recording.Clear();
    view->DrawStereotypeIcon(Canvas);
    EXPECT_EQ(Recording.Lines().back(), "StretchDraw 0,10,20,50 graphic 12x24");
}

TEST_F(GeneralViewsTest, IconsWithoutHeightOrRoomDoNotDivideByZero)
{
    auto* view = ClassView(Stereotyped("Flat", "flat"));
    view->SetStereotypeDisplay(sdkIcon);
    view->Update();
    ASSERT_TRUE(view->IsIconShown());
    EXPECT_EQ(view->GetIconHeight(), 0);
    view->SetWidth(101);
    view->GetNameCompartment()->SetTop(60);
    // The profile gives no height: the picture's own 12 x 24 gives the ratio.
    Recording.Clear();
    view->DrawStereotypeIcon(Canvas);
    EXPECT_EQ(Recording.Lines().back(), "StretchDraw 35,0,65,60 graphic 12x24");
    // No room above the name.
    view->GetNameCompartment()->SetTop(0);
    Recording.Clear();
    view->DrawStereotypeIcon(Canvas);
    // The whole text is searched because the recording may be empty, and back() on an empty list
    // of lines is undefined.
    EXPECT_EQ(Recording.Text().find("StretchDraw"), std::string::npos);
}

TEST_F(GeneralViewsTest, SwitchingTheIconOnAndBackRestoresTheLayout)
{
    auto* view = ClassView(Stereotyped("Gate", "boundary"));
    PUMLNameCompartmentView* name = view->GetNameCompartment();
    Arrange(*view);
    const int32_t height = view->GetMinHeight();
    EXPECT_EQ(name->GetTop(), 0);
    EXPECT_EQ(name->GetStereotypeLabel()->GetText(), "<<boundary>>");
    EXPECT_FALSE(view->IsIconShown());

    view->SetStereotypeDisplay(sdkIcon);
    // Update picks the icon and empties the label; Arrange then works from that choice, so
    // swapping the two would lay out the old state.
    view->Update();
    Arrange(*view);
    EXPECT_TRUE(view->IsIconShown());
    EXPECT_EQ(name->GetStereotypeLabel()->GetText(), "");
    // The name under the icon, the compartments under the name.
    EXPECT_EQ(view->GetMinHeight(), name->GetMinHeight() + 48 + 2 + 10 + 10);
    EXPECT_EQ(view->GetOperationCompartment()->GetBottom(), view->GetBottom() - 3);
    // The name is placed upwards from the attribute compartment with a gap of 2: if that
    // compartment starts at 80 and the name is 20 high, the name starts at 58.
    EXPECT_EQ(name->GetTop(), view->GetAttributeCompartment()->GetTop() - 2 - name->GetHeight());
    Recording.Clear();
    view->Draw(Canvas);
    EXPECT_NE(Recording.Text().find("StretchDraw"), std::string::npos);
    EXPECT_EQ(Recording.Text().find("Rectangle"), std::string::npos);

    view->SetStereotypeDisplay(sdkLabel);
    view->Update();
    Arrange(*view);
    EXPECT_FALSE(view->IsIconShown());
    EXPECT_EQ(name->GetTop(), 0);
    EXPECT_EQ(name->GetStereotypeLabel()->GetText(), "<<boundary>>");
    EXPECT_EQ(view->GetMinHeight(), height);
}

TEST_F(GeneralViewsTest, IconsAreCachedAndBrokenOnesFallBackToTheLabel)
{
    auto* view = ClassView(Stereotyped("Gate", "boundary"));
    view->SetStereotypeDisplay(sdkIcon);
    for (int i = 0; i < 3; ++i)
        view->Update();
    EXPECT_EQ(Loader.Loads["boundary.bmp"], 1);

    // A changed file is read again.
    const std::filesystem::path file = Dir.Path() / "profiles" / "icons" / "boundary.bmp";
    // The file's time changes but not its content. A whole second makes the difference visible
    // even where file times are stored coarsely, and the count going from 1 to 2 shows that a
    // cached picture is replaced without clearing the cache.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(1));
    view->Update();
    EXPECT_EQ(Loader.Loads["boundary.bmp"], 2);

    // A picture that fails, a missing file and an unknown extension leave the label.
    ClearStereotypeIconCache();
    // The cache had to be emptied first, since the good picture read before would be used again
    // and the loader never asked. The exception has to end inside Update and not reach the test.
    Loader.Broken = "boundary.bmp";
    view->Update();
    EXPECT_FALSE(view->IsIconShown());
    EXPECT_EQ(view->GetNameCompartment()->GetStereotypeLabel()->GetText(), "<<boundary>>");
    for (const char* stereotype : { "lost", "textual", "plain" }) {
        auto* other = ClassView(Stereotyped("Other", stereotype));
        other->SetStereotypeDisplay(sdkIcon);
        other->Update();
        EXPECT_FALSE(other->IsIconShown()) << stereotype;
        EXPECT_EQ(other->GetNameCompartment()->GetStereotypeLabel()->GetText(),
            std::string("<<") + stereotype + ">>");
    }
    // count() looks without inserting, where Loads[...] would add an entry. Zero means the loader
    // was not asked at all: these files are ruled out before a load is tried.
    EXPECT_EQ(Loader.Loads.count("shape.txt"), 0u);
    EXPECT_EQ(Loader.Loads.count("gone.bmp"), 0u);
}

// A change in a class's label text has to refresh the views of attributes typed by that class. The
// probe is a view of the attribute in Line whose type is Order, and its counter shows how often
// this cascade runs.
TEST_F(GeneralViewsTest, ParentNamesAndTheRefreshOfTypedFeatures)
{
    auto* sales = NewOwned<PUMLPackage>(nullptr, "UMLPackage", "Sales");
    auto* order = NewOwned<PUMLClass>(sales, "UMLClass", "Order");
    auto* line = NewOwned<PUMLClass>(nullptr, "UMLClass", "Line");
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    attribute->SetName("order");
    attribute->SetType_(order);
    line->AddAttribute(attribute);
    auto* probe = new TCountingView;
    probe->SetModel(attribute);

    auto* view = New<PUMLClassView>("UMLClassView");
    view->SetModel(order);
    view->InitializeView();
    view->SetShowParentName(true);
    view->Update();
    EXPECT_EQ(view->GetNameCompartment()->GetNameLabel()->GetText(), "Sales::Order");
    EXPECT_EQ(probe->Updates, 1);
    // Unchanged text: no cascade, even though the label is not the plain name.
    view->Update();
    view->Update();
    // A check of the label against the plain name would see a change at each refresh, as
    // Sales::Order differs from Order, and the count would be 3 here.
    EXPECT_EQ(probe->Updates, 1);
    order->SetName("Purchase");
    view->Update();
    EXPECT_EQ(probe->Updates, 2);
    EXPECT_EQ(view->GetNameCompartment()->GetNameLabel()->GetText(), "Sales::Purchase");

    // Without a namespace the plain name.
    auto* free = ClassView(NewOwned<PUMLClass>(nullptr, "UMLClass", "Free"));
    free->SetShowParentName(true);
    free->Update();
    EXPECT_EQ(free->GetNameCompartment()->GetNameLabel()->GetText(), "Free");
    // The probe was made with plain new, so the test frees it, after detaching it from the
    // attribute so that no later refresh can reach it.
    probe->SetModel(nullptr);
    FreeObject(probe);
}

// The mark is one character, 7 wide and 13 high under the fixed metrics. Its centre is 10 + 37 =
// 47 and 20 + 12 = 32, with fractions dropped, so its corner lies at 47 - 3 = 44 and 32 - 6 = 26.
TEST_F(GeneralViewsTest, AViewWithoutModelShowsTheMark)
{
    auto* view = New<PUMLPackageView>("UMLPackageView");
    view->InitializeView();
    view->SetLeft(10);
    view->SetTop(20);
    Arrange(*view);
    view->Draw(Canvas);
    // Three quarters across and a quarter down: (47, 32) for 50 x 50.
    EXPECT_NE(Recording.Text().find("TextOut 44,26 \"M\""), std::string::npos);
}

TEST_F(GeneralViewsTest, EdgeLabelsFollowTheModel)
{
    auto* dependency = NewOwned<PUMLDependency>(nullptr, "UMLDependency", "uses");
    auto* edge = New<PUMLDependencyView>("UMLDependencyView");
    edge->SetModel(dependency);
    edge->InitializeView();
    PEdgeLabelView* name = edge->GetNameLabel();
    PEdgeLabelView* stereotype = edge->GetStereotypeLabel();
    PEdgeLabelView* property = edge->GetPropertyLabel();
    ASSERT_TRUE(name && stereotype && property);
    EXPECT_EQ(name->GetEdgePosition(), epMiddle);
    EXPECT_EQ(name->GetDistance(), 15);
    EXPECT_DOUBLE_EQ(name->GetAlpha(), std::numbers::pi / 2);
    EXPECT_EQ(stereotype->GetDistance(), 30);
    EXPECT_DOUBLE_EQ(property->GetAlpha(), -std::numbers::pi / 2);
    EXPECT_EQ(name->GetModel(), dependency);
    EXPECT_TRUE(name->GetSelectable());

    dependency->SetStereotypeName("call");
    edge->Update();
    EXPECT_EQ(name->GetText(), "uses");
    EXPECT_EQ(stereotype->GetText(), "<<call>>");
    EXPECT_EQ(property->GetText(), "");
    edge->ArrangeObject(Canvas);
    EXPECT_TRUE(name->GetVisible());
    EXPECT_TRUE(stereotype->GetVisible());
    EXPECT_FALSE(property->GetVisible());
    // Written straight into the label, since an Update would put the model's empty property text
    // back. Text alone does not make this label visible; SetShowProperty has to be on as well, and
    // ArrangeObject has to run for the change to show.
    property->SetText("{x}");
    edge->ArrangeObject(Canvas);
    EXPECT_FALSE(property->GetVisible());
    edge->SetShowProperty(true);
    edge->ArrangeObject(Canvas);
    EXPECT_TRUE(property->GetVisible());
}

TEST_F(GeneralViewsTest, OlderFilesGetTheirPropertyLabelsAtLoad)
{
    PUMLProjectDocument* document = NewProjectDocument(Dir.Path() / "Old.mvj");
    auto* diagram = New<PDiagram>("UMLClassDiagram");
    Project()->AddOwnedDiagram(diagram);
    auto* diagramView = New<PDiagramView>("UMLClassDiagramView");
    diagram->SetDiagramView(diagramView);
    auto* classView = ClassView(NewOwned<PUMLClass>(Project(), "UMLClass", "Order"));
    diagramView->AddOwnedView(classView);
    auto* edge = New<PUMLDependencyView>("UMLDependencyView");
    edge->InitializeView();
    diagramView->AddOwnedView(edge);
    // As a file written before property labels existed.
    PLabelView* nodeProperty = classView->GetNameCompartment()->GetPropertyLabel();
    // Each label is unhooked from its parent before it is freed, so that saving does not follow a
    // pointer to a dead object and the file holds no property label.
    classView->GetNameCompartment()->SetPropertyLabel(nullptr);
    FreeObject(nodeProperty);
    PEdgeLabelView* edgeProperty = edge->GetPropertyLabel();
    edge->SetPropertyLabel(nullptr);
    FreeObject(edgeProperty);
    Save(*document);

    PReferenceResolver resolver;
    PUMLProjectDocumentInputStream stream(document->GetFileName(), &resolver);
    auto* loaded
        = Keep(PObjectPtr<PUMLProjectDocument>(static_cast<PUMLProjectDocument*>(stream.Load().release())));
    PDiagram* loadedDiagram = nullptr;
    auto* project = static_cast<PModel*>(loaded->GetDocumentElement());
    for (int i = 0; i < project->GetOwnedModelCount(); ++i)
        if (auto* owned = dynamic_cast<PDiagram*>(project->GetOwnedModelAt(i)))
            loadedDiagram = owned;
    ASSERT_NE(loadedDiagram, nullptr);
    PDiagramView* loadedView = loadedDiagram->GetDiagramView();
    auto* loadedClass = dynamic_cast<PUMLClassView*>(loadedView->GetOwnedViewAt(0));
    auto* loadedEdge = dynamic_cast<PUMLDependencyView*>(loadedView->GetOwnedViewAt(1));
    ASSERT_TRUE(loadedClass && loadedEdge);
    ASSERT_NE(loadedClass->GetNameCompartment()->GetPropertyLabel(), nullptr);
    EXPECT_FALSE(loadedClass->GetNameCompartment()->GetPropertyLabel()->GetSelectable());
    ASSERT_NE(loadedEdge->GetPropertyLabel(), nullptr);
    // A label added at load needs its placement too, not just to exist. 15 and the middle position
    // are what the name label gets from InitializeView.
    EXPECT_EQ(loadedEdge->GetPropertyLabel()->GetDistance(), 15);
    EXPECT_EQ(loadedEdge->GetPropertyLabel()->GetEdgePosition(), epMiddle);
}

} // namespace
