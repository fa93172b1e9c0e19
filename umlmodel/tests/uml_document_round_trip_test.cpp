/*
 * Saves models to files, loads them again and checks that nothing is lost or reordered. A builder
 * works purely by reflection: it places elements under owners it has already placed, crosses the
 * many-to-many orders, adds views and finally fills in attributes and links. The tests then save
 * and reload the result, or export and import it as a fragment, and compare texts, instance counts
 * or identities. A smaller hand-built model checks the crossing orders by name. Placing must come
 * before filling, because filling walks the containment tree and links among the placed elements.
 */
#include "framework/extensions/constraint.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/diagram.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/model/visitor.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/label_view.h"
#include "framework/views/node_label_view.h"
#include "platform/rtl/strings.h"
#include "umlmodel/testing/uml_document_fixture.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_loader.h"
#include "umlmodel/uml_unit_operations.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace {

// Counts the class itself, so a root class has depth 1, its direct subclass 2, and null 0. Place
// uses this to tell a specific end from a general one.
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
    // Includes inherited ends, since it reads the full lists and not the own ones. References come
    // before collections, and Walk inherits that order.
    std::vector<const PMetaAssociationEnd*> ends;
    const PMetaClass* metaClass = element.GetMetaClass();
    for (int i = 0; i < metaClass->GetMetaReferenceCount(); ++i)
        ends.push_back(metaClass->GetMetaReferenceAt(i));
    for (int i = 0; i < metaClass->GetMetaCollectionCount(); ++i)
        ends.push_back(metaClass->GetMetaCollectionAt(i));
    return ends;
}

const PMetaClass* TypeOf(const PMetaAssociationEnd& end)
{
    // Gives null when the end's type is not a meta class; the callers treat that as an end they
    // cannot use.
    return dynamic_cast<const PMetaClass*>(end.GetTypeRef());
}

