/*
 * Exercises copying a model element to the clipboard and pasting it back as a detached tree. Most
 * tests build elements under Shop, call CopyModel, and compare either the raw bytes or the tree
 * PasteModel returns with the originals. Others place bytes on the clipboard with ForeignCopy, as
 * another program would, to check how the manager classifies, refuses or ignores them. Kinds,
 * Messages and the clipboard's counters from the fixture show which side effects came along, and
 * one test calls the payload reader directly without the fixture.
 */
#include "diagrams/clipboard/clipboard_exceptions.h"
#include "diagrams/clipboard/clipboard_payload.h"
#include "diagrams/tests/clipboard/clipboard_fixture.h"
#include "framework/model/visitor.h"
#include "framework/views/diagram_view.h"
#include "framework/views/view.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_document.h"
#include "umlmodel/uml_unit_operations.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Made into std::string because the clipboard's content map has string keys.
const std::string ModelFormat(PClipboardManager::ModelFormat);
const std::string ViewsFormat(PClipboardManager::ViewsFormat);

class ModelClipboardTest : public ClipboardTest {
protected:
    // Order gets an attribute typed by Customer and an operation with a parameter.
    PUMLAttribute* FillOrder()
    {
        auto* attribute = New<PUMLAttribute>("UMLAttribute");
        attribute->SetName("buyer");
        Order->AddAttribute(attribute);
        // Links both sides: the attribute also becomes a typed feature of Customer, whose count
        // goes from 0 to 1. PastingTwiceGivesTwoConsistentTrees builds on that count.
        attribute->SetType_(Customer);
        auto* operation = New<PUMLOperation>("UMLOperation");
        operation->SetName("total");
        Order->AddOperation(operation);
        auto* parameter = New<PUMLParameter>("UMLParameter");
        parameter->SetName("currency");
        operation->AddParameter(parameter);
        return attribute;
    }

    // Identities of the objects the visitor collects from the root. A set hides repeats within one
    // tree, so callers find clashes by inserting into a common set.
    static std::set<std::string> GuidsOf(PElement* root)
    {
        PReferenceCollectionVisitor visitor;
        root->Accept(visitor);
        std::set<std::string> guids;
        for (int i = 0; i < visitor.GetObjectCount(); ++i)
            guids.insert(visitor.GetObjectAt(i)->GetGuid());
        return guids;
    }

    // A model payload whose body is the text given.
    static std::string Payload(const std::string& kind, const std::string& body)
    {
        // The element kind stands in the first line alone: this header has DATAKIND but no
        // ELEMENTKIND or COPYCONTEXT, and the context is the plain word "context". No NUL is
        // added, so the text ends where the data end.
        return kind
            + "\rcontext\r<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<KVR:CLIPBOARDDATA xmlns:KVR=\"urn:morvane:model\" version=\"1\">\r\n"
              "<KVR:HEADER>\r\n<KVR:DATAKIND>MORVANE_MODEL</KVR:DATAKIND>\r\n</KVR:HEADER>\r\n"
              "<KVR:BODY>\r\n"
            + body + "</KVR:BODY>\r\n</KVR:CLIPBOARDDATA>\r\n";
    }
};

