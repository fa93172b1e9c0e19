/*
 * Checks what start-up declares: the metaclasses, enumerations and container relations in the
 * global metamodel, and the classes in the global registry, with their order. Most tests look
 * declarations up by name or index through the ViewTest fixture, while the last two save real
 * views through a writer that records slot names in place of values. Core has to be initialized
 * before the views, and shutting down removes the metamodel so that a later start builds it anew.
 */
#include "framework/core/class_registry.h"
#include "framework/declarations/core_unit.h"
#include "framework/declarations/framework_startup.h"
#include "framework/declarations/view_unit.h"
#include "framework/model/meta_model.h"
#include "framework/model/object_writer.h"
#include "framework/tests/view_fixture.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/edge_parasitic_view.h"

#include <vector>

namespace {

using CoreDeclarationTest = ViewTest;

TEST_F(CoreDeclarationTest, CoreClassesAreDeclaredInOrder)
{
    // The metamodel is global and the tests share no copy of it, so a null here would make the
    // lookups below crash; the assertion ends the test first.
    PMetaModel* model = GlobalMetaModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetName(), "UML");
    const char* primitives[] = { "Integer", "Real", "Boolean", "String" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(model->GetMetaPrimitiveTypeAt(i)->GetName(), primitives[i]);
    const char* classes[] = { "Element", "Model", "View", "Diagram", "DiagramView", "NodeView", "EdgeView",
        "LabelView", "ParasiticView", "NodeParasiticView", "EdgeParasiticView", "NodeLabelView",
        "EdgeLabelView", "NodeNodeView", "EdgeNodeView", "ExtensibleModel", "Constraint", "TaggedValue" };
    // An assertion, since the loop below indexes up to 17 and must not run past a shorter list.
    ASSERT_EQ(model->GetMetaClassCount(), 18);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(model->GetMetaClassAt(i)->GetName(), classes[i]);
    for (const char* abstractClass :
        { "Element", "Model", "View", "Diagram", "DiagramView", "NodeView", "EdgeView", "ParasiticView",
            "NodeParasiticView", "EdgeParasiticView", "NodeNodeView", "EdgeNodeView" })
        EXPECT_TRUE(model->FindMetaClass(abstractClass)->IsAbstract()) << abstractClass;
    // Being abstract is not inherited: EdgeLabelView can be created although its superclass
    // EdgeParasiticView is abstract.
    for (const char* concrete : { "LabelView", "NodeLabelView", "EdgeLabelView" })
        EXPECT_FALSE(model->FindMetaClass(concrete)->IsAbstract()) << concrete;
}

TEST_F(CoreDeclarationTest, DiagramViewInheritsTheViewAttributes)
{
    const PMetaClass* diagramView = GlobalMetaModel()->FindMetaClass("DiagramView");
    EXPECT_TRUE(diagramView->IsKindOf("Element"));
    // Inherited attributes are counted and indexed together with the class's own, so adding one to
    // a superclass changes this count and may shift the indexes below.
    ASSERT_EQ(diagramView->GetMetaAttributeCount(), 10);
    EXPECT_EQ(diagramView->GetMetaAttributeAt(0)->GetName(), "Tag");
    EXPECT_EQ(diagramView->GetMetaAttributeAt(9)->GetName(), "Selected");
    EXPECT_TRUE(diagramView->GetAttributeByName("Selected")->IsDerived());
    EXPECT_TRUE(diagramView->GetCollectionByName("SelectedViews")->IsDerived());
    EXPECT_TRUE(GlobalMetaModel()->FindMetaClass("Model")->GetAttributeByName("Pathname")->IsDerived());
}

TEST_F(CoreDeclarationTest, ContainerRelations)
{
    const PMetaModel& model = *GlobalMetaModel();
    const struct {
        const char* Part;
        const char* Container;
        const char* Relation;
    } cases[] = {
        { "View", "DiagramView", "OwnerDiagramView" },
        { "View", "View", "ContainerView" },
        { "NodeView", "EdgeView", "ContainerView" },
        { "Diagram", "Model", "DiagramOwner" },
        { "DiagramView", "Diagram", "Diagram" },
    };
    for (const auto& c : cases) {
        // GetContainerRelation answers which reference of the part points to its container. It
        // also has to work for subclasses: NodeView in EdgeView gives ContainerView, the same name
        // as View in View.
        const PMetaReference* relation
            = model.FindMetaClass(c.Part)->GetContainerRelation(model.FindMetaClass(c.Container));
        ASSERT_NE(relation, nullptr) << c.Part << " in " << c.Container;
        EXPECT_EQ(relation->GetName(), c.Relation);
    }
}

TEST_F(CoreDeclarationTest, ViewMembersAndTheirDefaults)
{
    const PMetaModel& model = *GlobalMetaModel();
    const PMetaClass* edgeLabel = model.FindMetaClass("EdgeLabelView");
    EXPECT_TRUE(edgeLabel->IsKindOf("ParasiticView"));
    EXPECT_EQ(edgeLabel->GetAttributeByName("EdgePosition")->GetDefaultValue(), "epMiddle");
    EXPECT_EQ(edgeLabel->GetAttributeByName("EdgePosition")->GetTypeName(), "EdgePositionKind");
    // Compares pointers, not names: the reference must be resolved to the very metaclass that the
    // model holds.
    EXPECT_EQ(edgeLabel->GetReferenceByName("HostEdge")->GetTypeRef(), model.FindMetaClass("EdgeView"));
    const PMetaClass* edge = model.FindMetaClass("EdgeView");
    EXPECT_EQ(edge->GetAttributeByName("Points")->GetTypeRef(), model.FindMetaDataType("Points"));
    EXPECT_EQ(edge->GetAttributeByName("LineStyle")->GetDefaultValue(), "lsOblique");
    const PMetaEnumeration* lineStyle = model.FindMetaEnumeration("LineStyleKind");
    // The C++ enumerator serves as the index of the literal. Reordering either the enumeration or
    // its declaration without the other makes these lookups return the wrong name.
    EXPECT_EQ(lineStyle->GetMetaLiteralAt(lsRectilinear)->GetName(), "lsRectilinear");
    EXPECT_EQ(lineStyle->GetMetaLiteralAt(lsOblique)->GetName(), "lsOblique");
    EXPECT_EQ(model.FindMetaEnumeration("EdgePositionKind")->GetMetaLiteralAt(epTail)->GetName(), "epTail");
    EXPECT_TRUE(model.FindMetaClass("NodeView")->GetAttributeByName("MinWidth")->IsDerived());
    EXPECT_EQ(model.FindMetaClass("NodeLabelView")->GetSuperclass()->GetName(), "NodeParasiticView");
    EXPECT_EQ(model.FindMetaClass("EdgeNodeView")->GetSuperclass()->GetName(), "EdgeParasiticView");
    // The dynamic_cast proves that the metaclass is tied to the right C++ class. Creation by name
    // works here even though EdgeNodeView is declared abstract.
    EXPECT_NE(dynamic_cast<PEdgeNodeView*>(GlobalMetaModel()->CreateInstance("EdgeNodeView")), nullptr);
}

TEST_F(CoreDeclarationTest, ClassesAreRegisteredInOrder)
{
    const PClassRegistry& registry = GlobalClassRegistry();
    const char* names[] = { "PElement", "PModel", "PView", "PDiagram", "PDiagramView", "PMetaElement",
        "PMetaClassifier", "PMetaSlot", "PMetaAttribute", "PMetaAssociationEnd", "PMetaReference",
        "PMetaCollection", "PMetaClass", "PMetaLiteral", "PMetaEnumeration", "PMetaPrimitiveType",
        "PMetaDataType", "PMetaModel", "PDocument", "PNodeView", "PEdgeView", "PLabelView", "PParasiticView",
        "PNodeParasiticView", "PEdgeParasiticView", "PNodeLabelView", "PEdgeLabelView", "PNodeNodeView",
        "PEdgeNodeView" };
    // Other tests may have registered classes of their own earlier: only the order counts.
    int previous = -1;
    for (const char* name : names) {
        const PClassRegistryEntry* entry = registry.FindByName(name);
        ASSERT_NE(entry, nullptr) << name;
        int index = 0;
        // Ends without a bounds check because the entry came from this same registry, and the
        // assertion above has ruled out null.
        while (registry.GetAt(index) != entry)
            ++index;
        EXPECT_GT(index, previous) << name;
        previous = index;
    }
}

TEST_F(CoreDeclarationTest, StartUpRunsOnceAndAgainAfterShutDown)
{
    PMetaModel* model = GlobalMetaModel();
    const int registered = GlobalClassRegistry().GetCount();
    // A repeated start must change nothing. The same pointer shows that the model was not rebuilt,
    // and the unchanged counts show that nothing was declared or registered twice.
    InitializeFramework();
    EXPECT_EQ(GlobalMetaModel(), model);
    EXPECT_EQ(model->GetMetaClassCount(), 18);
    EXPECT_EQ(model->GetMetaEnumerationCount(), 2);
    EXPECT_EQ(GlobalClassRegistry().GetCount(), registered);
    FinalizeFramework();
    EXPECT_EQ(GlobalMetaModel(), nullptr);
    // Starting after a shutdown must declare everything again. A flag left over from the first
    // start would leave the model null or incomplete, which the class count and the lookup of the
    // last class would show.
    InitializeFramework();
    ASSERT_NE(GlobalMetaModel(), nullptr);
    EXPECT_EQ(GlobalMetaModel()->GetMetaClassCount(), 18);
    EXPECT_NE(GlobalMetaModel()->FindMetaClass("TaggedValue"), nullptr);
}

TEST(ViewUnit, NeedsTheCoreFirst)
{
    // Uses no fixture, since it needs a state without a metamodel. If an earlier test left one
    // behind, the test stops here instead of reporting a misleading failure to throw.
    ASSERT_EQ(GlobalMetaModel(), nullptr);
    EXPECT_THROW(InitializeViews(), Exception);
    InitializeCore();
    InitializeViews();
    EXPECT_NE(GlobalMetaModel()->FindMetaClass("EdgeView"), nullptr);
    // Undoes the manual start, so that the next test again finds no metamodel.
    FinalizeCore();
}

// Names of the slots a save writes, whatever their values.
class NameWriter : public PObjectWriter {
public:
    // Grows over successive saves through the same writer, in the order the slots are written; a
    // test that wants the second save alone has to clear it.
    std::vector<std::string> Written;