// Builds a model that holds an element of every concrete UML meta class, each placed
// through the member operations by reflection (no capability rule is asked), with every
// attribute set away from its default, every plain end linked, crossing orders on every
// many-to-many association, and diagrams showing views of the framework's kinds.
class EveryKindBuilder {
public:
    EveryKindBuilder(PMetaModel& metaModel, PUMLProject* project)
        : FMetaModel(metaModel)
    {
        // The project is the first owner. Place searches only this list, so without it nothing
        // could be placed.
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
            // The project is left out because it is already there as the root.
            if ((name.starts_with("UML") && !metaClass->IsAbstract() && name != "UMLProject")
                || name == "TaggedValue" || name == "Constraint")
                pending.push_back(metaClass);
        }
        // A single pass in declaration order with no second try: a class finds a place only if an
        // element that can own it was placed before.
        std::vector<std::string> unplaced;
        for (const PMetaClass* metaClass : pending)
            if (!Place(*metaClass))
                unplaced.push_back(metaClass->GetName());
        return unplaced;
    }

    // For every many-to-many association two more elements on each side, a and b holding
    // [c, d] and [d, c], c and d holding [b, a] and [a, b]: links that append on both ends
    // give these orders back in no sequence. Answers the ends it found no place for.
    std::vector<std::string> CrossEveryManyToMany()
    {
        std::set<const PMetaAssociationEnd*> done;
        std::vector<std::string> uncrossed;
        // Loops over a copy, because PlaceKindOf appends to FPlaced and could move its storage
        // under the iterator. Elements added on the way are not visited, which loses nothing,
        // since an association needs crossing once.
        for (PElement* element : std::vector<PElement*>(FPlaced))
            for (const PMetaAssociationEnd* end : Ends(*element)) {
                const PMetaAssociationEnd* other = end->GetOtherSideEnd();
                // The insert stands last, so only ends that pass the other conditions are marked.
                // It fails for an end already handled, whether through another element of the same
                // class or from the opposite side.
                if (end->GetKind() != maeCollection || !other || other->GetKind() != maeCollection
                    || end->IsDerived() || other->IsDerived() || !done.insert(end).second)
                    continue;
                done.insert(other);
                // The type of the opposite end is the class that holds this end, and the type of
                // this end is the class of its items.
                const PMetaClass* holder = TypeOf(*other);
                const PMetaClass* type = TypeOf(*end);
                PElement* a = holder ? PlaceKindOf(*holder) : nullptr;
                PElement* b = holder ? PlaceKindOf(*holder) : nullptr;
                PElement* c = type ? PlaceKindOf(*type) : nullptr;
                PElement* d = type ? PlaceKindOf(*type) : nullptr;
                if (!a || !b || !c || !d) {
                    uncrossed.push_back(end->GetName());
                    continue;
                }
                // Linking one side also links the other, so the four calls give b [d], then b [d,
                // c] with c [b], then a [c] with c [b, a], and last d [a, b] with a [c, d].
                // Appending alone cannot do it: the orders would need a-c before a-d, a-d before
                // b-d, b-d before b-c and b-c before a-c, which is a circle. The insert at 0
                // breaks it.
                b->MOF_AddCollectionItem(end->GetName(), d);
                b->MOF_AddCollectionItem(end->GetName(), c);
                a->MOF_AddCollectionItem(end->GetName(), c);
                d->MOF_InsertCollectionItem(other->GetName(), 0, a);
            }
        return uncrossed;
    }

    // A diagram view for every diagram; the first diagram shows two nodes, an edge
    // between them with a label, a node label and a free label.
    void AddViews()
    {
        bool first = true;
        // A copy again, since Make adds the new views to FPlaced during the loop.
        for (PElement* element : std::vector<PElement*>(FPlaced)) {
            auto* diagram = dynamic_cast<PDiagram*>(element);
            if (!diagram)
                continue;
            auto* diagramView = Make<PDiagramView>("TestDiagramView");
            diagram->SetDiagramView(diagramView);
            // exchange returns the old value and stores false, so the first diagram goes on to get
            // its contents and later ones stop at an empty diagram view.
            if (!std::exchange(first, false))
                continue;
            auto* a = Make<PNodeView>("TestNodeView");
            auto* b = Make<PNodeView>("TestNodeView");
            auto* edge = Make<PEdgeView>("TestEdgeView");
            auto* free = Make<PLabelView>("LabelView");
            // The casts give the braced list one element type; pointers to different classes would
            // not deduce one.
            for (PView* view : { static_cast<PView*>(a), static_cast<PView*>(b), static_cast<PView*>(edge),
                     static_cast<PView*>(free) })
                diagramView->AddOwnedView(view);
            // The nodes are already in the diagram view when the edge is tied to them.
            edge->SetHead(a);
            edge->SetTail(b);
            // The two attached labels go into the node and the edge as contained views, each with
            // its host set as well. Just the free label is owned by the diagram view directly.
            auto* nodeLabel = Make<PNodeLabelView>("NodeLabelView");
            a->AddContainedView(nodeLabel);
            nodeLabel->SetHostNode(a);
            auto* edgeLabel = Make<PEdgeLabelView>("EdgeLabelView");
            edge->AddContainedView(edgeLabel);
            edgeLabel->SetHostEdge(edge);
            edge->MOF_SetAttribute("Points", "10,20;30,40;50,60");
        }
    }

    // Attributes and plain ends; ends are linked element by element against the order
    // the files write them, so that collections get their items in another order than a
    // reader links them in.
    void Fill(PElement* root)
    {
        // The walk order is fixed before anything is changed, and attributes are set on all
        // elements before the first link is made.
        std::vector<PElement*> order;
        Walk(root, order);
        for (PElement* element : order)
            SetAttributes(*element);
        // Linking from the last element back makes many collections fill in another order than a
        // front-to-back read would, so a loader that simply appends is found out.
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            Link(**it);
    }

