#include "framework/diagram.h"
#include "framework/diagram_view.h"
#include "framework/edge_label_view.h"
#include "framework/edge_view.h"
#include "framework/label_view.h"
#include "framework/meta_class.h"
#include "framework/meta_model.h"
#include "framework/node_label_view.h"
#include "framework/reference_resolver.h"
#include "platform/rtl/strings.h"
#include "umlmodel/tests/uml_document_fixture.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_loader.h"
#include "umlmodel/uml_unit_operations.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

int Depth(const PMetaClass* metaClass)
{
    int depth = 0;
    for (const PMetaClass* c = metaClass; c; c = c->GetSuperclass())
        ++depth;
    return depth;
}

// The ends of the element's class, composite or not, in declaration order.
std::vector<const PMetaAssociationEnd*> Ends(const PElement& element)
{
    std::vector<const PMetaAssociationEnd*> ends;
    const PMetaClass* metaClass = element.GetMetaClass();
    for (int i = 0; i < metaClass->GetMetaReferenceCount(); ++i)
        ends.push_back(metaClass->GetMetaReferenceAt(i));
    for (int i = 0; i < metaClass->GetMetaCollectionCount(); ++i)
        ends.push_back(metaClass->GetMetaCollectionAt(i));
    return ends;
}

const PMetaClass* TypeOf(const PMetaAssociationEnd& end) { return dynamic_cast<const PMetaClass*>(end.GetTypeRef()); }

// Builds a model that holds an element of every concrete UML meta class, each placed
// through the member operations by reflection (no capability rule is asked), with every
// attribute set away from its default and every plain end linked, and diagrams showing
// views of the framework's kinds.
class EveryKindBuilder {
public:
    EveryKindBuilder(PMetaModel& metaModel, PUMLProject* project) : FMetaModel(metaModel)
    {
        FPlaced.push_back(project);
    }

    // The concrete UML meta classes, with tagged values and constraints: those that found
    // no place.
    std::vector<std::string> PlaceEveryKind()
    {
        std::vector<const PMetaClass*> pending;
        for (int i = 0; i < FMetaModel.GetMetaClassCount(); ++i) {
            const PMetaClass* metaClass = FMetaModel.GetMetaClassAt(i);
            const std::string& name = metaClass->GetName();
            if ((name.starts_with("UML") && !metaClass->IsAbstract() && name != "UMLProject") ||
                name == "TaggedValue" || name == "Constraint")
                pending.push_back(metaClass);
        }
        std::vector<std::string> unplaced;
        for (const PMetaClass* metaClass : pending)
            if (!Place(*metaClass))
                unplaced.push_back(metaClass->GetName());
        return unplaced;
    }

    // A diagram view for every diagram; the first diagram shows two nodes, an edge
    // between them with a label, a node label and a free label.
    void AddViews()
    {
        bool first = true;
        for (PElement* element : std::vector<PElement*>(FPlaced)) {
            auto* diagram = dynamic_cast<PDiagram*>(element);
            if (!diagram)
                continue;
            auto* diagramView = Make<PDiagramView>("TestDiagramView");
            diagram->SetDiagramView(diagramView);
            if (!std::exchange(first, false))
                continue;
            auto* a = Make<PNodeView>("TestNodeView");
            auto* b = Make<PNodeView>("TestNodeView");
            auto* edge = Make<PEdgeView>("TestEdgeView");
            auto* free = Make<PLabelView>("LabelView");
            for (PView* view : {static_cast<PView*>(a), static_cast<PView*>(b), static_cast<PView*>(edge),
                                static_cast<PView*>(free)})
                diagramView->AddOwnedView(view);
            edge->SetHead(a);
            edge->SetTail(b);
            auto* nodeLabel = Make<PNodeLabelView>("NodeLabelView");
            a->AddContainedView(nodeLabel);
            nodeLabel->SetHostNode(a);
            auto* edgeLabel = Make<PEdgeLabelView>("EdgeLabelView");
            edge->AddContainedView(edgeLabel);
            edgeLabel->SetHostEdge(edge);
            edge->MOF_SetAttribute("Points", "10,20;30,40;50,60");
        }
    }

    // Attributes and plain ends, element by element in the order the files write them,
    // so that each collection gets its items in the order a reader links them again.
    void Fill(PElement* root)
    {
        std::vector<PElement*> order;
        Walk(root, order);
        for (PElement* element : order)
            SetAttributes(*element);
        for (PElement* element : order)
            Link(*element);
    }

private:
    template <class T>
    T* Make(const char* metaClassName)
    {
        auto* element = dynamic_cast<T*>(FMetaModel.CreateInstance(metaClassName));
        FPlaced.push_back(element);
        return element;
    }

