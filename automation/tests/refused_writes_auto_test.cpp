/*
 * Calls automation members with arguments they have to refuse, and checks that a refusal leaves no
 * trace. The tests build elements through the application, wrap them as COM objects and call the
 * wrappers, but read the outcome from the elements themselves, so a wrapper cannot vouch for its
 * own work. The table-driven tests share one pattern: finish the setup, take a text snapshot and
 * the undo count, then run each case and compare result code, error text, snapshot and undo count.
 * Setup has to be complete before the snapshot, because its own changes would otherwise count as a
 * case's doing.
 */
#include "appcore/application/morvane_application.h"
#include "automation/tests/automation_fixture.h"
#include "framework/extensions/constraint.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"
#include "framework/views/view.h"
#include "nls/messages/message_table.h"
#include "platform/mcom/wide_string.h"
#include "platform/testing/temp_dir.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"

#include <filesystem>
#include <functional>
#include <string>

using namespace MORVANE;

namespace {

// Every write of an element argument, generated or hand-written: an argument that names no
// element of the member's kind is refused and changes nothing, where it used to be taken for
// null (clearing a reference, a type or a tagged value) or passed over, with success.
class RefusedWritesAutoTest : public AutomationTest {
protected:
    // The tagged value cases below address the set "Tagging" / "Tags" with the tags "owner" and
    // "friends", so the profile is included before any test body runs.
    void SetUp() override
    {
        AutomationTest::SetUp();
        IncludeTaggingProfile();
    }