// The first two lines, then the XML with CR LF line ends and a NUL: the class without its
// owner, a reference into the document with its path name, the reference to its view (which
// names it back) empty.
TEST_F(ModelClipboardTest, PayloadOfAClassInAPackage)
{
    // Fixed identities let the expected text be spelled out byte for byte; generated ones would
    // differ from run to run.
    Shop->SetGuid("shopAAAAAAAAAAAAAAAAAAAA");
    Order->SetGuid("orderAAAAAAAAAAAAAAAAAAA");
    Customer->SetGuid("customerAAAAAAAAAAAAAAAA");
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    attribute->SetGuid("attributeAAAAAAAAAAAAAAA");
    attribute->SetName("buyer");
    Order->AddAttribute(attribute);
    attribute->SetType_(Customer);
    // The view is in no diagram. Setting its model is enough to enter it in Order's Views, which
    // is where "#Views" 1 in the expected text comes from.
    New<PView>("UMLClassView")->SetModel(Order);

    ASSERT_TRUE(Manager.CopyModel(Order));
    std::string expected
        = "UMLClass\rshopAAAAAAAAAAAAAAAAAAAA\r"
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
          "<KVR:CLIPBOARDDATA xmlns:KVR=\"urn:morvane:model\" version=\"1\">\r\n"
          "<KVR:HEADER>\r\n"
          "<KVR:DATAKIND>MORVANE_MODEL</KVR:DATAKIND>\r\n"
          "<KVR:ELEMENTKIND>UMLClass</KVR:ELEMENTKIND>\r\n"
          "<KVR:COPYCONTEXT>shopAAAAAAAAAAAAAAAAAAAA</KVR:COPYCONTEXT>\r\n"
          "</KVR:HEADER>\r\n"
          "<KVR:BODY>\r\n"
          "<KVR:OBJ name=\"MODELDATA\" type=\"UMLClass\" guid=\"orderAAAAAAAAAAAAAAAAAAA\">\r\n"
          "<KVR:ATTR name=\"Name\" type=\"string\">Order</KVR:ATTR>\r\n"
          "<KVR:ATTR name=\"#Views\" type=\"integer\">1</KVR:ATTR>\r\n"
          "<KVR:REF name=\"Views[0]\"></KVR:REF>\r\n"
          "<KVR:ATTR name=\"#Attributes\" type=\"integer\">1</KVR:ATTR>\r\n"
          "<KVR:OBJ name=\"Attributes[0]\" type=\"UMLAttribute\" guid=\"attributeAAAAAAAAAAAAAAA\">\r\n"
          "<KVR:ATTR name=\"Name\" type=\"string\">buyer</KVR:ATTR>\r\n"
          "<KVR:REF name=\"Type_\" "
          "pathname=\"Project::Shop::Customer\">customerAAAAAAAAAAAAAAAA</KVR:REF>\r\n"
          "<KVR:REF name=\"Owner\">orderAAAAAAAAAAAAAAAAAAA</KVR:REF>\r\n"
          "</KVR:OBJ>\r\n"
          "</KVR:OBJ>\r\n"
          "</KVR:BODY>\r\n"
          "</KVR:CLIPBOARDDATA>\r\n";
    // Appended as a character, since a NUL inside the literal would end the string built from it.
    expected += '\0';
    EXPECT_EQ(ModelData(), expected);
    EXPECT_EQ(Manager.GetContentKind(), PClipboardManager::ckModel);
    EXPECT_EQ(Manager.GetElementKind(), "UMLClass");
    EXPECT_EQ(Manager.GetCopyContext(), "shopAAAAAAAAAAAAAAAAAAAA");
    // One copy gives exactly one change event, although the manager writes and follows the same
    // clipboard.
    EXPECT_EQ(Kinds, std::vector<int> { PClipboardManager::ckModel });
}

// The copy takes the class out of its package only while it is written.
TEST_F(ModelClipboardTest, CopyLeavesOwnerPlaceAndDocumentAsTheyWere)
{
    FillOrder();
    // A third class after Order and Customer, so that Order put back at the end instead of its old
    // place would shift the others.
    auto* last = NewOwned<PUMLClass>(Shop, "UMLClass", "Invoice");
    NewClassDiagram();
    // Building the project may have marked the document as modified; without this reset the check
    // after the copy would say nothing about the copy.
    Document->SetModified(false);
    std::vector<PModel*> owned;
    for (int i = 0; i < Shop->GetOwnedModelCount(); ++i)
        owned.push_back(Shop->GetOwnedModelAt(i));

    ASSERT_TRUE(Manager.CopyModel(Order));
    EXPECT_EQ(Order->GetNamespace(), Shop);
    // Order, Customer and Invoice were added in that order, so Order is at 0 and Invoice at 2.
    EXPECT_EQ(Shop->IndexOfOwnedElement(Order), 0);
    EXPECT_EQ(Shop->IndexOfOwnedElement(last), 2);
    std::vector<PModel*> after;
    for (int i = 0; i < Shop->GetOwnedModelCount(); ++i)
        after.push_back(Shop->GetOwnedModelAt(i));
    // Compares the pointers in order, so the diagram among the owned models has to keep its place
    // too.
    EXPECT_EQ(after, owned);
    EXPECT_FALSE(Document->IsModified());
    // The owner is left out of the text altogether, not written as an empty reference.
    EXPECT_EQ(ModelData().find("Namespace"), std::string::npos);
}

