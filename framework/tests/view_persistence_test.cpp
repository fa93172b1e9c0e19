/*
 * Checks that a project with a diagram survives being written to XML and read back, and that the
 * text leaves out what need not be stored. BuildProject makes the sample tree, Save turns it into
 * text, and Load parses that text and links its references. Dump gives an independent picture of a
 * tree through the meta-model, so the trees before and after can be compared as strings. The tests
 * find views by their index in the diagram view, which ties them to the order in which
 * BuildProject adds them.
 */
#include "framework/model/diagram.h"
#include "framework/model/model.h"
#include "framework/persistence/object_xml_reader.h"
#include "framework/persistence/object_xml_writer.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/tests/view_fixture.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/label_view.h"
#include "framework/views/node_label_view.h"
#include "platform/xml/xml_document.h"

#include <functional>

namespace {

// Every stored (not derived) slot of an element and, nested, of its composite parts, by reflection:
// two trees with the same text are the same trees.
std::string Dump(PElement* element, const std::string& indent = {})
{
    // An empty composite reference still prints a line, so a part lost in loading shows up as a
    // difference.
    if (!element)
        return indent + "nil\n";
    // The GUID is part of the text, so equal dumps also require that loading restores each
    // element's identity.
    std::string text = indent + element->GetClassName() + " " + element->GetGuid() + "\n";
    const PMetaClass* metaClass = element->GetMetaClass();
    for (int i = 0; i < metaClass->GetMetaAttributeCount(); ++i)
        if (const PMetaAttribute* a = metaClass->GetMetaAttributeAt(i); !a->IsDerived())
            text += indent + "  " + a->GetName() + "=" + element->MOF_GetAttribute(a->GetName()) + "\n";
    for (int i = 0; i < metaClass->GetMetaReferenceCount(); ++i) {
        const PMetaReference* r = metaClass->GetMetaReferenceAt(i);
        if (r->IsDerived())
            continue;
        PElement* target = element->MOF_GetReference(r->GetName());
        // Only composite parts are descended into; other targets appear as their GUID. A view
        // refers to its model and the model lists its views, so following plain references would
        // never end.
        if (r->IsComposite())
            text += indent + "  " + r->GetName() + ":\n" + Dump(target, indent + "    ");
        else
            text += indent + "  " + r->GetName() + "->" + (target ? target->GetGuid() : "nil") + "\n";
    }
    for (int i = 0; i < metaClass->GetMetaCollectionCount(); ++i) {
        const PMetaCollection* c = metaClass->GetMetaCollectionAt(i);
        if (c->IsDerived())
            continue;
        const std::string& name = c->GetName();
        for (int k = 0; k < element->MOF_GetCollectionCount(name); ++k) {
            PElement* item = element->MOF_GetCollectionItem(name, k);
            // The index is printed with each item, so a changed order counts as a difference too.
            text += indent + "  " + name + "[" + std::to_string(k) + "]"
                + (c->IsComposite() ? ":\n" + Dump(item, indent + "    ") : "->" + item->GetGuid() + "\n");
        }
    }
    return text;
}

// Concrete kinds of the framework's abstract classes, as the UML subsystems declare theirs.
class ViewPersistenceTest : public ViewTest {
protected:
    // The base SetUp comes first because it starts the framework whose global meta-model is
    // extended here. Each Test class reuses the ClassInfo of the framework class, which is why
    // New<PNodeView>("TestNodeView") can cast its result to PNodeView.
    void SetUp() override
    {
        ViewTest::SetUp();
        PMetaModel& m = *GlobalMetaModel();
        m.AddMetaClass(PModel::ClassInfo, "TestModel", false);
        m.AddMetaClass(PDiagram::ClassInfo, "TestDiagram", false);
        m.AddMetaClass(PDiagramView::ClassInfo, "TestDiagramView", false);
        m.AddMetaClass(PNodeView::ClassInfo, "TestNodeView", false);
        m.AddMetaClass(PEdgeView::ClassInfo, "TestEdgeView", false);
        // The superclass is the first argument; the links go by name, after all five classes have
        // been added.
        m.SetSuperclass("Model", "TestModel");
        m.SetSuperclass("Diagram", "TestDiagram");
        m.SetSuperclass("DiagramView", "TestDiagramView");
        m.SetSuperclass("NodeView", "TestNodeView");
        m.SetSuperclass("EdgeView", "TestEdgeView");
    }