    // The elements' own state, read directly.
    static std::string ReferenceText(const PElement* element, const char* reference)
    {
        // An unset reference becomes the visible text "(none)", so a snapshot differs when a write
        // clears a reference by mistake.
        const PElement* target = element->MOF_GetReference(reference);
        return target ? target->MOF_GetAttribute("Name") : "(none)";
    }
    // Lists GUIDs in collection order rather than a count, so that an item replaced or moved shows
    // up even when the number of items stays the same. An empty collection gives an empty string.
    static std::string CollectionText(const PElement* element, const char* collection)
    {
        std::string text;
        for (int i = 0; i < element->MOF_GetCollectionCount(collection); ++i)
            text += element->MOF_GetCollectionItem(collection, i)->GetGuid() + " ";
        return text;
    }
};

// Returned by value and mostly used as Text("x").Get() inside a call: the temporary lives until
// the end of that full expression, which covers the call. Keep the WideString in a variable if the
// pointer is needed any longer.
WideString Text(const char* text)
{
    return WideString(text);
}

// Two kinds of bad argument are tried: a live element of the wrong kind (item or dependency passed
// as something else) and an element of a fitting or unfitting kind that has been deleted (gone).
// All writes go to order or its attribute.
TEST_F(RefusedWritesAutoTest, AnElementOfAnotherKindOrOutOfTheModelIsRefused)
{
    PModel* order = Create("Class", "Order");
    PModel* item = Create("Class", "Item");
    PModel* shop = Create("Component", "Shop");
    PModel* gone = Create("Class", "Gone");
    // Runs from order to item, so it is the existing entry of order's ClientDependencies and
    // item's SupplierDependencies. The snapshot reads both ends, which catches a write that
    // touches just one of them.
    PModel* dependency = App->CreateModel(Project, "Dependency", 0, order, item, -1, nullptr);
    auto* attribute = dynamic_cast<PUMLAttribute*>(Create("Attribute", "total", order));
    ASSERT_TRUE(dependency && attribute);
    auto* extensible = dynamic_cast<PExtensibleModel*>(order);
    ASSERT_NE(extensible, nullptr);

    const ComPtr<IUMLClass> wrapper = Wrap<IUMLClass>(order);
    const ComPtr<IUMLClass> itemWrapper = Wrap<IUMLClass>(item);
    const ComPtr<IUMLAttribute> attributeWrapper = Wrap<IUMLAttribute>(attribute);
    const ComPtr<IUMLClass> goneWrapper = Wrap<IUMLClass>(gone);
    // Another kind, given through the interface the member declares, as a script's object is.
    const auto asComponent = [](IUnknown* other) { return reinterpret_cast<IUMLComponent*>(other); };
    // These casts only change the static type so that the call compiles. No QueryInterface takes
    // place, so the member receives the very same object and has to find out for itself that the
    // element does not fit.
    const auto asDependency = [](IUnknown* other) { return reinterpret_cast<IUMLDependency*>(other); };
    const auto asClassifier = [](IUnknown* other) { return reinterpret_cast<IUMLClassifier*>(other); };
    const auto asExtensible = [](IUnknown* other) { return reinterpret_cast<IExtensibleModel*>(other); };

    // What each write would change, as it stands before.
    ASSERT_EQ(wrapper->put_Container(Wrap<IUMLComponent>(shop).Get()), S_OK);
    // Every target is given a value first: Container is Shop, the type is Item, "owner" and
    // "friends" refer to Item. Were they empty, a bad argument mistaken for null would clear
    // nothing and the snapshot could not tell.
    ASSERT_EQ(attributeWrapper->SetType(Wrap<IUMLClassifier>(item).Get()), S_OK);
    ASSERT_EQ(wrapper->SetTaggedValueAsReference(Text("Tagging").Get(), Text("Tags").Get(),
                  Text("owner").Get(), asExtensible(itemWrapper.Get())),
        S_OK);
    ASSERT_EQ(wrapper->AddReferenceToTaggedValue(Text("Tagging").Get(), Text("Tags").Get(),
                  Text("friends").Get(), asExtensible(itemWrapper.Get())),
        S_OK);
    // Belongs to item, not to order. It is a genuine constraint, so the move case below can fail
    // only over whose constraint it is.
    ComPtr<IConstraint> foreign;
    ASSERT_EQ(Wrap<IExtensibleModel>(item)->AddConstraint(Text("c").Get(), Text("").Get(), foreign.Receive()),
        S_OK);
    ComPtr<IConstraint> own;
    ASSERT_EQ(wrapper->AddConstraint(Text("a").Get(), Text("").Get(), own.Receive()), S_OK);
    // Two constraints are needed, since state() reads positions 0 and 1 without asking for a
    // count. Their names make order visible as "ab"; the pointer in own is not used afterwards.
    ASSERT_EQ(wrapper->AddConstraint(Text("b").Get(), Text("").Get(), own.Receive()), S_OK);
    // Must come after goneWrapper was made and before the snapshot and the undo count are taken,
    // so that the deletion itself is not mistaken for the effect of a case.
    App->DeleteModel(gone); // kept for undo, out of the model
    // Joins all that the cases could alter into one string, read afresh at each call. With the
    // setup above it starts with "Shop|Item|" and ends with "|Item|1|ab": the owner's name, one
    // friend, and the constraints in order. A new case that writes something else needs its target
    // added here.
    const auto state = [&] {
        const PTaggedValue* friends = extensible->GetTaggedValue("Tagging", "Tags", "friends");
        return ReferenceText(order, "Container") + "|" + ReferenceText(attribute, "Type_") + "|"
            + attribute->GetTypeExpression() + "|" + CollectionText(order, "ClientDependencies") + "|"
            + CollectionText(item, "SupplierDependencies") + "|"
            + (extensible->GetTaggedValueAsReference("Tagging", "Tags", "owner")
                    ? extensible->GetTaggedValueAsReference("Tagging", "Tags", "owner")->GetName()
                    : "(none)")
            + "|" + std::to_string(friends ? friends->GetReferenceValueCount() : 0) + "|"
            + extensible->GetConstraintAt(0)->GetName() + extensible->GetConstraintAt(1)->GetName();
    };
    const std::string before = state();
    const int steps = UndoCount();

    // The call is stored rather than its result, so that each write runs inside the loop, between
    // checks, and not while the table is being built.
    struct Case {
        const char* Member;
        std::function<HRESULT()> Run;
    };
    const Case cases[] = {
        { "reference put, another kind",
            [&] { return wrapper->put_Container(asComponent(itemWrapper.Get())); } },
        { "reference put, out of the model",
            [&] { return wrapper->put_Container(asComponent(goneWrapper.Get())); } },
        { "collection add", [&] { return wrapper->AddClientDependency(asDependency(itemWrapper.Get())); } },
        { "collection insert",
            [&] { return wrapper->InsertClientDependency(0, asDependency(itemWrapper.Get())); } },
        { "collection remove",
            [&] { return wrapper->RemoveClientDependency(asDependency(itemWrapper.Get())); } },
        { "type from a classifier, another kind",
            [&] { return attributeWrapper->SetType(asClassifier(Wrap<IUMLDependency>(dependency).Get())); } },
        { "type from a classifier, out of the model",
            [&] { return attributeWrapper->SetType(asClassifier(goneWrapper.Get())); } },
        { "tagged reference set",
            [&] {
                // The argument is a class like the item already stored there, so its kind cannot
                // be the reason for the refusal; what differs is that it is out of the model.
                return wrapper->SetTaggedValueAsReference(Text("Tagging").Get(), Text("Tags").Get(),
                    Text("owner").Get(), asExtensible(goneWrapper.Get()));
            } },
        { "tagged reference add",
            [&] {
                return wrapper->AddReferenceToTaggedValue(Text("Tagging").Get(), Text("Tags").Get(),
                    Text("friends").Get(), asExtensible(goneWrapper.Get()));
            } },
        { "tagged reference insert",
            [&] {
                // Position 0 is inside the collection, so the index gives no reason to refuse and
                // the element alone must cause the error. The client dependency insert uses 0 in
                // the same way.
                return wrapper->InsertReferenceToTaggedValue(Text("Tagging").Get(), Text("Tags").Get(),
                    Text("friends").Get(), 0, asExtensible(goneWrapper.Get()));
            } },
        { "tagged reference remove",
            [&] {
                // Gone was never among the friends. Removing it must still be reported as an
                // improper element rather than pass as a removal that found nothing to do.
                return wrapper->RemoveReferenceFromTaggedValue(Text("Tagging").Get(), Text("Tags").Get(),
                    Text("friends").Get(), asExtensible(goneWrapper.Get()));
            } },
        { "another element's constraint moved", [&] { return wrapper->MoveConstraint(foreign.Get(), 0); } },
    };
    for (const Case& c : cases) {
        // The error text is read straight after the call, before other automation calls can
        // replace it. Since before and steps stay fixed, a case that does change something makes
        // the later ones fail too, so look at the first failure reported.
        EXPECT_EQ(c.Run(), E_UNEXPECTED) << c.Member;
        EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_IMPROPER_ELEMENET)) << c.Member;
        EXPECT_EQ(state(), before) << c.Member;
        EXPECT_EQ(UndoCount(), steps) << c.Member;
    }

    // Null keeps its meaning: a reference cleared, nothing added.
    ASSERT_EQ(wrapper->AddClientDependency(nullptr), S_OK);
    ASSERT_EQ(wrapper->MoveConstraint(nullptr, 0), S_OK);
    // Checked before the container is cleared, because adding null and moving null must record no
    // undo step, while clearing the container is a real change.
    EXPECT_EQ(UndoCount(), steps);
    ASSERT_EQ(wrapper->put_Container(nullptr), S_OK);
    EXPECT_EQ(ReferenceText(order, "Container"), "(none)");
}

} // namespace