// Each paste is a new tree: fresh identities, its own parts, references out of it linked to
// the project's elements, attached to nothing.
TEST_F(ModelClipboardTest, PastingTwiceGivesTwoConsistentTrees)
{
    FillOrder();
    ASSERT_TRUE(Manager.CopyModel(Order));
    PObjectPtr<PModel> first = Manager.PasteModel();
    // Pastes from the same data again: the first paste uses nothing up, and the new identities
    // must differ between the two as well.
    PObjectPtr<PModel> second = Manager.PasteModel();
    ASSERT_TRUE(first && second);

    const std::set<std::string> original = GuidsOf(Order);
    // Starts with the original's identities, so the insert below fails on a clash with Order's
    // tree as well as with the other copy.
    std::set<std::string> seen = original;
    for (PModel* pasted : { first.get(), second.get() }) {
        auto* copy = dynamic_cast<PUMLClass*>(pasted);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetName(), "Order");
        EXPECT_EQ(copy->GetOwner(), nullptr);
        EXPECT_EQ(copy->GetNamespace(), nullptr);
        for (const std::string& guid : GuidsOf(copy))
            EXPECT_TRUE(seen.insert(guid).second) << "identity met twice: " << guid;
        ASSERT_EQ(copy->GetAttributeCount(), 1);
        PUMLAttribute* attribute = copy->GetAttributeAt(0);
        // The inner reference leads to the copy, not back to Order, whose identity stands in the
        // payload.
        EXPECT_EQ(attribute->GetOwner(), copy);
        EXPECT_EQ(attribute->GetType_(), Customer);
        ASSERT_EQ(copy->GetOperationCount(), 1);
        PUMLOperation* operation = copy->GetOperationAt(0);
        EXPECT_EQ(operation->GetOwner(), copy);
        ASSERT_EQ(operation->GetParameterCount(), 1);
        EXPECT_EQ(operation->GetParameterAt(0)->GetName(), "currency");
    }
    // Three trees of equal size with no identity in common: the original, the first copy and the
    // second.
    EXPECT_EQ(seen.size(), original.size() * 3);
    // The original keeps its parts; the type is shared by all three attributes.
    EXPECT_EQ(Order->GetAttributeAt(0)->GetOwner(), Order);
    // One attribute of the original and one of each copy: 1 + 2 = 3. Destroying the copies must
    // take their attributes off Customer's list again, which leaves 1.
    EXPECT_EQ(Customer->GetTypedFeatureCount(), 3);
    first.reset();
    second.reset();
    EXPECT_EQ(Customer->GetTypedFeatureCount(), 1);
}

// A one-to-one link between two copied elements comes back between their copies; one to an
// element left behind is not taken from it.
TEST_F(ModelClipboardTest, OneToOneLinksStayWithinTheCopy)
{
    // Holds both ends of the link, so copying Inner takes both along, while copying Line alone
    // leaves the association class behind.
    auto* inner = NewOwned<PUMLPackage>(Shop, "UMLPackage", "Inner");
    auto* klass = NewOwned<PUMLClass>(inner, "UMLClass", "Line");
    auto* associationClass = NewOwned<PUMLAssociationClass>(inner, "UMLAssociationClass", "Link");
    associationClass->SetClassSide(klass);

    ASSERT_TRUE(Manager.CopyModel(inner));
    PObjectPtr<PModel> package = Manager.PasteModel();
    ASSERT_TRUE(package);
    auto* pasted = static_cast<PUMLPackage*>(package.get());
    ASSERT_EQ(pasted->GetOwnedElementCount(), 2);
    // The unchecked casts rely on the order in which the elements were added: Line at 0, Link at
    // 1.
    auto* pastedClass = static_cast<PUMLClass*>(pasted->GetOwnedElementAt(0));
    auto* pastedLink = static_cast<PUMLAssociationClass*>(pasted->GetOwnedElementAt(1));
    EXPECT_EQ(pastedLink->GetClassSide(), pastedClass);
    EXPECT_EQ(pastedClass->GetAssociationClass(), pastedLink);
    EXPECT_EQ(associationClass->GetClassSide(), klass);

    // Now the partner is outside the copy. It can have one class side, so linking it to the pasted
    // class would take it away from the original; the copy comes back without a link instead.
    ASSERT_TRUE(Manager.CopyModel(klass));
    PObjectPtr<PModel> alone = Manager.PasteModel();
    ASSERT_TRUE(alone);
    EXPECT_EQ(static_cast<PUMLClass*>(alone.get())->GetAssociationClass(), nullptr);
    EXPECT_EQ(associationClass->GetClassSide(), klass);
    EXPECT_EQ(klass->GetAssociationClass(), associationClass);
}

