/*
 * Saves UML views to project files, reads them back and checks that what the views hold comes
 * through, together with the rules for owning sub-views. BuildProject makes a project from the
 * meta model, with Fill moving values away from their defaults; Save and Load carry it through a
 * file, and FirstDiagramView gives the tests a way into the result. Load reads the path that Save
 * wrote, so a document has to be saved before it is loaded. The later tests build small projects
 * or single views by hand, for suppressed compartments, note text, and the replacing and freeing
 * of sub-views.
 */
#include "diagrams/testing/view_fixture.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/model/diagram.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/model/meta_slot.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/label_view.h"
#include "framework/views/node_label_view.h"
#include "platform/rtl/exceptions.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_project_document_input_stream.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The helpers take their classes from the meta model, so a view kind added to ViewClasses() joins
// the round trip by itself; only the expected number of views in the first test has to follow.
class ViewPersistenceTest : public UMLViewTest {
protected:
    // The class of the views a sub-view reference takes: the general edge view declares
    // label views but holds edge labels, the swimlane a node label but holds a plain one.
    static std::string HeldClass(const PMetaClass& owner, const PMetaReference& reference)
    {
        // A part made from the declared type would not fit the field: a link view's HeadEndLabel
        // throws EInvalidCast for a plain LabelView, as a test below checks.
        if (owner.IsKindOf("UMLGeneralEdgeView") && reference.GetTypeRef()->GetName() == "LabelView")
            return "EdgeLabelView";
        if (owner.IsKindOf("UMLSwimlaneView") && reference.GetName() == "NameLabel")
            return "LabelView";
        return reference.GetTypeRef()->GetName();
    }

    // Every attribute the UML view classes declare, set away from its default; every
    // sub-view reference given a new view, filled the same way.
    void Fill(PElement& view)
    {
        // Slots are set by name through the meta class, so one routine fills views of any class.
        const PMetaClass* metaClass = view.GetMetaClass();
        for (int i = 0; i < metaClass->GetMetaAttributeCount(); ++i) {
            const PMetaAttribute* attribute = metaClass->GetMetaAttributeAt(i);
            const std::string& name = attribute->GetName();
            // The text mixes Korean, a carriage return with line feed, and the characters <, & and
            // ", which XML has to escape. Text is tested first, so it is set even where the
            // framework declares it. Booleans are flipped against their declared default: "True"
            // becomes "False" and anything else becomes "True".
            if (name == "Text")
                view.MOF_SetAttribute(name, "첫 줄\r\n<둘째> & \"셋째\"");
            else if (attribute->GetTypeName() == "Boolean" && !IsFrameworkAttribute(*metaClass, name))
                view.MOF_SetAttribute(name, attribute->GetDefaultValue() == "True" ? "False" : "True");
            else if (attribute->GetTypeName() == "UMLStereotypeDisplayKind")
                view.MOF_SetAttribute(name, "sdkNone");
        }
        // FPlace counts on through the recursion, so no two views of a test share a Left: the
        // first view gets 10, its first part with a Left gets 20, and so on. A value that lands on
        // the wrong view then shows in the saved text.
        if (metaClass->ExistsAttribute("Left"))
            view.MOF_SetAttribute("Left", std::to_string(++FPlace * 10));
        // Only composite references are filled, as the others point at elements the view does not
        // own.
        for (int i = 0; i < metaClass->GetMetaReferenceCount(); ++i) {
            const PMetaReference* reference = metaClass->GetMetaReferenceAt(i);
            if (!reference->IsComposite() || IsFrameworkReference(*metaClass, reference->GetName()))
                continue;
            PElement* part = NewElement(HeldClass(*metaClass, *reference));
            view.MOF_SetReference(reference->GetName(), part);
            // The recursion follows the composition, as from class view to name compartment to
            // name label, and ends at a class that has no composite reference declared by a UML
            // view class.
            Fill(*part);
        }
    }

    // Whether the framework, not a UML view class, declares the slot.
    static bool IsFrameworkAttribute(const PMetaClass& metaClass, const std::string& name)
    {
        // Climbs as long as the superclass also has the attribute, which ends at the class that
        // introduces it. For an attribute introduced by UMLClassifierView and asked of
        // UMLClassView, c moves up one class and stops there, and the UML prefix makes the result
        // false.
        const PMetaClass* c = &metaClass;
        while (c->GetSuperclass() && c->GetSuperclass()->ExistsAttribute(name))
            c = c->GetSuperclass();
        return !c->GetName().starts_with("UML");
    }
    // The same climb for references; a true result makes Fill leave the slot empty.
    static bool IsFrameworkReference(const PMetaClass& metaClass, const std::string& name)
    {
        const PMetaClass* c = &metaClass;
        while (c->GetSuperclass() && c->GetSuperclass()->ExistsReference(name))
            c = c->GetSuperclass();
        return !c->GetName().starts_with("UML");
    }