private:
    // The name decides what is created, and T is only the C++ class it is cast to. The element is
    // recorded but has no owner yet, so the caller must hook it in.
    template <class T> T* Make(const char* metaClassName)
    {
        auto* element = dynamic_cast<T*>(FMetaModel.CreateInstance(metaClassName));
        FPlaced.push_back(element);
        return element;
    }

    // A new element of the first concrete kind of that meta class that finds a place.
    PElement* PlaceKindOf(const PMetaClass& type)
    {
        // Tries the classes in declaration order and takes subclasses too, so an abstract type is
        // served by its first concrete kind that fits.
        for (int i = 0; i < FMetaModel.GetMetaClassCount(); ++i) {
            const PMetaClass* metaClass = FMetaModel.GetMetaClassAt(i);
            // Place comes last because it changes the model; the cheaper tests must have passed by
            // then. On success it has just appended the element, so back() is the new one.
            if (!metaClass->IsAbstract() && metaClass->IsKindOf(type.GetName())
                && metaClass->GetName() != "UMLProject" && Place(*metaClass))
                return FPlaced.back();
        }
        return nullptr;
    }

    // Into the most specific composite end that a placed element offers.
    bool Place(const PMetaClass& metaClass)
    {
        PElement* bestOwner = nullptr;
        const PMetaAssociationEnd* bestEnd = nullptr;
        // Real types have a depth of at least 1, so the first fitting end beats this start value.
        int bestDepth = 0;
        for (PElement* owner : FPlaced)
            for (const PMetaAssociationEnd* end : Ends(*owner)) {
                const PMetaClass* type = TypeOf(*end);
                // A reference end holds a single part, so one that is already filled is passed
                // over; a collection end can take more.
                if (!end->IsComposite() || !type || !metaClass.IsKindOf(type->GetName())
                    || (end->GetKind() == maeReference && owner->MOF_GetReference(end->GetName())))
                    continue;
                // Strictly greater, so on a tie the earliest placed owner keeps the element. After
                // an end of depth 3, another of depth 3 changes nothing, but one of depth 4 takes
                // over.
                if (Depth(type) > bestDepth) {
                    bestOwner = owner;
                    bestEnd = end;
                    bestDepth = Depth(type);
                }
            }
        // Returns before the element is created, so a class without a place leaves no stray
        // instance behind.
        if (!bestOwner)
            return false;
        PElement* element = FMetaModel.CreateInstance(metaClass.GetName());
        if (bestEnd->GetKind() == maeReference)
            bestOwner->MOF_SetReference(bestEnd->GetName(), element);
        else
            bestOwner->MOF_AddCollectionItem(bestEnd->GetName(), element);
        // From now on the element can own others and can be the target of a link.
        FPlaced.push_back(element);
        return true;
    }

    // The writer's order: the element, then its composite parts end by end.
    static void Walk(PElement* element, std::vector<PElement*>& order)
    {
        // Follows only composite ends, so plain references, which may form circles, cannot send
        // the recursion round.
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
            // A derived attribute is not stored, so there is nothing to set.
            if (attribute->IsDerived())
                continue;
            const std::string& name = attribute->GetName();
            const std::string& type = attribute->GetTypeName();
            // The order of the cases matters. "Name" and names ending in "Color" are caught before
            // the general String case, which would give them the quoted text. That text mixes a
            // character outside ASCII with markup signs and quotes, so the files must escape and
            // encode it properly. An enumeration gets its last literal, and other types are left
            // alone.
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
            // Containment is skipped from both sides: following such an end here would move
            // elements to another owner and undo the placement. An end without an opposite side is
            // still linked.
            if (end->IsComposite() || end->IsDerived() || (other && other->IsComposite()) || !type)
                continue;
            const std::string& name = end->GetName();
            // An end may already be filled by the crossing step or from its opposite side. Leaving
            // it alone keeps the crossed orders and stops a reference from being retargeted.
            const bool isSet = end->GetKind() == maeReference ? element.MOF_GetReference(name) != nullptr
                                                              : element.MOF_GetCollectionCount(name) > 0;
            if (isSet)
                continue;
            PElement* target = NextOfKind(*type, &element);
            if (!target)
                continue;
            if (end->GetKind() == maeReference)
                element.MOF_SetReference(name, target);
            else
                element.MOF_AddCollectionItem(name, target);
        }
    }

    PElement* NextOfKind(const PMetaClass& type, const PElement* self)
    {
        std::vector<PElement*> candidates;
        for (PElement* element : FPlaced)
            if (element != self && element->IsKindOf(type.GetName()))
                candidates.push_back(element);
        if (candidates.empty())
            return nullptr;
        // The counter is kept per type and moves on with each call, so links spread over the
        // candidates. With three of them, turns 0, 1, 2 and 3 pick items 0, 1, 2 and 0. The list
        // can differ between calls because the asking element is left out.
        return candidates[FTurns[&type]++ % candidates.size()];
    }

    PMetaModel& FMetaModel;
    // The project, then all elements in the order they were made, views included. The pointers are
    // not owned here.
    std::vector<PElement*> FPlaced;
    // The next turn for each end type; ends with the same type share one counter.
    std::map<const PMetaClass*, size_t> FTurns;
    // Raised before use, so the names run N1, N2 and so on and stay distinct across the model.
    int FNames = 0;
};