    std::string Save(PElement* root)
    {
        std::string text;
        PXMLObjectWriter writer(text);
        writer.WriteObject("DocumentElement", root, nullptr);
        return text;
    }

    PElement* Load(const std::string& text)
    {
        // Save yields a bare element that uses the KVR prefix, so it is wrapped in a root that
        // declares the prefix before it is parsed.
        FXml = XmlDocument::LoadFromBuffer("<KVR:BODY xmlns:KVR=\"urn:x\">" + text + "</KVR:BODY>");
        PXMLObjectReader reader(FXml.DocumentElement(), &FResolver);
        PElement* root = reader.ReadObject("DocumentElement", nullptr);
        // A reference can name an object that comes later in the text, such as an edge's end or a
        // model's view, so linking waits until the whole tree has been read.
        FResolver.Resolve();
        return root;
    }

    // A project owning a diagram: nodes, a container with a nested node and its label,
    // a rectilinear edge with labels, a free label; views show the project or the diagram.
    PModel* BuildProject()
    {
        PModel* project = New<PModel>("TestModel");
        project->SetName("Project");
        PDiagram* diagram = New<PDiagram>("TestDiagram");
        diagram->SetName("Main");
        project->AddOwnedDiagram(diagram);
        PDiagramView* diagramView = New<PDiagramView>("TestDiagramView");
        diagram->SetDiagramView(diagramView);

        // Sets a fill colour, font style and font face that differ from the defaults, so that they
        // have to appear in the file.
        PNodeView* a = NewNode(10, 20, 100, 50, "TestNodeView");
        a->SetModel(project);
        a->SetFillColor(clYellow);
        a->SetFontStyle(fsBold);
        a->SetFontFace("Gulim");
        // The negative top takes a signed coordinate through the file; this node is also the one
        // that supplies Visible as False.
        PNodeView* b = NewNode(300, -20, 60, 40, "TestNodeView");
        b->SetModel(diagram);
        b->SetAutoResize(true);
        b->SetVisible(false);
        PNodeView* container = NewNode(0, 200, 300, 200, "TestNodeView");
        PNodeView* nested = NewNode(20, 230, 80, 40, "TestNodeView");
        // Owned views end up as a 0, b 1, container 2, edge 3 and note 4. The tests rely on these
        // positions, so a new view belongs at the end.
        for (PView* v : { a, b, container })
            diagramView->AddOwnedView(v);
        // The nested node is added to the container alone and is not among the diagram view's own
        // five.
        container->AddContainedView(nested);
        PNodeLabelView* name = New<PNodeLabelView>("NodeLabelView");
        nested->AddContainedView(name);
        name->SetHostNode(nested);
        // Non-ASCII letters, angle brackets, an ampersand and quotes must all come back unchanged
        // through XML escaping.
        name->SetText("이름 <&> \"x\"");
        // 1.25 and 12.5 are exact in binary, so their decimal text can be compared without
        // rounding.
        name->SetAlpha(1.25);
        name->SetDistance(12.5);

        PEdgeView* edge = NewEdge(a, b, lsRectilinear, "TestEdgeView");
        edge->SetModel(project);
        diagramView->AddOwnedView(edge);
        PEdgeLabelView* middle = New<PEdgeLabelView>("EdgeLabelView");
        // Sets the default position explicitly, so the file must omit it even though it was
        // assigned; the tail label below is the opposite case.
        middle->SetEdgePosition(epMiddle);
        middle->SetText("role");
        PEdgeLabelView* tail = New<PEdgeLabelView>("EdgeLabelView");
        tail->SetEdgePosition(epTail);
        tail->SetHostEdge(edge);
        edge->AddContainedView(middle);
        edge->AddContainedView(tail);

        PLabelView* note = New<PLabelView>("LabelView");
        note->SetText("note");
        diagramView->AddOwnedView(note);
        // Selected on purpose: the tests check that this state reaches neither the file nor the
        // loaded copy.
        a->SetSelected(true);
        return project;
    }

    XmlDocument FXml;
    PReferenceResolver FResolver;
};

TEST_F(ViewPersistenceTest, CoreDiagramSavesAndLoadsCompletely)
{
    PModel* project = BuildProject();
    // Dump and text are both taken while the original lives. It is freed before loading, so the
    // copy's references cannot lead to the old objects and the same GUIDs are not alive twice.
    const std::string before = Dump(project);
    const std::string text = Save(project);
    FreeObject(project);

    PModel* copy = dynamic_cast<PModel*>(Load(text));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Dump(copy), before);
    // Saving the copy must give the identical text, which also catches differences that Dump skips
    // or a changed order in the writer's output.
    EXPECT_EQ(Save(copy), text);