    // Into the most specific composite end that a placed element offers.
    bool Place(const PMetaClass& metaClass)
    {
        PElement* bestOwner = nullptr;
        const PMetaAssociationEnd* bestEnd = nullptr;
        int bestDepth = 0;
        for (PElement* owner : FPlaced)
            for (const PMetaAssociationEnd* end : Ends(*owner)) {
                const PMetaClass* type = TypeOf(*end);
                if (!end->IsComposite() || !type || !metaClass.IsKindOf(type->GetName()) ||
                    (end->GetKind() == maeReference && owner->MOF_GetReference(end->GetName())))
                    continue;
                if (Depth(type) > bestDepth) {
                    bestOwner = owner;
                    bestEnd = end;
                    bestDepth = Depth(type);
                }
            }
        if (!bestOwner)
            return false;
        PElement* element = FMetaModel.CreateInstance(metaClass.GetName());
        if (bestEnd->GetKind() == maeReference)
            bestOwner->MOF_SetReference(bestEnd->GetName(), element);
        else
            bestOwner->MOF_AddCollectionItem(bestEnd->GetName(), element);
        FPlaced.push_back(element);
        return true;
    }

    // The writer's order: the element, then its composite parts end by end.
    static void Walk(PElement* element, std::vector<PElement*>& order)
    {
        order.push_back(element);
        for (const PMetaAssociationEnd* end : Ends(*element)) {
            if (!end->IsComposite())
                continue;
            if (end->GetKind() == maeReference) {
                if (PElement* part = element->MOF_GetReference(end->GetName()))
                    Walk(part, order);
            } else {
                for (int k = 0; k < element->MOF_GetCollectionCount(end->GetName()); ++k)
                    Walk(element->MOF_GetCollectionItem(end->GetName(), k), order);
            }
        }
    }

    void SetAttributes(PElement& element)
    {
        const PMetaClass* metaClass = element.GetMetaClass();
        for (int i = 0; i < metaClass->GetMetaAttributeCount(); ++i) {
            const PMetaAttribute* attribute = metaClass->GetMetaAttributeAt(i);
            if (attribute->IsDerived())
                continue;
            const std::string& name = attribute->GetName();
            const std::string& type = attribute->GetTypeName();
            std::string value;
            if (type == "Boolean")
                value = attribute->GetDefaultValue() == "True" ? "False" : "True";
            else if (type == "Integer")
                value = "7";
            else if (type == "Real")
                value = "2.5";
            else if (name == "Name")
                value = "N" + std::to_string(++FNames);
            else if (name.ends_with("Color"))
                value = "clRed";
            else if (type == "String")
                value = "값 <&> \"" + name + "\"";
            else if (const auto* enumeration = dynamic_cast<const PMetaEnumeration*>(attribute->GetTypeRef()))
                value = enumeration->GetMetaLiteralAt(enumeration->GetMetaLiteralCount() - 1)->GetName();
            else
                continue;
            element.MOF_SetAttribute(name, value);
        }
    }

    // Every writable end that is no containment, not yet set: the next element of its
    // type in turn (not the element itself).
    void Link(PElement& element)
    {
        for (const PMetaAssociationEnd* end : Ends(element)) {
            const PMetaAssociationEnd* other = end->GetOtherSideEnd();
            const PMetaClass* type = TypeOf(*end);
            if (end->IsComposite() || end->IsDerived() || (other && other->IsComposite()) || !type)
                continue;
            const std::string& name = end->GetName();
            const bool isSet = end->GetKind() == maeReference ? element.MOF_GetReference(name) != nullptr
                                                             : element.MOF_GetCollectionCount(name) > 0;
            if (isSet)
                continue;
            // A reader links the items of both sides of a many-to-many association in
            // file order, which can differ from the order they were added in; with one
            // item a side the order cannot change.
            const bool manyToMany = end->GetKind() == maeCollection && other && other->GetKind() == maeCollection;
            PElement* target = NextOfKind(*type, &element, [&](PElement* candidate) {
                return !manyToMany || candidate->MOF_GetCollectionCount(other->GetName()) == 0;
            });
            if (!target)
                continue;
            if (end->GetKind() == maeReference)
                element.MOF_SetReference(name, target);
            else
                element.MOF_AddCollectionItem(name, target);
        }
    }

    template <class Accept>
    PElement* NextOfKind(const PMetaClass& type, const PElement* self, Accept accept)
    {
        std::vector<PElement*> candidates;
        for (PElement* element : FPlaced)
            if (element != self && element->IsKindOf(type.GetName()))
                candidates.push_back(element);
        for (size_t tried = 0; tried < candidates.size(); ++tried) {
            PElement* candidate = candidates[FTurns[&type]++ % candidates.size()];
            if (accept(candidate))
                return candidate;
        }
        return nullptr;
    }