// Empty when equal; else the first line that differs, from both texts.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    std::istringstream a(expected);
    std::istringstream b(actual);
    std::string left;
    std::string right;
    // Has no end condition of its own; the loop is left by one of the two returns.
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(a, left));
        const bool moreRight = static_cast<bool>(std::getline(b, right));
        if (!moreLeft && !moreRight)
            return {};
        // Differing flags mean that one text has ended early, which counts as a difference even if
        // the last strings read are alike. A missing line break at the very end is not noticed.
        if (moreLeft != moreRight || left != right)
            return "line " + std::to_string(line) + ":\n" + left + "\n" + right;
    }
}

class EveryKindRoundTripTest : public UMLDocumentTest {
protected:
    // Counts live instances per class. Empty places in the instance list are skipped and classes
    // with none are left out, so two results can be compared as whole maps.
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
    EXPECT_EQ(builder.PlaceEveryKind(), std::vector<std::string> { "UMLTemplateArgument" });
    // An empty answer means that every many-to-many association found its four elements.
    EXPECT_EQ(builder.CrossEveryManyToMany(), std::vector<std::string> {});
    // Must come before Fill, so that the views are walked, given attributes and linked like the
    // rest.
    builder.AddViews();
    // Every other element of the project goes into a model that is written to a unit file
    // of its own, so that references cross files both ways.
    auto* unitPackage = dynamic_cast<PUMLModel*>(MetaModel().FindMetaClass("UMLModel")->GetInstanceAt(0));
    ASSERT_NE(unitPackage, nullptr);
    // The elements are collected first and moved afterwards, because moving them inside the loop
    // would change the list it reads by index.
    std::vector<PUMLModelElement*> moving;
    for (int i = 0; i < Project()->GetOwnedElementCount(); i += 2)
        if (Project()->GetOwnedElementAt(i) != unitPackage)
            moving.push_back(Project()->GetOwnedElementAt(i));
    for (PUMLModelElement* element : moving)
        unitPackage->AddOwnedElement(element);
    // Runs after the move, so the walk follows the containment that will be written, and links
    // form between the elements in the unit and those left in the project.
    builder.Fill(Project());
    SeparateUnit(unitPackage, (Dir.Path() / "Unit.mvu").string());
    SaveAll(*document);
    const std::string projectText = ReadText(Dir.Path() / "Everything.mvj");
    const std::string unitText = ReadText(Dir.Path() / "Unit.mvu");