// A diagram comes with its diagram view and views, all with fresh identities, and goes back
// to its place among its owner's diagrams and owned models.
TEST_F(ModelClipboardTest, DiagramIsCopiedWithItsViews)
{
    // Takes index 0, so that the copied diagram belongs at 1 and one put back at the front would
    // be noticed.
    auto* first = New<PUMLClassDiagram>("UMLClassDiagram");
    Shop->AddOwnedDiagram(first);
    auto* diagram = New<PUMLClassDiagram>("UMLClassDiagram");
    diagram->SetName("Classes");
    Shop->AddOwnedDiagram(diagram);
    NewOwned<PUMLClass>(Shop, "UMLClass", "Later");
    auto* diagramView = New<PDiagramView>("UMLClassDiagramView");
    diagram->SetDiagramView(diagramView);
    auto* view = New<PView>("UMLClassView");
    view->SetModel(Order);
    diagramView->AddOwnedView(view);
    // Noted before the copy, because the place among the owned models also counts the package's
    // other elements.
    const int ownedIndex = Shop->IndexOfOwnedModel(diagram);

    ASSERT_TRUE(Manager.CopyModel(diagram));
    EXPECT_EQ(Manager.GetElementKind(), "UMLClassDiagram");
    EXPECT_EQ(Shop->IndexOfOwnedDiagram(diagram), 1);
    EXPECT_EQ(Shop->IndexOfOwnedModel(diagram), ownedIndex);
    EXPECT_EQ(diagram->GetDiagramOwner(), Shop);

    PObjectPtr<PModel> pasted = Manager.PasteModel();
    auto* copy = dynamic_cast<PUMLClassDiagram*>(pasted.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDiagramOwner(), nullptr);
    PDiagramView* copiedView = copy->GetDiagramView();
    ASSERT_NE(copiedView, nullptr);
    EXPECT_NE(copiedView->GetGuid(), diagramView->GetGuid());
    ASSERT_EQ(copiedView->GetOwnedViewCount(), 1);
    EXPECT_NE(copiedView->GetOwnedViewAt(0)->GetGuid(), view->GetGuid());
    // Order is not part of the diagram's copy, so the new view shows the existing class and not a
    // second one.
    EXPECT_EQ(copiedView->GetOwnedViewAt(0)->GetModel(), Order);
}

// A package stored as a unit of its own is part of the copy of what holds it, and stays the
// root of its document.
TEST_F(ModelClipboardTest, UnitsBelowTheCopiedModelAreCopied)
{
    auto* inner = NewOwned<PUMLPackage>(Shop, "UMLPackage", "Inner");
    NewOwned<PUMLClass>(inner, "UMLClass", "Line");
    // From here Inner is the root of its own document while still owned by Shop, so the copy has
    // to reach across a document border.
    PUMLUnitDocument* unit = SeparateUnit(inner, (Dir.Path() / "Inner.mvu").string());
    ASSERT_TRUE(Manager.CopyModel(Shop));
    EXPECT_EQ(inner->GetDocument(), unit);
    EXPECT_EQ(unit->GetDocumentElement(), inner);
    PObjectPtr<PModel> pasted = Manager.PasteModel();
    ASSERT_TRUE(pasted);
    auto* copy = dynamic_cast<PUMLPackage*>(pasted->FindByName("Inner"));
    ASSERT_NE(copy, nullptr);
    // The copy of Inner is an ordinary package within the pasted tree; being a document's root is
    // not carried over.
    EXPECT_FALSE(copy->IsDocumentElement());
    EXPECT_NE(copy->FindByName("Line"), nullptr);
}