    PMetaModel& FMetaModel;
    std::vector<PElement*> FPlaced;
    std::map<const PMetaClass*, size_t> FTurns;
    int FNames = 0;
};

// Empty when equal; else the first line that differs, from both texts.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    std::istringstream a(expected);
    std::istringstream b(actual);
    std::string left;
    std::string right;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(a, left));
        const bool moreRight = static_cast<bool>(std::getline(b, right));
        if (!moreLeft && !moreRight)
            return {};
        if (moreLeft != moreRight || left != right)
            return "line " + std::to_string(line) + ":\n" + left + "\n" + right;
    }
}

class EveryKindRoundTripTest : public UMLDocumentTest {
protected:
    std::map<std::string, int> InstanceCounts() const
    {
        std::map<std::string, int> counts;
        for (int c = 0; c < MetaModel().GetMetaClassCount(); ++c) {
            const PMetaClass* metaClass = MetaModel().GetMetaClassAt(c);
            int live = 0;
            for (int i = 0; i < metaClass->GetInstanceCount(); ++i)
                live += metaClass->GetInstanceAt(i) != nullptr;
            if (live)
                counts[metaClass->GetName()] = live;
        }
        return counts;
    }
};

TEST_F(EveryKindRoundTripTest, AModelWithOneElementOfEveryKindSurvivesSaveAndLoad)
{
    PUMLProjectDocument* document = NewProjectDocument(Dir.Path() / "Everything.mvj");
    document->AddIncludedProfile("UMLStandard");
    EveryKindBuilder builder(MetaModel(), Project());
    // Template arguments belong to no composite end: no file can hold one.
    EXPECT_EQ(builder.PlaceEveryKind(), std::vector<std::string> {"UMLTemplateArgument"});
    builder.AddViews();
    // Every other element of the project goes into a model that is written to a unit file
    // of its own, so that references cross files both ways.
    auto* unitPackage = dynamic_cast<PUMLModel*>(MetaModel().FindMetaClass("UMLModel")->GetInstanceAt(0));
    ASSERT_NE(unitPackage, nullptr);
    std::vector<PUMLModelElement*> moving;
    for (int i = 0; i < Project()->GetOwnedElementCount(); i += 2)
        if (Project()->GetOwnedElementAt(i) != unitPackage)
            moving.push_back(Project()->GetOwnedElementAt(i));
    for (PUMLModelElement* element : moving)
        unitPackage->AddOwnedElement(element);
    builder.Fill(Project());
    SeparateUnit(unitPackage, (Dir.Path() / "Unit.mvu").string());
    SaveAll(*document);
    const std::string projectText = ReadText(Dir.Path() / "Everything.mvj");
    const std::string unitText = ReadText(Dir.Path() / "Unit.mvu");

    const std::map<std::string, int> before = InstanceCounts();
    for (int c = 0; c < MetaModel().GetMetaClassCount(); ++c) {
        const PMetaClass* metaClass = MetaModel().GetMetaClassAt(c);
        if (metaClass->GetName().starts_with("UML") && !metaClass->IsAbstract() &&
            metaClass->GetName() != "UMLTemplateArgument") {
            EXPECT_TRUE(before.count(metaClass->GetName())) << metaClass->GetName();
        }
    }
    for (const char* kind : {"TestDiagramView", "TestNodeView", "TestEdgeView", "LabelView", "NodeLabelView",
                             "EdgeLabelView", "TaggedValue", "Constraint"})
        EXPECT_TRUE(before.count(kind)) << kind;

    FreeObject(Project());
    ASSERT_EQ(LiveElementCount(), 0);

    PReferenceResolver resolver;
    PUMLUnitLoader loader(resolver);
    std::vector<PUMLUnitProblem> problems;
    loader.OnProblem = [&](const PUMLUnitProblem& problem) { problems.push_back(problem); };
    PUMLProjectDocument* loaded = Keep(loader.LoadProject(document->GetFileName()));
    resolver.Resolve();
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(InstanceCounts(), before);

    loaded->SetFileName((Dir.Path() / "Again.mvj").string());
    loaded->GetSubUnitDocumentAt(0)->SetFileName((Dir.Path() / "Again.mvu").string());
    for (const std::string& name : loader.GetProfileList())
        loaded->AddIncludedProfile(name);
    SaveAll(*loaded);
    EXPECT_EQ(FirstDifference(ReplaceAll(projectText, ">Unit.mvu<", ">Again.mvu<"), ReadText(Dir.Path() / "Again.mvj")), "");
    EXPECT_EQ(FirstDifference(unitText, ReadText(Dir.Path() / "Again.mvu")), "");
}

} // namespace