    // A project with a diagram for every diagram view kind; the first diagram shows one
    // view of every other view kind.
    PUMLProjectDocument* BuildProject()
    {
        PUMLProjectDocument* document = NewProjectDocument(Dir.Path() / "Views.mvj");
        // Stays null until the first diagram view is made. The second loop dereferences it, so
        // ViewClasses() has to contain at least one kind of diagram view.
        PDiagramView* shown = nullptr;
        for (const PMetaClass* metaClass : ViewClasses()) {
            if (!metaClass->IsKindOf("DiagramView"))
                continue;
            // The diagram is a UMLClassDiagram whatever the view kind; only its name and its view
            // differ.
            auto* diagram = New<PDiagram>("UMLClassDiagram");
            diagram->SetName(metaClass->GetName());
            Project()->AddOwnedDiagram(diagram);
            auto* diagramView = New<PDiagramView>(metaClass->GetName());
            diagram->SetDiagramView(diagramView);
            if (!shown)
                shown = diagramView;
        }
        // A loop of its own, because a view kind listed ahead of the first diagram view would find
        // no diagram to go on.
        for (const PMetaClass* metaClass : ViewClasses()) {
            if (metaClass->IsKindOf("DiagramView"))
                continue;
            auto* view = New<PView>(metaClass->GetName());
            // InitializeView is not called, so the view starts without sub-views and those in the
            // file are the ones Fill makes.
            shown->AddOwnedView(view);
            Fill(*view);
        }
        return document;
    }

    PUMLProjectDocument* Load(const std::string& file)
    {
        // Declared before the stream, which is given its address, so that it outlives the stream.
        PReferenceResolver resolver;
        PUMLProjectDocumentInputStream stream(file, &resolver);
        // The pointer released by the stream goes straight into a new owner that is passed to
        // Keep. The cast is unchecked and relies on the file holding a UML project.
        return Keep(
            PObjectPtr<PUMLProjectDocument>(static_cast<PUMLProjectDocument*>(stream.Load().release())));
    }

    // Counts only the views directly on the diagram, not their sub-views. Comparing two such maps
    // finds a view that came back as another class, which a comparison of totals would miss.
    static std::map<std::string, int> CountByClass(PDiagramView& diagramView)
    {
        std::map<std::string, int> counts;
        for (int i = 0; i < diagramView.GetOwnedViewCount(); ++i)
            ++counts[diagramView.GetOwnedViewAt(i)->GetClassName()];
        return counts;
    }

private:
    // The number of views Fill has placed. Google Test makes a new fixture for each test, so it
    // starts from 0 every time.
    int FPlace = 0;
};

// Both casts are unchecked: the project's first owned model has to be a diagram, which holds
// because the tests add a diagram to the new project before anything else.
PDiagramView* FirstDiagramView(PUMLProjectDocument& document)
{
    auto* project = static_cast<PModel*>(document.GetDocumentElement());
    return static_cast<PDiagram*>(project->GetOwnedModelAt(0))->GetDiagramView();
}

TEST_F(ViewPersistenceTest, EveryViewKindSavesAndLoadsBackUnchanged)
{
    PUMLProjectDocument* original = BuildProject();
    const std::string saved = Save(*original);
    // The quotes on both sides make the whole class name match, so a longer name that starts the
    // same way does not count.
    for (const PMetaClass* metaClass : ViewClasses())
        EXPECT_NE(saved.find("type=\"" + metaClass->GetName() + "\""), std::string::npos)
            << metaClass->GetName();

    PUMLProjectDocument* loaded = Load(original->GetFileName());
    PDiagramView* shown = FirstDiagramView(*loaded);
    ASSERT_NE(shown, nullptr);
    // BuildProject puts the views on the first diagram view kind that ViewClasses() lists, so this
    // also fixes which kind that is.
    EXPECT_EQ(shown->GetClassName(), "UMLDiagramView");
    EXPECT_EQ(CountByClass(*shown), CountByClass(*FirstDiagramView(*original)));
    // Comparing the maps alone would pass if both projects lacked the same views. There is one
    // view for each kind that is not a diagram view, so a new kind changes this number.
    EXPECT_EQ(shown->GetOwnedViewCount(), 65);

    // Written again, the loaded project gives the same file.
    loaded->SetFileName((Dir.Path() / "Again.mvj").string());
    // Equal text covers what the checks above do not: attribute values, sub-views and their order.
    // It has to be equal although the document now has another file name.
    EXPECT_EQ(Save(*loaded), saved);
}