// The formats present decide the kind, and the model format wins when both are there. The contents
// are mere stubs, as nothing is pasted here.
TEST_F(ModelClipboardTest, ClipboardFormatsDecideTheContentKind)
{
    const struct {
        const char* Name;
        std::map<std::string, std::string> Content;
        int Kind;
    } cases[] = {
        { "both formats", { { ModelFormat, "UMLClass\rc\r<x/>" }, { ViewsFormat, "V\rc\r<x/>" } },
            PClipboardManager::ckModel },
        { "views", { { ViewsFormat, "V\rc\r<x/>" } }, PClipboardManager::ckViews },
        { "another program's text", { { "text/plain", "hello" } }, PClipboardManager::ckNone },
        { "nothing", {}, PClipboardManager::ckNone },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Emptied for each case, so that the one event expected is this case's own. The last two
        // cases both give ckNone, which shows that an event comes even when the kind stays the
        // same.
        Kinds.clear();
        Clipboard.ForeignCopy(c.Content);
        EXPECT_EQ(Kinds, std::vector<int> { c.Kind });
        EXPECT_EQ(Manager.GetContentKind(), c.Kind);
    }
}

// Once another program has replaced the contents, the earlier copy is gone for the manager too: it
// pastes from the clipboard, not from something it remembered.
TEST_F(ModelClipboardTest, ForeignOwnerEndsThePaste)
{
    ASSERT_TRUE(Manager.CopyModel(Order));
    Kinds.clear();
    Clipboard.ForeignCopy({ { "text/plain", "hello" } });
    EXPECT_EQ(Kinds, std::vector<int> { PClipboardManager::ckNone });
    EXPECT_FALSE(Manager.PasteModel());
    std::string kind, context;
    EXPECT_FALSE(Manager.ReadModelDataHeader(kind, context));
}

// A clipboard that cannot be asked counts as holding nothing.
TEST_F(ModelClipboardTest, ClipboardFailureCountsAsNothing)
{
    ASSERT_TRUE(Manager.CopyModel(Order));
    Clipboard.FailQueries = true;
    // Setting the flag changes no content and so brings no event; the manager has to be told to
    // look again.
    Manager.UpdateContentKind();
    EXPECT_EQ(Manager.GetContentKind(), PClipboardManager::ckNone);
    EXPECT_FALSE(Manager.PasteModel());
}

// The two header lines can be read without building the model, which lets a caller decide whether
// a paste fits a target before doing it.
TEST_F(ModelClipboardTest, HeaderLinesAreWhatPasteIsAskedAbout)
{
    std::string kind, context;
    EXPECT_FALSE(Manager.ReadModelDataHeader(kind, context));
    // Writes the data directly instead of through CopyModel; the header must be readable either
    // way.
    Manager.WriteModelData(Order);
    ASSERT_TRUE(Manager.ReadModelDataHeader(kind, context));
    EXPECT_EQ(kind, "UMLClass");
    EXPECT_EQ(context, Shop->GetGuid());
    EXPECT_TRUE(CanPasteModelData(*Shop, Manager));
    // Order's owner is Shop and Shop's owner is the project, so this asks about pasting a class
    // straight into the project, which is refused.
    EXPECT_FALSE(CanPasteModelData(*Order->GetOwner()->GetOwner(), Manager));
}

// What can be copied at all: nil, a project (no owner), an association end never reach the
// clipboard; without registered formats every copy says so.
TEST_F(ModelClipboardTest, ModelsThatCannotBeCopied)
{
    EXPECT_FALSE(Manager.CopyModel(nullptr));
    EXPECT_FALSE(Manager.CopyModel(Project()));
    auto* end = New<PUMLAssociationEnd>("UMLAssociationEnd");
    EXPECT_FALSE(Manager.CopyModel(end));
    // Counts writes to the clipboard: a refusal must leave the earlier contents alone, and here it
    // also shows no message.
    EXPECT_EQ(Clipboard.SetCount, 0);
    EXPECT_TRUE(Messages.Requests.empty());
}