namespace {

// An index outside a collection, in a member that deletes or moves by index, is refused as the
// insert members refuse it, where it used to pass for success with nothing done.
TEST_F(RefusedWritesAutoTest, AnIndexOutsideTheCollectionIsRefusedByEveryMemberThatTakesOne)
{
    // The setup leaves order with one client dependency, the constraints "a" and "b", one
    // attachment and one friend. The valid index for a delete is therefore 0, or 0 and 1 for the
    // constraints.
    PModel* order = Create("Class", "Order");
    PModel* item = Create("Class", "Item");
    PModel* dependency = App->CreateModel(Project, "Dependency", 0, order, item, -1, nullptr);
    ASSERT_NE(dependency, nullptr);
    auto* extensible = dynamic_cast<PExtensibleModel*>(order);
    ASSERT_NE(extensible, nullptr);
    const ComPtr<IUMLClass> wrapper = Wrap<IUMLClass>(order);
    ComPtr<IConstraint> first;
    ComPtr<IConstraint> second;
    ASSERT_EQ(wrapper->AddConstraint(Text("a").Get(), Text("").Get(), first.Receive()), S_OK);
    ASSERT_EQ(wrapper->AddConstraint(Text("b").Get(), Text("").Get(), second.Receive()), S_OK);
    ASSERT_EQ(wrapper->AddAttachment(Text("notes.txt").Get()), S_OK);
    ASSERT_EQ(wrapper->AddReferenceToTaggedValue(Text("Tagging").Get(), Text("Tags").Get(),
                  Text("friends").Get(), Wrap<IExtensibleModel>(item).Get()),
        S_OK);
    // Reads constraint positions 0 and 1 directly, so both must exist whenever it is called. With
    // the setup above the text ends in "|ab|1|1": constraint order, attachment count, friend
    // count.
    const auto state = [&] {
        const PTaggedValue* friends = extensible->GetTaggedValue("Tagging", "Tags", "friends");
        return CollectionText(order, "ClientDependencies") + "|" + extensible->GetConstraintAt(0)->GetName()
            + extensible->GetConstraintAt(1)->GetName() + "|" + std::to_string(order->GetAttachmentCount())
            + "|" + std::to_string(friends ? friends->GetReferenceValueCount() : 0);
    };
    const std::string before = state();
    const int steps = UndoCount();

    // Run takes the index as a parameter so that one function can serve several rows, and so that
    // the same Index can be used to build the expected error text.
    struct Case {
        const char* Member;
        int32_t Index;
        std::function<HRESULT(int32_t)> Run;
    };
    const std::function<HRESULT(int32_t)> deleteDependency
        = [&](int32_t index) { return wrapper->DeleteClientDependency(index); };
    // The dependency is of the right kind and in the model, which leaves the index as the thing to
    // refuse. The tagged reference insert below passes item for the same reason.
    const std::function<HRESULT(int32_t)> insertDependency = [&](int32_t index) {
        return wrapper->InsertClientDependency(index, Wrap<IUMLDependency>(dependency).Get());
    };
    const std::function<HRESULT(int32_t)> deleteConstraint
        = [&](int32_t index) { return wrapper->DeleteConstraint(index); };
    // Moves the constraint that stands at 0. A move does not make the list longer, so with two
    // constraints the last valid target is 1, and the row with 2 tests the first index past it.
    const std::function<HRESULT(int32_t)> moveConstraint
        = [&](int32_t index) { return wrapper->MoveConstraint(first.Get(), index); };
    const std::function<HRESULT(int32_t)> deleteAttachment
        = [&](int32_t index) { return wrapper->DeleteAttachment(index); };
    const std::function<HRESULT(int32_t)> insertAttachment
        = [&](int32_t index) { return wrapper->InsertAttachment(index, Text("more.txt").Get()); };
    const std::function<HRESULT(int32_t)> deleteTaggedReference = [&](int32_t index) {
        return wrapper->DeleteReferenceFromTaggedValue(
            Text("Tagging").Get(), Text("Tags").Get(), Text("friends").Get(), index);
    };
    const std::function<HRESULT(int32_t)> insertTaggedReference = [&](int32_t index) {
        return wrapper->InsertReferenceToTaggedValue(Text("Tagging").Get(), Text("Tags").Get(),
            Text("friends").Get(), index, Wrap<IExtensibleModel>(item).Get());
    };
    // Deletes and moves are tried both past the end and at -1. The inserts are tried with 99
    // alone, so these rows settle nothing about what an insert does with -1.
    const Case cases[] = {
        { "generated delete", 99, deleteDependency },
        { "generated delete", -1, deleteDependency },
        { "generated insert", 99, insertDependency },
        { "constraint delete", 99, deleteConstraint },
        { "constraint delete", -1, deleteConstraint },
        { "constraint move", 99, moveConstraint },
        { "constraint move", 2, moveConstraint },
        { "constraint move", -1, moveConstraint },
        { "attachment delete", 99, deleteAttachment },
        { "attachment delete", -1, deleteAttachment },
        { "attachment insert", 99, insertAttachment },
        { "tagged reference delete", 99, deleteTaggedReference },
        { "tagged reference delete", -1, deleteTaggedReference },
        { "tagged reference insert", 99, insertTaggedReference },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Run(c.Index), E_UNEXPECTED) << c.Member << " " << c.Index;
        // The message carries the index the caller gave, unchanged: 99 yields "List index out of
        // bounds (99)" and -1 yields "List index out of bounds (-1)".
        EXPECT_EQ(ErrorText(), "List index out of bounds (" + std::to_string(c.Index) + ")")
            << c.Member << " " << c.Index;
        EXPECT_EQ(state(), before) << c.Member << " " << c.Index;
        EXPECT_EQ(UndoCount(), steps) << c.Member << " " << c.Index;
    }