    // Taken while the built model is still alive, to be compared with the counts after loading.
    const std::map<std::string, int> before = InstanceCounts();
    for (int c = 0; c < MetaModel().GetMetaClassCount(); ++c) {
        const PMetaClass* metaClass = MetaModel().GetMetaClassAt(c);
        // Without this check the comparison of counts could pass with a kind missing on both
        // sides.
        if (metaClass->GetName().starts_with("UML") && !metaClass->IsAbstract()
            && metaClass->GetName() != "UMLTemplateArgument") {
            EXPECT_TRUE(before.count(metaClass->GetName())) << metaClass->GetName();
        }
    }
    for (const char* kind : { "TestDiagramView", "TestNodeView", "TestEdgeView", "LabelView", "NodeLabelView",
             "EdgeLabelView", "TaggedValue", "Constraint" })
        EXPECT_TRUE(before.count(kind)) << kind;

    // The old model has to be gone before loading, or its instances would be counted together with
    // the loaded ones. The document object is still used below for its file name.
    FreeObject(Project());
    ASSERT_EQ(LiveElementCount(), 0);

    PReferenceResolver resolver;
    PUMLUnitLoader loader(resolver);
    std::vector<PUMLUnitProblem> problems;
    // Set before the load, since problems are reported through it and gathered in the vector
    // captured by reference.
    loader.OnProblem = [&](const PUMLUnitProblem& problem) { problems.push_back(problem); };
    PUMLProjectDocument* loaded = Keep(loader.LoadProject(document->GetFileName()));
    // References between elements are completed here, after the files are read, so it must precede
    // the comparison and the second save.
    resolver.Resolve();
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(InstanceCounts(), before);

    // New names put the second save beside the first instead of over it.
    loaded->SetFileName((Dir.Path() / "Again.mvj").string());
    loaded->GetSubUnitDocumentAt(0)->SetFileName((Dir.Path() / "Again.mvu").string());
    // The profiles the loader met are entered in the loaded document before saving, as the first
    // document had its profile included; otherwise the texts could not agree.
    for (const std::string& name : loader.GetProfileList())
        loaded->AddIncludedProfile(name);
    SaveAll(*loaded);
    // The project file names its unit file, so that one name is exchanged in the old text before
    // comparing. The unit's own text needs no such change.
    EXPECT_EQ(FirstDifference(
                  ReplaceAll(projectText, ">Unit.mvu<", ">Again.mvu<"), ReadText(Dir.Path() / "Again.mvj")),
        "");
    EXPECT_EQ(FirstDifference(unitText, ReadText(Dir.Path() / "Again.mvu")), "");
}