TEST_F(ModelClipboardTest, WithoutFormatsEveryCopyIsRefusedWithAMessage)
{
    // Undoes the fixture's own initialisation, so that the second Initialize registers again and
    // meets the failure.
    Manager.Finalize();
    Clipboard.FailRegistration = true;
    Manager.Initialize();
    ASSERT_EQ(Messages.Requests.size(), 1u);
    // The text says that the clipboard formats cannot be registered; the one after the refused
    // copy says that the clipboard menu cannot be run.
    EXPECT_EQ(Messages.Requests[0].Text, "클립보드 포맷을 등록할 수 없습니다.");
    EXPECT_EQ(Messages.Requests[0].Kind, TMessageKind::Error);
    EXPECT_FALSE(Manager.IsRegistered());
    EXPECT_FALSE(Manager.CopyModel(Order));
    // One message for the failed registration and one more for the refused copy.
    ASSERT_EQ(Messages.Requests.size(), 2u);
    EXPECT_EQ(Messages.Requests[1].Text, "클립보드 메뉴를 실행할 수 없습니다.");
    EXPECT_EQ(Clipboard.SetCount, 0);
}

// The data would count as a model if the manager still listened, so an empty Kinds shows that it
// does not. TearDown finalizes again, which means that Finalize must bear being called twice.
TEST_F(ModelClipboardTest, FinalizeStopsFollowingTheClipboard)
{
    Manager.Finalize();
    Clipboard.ForeignCopy({ { ModelFormat, "UMLClass\rc\r" } });
    EXPECT_TRUE(Kinds.empty());
}

TEST_F(ModelClipboardTest, CopyIsDoneUnderTheBusyCursor)
{
    // A depth of -1 cannot come from the port, so it would show that the callback never ran.
    int depth = -1;
    // Runs while the copy is changing the clipboard, the one moment at which the busy state can be
    // seen; afterwards the depth must be back at 0.
    Clipboard.OnChanged = [&] { depth = Messages.BusyDepth; };
    ASSERT_TRUE(Manager.CopyModel(Order));
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(Messages.BusyDepth, 0);
}

// Clipboard bytes: lines end at CR, LF or both; the text ends at a NUL or where the data end.
TEST(ClipboardPayload, ReadingSplitsHeaderAndContent)
{
    // A lone line gives no kind, even when it is ended. Content lines come out with CR LF whatever
    // ended them, and an unended last line gains one: "<a>\r<b/>\r\n</a>" becomes three lines
    // ended alike. The cases with a NUL pass their length, since the literal would otherwise stop
    // there. In "K\0\rC\r<a/>" the text ends after K, which leaves a lone line and so nothing.
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Kind;
        const char* Context;
        const char* Content;
    } cases[] = {
        { "a single line", "UMLClass", "", "", "" },
        { "a single line ended", "UMLClass\r\n", "", "", "" },
        { "header only", "UMLClass\rguid\r", "UMLClass", "guid", "" },
        { "CR, LF and CR LF", "K\r\nC\n<a>\r<b/>\r\n</a>", "K", "C", "<a>\r\n<b/>\r\n</a>\r\n" },
        { "empty lines kept", "K\rC\r\r<a/>\r\n", "K", "C", "\r\n<a/>\r\n" },
        { "ends at NUL", std::string("K\rC\r<a/>\0<junk>", 15), "K", "C", "<a/>\r\n" },
        { "NUL in the header", std::string("K\0\rC\r<a/>", 9), "", "", "" },
        { "no NUL at the end", "K\rC\r<a/>", "K", "C", "<a/>\r\n" },
        { "nothing", "", "", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A copy of exactly the bytes, so a read past their end is caught.
        const std::vector<char> bytes(c.Bytes.begin(), c.Bytes.end());
        // The size is passed because no NUL follows the vector's bytes; for the empty case the
        // pointer may be null with size 0.
        const TClipboardPayload payload = ReadPayload(std::string_view(bytes.data(), bytes.size()));
        EXPECT_EQ(payload.ElementKind, c.Kind);
        EXPECT_EQ(payload.CopyContext, c.Context);
        EXPECT_EQ(payload.Content, c.Content);
    }
}