    PDiagramView* diagramView = copy->GetOwnedDiagramAt(0)->GetDiagramView();
    ASSERT_NE(diagramView, nullptr);
    EXPECT_EQ(diagramView->GetDiagram(), copy->GetOwnedDiagramAt(0));
    ASSERT_EQ(diagramView->GetOwnedViewCount(), 5);
    auto* a = dynamic_cast<PNodeView*>(diagramView->GetOwnedViewAt(0));
    auto* edge = dynamic_cast<PEdgeView*>(diagramView->GetOwnedViewAt(3));
    ASSERT_TRUE(a && edge);
    EXPECT_EQ(a->GetModel(), copy);
    // The link has to work from both ends: the view names its model, and the model lists the view
    // first, as it was the first one given this model.
    EXPECT_EQ(copy->GetViewAt(0), a);
    EXPECT_FALSE(a->GetSelected()); // the selection is not stored
    EXPECT_EQ(diagramView->GetSelectedViewCount(), 0);
    EXPECT_EQ(edge->GetTail(), a);
    EXPECT_EQ(edge->GetHead(), diagramView->GetOwnedViewAt(1));
    EXPECT_EQ(edge->GetLineStyle(), lsRectilinear);
    EXPECT_EQ(edge->GetContainedViewCount(), 2);
    // Still two, although the tail label was tied to the edge both as a contained view and through
    // its host.
    EXPECT_EQ(edge->GetSubViewCount(), 2);
    auto* tail = dynamic_cast<PEdgeLabelView*>(edge->GetContainedViewAt(1));
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->GetHostEdge(), edge);
    EXPECT_EQ(tail->GetParent(), edge);
    auto* container = diagramView->GetOwnedViewAt(2);
    ASSERT_EQ(container->GetContainedViewCount(), 1);
    EXPECT_EQ(container->GetContainedViewAt(0)->GetContainerView(), container);
    // The nested node reaches the diagram view through its container, having never been added to
    // it directly.
    EXPECT_EQ(container->GetContainedViewAt(0)->GetDiagramView(), diagramView);
}

TEST_F(ViewPersistenceTest, FileLeavesOutDefaultsAndDerivedSlots)
{
    PModel* project = BuildProject();
    const std::string text = Save(project);
    // Defaults: the epMiddle label, view colours, flags and fonts at their defaults.
    EXPECT_EQ(text.find(">epMiddle<"), std::string::npos);
    // The tail position is not the default and is written, which shows that the search above would
    // have found epMiddle in this form.
    EXPECT_NE(text.find(">epTail<"), std::string::npos);
    EXPECT_EQ(text.find("name=\"LineColor\""), std::string::npos);
    EXPECT_EQ(text.find("name=\"Enabled\""), std::string::npos);
    EXPECT_NE(text.find("name=\"Visible\" type=\"boolean\">False<"), std::string::npos);
    EXPECT_NE(text.find("name=\"FillColor\" type=\"string\">clYellow<"), std::string::npos);
    // fsBold is stored as its number, 1, whereas the colour above is stored by name.
    EXPECT_NE(text.find("name=\"FontStyle\" type=\"integer\">1<"), std::string::npos);
    // Derived: never in a file.
    for (const char* derived :
        { "\"Selected\"", "\"SelectedViews", "\"MinWidth\"", "\"MinHeight\"", "\"Pathname\"" })
        EXPECT_EQ(text.find(derived), std::string::npos) << derived;
    // Index 3 is the edge. The project is still alive here, so the stored points can be compared
    // with the route the edge holds now.
    const auto* edge
        = dynamic_cast<PEdgeView*>(project->GetOwnedDiagramAt(0)->GetDiagramView()->GetOwnedViewAt(3));
    ASSERT_NE(edge, nullptr);
    EXPECT_NE(text.find("name=\"Points\" type=\"Points\">" + PointsText(*edge) + "<"), std::string::npos);
    EXPECT_NE(text.find("name=\"Alpha\" type=\"real\">1.25<"), std::string::npos);
}

} // namespace