// Views, tagged values and constraints are no owned models: they need fresh identities too.
TEST_F(EveryKindRoundTripTest, AFragmentOfEveryKindIsImportedWithFreshIdentitiesOnly)
{
    NewProjectDocument(Dir.Path() / "Everything.mvj");
    EveryKindBuilder builder(MetaModel(), Project());
    builder.PlaceEveryKind();
    builder.AddViews();
    // Made without an owner, so it is not in the project's list while that list is being emptied
    // into it.
    auto* exported = NewOwned<PUMLPackage>(nullptr, "UMLPackage", "Exported");
    std::vector<PUMLModelElement*> moving;
    for (int i = 0; i < Project()->GetOwnedElementCount(); ++i)
        moving.push_back(Project()->GetOwnedElementAt(i));
    for (PUMLModelElement* element : moving)
        exported->AddOwnedElement(element);
    // Takes item 0 each time, as the removal moves the rest up. The diagram leaves the project
    // before the package receives it. Constraints and tagged values follow the same pattern.
    while (Project()->GetOwnedDiagramCount() > 0) {
        PDiagram* diagram = Project()->GetOwnedDiagramAt(0);
        Project()->RemoveOwnedDiagram(diagram);
        exported->AddOwnedDiagram(diagram);
    }
    while (Project()->GetConstraintCount() > 0) {
        PConstraint* constraint = Project()->GetConstraintAt(0);
        Project()->RemoveConstraint(constraint);
        exported->AddConstraint(constraint);
    }
    while (Project()->GetTaggedValueCount() > 0) {
        PTaggedValue* tag = Project()->GetTaggedValueAt(0);
        Project()->RemoveTaggedValue(tag);
        exported->AddTaggedValue(tag);
    }
    Project()->AddOwnedElement(exported);
    // Done once the package hangs under the project, because the walk starts there and would not
    // reach it otherwise.
    builder.Fill(Project());
    const std::string file = (Dir.Path() / "Everything.mvf").string();
    ExportModelFragment(exported, file);
    PUMLPackage* imported
        = ImportModelFragment(NewOwned<PUMLPackage>(Project(), "UMLPackage", "Target"), file);
    ASSERT_NE(imported, nullptr);

    // Each visitor gathers the elements reached from one package, so the two sets can be compared
    // without the rest of the project.
    PReferenceCollectionVisitor original, copy;
    exported->Accept(original);
    imported->Accept(copy);
    EXPECT_EQ(copy.GetObjectCount(), original.GetObjectCount());
    // Maps an identity to the kind that first used it, over both packages together. A second use
    // fails to insert, which catches a copy that kept its original's identity as well as two
    // elements of one package sharing one.
    std::map<std::string, std::string> kinds;
    for (const PReferenceCollectionVisitor* visitor : { &original, &copy })
        for (int i = 0; i < visitor->GetObjectCount(); ++i) {
            const PElement* element = visitor->GetObjectAt(i);
            const auto [known, added] = kinds.emplace(element->GetGuid(), element->GetMetaClass()->GetName());
            EXPECT_TRUE(added) << known->second << " and " << element->GetMetaClass()->GetName() << " share "
                               << element->GetGuid();
        }
}

// Classes A and B with comments C and D, nodes NA and NB with components KC and KD, each
// pair in crossing orders; the comments and components sit in a package "Parts".
class CrossingOrderTest : public UMLDocumentTest {
protected:
    PUMLPackage* Build()
    {
        Document = NewProjectDocument(Dir.Path() / "Crossing.mvj");
        auto* package = NewOwned<PUMLPackage>(Project(), "UMLPackage", "Crossing");
        // Created first, so it is element 0 of the package; the test that saves across files
        // fetches it by that index.
        auto* parts = NewOwned<PUMLPackage>(package, "UMLPackage", "Parts");
        auto* a = NewOwned<PUMLClass>(package, "UMLClass", "A");
        auto* b = NewOwned<PUMLClass>(package, "UMLClass", "B");
        auto* nodeA = NewOwned<PUMLNode>(package, "UMLNode", "NA");
        auto* nodeB = NewOwned<PUMLNode>(package, "UMLNode", "NB");
        auto* c = NewOwned<PUMLComment>(parts, "UMLComment", "C");
        auto* d = NewOwned<PUMLComment>(parts, "UMLComment", "D");
        auto* kc = NewOwned<PUMLComponent>(parts, "UMLComponent", "KC");
        auto* kd = NewOwned<PUMLComponent>(parts, "UMLComponent", "KD");
        // The same four steps as in the builder: three appends and one insert at 0 from the
        // opposite side. Changing their order changes the lists expected in ExpectCrossed. The
        // nodes and components repeat the pattern with another association.
        b->AddComment(d);
        b->AddComment(c);
        a->AddComment(c);
        d->InsertAnnotatedElement(0, a);
        nodeB->AddDeployedComponent(kd);
        nodeB->AddDeployedComponent(kc);
        nodeA->AddDeployedComponent(kc);
        kd->InsertDeploymentLocation(0, nodeA);
        return package;
    }