// The kind follows from the format's presence alone, so it is ckModel although there is nothing to
// paste. The length 8 covers just the letters of "UMLClass", with no line end or NUL.
TEST_F(ModelClipboardTest, SingleLinePayloadReadsAsEmpty)
{
    Clipboard.ForeignCopy({ { ModelFormat, std::string("UMLClass", 8) } });
    EXPECT_EQ(Manager.GetContentKind(), PClipboardManager::ckModel);
    EXPECT_FALSE(Manager.PasteModel());
    std::string kind, context;
    EXPECT_FALSE(Manager.ReadModelDataHeader(kind, context));
}

// Data from other programs: each is refused with the clipboard's message, and nothing read
// stays alive.
TEST_F(ModelClipboardTest, MalformedContentIsAClearError)
{
    // Taken before the first case, so that elements left over from any case show up in the
    // comparison at the end of the loop.
    const int live = LiveElementCount();
    // Detail is a piece the message must contain, in the later cases the offending type or value.
    // The package case nests a class, so more than one object has to be released. In the view case
    // the header and the type agree, and it is refused because a view is no model.
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Detail;
    } cases[] = {
        { "not XML", "UMLClass\rc\r<KVR:CLIPBOARDDATA", "clipboard" },
        { "not UTF-8", "UMLClass\rc\r<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xff\xfe</a>",
            "clipboard" },
        { "unknown class",
            Payload(
                "UMLClass", "<KVR:OBJ name=\"MODELDATA\" type=\"NoSuchClass\" guid=\"g\">\r\n</KVR:OBJ>\r\n"),
            "NoSuchClass" },
        { "another kind than the header says",
            Payload("UMLClass",
                "<KVR:OBJ name=\"MODELDATA\" type=\"UMLPackage\" guid=\"g\">\r\n"
                "<KVR:OBJ name=\"OwnedElements[0]\" type=\"UMLClass\" guid=\"h\">\r\n</KVR:OBJ>\r\n"
                "<KVR:ATTR name=\"#OwnedElements\" type=\"integer\">1</KVR:ATTR>\r\n</KVR:OBJ>\r\n"),
            "UMLPackage" },
        { "a view as model",
            Payload("UMLClassView",
                "<KVR:OBJ name=\"MODELDATA\" type=\"UMLClassView\" guid=\"g\">\r\n</KVR:OBJ>\r\n"),
            "UMLClassView" },
        { "a bad number",
            Payload("UMLClass",
                "<KVR:OBJ name=\"MODELDATA\" type=\"UMLClass\" guid=\"g\">\r\n"
                "<KVR:ATTR name=\"#Attributes\" type=\"integer\">many</KVR:ATTR>\r\n</KVR:OBJ>\r\n"),
            "many" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Clipboard.ForeignCopy({ { ModelFormat, c.Bytes } });
        const std::string message = MessageOf<EClipboardDataError>([&] { Manager.PasteModel(); });
        // The fixed opening says that the clipboard's contents cannot be pasted; the particular
        // cause follows the colon.
        EXPECT_TRUE(message.starts_with("클립보드의 내용을 붙여넣을 수 없습니다: ")) << message;
        EXPECT_NE(message.find(c.Detail), std::string::npos) << message;
        // Checked after the exception has passed, when the partly built tree must already be gone.
        EXPECT_EQ(LiveElementCount(), live);
    }
}