    void WriteInteger(std::string_view name, int value, int defaultValue) override
    {
        // The value itself is dropped. What counts is whether it differs from the declared
        // default, which the saving code passes along.
        Note(name, value != defaultValue);
    }
    void WriteBoolean(std::string_view name, bool value, bool defaultValue) override
    {
        Note(name, value != defaultValue);
    }
    void WriteReal(std::string_view name, double value, double defaultValue) override
    {
        Note(name, value != defaultValue);
    }
    void WriteString(
        std::string_view name, const std::string& value, const std::string& defaultValue) override
    {
        Note(name, value != defaultValue);
    }
    void WriteObject(std::string_view name, PElement* object, PElement*) override
    {
        // Objects and references have no declared default, so null takes that place: an empty slot
        // leaves no name.
        Note(name, object != nullptr);
    }
    void WriteReference(std::string_view name, PElement* target, PElement*) override
    {
        Note(name, target != nullptr);
    }
    void WriteUserDefined(std::string_view, std::string_view name, const std::string& value,
        const std::string& defaultValue) override
    {
        Note(name, value != defaultValue);
    }

private:
    void Note(std::string_view name, bool differs)
    {
        if (differs)
            Written.emplace_back(name);
    }
};

TEST_F(CoreDeclarationTest, ViewWithDefaultLooksWritesNoAttribute)
{
    PView* view = New<PView>("View");
    NameWriter writer;
    view->SaveObject(writer);
    EXPECT_TRUE(writer.Written.empty());
    view->SetFillColor(clYellow);
    view->SetFontStyle(fsItalic);
    view->SetSelected(true); // derived: never written
    // The first save recorded nothing, so the list needs no clearing and holds just the names from
    // this save.
    view->SaveObject(writer);
    EXPECT_EQ(writer.Written, (std::vector<std::string> { "FillColor", "FontStyle" }));
}

TEST_F(CoreDeclarationTest, EdgeLabelAtTheMiddleWritesNoPosition)
{
    PEdgeLabelView* label = New<PEdgeLabelView>("EdgeLabelView");
    NameWriter writer;
    label->SaveObject(writer);
    // A new label's position is not epMiddle, the declared default, so it is written until it is
    // set to that value. The four bounds likewise start away from their defaults and appear in
    // both saves.
    EXPECT_EQ(
        writer.Written, (std::vector<std::string> { "Left", "Top", "Width", "Height", "EdgePosition" }));
    label->SetEdgePosition(epMiddle);
    writer.Written.clear();
    label->SaveObject(writer);
    EXPECT_EQ(writer.Written, (std::vector<std::string> { "Left", "Top", "Width", "Height" }));
}

} // namespace