    // Inside the collection each still does its work.
    ASSERT_EQ(wrapper->MoveConstraint(first.Get(), 1), S_OK);
    // Moving "a" from 0 to 1 turns "ab" into "ba". This is the upper limit of the valid range,
    // next to the refused 2.
    EXPECT_EQ(extensible->GetConstraintAt(1)->GetName(), "a");
    ASSERT_EQ(wrapper->DeleteClientDependency(0), S_OK);
    // The collection held one dependency, so deleting at 0 empties it. These real changes come
    // after the loop, since they would upset the snapshot the cases are compared with.
    EXPECT_EQ(order->MOF_GetCollectionCount("ClientDependencies"), 0);
}

// A view moved into one that cannot hold it is refused, not answered with success.
TEST_F(RefusedWritesAutoTest, AViewMovedIntoOneThatCannotHoldItIsRefused)
{
    PModel* order = Create("Class", "Order");
    PModel* item = Create("Class", "Item");
    PUMLDiagram* diagram = App->CreateDiagram(Project, "ClassDiagram", false);
    ASSERT_NE(diagram, nullptr);
    // Both views stand on the same diagram, directly and not inside another view, so the move
    // asked for later differs from the present state in its container alone.
    PView* orderView = App->CreateViewOf(diagram->GetDiagramView(), order, 0, 0);
    PView* itemView = App->CreateViewOf(diagram->GetDiagramView(), item, 300, 0);
    ASSERT_TRUE(orderView && itemView);
    // Guards the premise: if a class view could hold another class view, the refusal expected
    // below would be wrong, and the test should stop here rather than blame MoveInto.
    ASSERT_FALSE(itemView->CanContainView(orderView));
    const int steps = UndoCount();

    EXPECT_EQ(Wrap<IView>(orderView)->MoveInto(Wrap<IView>(itemView).Get()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
    // No container and the same owning diagram together show that the view was not taken out of
    // its old place before the refusal, which the return code alone would not reveal.
    EXPECT_EQ(orderView->GetContainerView(), nullptr);
    EXPECT_EQ(orderView->GetOwnerDiagramView(), diagram->GetDiagramView());
    EXPECT_EQ(UndoCount(), steps);
}

// An object whose element was deleted is refused wherever it is an argument or the target of a
// change, where it used to be taken for null, or passed over, and answered with success: freed,
// with the text its own members give; still held by the undo history, out of the model, as an
// element that does not fit. Nothing changes and no step is recorded.
TEST_F(RefusedWritesAutoTest, AnObjectDeletedOrEndedIsRefusedWhereverItIsAnArgumentOrChanged)
{
    // The same body runs once per row. Freed decides whether the undo history is cleared after the
    // deletions, and Refusal is the error text that then has to come back from every row of the
    // case table.
    const struct {
        const char* State;
        bool Freed;
        std::string Refusal;
    } states[] = {
        { "held for undo", false, MessageText(TMessageKey::ERR_IMPROPER_ELEMENET) },
        { "freed", true, "The object of this automation object no longer exists" },
    };
    for (const auto& s : states) {
        // A new directory for each round, so the export and unit files named below do not exist at
        // the start and their appearance would be a case's doing.
        TempDir dir;
        PModel* order = Create("Class", "Order");
        PModel* kept = Create("Package", "Kept");
        PModel* package = Create("Package", "Gone");
        // Lies inside the package, so deleting the package takes it along, whereas goneView stands
        // on a diagram that is kept and has to be deleted by itself.
        PUMLDiagram* goneDiagram = App->CreateDiagram(package, "ClassDiagram", false);
        PUMLDiagram* diagram = App->CreateDiagram(kept, "ClassDiagram", false);
        ASSERT_TRUE(goneDiagram && diagram);
        PView* orderView = App->CreateViewOf(diagram->GetDiagramView(), order, 0, 0);
        PView* goneView = App->CreateViewOf(diagram->GetDiagramView(), package, 300, 0);
        ASSERT_TRUE(orderView && goneView);
        const std::string fragment = (dir.Path() / "Kept.mvf").string();
        // Writes a real fragment for the import case to read. With a missing file the import could
        // fail for that reason, and the case would say nothing about its deleted target.
        App->ExportModelFragment(dynamic_cast<PUMLPackage*>(kept), fragment);

        // The wrappers have to be made while the elements are still in the model. They are what a
        // script would be left holding after a deletion.
        const ComPtr<IUMLPackage> gone = Wrap<IUMLPackage>(package);
        const ComPtr<IUMLDiagram> goneDiagramWrapper = Wrap<IUMLDiagram>(goneDiagram);
        const ComPtr<IView> goneViewWrapper = Wrap<IView>(goneView);
        const ComPtr<INodeView> goneNode = Wrap<INodeView>(goneView);
        App->DeleteView(goneView);
        // The package is deleted last on purpose: the single Undo at the end of the round reverts
        // the latest step, and that has to be this one.
        App->DeleteModel(package);
        if (s.Freed) {
            App->ClearHistory(); // frees what was deleted
            // Confirms that the wrappers have noticed the loss. From here on in this round
            // package, goneDiagram and goneView point to freed memory and must not be
            // dereferenced; only the wrappers may be used.
            ASSERT_EQ(ObjectOf(gone.Get()), nullptr);
            ASSERT_EQ(ObjectOf(goneDiagramWrapper.Get()), nullptr);
            ASSERT_EQ(ObjectOf(goneViewWrapper.Get()), nullptr);
        }

        const ComPtr<IMorvaneApplication> application = NewApplicationObject();
        ComPtr<IProjectManager> projects;
        ComPtr<ISelectionManager> selection;
        ComPtr<IUMLFactory> factory;
        ASSERT_EQ(application->get_ProjectManager(projects.Receive()), S_OK);
        ASSERT_EQ(application->get_SelectionManager(selection.Receive()), S_OK);
        ASSERT_EQ(application->get_UMLFactory(factory.Receive()), S_OK);
        const ComPtr<IUMLClass> wrapper = Wrap<IUMLClass>(order);
        const ComPtr<IView> view = Wrap<IView>(orderView);
        // Borrowed from gone without a reference of its own, so it is valid only as long as gone
        // holds the object.
        IModel* goneModel = reinterpret_cast<IModel*>(gone.Get());
        const std::string exported = (dir.Path() / "Gone.mvf").string();
        const std::string unit = (dir.Path() / "Gone.mvu").string();
        // Counts owned elements and unit documents, reads where order sits and looks for the two
        // files. An export, a separated unit, a class made by the factory or a relocation would
        // each change the text.
        const auto state = [&] {
            std::string text = std::to_string(Project->GetOwnedElementCount()) + "|"
                + std::to_string(App->GetUnitDocumentCount()) + "|" + ReferenceText(order, "Namespace")
                + ReferenceText(order, "Container") + "|" + std::to_string(std::filesystem::exists(exported))
                + std::to_string(std::filesystem::exists(unit));
            // In the freed round even the dynamic_cast would read freed memory, so the flag is
            // tested first. While held for undo, the deleted elements can still be read, and their
            // name, documentation, stereotype and position show whether a refused change reached
            // them anyway.
            const auto* node = s.Freed ? nullptr : dynamic_cast<const PNodeView*>(goneView);
            if (node)
                text += "|" + package->GetName() + package->GetDocumentation()
                    + dynamic_cast<const PExtensibleModel*>(package)->GetStereotypeName() + "|"
                    + std::to_string(dynamic_cast<const PUMLPackage*>(package)->GetOwnedElementCount()) + "|"
                    + std::to_string(node->GetLeft()) + "," + std::to_string(node->GetTop());
            return text;
        };
        const std::string before = state();
        // Taken before the selection calls, so the undo checks in the loop also cover those:
        // selecting must not record a step.
        const int steps = UndoCount();

        struct Case {
            const char* Member;
            std::function<HRESULT()> Run;
        };
        // The selection's own rule: a model gone, still held for undo, selected clears the
        // selection; a view gone is selected on no diagram.
        App->SelectModel(order);
        // With order selected beforehand the count is 1. Held for undo, the call succeeds and the
        // selection drops to 0; freed, it is refused and order stays selected, leaving 1.
        EXPECT_EQ(selection->SelectModel(goneModel), s.Freed ? E_UNEXPECTED : S_OK) << s.State;
        EXPECT_EQ(App->GetSelectedModelCount(), s.Freed ? 1 : 0) << s.State;
        EXPECT_EQ(selection->SelectView(goneViewWrapper.Get()), s.Freed ? E_UNEXPECTED : S_OK) << s.State;
        if (s.Freed) {
            // The text belongs to the SelectView call just above. It is checked for the freed
            // round alone, as the held round answers S_OK and has no refusal to report.
            EXPECT_EQ(ErrorText(), s.Refusal);
        }
        const Case cases[] = {
            { "ExportModelFragment",
                [&] { return projects->ExportModelFragment(gone.Get(), Text(exported.c_str()).Get()); } },
            { "ImportModelFragment",
                [&] { return projects->ImportModelFragment(gone.Get(), Text(fragment.c_str()).Get()); } },
            { "ImportFramework",
                [&] { return projects->ImportFramework(gone.Get(), Text("Collections").Get()); } },
            { "SeparateUnit",
                [&] {
                    ComPtr<IUMLUnitDocument> made;
                    return projects->SeparateUnit(gone.Get(), Text(unit.c_str()).Get(), made.Receive());
                } },
            { "OpenUnit",
                [&] {
                    // No unit file exists at this path, yet the expected text is the one about the
                    // element. The target therefore has to be checked before a failure to open the
                    // file can be reported.
                    ComPtr<IUMLUnitDocument> made;
                    return projects->OpenUnit(gone.Get(), Text(unit.c_str()).Get(), made.Receive());
                } },
            { "MergeUnit", [&] { return projects->MergeUnit(gone.Get()); } },
            { "DeleteUnit", [&] { return projects->DeleteUnit(gone.Get()); } },
            { "OpenDiagram", [&] { return application->OpenDiagram(goneDiagramWrapper.Get()); } },
            { "CloseDiagram", [&] { return application->CloseDiagram(goneDiagramWrapper.Get()); } },
            { "SelectInModelExplorer", [&] { return application->SelectInModelExplorer(goneModel); } },
            { "DeleteModel", [&] { return application->DeleteModel(goneModel); } },
            { "DeleteView", [&] { return application->DeleteView(goneViewWrapper.Get()); } },
            { "SelectAdditionalModel", [&] { return selection->SelectAdditionalModel(goneModel); } },
            { "DeselectModel", [&] { return selection->DeselectModel(goneModel); } },
            { "MoveInto", [&] { return view->MoveInto(goneViewWrapper.Get()); } },
            { "RelocateTo", [&] { return wrapper->RelocateTo(goneModel); } },
            { "reference put",
                [&] { return wrapper->put_Container(reinterpret_cast<IUMLComponent*>(gone.Get())); } },
            { "collection add",
                [&] { return wrapper->AddClientDependency(reinterpret_cast<IUMLDependency*>(gone.Get())); } },
            { "factory owner",
                [&] {
                    // Receives nothing that the test looks at; a class created in spite of the
                    // refusal would show in the owned element count or the undo count.
                    ComPtr<IUMLClass> made;
                    return factory->CreateClass(reinterpret_cast<IUMLNamespace*>(gone.Get()), made.Receive());
                } },
            { "rename", [&] { return gone->put_Name(Text("Renamed").Get()); } },
            { "documentation put", [&] { return gone->put_Documentation(Text("notes").Get()); } },
            { "stereotype", [&] { return gone->SetStereotype(Text("part").Get()); } },
            { "view attribute put", [&] { return goneNode->put_Left(77); } },
            { "view moved", [&] { return goneViewWrapper->Move(5, 5); } },
        };
        for (const Case& c : cases) {
            EXPECT_EQ(c.Run(), E_UNEXPECTED) << s.State << ": " << c.Member;
            // The wording separates the rounds: an improper element while the undo history still
            // holds it, an object that no longer exists once it is freed.
            EXPECT_EQ(ErrorText(), s.Refusal) << s.State << ": " << c.Member;
            EXPECT_EQ(state(), before) << s.State << ": " << c.Member;
            EXPECT_EQ(UndoCount(), steps) << s.State << ": " << c.Member;
        }
        // Skipped in the freed round, where the history was cleared and the package cannot come
        // back.
        if (!s.Freed) {
            // Brought back by undo, it is in the model again and takes changes.
            App->Undo();
            // Uses the wrapper made before the deletion, showing that it was refused because of
            // the element's state and was not disabled for good.
            ASSERT_EQ(gone->put_Name(Text("Back").Get()), S_OK);
            // Reading through the old package pointer shows that undo put back the same element
            // that the wrapper refers to, not a copy of it.
            EXPECT_EQ(package->GetName(), "Back");
        }
    }
}

} // namespace