// Content of another kind, without a header or a body pastes nothing.
TEST_F(ModelClipboardTest, ContentWithoutModelDataPastesNothing)
{
    const std::string views = "UMLClass\rc\r<KVR:CLIPBOARDDATA xmlns:KVR=\"urn:morvane:model\"><KVR:HEADER>"
                              "<KVR:DATAKIND>MORVANE_VIEWS</KVR:DATAKIND></KVR:HEADER><KVR:BODY/>"
                              "</KVR:CLIPBOARDDATA>";
    // In turn: views under the model format, no header, a header without a body, and a body
    // without an object. Unlike malformed content, these give an empty result and no exception.
    for (const std::string& bytes : { views, std::string("UMLClass\rc\r<a/>"),
             std::string("UMLClass\rc\r<a><HEADER><DATAKIND>MORVANE_MODEL</DATAKIND></HEADER></a>"),
             Payload("UMLClass", "") }) {
        Clipboard.ForeignCopy({ { ModelFormat, bytes } });
        EXPECT_FALSE(Manager.PasteModel()) << bytes;
    }
}

// References of a payload may not take an existing element from its owner or its one-to-one
// partner: the pasted class stays unattached and the project as it was.
TEST_F(ModelClipboardTest, PasteTakesNothingFromTheProject)
{
    auto* associationClass = NewOwned<PUMLAssociationClass>(Shop, "UMLAssociationClass", "Link");
    // Customer now has its one-to-one partner. The payload names the same association class, and
    // accepting that would push Customer out.
    associationClass->SetClassSide(Customer);
    auto* typed = New<PUMLAttribute>("UMLAttribute");
    Customer->AddAttribute(typed);
    // The attribute is typed by Order. The payload lists it among the new class's typed features,
    // and accepting that would change its type.
    typed->SetType_(Order);
    // Three references claim something that is taken: the namespace, the association class and the
    // typed feature. The fourth, the type of the payload's own attribute, takes nothing from
    // Customer.
    const std::string body = "<KVR:OBJ name=\"MODELDATA\" type=\"UMLClass\" guid=\"g\">\r\n"
                             "<KVR:ATTR name=\"Name\" type=\"string\">Intruder</KVR:ATTR>\r\n"
                             "<KVR:REF name=\"Namespace\">"
        + Shop->GetGuid()
        + "</KVR:REF>\r\n"
          "<KVR:REF name=\"AssociationClass\">"
        + associationClass->GetGuid()
        + "</KVR:REF>\r\n"
          "<KVR:ATTR name=\"#TypedFeatures\" type=\"integer\">1</KVR:ATTR>\r\n"
          "<KVR:REF name=\"TypedFeatures[0]\">"
        + typed->GetGuid()
        + "</KVR:REF>\r\n"
          "<KVR:ATTR name=\"#Attributes\" type=\"integer\">1</KVR:ATTR>\r\n"
          "<KVR:OBJ name=\"Attributes[0]\" type=\"UMLAttribute\" guid=\"a\">\r\n"
          "<KVR:REF name=\"Type_\">"
        + Customer->GetGuid() + "</KVR:REF>\r\n</KVR:OBJ>\r\n</KVR:OBJ>\r\n";
    // Counted before the paste, to show that naming Shop as the namespace does not add the class
    // to it.
    const int owned = Shop->GetOwnedModelCount();
    Clipboard.ForeignCopy({ { ModelFormat, Payload("UMLClass", body) } });
    PObjectPtr<PModel> pasted = Manager.PasteModel();
    ASSERT_TRUE(pasted);
    auto* intruder = static_cast<PUMLClass*>(pasted.get());
    EXPECT_EQ(intruder->GetName(), "Intruder");
    EXPECT_EQ(intruder->GetOwner(), nullptr);
    EXPECT_EQ(Shop->GetOwnedModelCount(), owned);
    EXPECT_EQ(intruder->GetAssociationClass(), nullptr);
    EXPECT_EQ(associationClass->GetClassSide(), Customer);
    EXPECT_EQ(intruder->GetTypedFeatureCount(), 0);
    // The typed feature was refused on both sides: the new class lists none, and the attribute
    // keeps its type.
    EXPECT_EQ(typed->GetType_(), Order);
    // A link that takes nothing from its target is made.
    ASSERT_EQ(intruder->GetAttributeCount(), 1);
    // A type can be shared by many attributes, so linking from the attribute's side displaces
    // nobody, unlike the claim through TypedFeatures.
    EXPECT_EQ(intruder->GetAttributeAt(0)->GetType_(), Customer);
}

} // namespace