    // The names of what the ends of the named elements under the package hold.
    static void ExpectCrossed(PUMLNamespace* package)
    {
        using Order = std::vector<std::string>;
        // Both sides of each association are listed, because a loader could restore one side and
        // still get the other in the wrong order.
        const std::vector<std::tuple<const char*, const char*, Order>> expected {
            { "A", "Comments", { "C", "D" } },
            { "B", "Comments", { "D", "C" } },
            { "C", "AnnotatedElements", { "B", "A" } },
            { "D", "AnnotatedElements", { "A", "B" } },
            { "NA", "DeployedComponents", { "KC", "KD" } },
            { "NB", "DeployedComponents", { "KD", "KC" } },
            { "KC", "DeploymentLocations", { "NB", "NA" } },
            { "KD", "DeploymentLocations", { "NA", "NB" } },
        };
        std::map<std::string, PElement*> byName;
        Collect(package, byName);
        for (const auto& [name, end, order] : expected) {
            // Fatal, since the lookup below would otherwise add a null element and then use it. It
            // leaves just this function; the calling test goes on.
            ASSERT_TRUE(byName.count(name)) << name;
            Order names;
            const PElement* element = byName[name];
            for (int k = 0; k < element->MOF_GetCollectionCount(end); ++k)
                names.push_back(element->MOF_GetCollectionItem(end, k)->MOF_GetAttribute("Name"));
            EXPECT_EQ(names, order) << name << "." << end;
        }
    }

    // Null until Build has run.
    PUMLProjectDocument* Document = nullptr;

private:
    // Gathers everything below the owner at any depth, but not the owner itself. A later element
    // with the same name replaces an earlier one, so the names in the model must be distinct.
    static void Collect(PUMLNamespace* owner, std::map<std::string, PElement*>& byName)
    {
        for (int i = 0; i < owner->GetOwnedElementCount(); ++i) {
            PUMLModelElement* element = owner->GetOwnedElementAt(i);
            byName[element->GetName()] = element;
            if (auto* inner = dynamic_cast<PUMLNamespace*>(element))
                Collect(inner, byName);
        }
    }
};

TEST_F(CrossingOrderTest, CrossingManyToManyOrdersSurviveSaveAndLoadAcrossFiles)
{
    PUMLPackage* package = Build();
    // Checks the starting orders first, so that a later failure points to saving or loading and
    // not to the way the model was built.
    ExpectCrossed(package);
    SeparateUnit(
        dynamic_cast<PUMLPackage*>(package->GetOwnedElementAt(0)), (Dir.Path() / "Parts.mvu").string());
    SaveAll(*Document);
    // Frees the built model before loading, leaving the files as the only source of the orders
    // checked below.
    FreeObject(Project());

    PReferenceResolver resolver;
    PUMLUnitLoader loader(resolver);
    PUMLProjectDocument* loaded = Keep(loader.LoadProject(Document->GetFileName()));
    resolver.Resolve();
    auto* project = dynamic_cast<PUMLProject*>(loaded->GetDocumentElement());
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->GetOwnedElementCount(), 1);
    // Passes the project rather than the package; the search by name goes down through the inner
    // packages, so the extra level makes no difference.
    ExpectCrossed(project);
}

TEST_F(CrossingOrderTest, CrossingManyToManyOrdersSurviveAFragmentImport)
{
    PUMLPackage* package = Build();
    const std::string fileName = (Dir.Path() / "Crossing.mvf").string();
    ExportModelFragment(package, fileName);
    // The target lies beside the exported package, not inside it.
    auto* target = NewOwned<PUMLPackage>(Project(), "UMLPackage", "Target");
    PUMLPackage* copy = ImportModelFragment(target, fileName);
    ASSERT_NE(copy, nullptr);
    // The original is still alive with the same names, so the search starts at the copy to find
    // the imported elements.
    ExpectCrossed(copy);
}

} // namespace