// Fill sets no Boolean on a LabelView or EdgeLabelView, as their classes lack the UML prefix, so
// the label flags checked here are not its doing.
TEST_F(ViewPersistenceTest, LoadedSubViewsAreSubViewsWithTheirFieldsSetUp)
{
    PUMLProjectDocument* original = BuildProject();
    Save(*original);
    PDiagramView* shown = FirstDiagramView(*Load(original->GetFileName()));

    PUMLClassView* classView = nullptr;
    PUMLGeneralizationView* generalization = nullptr;
    PUMLSwimlaneView* swimlane = nullptr;
    PUMLCustomSeqObjectView* object = nullptr;
    for (int i = 0; i < shown->GetOwnedViewCount(); ++i) {
        PView* view = shown->GetOwnedViewAt(i);
        // Each cast also accepts derived classes and a later match replaces an earlier one, so the
        // view kept is the last that fits.
        if (auto* c = dynamic_cast<PUMLClassView*>(view))
            classView = c;
        else if (auto* g = dynamic_cast<PUMLGeneralizationView*>(view))
            generalization = g;
        else if (auto* s = dynamic_cast<PUMLSwimlaneView*>(view))
            swimlane = s;
        else if (auto* o = dynamic_cast<PUMLSeqObjectView*>(view))
            object = o;
    }
    // Stops the test here if a kind is absent, before the pointers are used.
    ASSERT_TRUE(classView && generalization && swimlane && object);

    PUMLNameCompartmentView* name = classView->GetNameCompartment();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetParent(), classView);
    EXPECT_FALSE(name->GetSelectable());
    EXPECT_TRUE(name->GetFontStyleFromParent());
    // The name label takes everything from the compartment but the font style.
    PLabelView* label = name->GetNameLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetParent(), name);
    EXPECT_FALSE(label->GetSelectable());
    EXPECT_EQ(label->GetHorizontalAlignment(), 1);
    EXPECT_EQ(label->GetVerticalAlignment(), 0);
    EXPECT_TRUE(label->GetLineColorFromParent() && label->GetFillColorFromParent()
        && label->GetFontFaceFromParent() && label->GetFontSizeFromParent()
        && label->GetFontColorFromParent());
    EXPECT_FALSE(label->GetFontStyleFromParent());
    EXPECT_TRUE(name->GetStereotypeLabel()->GetFontStyleFromParent());
    // The operation compartment keeps its own font style; the attribute compartment does not.
    EXPECT_FALSE(classView->GetOperationCompartment()->GetFontStyleFromParent());
    EXPECT_TRUE(classView->GetAttributeCompartment()->GetFontStyleFromParent());
    EXPECT_TRUE(classView->GetTemplateParameterCompartment()->GetFontStyleFromParent());

    // Edge labels are selectable and take nothing from the edge.
    PEdgeLabelView* edgeLabel = generalization->GetStereotypeLabel();
    ASSERT_NE(edgeLabel, nullptr);
    EXPECT_EQ(edgeLabel->GetParent(), generalization);
    EXPECT_TRUE(edgeLabel->GetSelectable());
    EXPECT_FALSE(edgeLabel->GetLineColorFromParent() || edgeLabel->GetFontStyleFromParent());
    EXPECT_EQ(swimlane->GetNameLabel()->GetHorizontalAlignment(), 2);
    // The lifeline is fixed in place and sized vertically only.
    EXPECT_EQ(object->GetLifeLine()->GetMovable(), PNodeView::mvFixed);
    EXPECT_EQ(object->GetLifeLine()->GetSizable(), PNodeView::szHeight);
    EXPECT_FALSE(object->GetLifeLine()->GetSelectable());
}

// The Suppress attributes are computed from the compartments, so the test sets them by name, looks
// for them in the file and reads them back from the loaded compartments.
TEST_F(ViewPersistenceTest, SuppressedCompartmentsAreStoredAsTheirVisibility)
{
    PUMLProjectDocument* document = NewProjectDocument(Dir.Path() / "Suppressed.mvj");
    auto* diagram = New<PDiagram>("UMLClassDiagram");
    Project()->AddOwnedDiagram(diagram);
    auto* diagramView = New<PDiagramView>("UMLClassDiagramView");
    diagram->SetDiagramView(diagramView);
    auto* view = New<PUMLEnumerationView>("UMLEnumerationView");
    diagramView->AddOwnedView(view);
    // Without compartments nothing is suppressed, and asking to changes nothing.
    view->MOF_SetAttribute("SuppressLiterals", "True");
    // The setter found no compartment to hide, so the value "True" was dropped.
    EXPECT_EQ(view->MOF_GetAttribute("SuppressLiterals"), "False");
    view->SetEnumerationLiteralCompartment(
        New<PUMLEnumerationLiteralCompartmentView>("UMLEnumerationLiteralCompartmentView"));
    view->SetOperationCompartment(New<PUMLOperationCompartmentView>("UMLOperationCompartmentView"));
    // With the compartment in place the same call clears its Visible. The operation compartment is
    // untouched and so still counts as not suppressed.
    view->MOF_SetAttribute("SuppressLiterals", "True");
    EXPECT_FALSE(view->GetEnumerationLiteralCompartment()->GetVisible());
    EXPECT_EQ(view->MOF_GetAttribute("SuppressOperations"), "False");

    const std::string saved = Save(*document);
    // The search covers the whole text, so the file's own name, which contains the same word, must
    // not be written either.
    EXPECT_EQ(saved.find("Suppress"), std::string::npos);
    auto* loaded = static_cast<PUMLEnumerationView*>(
        FirstDiagramView(*Load(document->GetFileName()))->GetOwnedViewAt(0));
    // As the file holds no such attribute, the value can only come from the compartment's stored
    // visibility.
    EXPECT_EQ(loaded->MOF_GetAttribute("SuppressLiterals"), "True");
    EXPECT_EQ(loaded->MOF_GetAttribute("SuppressOperations"), "False");
}

TEST_F(ViewPersistenceTest, TextLinesAreStoredAsOneTextWithCarriageReturnLineFeeds)
{
    PUMLProjectDocument* document = NewProjectDocument(Dir.Path() / "Notes.mvj");
    auto* diagram = New<PDiagram>("UMLClassDiagram");
    Project()->AddOwnedDiagram(diagram);
    auto* diagramView = New<PDiagramView>("UMLClassDiagramView");
    diagram->SetDiagramView(diagramView);
    auto* note = New<PUMLNoteView>("UMLNoteView");
    diagramView->AddOwnedView(note);
    // Three kinds of break in one text: the line feed ends "first", one carriage return ends
    // "second", the next ends an empty line, and "fourth" has no break after it. That makes four
    // lines.
    note->SetText("first\nsecond\r\rfourth");

    const std::string saved = Save(*document);
    // Every line is followed by a carriage return and line feed, the last one included. The
    // carriage return is written as a character reference because an XML reader turns a plain one
    // before a line feed into the line feed alone.
    EXPECT_NE(saved.find(">first&#13;\nsecond&#13;\n&#13;\nfourth&#13;\n</KVR:ATTR>"), std::string::npos)
        << saved;
    auto* loaded
        = static_cast<PUMLNoteView*>(FirstDiagramView(*Load(document->GetFileName()))->GetOwnedViewAt(0));
    // The break after "fourth" closes that line and does not add a fifth, empty one.
    EXPECT_EQ(loaded->GetLines(), (std::vector<std::string> { "first", "second", "", "fourth" }));
}

// Releasing means detaching: the old label loses its parent and its place among the sub-views but
// stays alive.
TEST_F(ViewPersistenceTest, ReplacingASubViewReleasesTheOldOne)
{
    auto* view = New<PUMLLinkView>("UMLLinkView");
    auto* first = New<PEdgeLabelView>("EdgeLabelView");
    auto* second = New<PEdgeLabelView>("EdgeLabelView");
    view->MOF_SetReference("HeadEndLabel", first);
    EXPECT_EQ(first->GetParent(), view);
    view->MOF_SetReference("HeadEndLabel", second);
    EXPECT_EQ(view->GetHeadEndLabel(), second);
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(second->GetParent(), view);
    EXPECT_EQ(view->GetSubViewCount(), 1);
    // A view of another class is refused and the field keeps its view.
    EXPECT_THROW(view->MOF_SetReference("HeadEndLabel", New<PLabelView>("LabelView")), EInvalidCast);
    EXPECT_THROW(view->MOF_SetReference("NameLabel", New<PLabelView>("LabelView")), EInvalidCast);
    EXPECT_EQ(view->GetHeadEndLabel(), second);
    // Clearing the field detaches the second label too, so neither belongs to the view any more
    // and the test frees both itself.
    view->SetHeadEndLabel(nullptr);
    EXPECT_EQ(view->GetSubViewCount(), 0);
    FreeObject(first);
    FreeObject(second);
}

// Frees only the outermost of three nested views; the compartment and its label have to go with
// it.
TEST_F(ViewPersistenceTest, FreeingAViewFreesItsSubViews)
{
    auto* view = New<PUMLClassView>("UMLClassView");
    auto* compartment = New<PUMLNameCompartmentView>("UMLNameCompartmentView");
    auto* label = New<PLabelView>("LabelView");
    compartment->SetNameLabel(label);
    view->SetNameCompartment(compartment);
    // The identifiers are copied before the view is freed, as the pointers can't be used
    // afterwards.
    const std::string compartmentGuid = compartment->GetGuid();
    const std::string labelGuid = label->GetGuid();
    FreeObject(view);
    EXPECT_FALSE(IsAlive(compartmentGuid));
    EXPECT_FALSE(IsAlive(labelGuid));
}

} // namespace
