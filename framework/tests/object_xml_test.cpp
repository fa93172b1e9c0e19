/*
 * Saves element trees as XML text, loads them back and links them again, checking what survives
 * and how damaged text is handled. PXMLObjectWriter writes an element under a given name and
 * leaves out default values. PXMLObjectReader rebuilds the objects but only queues their
 * references, as identity and path, in a PReferenceResolver, because a target may come later in
 * the text. A separate call to Resolve or ResolveWithin then makes the links. The fixture's Save,
 * Load and RoundTrip run these steps, with FResolver as the queue between loading and resolving.
 */
#include "framework/model/diagram.h"
#include "framework/model/document.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/object_xml_reader.h"
#include "framework/persistence/object_xml_text.h"
#include "framework/persistence/object_xml_writer.h"
#include "framework/persistence/persistence_exceptions.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/tests/model_fixture.h"
#include "platform/rtl/exceptions.h"
#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Reads and writes element trees through a text held in memory, as the clipboard does.
class ObjectXmlTest : public ModelTest {
protected:
    // Gives the bare OBJ element without a body around it; Load adds the body that declares the
    // KVR prefix. Both use the name DocumentElement, which is how the reader finds the root again.
    std::string Save(PElement* root, const PXMLObjectWriter::FilterSlotEvent& filter = {})
    {
        std::string text;
        PXMLObjectWriter writer(text);
        writer.OnFilterSlot = filter;
        writer.WriteObject("DocumentElement", root, nullptr);
        return text;
    }

    // The element read from `body` lines, with its references queued in FResolver.
    PElement* Load(const std::string& body)
    {
        // The parsed document is kept in a member so that it outlives the reader that walks it.
        // The references found are left in FResolver, and the caller decides how to resolve them.
        FXml = XmlDocument::LoadFromBuffer("<KVR:BODY xmlns:KVR=\"urn:x\">" + body + "</KVR:BODY>");
        PXMLObjectReader reader(FXml.DocumentElement(), &FResolver);
        return reader.ReadObject("DocumentElement", nullptr);
    }

    // Saves, frees, loads and resolves, in that order. The copy carries the same identities as the
    // original, so the original must be gone before references are looked up by identity. The
    // pointer passed in, and those to the parts it owned, are dead afterwards.
    TItem* RoundTrip(TItem* root)
    {
        const std::string text = Save(root);
        FreeObject(root);
        auto* copy = dynamic_cast<TItem*>(Load(text));
        FResolver.Resolve();
        return copy;
    }

    // Counts the class Item alone; diagrams have a metaclass of their own.
    int LiveItems() const { return FMetaModel->FindMetaClass("Item")->GetInstanceCount(); }

    // a.Comments = [c, d], b.Comments = [d, c], c.AnnotatedElements = [b, a] and
    // d.AnnotatedElements = [a, b]: no order of links that append on both ends gives this.
    static void Cross(TItem* a, TItem* b, TItem* c, TItem* d)
    {
        // After the three AddComment calls b has [d, c], a has [c], c has [b, a] and d has [b];
        // inserting a at the front of d's end gives [a, b] and appends d to a's list. With appends
        // alone, a would need a-c before a-d, d a-d before b-d, b b-d before b-c, and c b-c before
        // a-c, which is a circle.
        b->AddComment(d);
        b->AddComment(c);
        a->AddComment(c);
        d->MOF_InsertCollectionItem("AnnotatedElements", 0, a);
    }

    // The names of the items of one end, in order.
    static std::vector<std::string> Names(const TItem* item, std::string_view end)
    {
        // The cast needs an end that holds nothing but TItem objects, as Comments and
        // AnnotatedElements do in these tests.
        std::vector<std::string> names;
        for (int k = 0; k < item->MOF_GetCollectionCount(end); ++k)
            names.push_back(static_cast<TItem*>(item->MOF_GetCollectionItem(end, k))->GetName());
        return names;
    }

    static void ExpectCrossed(const TItem* a, const TItem* b, const TItem* c, const TItem* d)
    {
        using Order = std::vector<std::string>;
        EXPECT_EQ(Names(a, "Comments"), (Order { "c", "d" }));
        EXPECT_EQ(Names(b, "Comments"), (Order { "d", "c" }));
        EXPECT_EQ(Names(c, "AnnotatedElements"), (Order { "b", "a" }));
        EXPECT_EQ(Names(d, "AnnotatedElements"), (Order { "a", "b" }));
    }

    PReferenceResolver FResolver;
    XmlDocument FXml;
};

TEST_F(ObjectXmlTest, EveryValueKindSurvivesARoundTrip)
{
    TItem* root = NewItem("Root", nullptr, "UMLProject");
    root->SetGuid("RootGuid000000000000000A");
    TItem* a = NewItem("A <&\"> 한글", root);
    TItem* b = NewItem("B", root);
    // The smallest int, spelled as a subtraction because 2147483648 does not fit an int and so
    // cannot simply be negated.
    a->Count = -2147483647 - 1;
    a->Ratio = -1.25e-7;
    a->Active = false;
    // An XML parser turns CR LF and a lone CR into LF, so this text survives only if each carriage
    // return is written as a character reference.
    a->Note = "line 1\r\nline 2\n\ttabbed\rlast";
    a->Kind = 2;
    a->Shape = "10,20;30,40";
    a->SetDocumentation("설명");
    a->AddAttachment("파일.txt");
    a->AddAttachment("http://x/?a=1&b=2");
    // a and b target each other, and a supplier is the root itself. Whichever is read first names
    // something not yet read, so these links can be made only once the whole tree exists.
    a->Target = b;
    a->Suppliers.Add(b);
    a->Suppliers.Add(root);
    b->Target = a;
    b->Count = 7;
    b->Active = true;
    // Count 7 differs from the default, while Active and Note are set to their defaults here: they
    // are left out of the text and must come back from the new object's own initial values.
    b->Note = "none";
    auto* d = static_cast<PDiagram*>(FMetaModel->CreateInstance("TestDiagram"));
    d->SetName("D");
    d->SetDefaultDiagram(true);
    a->AddOwnedDiagram(d);
    // Copied now, because RoundTrip frees root and with it a and d.
    const std::string aGuid = a->GetGuid();
    const std::string dGuid = d->GetGuid();

    TItem* copy = RoundTrip(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetGuid(), "RootGuid000000000000000A");
    ASSERT_EQ(copy->GetOwnedElementCount(), 2);
    TItem* a2 = copy->GetOwnedElementAt(0);
    TItem* b2 = copy->GetOwnedElementAt(1);
    EXPECT_EQ(a2->GetGuid(), aGuid);
    EXPECT_EQ(a2->GetName(), "A <&\"> 한글");
    EXPECT_EQ(a2->Count, -2147483647 - 1);
    EXPECT_DOUBLE_EQ(a2->Ratio, -1.25e-7);
    EXPECT_FALSE(a2->Active);
    EXPECT_EQ(a2->Note, "line 1\r\nline 2\n\ttabbed\rlast");
    EXPECT_EQ(a2->Kind, 2);
    EXPECT_EQ(a2->Shape, "10,20;30,40");
    EXPECT_EQ(a2->GetDocumentation(), "설명");
    ASSERT_EQ(a2->GetAttachmentCount(), 2);
    EXPECT_EQ(a2->GetAttachmentAt(1), "http://x/?a=1&b=2");
    // References must lead to the new objects, not merely to elements with equal content, so
    // pointers are compared.
    EXPECT_EQ(a2->Target, b2);
    ASSERT_EQ(a2->Suppliers.GetCount(), 2);
    EXPECT_EQ(a2->Suppliers.GetAt(0), b2);
    EXPECT_EQ(a2->Suppliers.GetAt(1), copy);
    EXPECT_EQ(b2->Target, a2);
    EXPECT_EQ(b2->Count, 7);
    EXPECT_TRUE(b2->Active) << "the default, not written";
    EXPECT_EQ(b2->Note, "none");
    // The way back to the owner is a reference too, and has to agree with the place where the part
    // was nested.
    EXPECT_EQ(a2->GetNamespace(), copy);
    ASSERT_EQ(a2->GetOwnedDiagramCount(), 1);
    PDiagram* d2 = a2->GetOwnedDiagramAt(0);
    EXPECT_EQ(d2->GetGuid(), dGuid);
    EXPECT_TRUE(d2->IsDefaultDiagram());
    EXPECT_EQ(d2->GetDiagramOwner(), a2);
    EXPECT_EQ(d2->GetPathname(), "Root::A <&\"> 한글::D");
    EXPECT_EQ(a2->GetOwnedModelCount(), 1 + 0) << "the diagram; B is the root's";
}

TEST_F(ObjectXmlTest, CrossingManyToManyOrdersSurviveARoundTrip)
{
    TItem* root = NewItem("Root", nullptr, "UMLProject");
    TItem* a = NewItem("a", root);
    TItem* b = NewItem("b", root);
    TItem* c = NewItem("c", root);
    TItem* d = NewItem("d", root);
    Cross(a, b, c, d);
    // Confirms the starting orders, so that a later failure can only come from the round trip.
    ExpectCrossed(a, b, c, d);

    TItem* copy = RoundTrip(root);
    // Owned elements keep their order, so positions 0 to 3 are a, b, c and d again.
    ASSERT_EQ(copy->GetOwnedElementCount(), 4);
    ExpectCrossed(copy->GetOwnedElementAt(0), copy->GetOwnedElementAt(1), copy->GetOwnedElementAt(2),
        copy->GetOwnedElementAt(3));
}

// The comments come first in the file and each links itself to the end of a's list,
// so a's list fills in their file order; a's own stored order must win.
TEST_F(ObjectXmlTest, AnEndFilledFromTheOtherSideGetsItsStoredOrderBackWithoutMissingItems)
{
    TItem* root = NewItem("Root", nullptr, "UMLProject");
    // Added in falling order, so position 0 holds c5 and position 4 holds c1.
    for (const char* name : { "c5", "c4", "c3", "c2", "c1" })
        NewItem(name, root);
    // Added after the comments, so a is the sixth child, at position 5, and is written after all
    // of them.
    TItem* a = NewItem("a", root);
    // Has no owner in the tree, so the saved text holds only a reference to it.
    TItem* elsewhere = NewItem("x");
    // Runs from c1 at position 4 down to c5 at position 0, with x put in after c2 at position 3.
    for (int i = 4; i >= 0; --i) {
        a->AddComment(root->GetOwnedElementAt(i));
        if (i == 3)
            a->AddComment(elsewhere);
    }
    ASSERT_EQ(Names(a, "Comments"), (std::vector<std::string> { "c1", "c2", "x", "c3", "c4", "c5" }));

    const std::string text = Save(root);
    FreeObject(root);
    // With x gone too, its reference finds nothing. The stored order then has a gap at its third
    // place, which the remaining five must close without changing their order.
    FreeObject(elsewhere);
    auto* copy = static_cast<TItem*>(Load(text));
    FResolver.Resolve();
    TItem* a2 = copy->GetOwnedElementAt(5);
    EXPECT_EQ(Names(a2, "Comments"), (std::vector<std::string> { "c1", "c2", "c3", "c4", "c5" }));
    // The other end must not gain a second link when a's list is put back in order: each comment
    // still names a once.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Names(copy->GetOwnedElementAt(i), "AnnotatedElements"), std::vector<std::string> { "a" });
}

TEST_F(ObjectXmlTest, DefaultsAreLeftOutAndAnEmptyTextStaysEmpty)
{
    TItem* root = NewItem("");
    // The default of Note is \"none\", so an empty text is a real value and must be written as an
    // element with nothing in it.
    root->Note = "";
    const std::string text = Save(root);
    EXPECT_EQ(text.find("Count"), std::string::npos);
    EXPECT_EQ(text.find("#OwnedElements"), std::string::npos) << "an empty collection writes no count";
    // The start and end tags are written apart even with no text between them, and the line ends
    // in CR LF.
    EXPECT_NE(text.find("<KVR:ATTR name=\"Note\" type=\"string\"></KVR:ATTR>\r\n"), std::string::npos);
    TItem* copy = RoundTrip(root);
    EXPECT_EQ(copy->Note, "") << "present but empty is not the default \"none\"";
    EXPECT_EQ(copy->GetOwnedElementCount(), 0);
}

TEST_F(ObjectXmlTest, RealsAreWrittenWithAPointAndReadWithEither)
{
    TItem* root = NewItem("R");
    root->Ratio = 0.5;
    EXPECT_NE(Save(root).find(">0.5</KVR:ATTR>"), std::string::npos);
    // A decimal comma is accepted on reading: 1,75 gives 1.75, although the writer puts a point.
    auto* item = static_cast<TItem*>(Load(R"(<KVR:OBJ name="DocumentElement" type="Item" guid="g1">
        <KVR:ATTR name="Ratio" type="real">1,75</KVR:ATTR></KVR:OBJ>)"));
    EXPECT_DOUBLE_EQ(item->Ratio, 1.75);
}

// Saving goes through the reflective text of a real, which for the values nearest the
// largest double once rounded up beyond it: such an element could not be saved, and a
// file holding that text could not be read.
TEST_F(ObjectXmlTest, ExtremeRealsSurviveSaveAndLoad)
{
    const double max = std::numeric_limits<double>::max();
    // Covers both ends of the range: the largest magnitudes, where rounding up overflows, and the
    // smallest normal and subnormal ones, where rounding down could give zero.
    const double values[] = { max, -max, std::nextafter(max, 0.0), 1e308, std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min() };
    for (const double value : values) {
        TItem* root = NewItem("R");
        root->Ratio = value;
        TItem* copy = RoundTrip(root);
        ASSERT_NE(copy, nullptr);
        // The quotient makes the tolerance relative, so it works for 1e308 as for the tiniest
        // value. For denorm_min only the exact value passes, since its nearest neighbours would
        // give 0 or 2.
        EXPECT_NEAR(copy->Ratio / value, 1.0, 1e-14) << value;
        // The first trip may change the last digits, but the text saved from its result must not
        // change again. Identities survive the trip too, so whole texts can be compared.
        const std::string once = Save(copy);
        TItem* again = RoundTrip(copy);
        EXPECT_EQ(Save(again), once) << "stable from the first save on";
        // Freed here because the last round trip hands back a new tree; root and copy were freed
        // inside RoundTrip.
        FreeObject(again);
    }
}

TEST_F(ObjectXmlTest, CharactersXmlCannotCarrySurviveAsStandIns)
{
    const std::string texts[] = {
        std::string("bell\x07 nul", 9) + '\0' + "end",
        "\x01\x1F\x0B\x0C",
        "\xEF\xBF\xBE\xEF\xBF\xBF", // U+FFFE U+FFFF
        "bad \xC3( bytes \xFF\x80", // not UTF-8
        "private \xF4\x8F\xBC\x81 and \xF4\x8F\xBD\xBD quote", // the stand-in block itself
        "plain ascii",
    };
    for (const std::string& text : texts) {
        TItem* root = NewItem(text);
        root->Note = text;
        const std::string saved = Save(root);
        // Checks the text by itself first: the parser must accept it before anything is said about
        // what the reader restores.
        EXPECT_NO_THROW(XmlDocument::LoadFromBuffer("<r>" + saved + "</r>")) << saved;
        TItem* copy = RoundTrip(root);
        EXPECT_EQ(copy->Note, text);
        EXPECT_EQ(copy->GetName(), text);
        FreeObject(copy);
    }
    EXPECT_EQ(UnescapeXmlValue(EscapeXmlValue("a\x02z")), "a\x02z");
    EXPECT_EQ(EscapeXmlValue("<&>\"\r"), "&lt;&amp;&gt;&quot;&#13;");
}

TEST_F(ObjectXmlTest, FilteredSlotsAreNotWritten)
{
    TItem* root = NewItem("R");
    root->Count = 3;
    // Gathers each slot name the filter is asked about, whether or not the slot ends up in the
    // text.
    std::vector<std::string> asked;
    const std::string text
        = Save(root, [&](PXMLObjectWriter& writer, PObject* object, bool& skip, std::string_view slot) {
              // The object handed to the filter and the writer's current one must agree, so a
              // filter may use either.
              EXPECT_EQ(object, writer.GetCurrentObject());
              asked.emplace_back(slot);
              skip = slot == "Count";
          });
    // Count is 3 and would be written for its value, so its absence is the filter's doing.
    EXPECT_EQ(text.find("Count"), std::string::npos);
    EXPECT_NE(text.find("\"Name\""), std::string::npos);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Note"), asked.end()) << "asked even for defaults";
}

// One part in two places, or an ownership cycle, would make a file that reads back as
// two objects with one identity: the writer refuses instead.
TEST_F(ObjectXmlTest, AnObjectIsNeverWrittenTwice)
{
    TItem* root = NewItem("R");
    std::string text;
    PXMLObjectWriter writer(text);
    // The writer remembers what it has written, so the same element under another name is still
    // refused by the same writer.
    writer.WriteObject("First", root, nullptr);
    try {
        writer.WriteObject("Second", root, nullptr);
        FAIL() << "a second write must raise";
    } catch (const Exception& e) {
        // The message names the class and identity of the element met twice.
        EXPECT_EQ(e.Message(), "Internal Error (" + root->GetClassName() + " " + root->GetGuid() + ")");
    }
    FreeObject(root);
}

TEST_F(ObjectXmlTest, ReferenceIntoAnotherDocumentCarriesItsPathAndResolvesByIt)
{
    TItem* project = NewItem("P", nullptr, "UMLProject");
    // The unit gets a document of its own below, so T belongs to that one while H, directly under
    // P, stays in the project's document.
    TItem* unit = NewItem("U", project);
    TItem* target = NewItem("T", unit);
    TItem* holder = NewItem("H", project);
    holder->Target = target;
    holder->Suppliers.Add(target);
    PObjectPtr<PDocument> projectDocument(new PDocument);
    PObjectPtr<PDocument> unitDocument(new PDocument);
    project->SetDocument(projectDocument.get());
    unit->SetDocument(unitDocument.get());

    std::string text;
    PXMLObjectWriter writer(text);
    writer.WriteObject("DocumentElement", holder, nullptr);
    // The path runs from the topmost owner down to the target, P::U::T, and stands beside the
    // identity instead of replacing it.
    EXPECT_NE(text.find("<KVR:REF name=\"Target\" pathname=\"P::U::T\">" + target->GetGuid() + "</KVR:REF>"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find("<KVR:REF name=\"Namespace\">" + project->GetGuid() + "</KVR:REF>"), std::string::npos)
        << "same document: no path";

    // The unit is read again with new identities: only the path still finds the target.
    FreeObject(holder);
    // The text still holds the old identity, so looking it up fails and the resolver has to fall
    // back on P::U::T. Holder is freed first because its copy has the same identity.
    target->SetGuid("renewed00000000000000000");
    auto* copy = static_cast<TItem*>(Load(text));
    project->AddOwnedElement(copy);
    FResolver.Resolve();
    EXPECT_EQ(copy->Target, target);
    // The path works for an item of a collection just as for a single reference.
    EXPECT_EQ(copy->Suppliers.GetAt(0), target);
    // The two PObjectPtr objects free the documents at the end of the test, while project and unit
    // still exist; they must let go of them first.
    project->SetDocument(nullptr);
    unit->SetDocument(nullptr);
}

// The writer remembers each owner's document and path: targets under an owner met before,
// under a new owner of a known one, deeper ones, ones of the writer's own document and a
// detached one must each still get the path exactly when they lie outside the document
// being written.
TEST_F(ObjectXmlTest, EachReferenceCarriesAPathExactlyWhenItsTargetLiesInAnotherDocument)
{
    // P and U each get a document. H, D and what lies under D belong to P's, while A, B, N and S
    // belong to U's through their owner.
    TItem* project = NewItem("P", nullptr, "UMLProject");
    TItem* unit = NewItem("U", project);
    TItem* b = NewItem("B", NewItem("A", unit));
    TItem* shallow = NewItem("S", unit);
    TItem* d = NewItem("D", project);
    TItem* detached = NewItem("F");
    TItem* holder = NewItem("H", project);
    PObjectPtr<PDocument> projectDocument(new PDocument);
    PObjectPtr<PDocument> unitDocument(new PDocument);
    project->SetDocument(projectDocument.get());
    unit->SetDocument(unitDocument.get());
    // The order matters, since the writer learns as it goes: C brings in the owner B and C2 meets
    // it again, while X comes under the new owner N of the known U. E and E2 do the same for an
    // owner in the writer's own document. F has no document, so its path is its own name.
    const std::vector<std::pair<TItem*, std::string>> cases {
        { NewItem("C", b), " pathname=\"P::U::A::B::C\"" },
        { NewItem("E", d), "" },
        { shallow, " pathname=\"P::U::S\"" },
        { NewItem("C2", b), " pathname=\"P::U::A::B::C2\"" },
        { NewItem("X", NewItem("N", unit)), " pathname=\"P::U::N::X\"" },
        { detached, " pathname=\"F\"" },
        { NewItem("E2", d), "" },
        { unit, " pathname=\"P::U\"" },
    };
    // Added in table order, so the index of a supplier is also the index of its case.
    for (const auto& c : cases)
        holder->Suppliers.Add(c.first);

    std::string text;
    PXMLObjectWriter writer(text);
    writer.WriteObject("DocumentElement", holder, nullptr);
    for (size_t k = 0; k < cases.size(); ++k) {
        // Looks for the whole element, so a case with no path fails if the writer puts a pathname
        // there.
        const std::string line = "<KVR:REF name=\"Suppliers[" + std::to_string(k) + "]\"" + cases[k].second
            + ">" + cases[k].first->GetGuid() + "</KVR:REF>";
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    project->SetDocument(nullptr);
    unit->SetDocument(nullptr);
}

TEST_F(ObjectXmlTest, APathWithoutTailNeverLinksAnUnnamedElement)
{
    TItem* project = NewItem("P", nullptr, "UMLProject");
    // An unnamed child of P is the bait: the path P has nothing after the root's name, and that
    // nothing must not match an empty name.
    NewItem("", project);
    auto* item = static_cast<TItem*>(Load(R"(<KVR:OBJ name="DocumentElement" type="Item" guid="g1">
        <KVR:REF name="Target" pathname="P">missing</KVR:REF>
        <KVR:REF name="Suppliers[0]" pathname="">missing</KVR:REF>
        <KVR:ATTR name="#Suppliers" type="integer">1</KVR:ATTR></KVR:OBJ>)"));
    FResolver.Resolve();
    EXPECT_EQ(item->Target, nullptr);
    // An item that cannot be resolved is left out of the collection and does not stay as a null
    // entry.
    EXPECT_EQ(item->Suppliers.GetCount(), 0);
}

TEST_F(ObjectXmlTest, CollectionItemNamesQueueTheSlotName)
{
    auto* item = static_cast<TItem*>(Load(R"(<KVR:OBJ name="DocumentElement" type="Item" guid="g1">
        <KVR:ATTR name="#Suppliers" type="integer">2</KVR:ATTR>
        <KVR:REF name="Suppliers[0]">g1</KVR:REF>
        <KVR:REF name="Suppliers[1]">g2</KVR:REF>
        <KVR:REF name="Target">g1</KVR:REF></KVR:OBJ>)"));
    // Nothing has been resolved, so all three references wait. Target is queued first although it
    // stands last in the text: the order is that in which the reader goes through the slots, not
    // that of the text.
    ASSERT_EQ(FResolver.GetItemCount(), 3);
    EXPECT_EQ(FResolver.GetItemAt(0).GetSlotName(), "Target");
    EXPECT_FALSE(FResolver.GetItemAt(0).IsCollectionItem());
    EXPECT_EQ(FResolver.GetItemAt(0).Element, item);
    // The index in Suppliers[0] is dropped from the slot name; the order of the queue and the
    // collection flag carry what is needed.
    EXPECT_EQ(FResolver.GetItemAt(1).GetSlotName(), "Suppliers");
    EXPECT_TRUE(FResolver.GetItemAt(1).IsCollectionItem());
    EXPECT_EQ(FResolver.GetItemAt(2).Guid.GetText(), "g2");
}

TEST_F(ObjectXmlTest, ALinkOfTheWrongClassStaysEmpty)
{
    TItem* project = NewItem("P", nullptr, "UMLProject");
    project->SetGuid("project");
    // Given the identity that the item's Namespace names, so the lookup succeeds and only the
    // class is wrong: a PDiagram is no TItem.
    auto* d = static_cast<PDiagram*>(FMetaModel->CreateInstance("TestDiagram", "diagram"));
    auto* item = static_cast<TItem*>(Load(R"(<KVR:OBJ name="DocumentElement" type="Item" guid="g1">
        <KVR:REF name="Namespace">diagram</KVR:REF></KVR:OBJ>)"));
    // A target of the wrong class is passed over without an exception, so that one bad link does
    // not stop the rest.
    EXPECT_NO_THROW(FResolver.Resolve());
    EXPECT_EQ(item->GetNamespace(), nullptr);
    // No element owns this diagram, so it is freed by itself.
    FreeObject(d);
}

TEST_F(ObjectXmlTest, AnUnresolvedWayBackToTheOwnerKeepsThePartInIt)
{
    // A damaged identity on the owner: its parts' references back do not resolve.
    auto* root = static_cast<TItem*>(Load(R"(<KVR:OBJ name="DocumentElement" type="Item" guid="changed">
        <KVR:ATTR name="#OwnedElements" type="integer">1</KVR:ATTR>
        <KVR:OBJ name="OwnedElements[0]" type="Item" guid="part">
        <KVR:REF name="Namespace">original</KVR:REF></KVR:OBJ>
        <KVR:ATTR name="#OwnedDiagrams" type="integer">1</KVR:ATTR>
        <KVR:OBJ name="OwnedDiagrams[0]" type="TestDiagram" guid="d">
        <KVR:REF name="DiagramOwner">original</KVR:REF></KVR:OBJ></KVR:OBJ>)"));
    // Nesting has already given both parts their owner during loading. The references to
    // \"original\" find nothing, and that must not undo it.
    FResolver.Resolve();
    ASSERT_EQ(root->GetOwnedElementCount(), 1);
    EXPECT_EQ(root->GetOwnedElementAt(0)->GetNamespace(), root);
    ASSERT_EQ(root->GetOwnedDiagramCount(), 1);
    EXPECT_EQ(root->GetOwnedDiagramAt(0)->GetDiagramOwner(), root);
}

// A damaged file that names a diagram as its own owner, or two diagrams as each other's:
// the links that would close a cycle are not made, and the tree is freed whole.
TEST_F(ObjectXmlTest, OwnerLinksThatWouldCloseACycleAreNotMade)
{
    auto* root = static_cast<TItem*>(Load(R"(<KVR:OBJ name="DocumentElement" type="Item" guid="root">
        <KVR:ATTR name="#OwnedDiagrams" type="integer">3</KVR:ATTR>
        <KVR:OBJ name="OwnedDiagrams[0]" type="TestDiagram" guid="self">
        <KVR:REF name="DiagramOwner">self</KVR:REF></KVR:OBJ>
        <KVR:OBJ name="OwnedDiagrams[1]" type="TestDiagram" guid="d1">
        <KVR:REF name="DiagramOwner">d2</KVR:REF></KVR:OBJ>
        <KVR:OBJ name="OwnedDiagrams[2]" type="TestDiagram" guid="d2">
        <KVR:REF name="DiagramOwner">d1</KVR:REF></KVR:OBJ></KVR:OBJ>)"));
    // Loading makes root the owner of all three diagrams. Then self is refused as its own owner,
    // d1 moves under d2, whose owner is still root, and d2 keeps root, since d1 already lies
    // beneath it.
    FResolver.Resolve();
    const PMetaClass* diagrams = FMetaModel->FindMetaClass("TestDiagram");
    ASSERT_EQ(diagrams->GetInstanceCount(), 3);
    // Needs an identity that exists and belongs to a diagram, because the result of the lookup is
    // used unchecked.
    const auto owner = [&](const char* guid) {
        return static_cast<PDiagram*>(FMetaModel->FindInstanceByGuid(guid))->GetDiagramOwner();
    };
    EXPECT_EQ(owner("self"), root);
    EXPECT_EQ(owner("d1"), FMetaModel->FindInstanceByGuid("d2")) << "the first link closes no cycle";
    EXPECT_EQ(owner("d2"), root) << "the second would";
    FreeObject(root);
    // Reached only if d1 is freed through d2; a cycle would have cut a pair off from root.
    EXPECT_EQ(diagrams->GetInstanceCount(), 0);
}

// Body goes inside the inner of two nested items, and Message is the complete text of the
// exception expected for it.
struct ReaderError {
    const char* Body;
    const char* Message;
};

// GoogleTest finds this by the argument's namespace and shows the message for a failing case;
// otherwise it would print the struct as raw bytes.
void PrintTo(const ReaderError& error, std::ostream* out)
{
    *out << error.Message;
}

class ReaderErrorTest : public ObjectXmlTest, public ::testing::WithParamInterface<ReaderError> { };

TEST_P(ReaderErrorTest, EachStructuralErrorHasItsMessageAndLeavesNothingBehind)
{
    // Stands for a reference queued before the failing read, which must survive it.
    FResolver.AddItem(nullptr, nullptr, "x", "");
    // The error lies inside g2, after g1 has been made, so the reader has unfinished objects on
    // two levels to free. The reference to g1 is one it may already have queued.
    const std::string body = std::string(R"(<KVR:OBJ name="DocumentElement" type="Item" guid="g1">)")
        + R"(<KVR:ATTR name="#OwnedElements" type="integer">1</KVR:ATTR>)"
        + R"(<KVR:OBJ name="OwnedElements[0]" type="Item" guid="g2">)"
        + R"(<KVR:REF name="Target">g1</KVR:REF>)" + GetParam().Body + "</KVR:OBJ></KVR:OBJ>";
    try {
        Load(body);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), GetParam().Message);
    }
    // Both items must be gone, and the lookup by identity below must not find a freed element
    // either.
    EXPECT_EQ(LiveItems(), 0);
    EXPECT_EQ(FMetaModel->FindInstanceByGuid("g1"), nullptr);
    EXPECT_EQ(FResolver.GetItemCount(), 1) << "the failed read's references are dropped";
}

// The three types of failure are a wrong kind of element, a wrong or unreadable value, and a wrong
// class. TestDiagram under OwnedElements differs from Nothing: its class is known, so the object
// can be made and fails only when cast to TItem.
INSTANTIATE_TEST_SUITE_P(Messages, ReaderErrorTest,
    ::testing::Values(ReaderError { R"(<KVR:REF name="Count">1</KVR:REF>)", "<ATTR> is required" },
        ReaderError { R"(<KVR:ATTR name="Count" type="string">1</KVR:ATTR>)", "Invalid integer type" },
        ReaderError { R"(<KVR:ATTR name="Active" type="integer">1</KVR:ATTR>)", "Invalid boolean type" },
        ReaderError { R"(<KVR:ATTR name="Ratio" type="boolean">1</KVR:ATTR>)", "Invalid real type" },
        ReaderError { R"(<KVR:ATTR name="Name" type="real">1</KVR:ATTR>)", "Invalid string type" },
        ReaderError { R"(<KVR:ATTR name="Kind" type="string">tkFirst</KVR:ATTR>)",
            "Invalid user-defined type(TestKind is required)" },
        ReaderError { R"(<KVR:ATTR name="#OwnedDiagrams" type="integer">1</KVR:ATTR>
                       <KVR:REF name="OwnedDiagrams[0]">x</KVR:REF>)",
            "<OBJ> is required" },
        ReaderError { R"(<KVR:ATTR name="#Suppliers" type="integer">1</KVR:ATTR>
                       <KVR:ATTR name="Suppliers[0]" type="string">x</KVR:ATTR>)",
            "<REF> is required" },
        ReaderError { R"(<KVR:ATTR name="#OwnedDiagrams" type="integer">1</KVR:ATTR>
                       <KVR:OBJ name="OwnedDiagrams[0]" type="Nothing" guid="g3"/>)",
            "MetaClass not found (Nothing)" },
        ReaderError {
            R"(<KVR:ATTR name="Count" type="integer">12x</KVR:ATTR>)", "'12x' is not a valid integer value" },
        ReaderError { R"(<KVR:ATTR name="#OwnedElements" type="integer">1</KVR:ATTR>
                       <KVR:OBJ name="OwnedElements[0]" type="TestDiagram" guid="g3"/>)",
            "Invalid class typecast (PDiagram is not TItem)" }));

TEST_F(ObjectXmlTest, AMissingRootAnswersTheDefault)
{
    // The text is well formed but its object has another name, so the reader returns the null
    // default given in Load instead of raising an error.
    EXPECT_EQ(Load("<KVR:OBJ name=\"Other\" type=\"Item\" guid=\"g\"/>"), nullptr);
    EXPECT_EQ(LiveItems(), 0);
}

TEST_F(ObjectXmlTest, ResolveWithinRenewedIdentitiesLinksOnlyInsideTheSubtree)
{
    // Stays alive under its old identity during the whole test, so an ordinary Resolve could find
    // it. Only the limit to the subtree keeps the links to it empty.
    TItem* outside = NewItem("O");
    TItem* root = NewItem("R");
    TItem* inner = NewItem("I", root);
    root->Target = inner;
    inner->Target = outside;
    root->Suppliers.Add(outside);
    root->Suppliers.Add(inner);
    const std::string text = Save(root);
    FreeObject(root);

    auto* copy = static_cast<TItem*>(Load(text));
    const std::string oldGuid = copy->GetGuid();
    // Must come before ResolveWithin. The queued references inside the subtree have to follow the
    // new identities, which the links checked below show.
    FResolver.RenewGuids(copy);
    EXPECT_NE(copy->GetGuid(), oldGuid);
    EXPECT_EQ(copy->GetGuid().size(), 24u);
    FResolver.ResolveWithin(copy);
    TItem* inner2 = copy->GetOwnedElementAt(0);
    EXPECT_EQ(copy->Target, inner2);
    EXPECT_EQ(inner2->Target, nullptr) << "outside the subtree";
    // The list was [outside, inner]; the first entry is dropped and inner moves up to position 0.
    ASSERT_EQ(copy->Suppliers.GetCount(), 1);
    EXPECT_EQ(copy->Suppliers.GetAt(0), inner2);
    EXPECT_EQ(inner2->GetNamespace(), copy);
}

TEST_F(ObjectXmlTest, ResolveWithinKeepsCrossingManyToManyOrders)
{
    TItem* outside = NewItem("o");
    TItem* root = NewItem("R");
    TItem* a = NewItem("a", root);
    TItem* b = NewItem("b", root);
    TItem* c = NewItem("c", root);
    TItem* d = NewItem("d", root);
    Cross(a, b, c, d);
    // Links the subtree to the outside element from both ends: a becomes a comment of outside, and
    // outside is put into b's list between d and c.
    outside->AddComment(a);
    b->MOF_InsertCollectionItem("Comments", 1, outside);
    ASSERT_EQ(Names(b, "Comments"), (std::vector<std::string> { "d", "o", "c" }));
    const std::string text = Save(root);
    FreeObject(root);

    auto* copy = static_cast<TItem*>(Load(text));
    FResolver.RenewGuids(copy);
    FResolver.ResolveWithin(copy);
    ASSERT_EQ(copy->GetOwnedElementCount(), 4);
    // With the outside element left out, b's [d, o, c] must close up to [d, c], so the orders are
    // again those made by Cross.
    ExpectCrossed(copy->GetOwnedElementAt(0), copy->GetOwnedElementAt(1), copy->GetOwnedElementAt(2),
        copy->GetOwnedElementAt(3));
    // Freeing root removed the old links, and resolving must not add new ones to an element
    // outside the copy.
    EXPECT_EQ(outside->GetCommentCount(), 0) << "outside the subtree";
    EXPECT_EQ(outside->GetAnnotatedElementCount(), 0);
}

TEST_F(ObjectXmlTest, ReplaceGuidRedirectsPendingItems)
{
    FResolver.AddItem(nullptr, nullptr, "old", "");
    FResolver.AddItem(nullptr, nullptr, "other", "");
    FResolver.ReplaceGuid("old", "new");
    EXPECT_EQ(FResolver.GetItemAt(0).Guid.GetText(), "new");
    EXPECT_EQ(FResolver.GetItemAt(1).Guid.GetText(), "other");
    // Two items are queued, so index 2 is one past the end and raises an error.
    EXPECT_THROW(FResolver.GetItemAt(2), EListError);
    FResolver.Clear();
    EXPECT_EQ(FResolver.GetItemCount(), 0);
}

// Identities of the system's own form are queued as their bytes and give back the same text;
// any other text is kept as read. References to the same path share one text.
TEST_F(ObjectXmlTest, QueuedTargetsGiveBackTheTextsRead)
{
    const std::string own = MakeGuid();
    // AsBytes says whether the text must be held in byte form. That takes 24 Base64 characters, or
    // 18 bytes, of which the last two are zero. Twenty slashes and wAAA pass: fifteen bytes FF,
    // one C0 and two zero bytes.
    const struct {
        std::string Text;
        bool AsBytes;
    } cases[] = {
        { own, true },
        { "AAAAAAAAAAAAAAAAAAAAAAAA", true },
        { "////////////////////wAAA", true },
        { "AAAAAAAAAAAAAAAAAAAAAAAB", false }, // the two bytes after the 16 are not zero
        { "AAAAAAAAAAAAAAAAAAAAAAA", false },
        { "AAAAAAAAAAAAAAAAAAAAAA==", false },
        { "g2", false },
        { "", false },
    };
    for (const auto& c : cases) {
        FResolver.AddItem(nullptr, nullptr, c.Text, "::Model::A");
        const PReferenceResolveItem& item = FResolver.GetItemAt(FResolver.GetItemCount() - 1);
        uint64_t low, high;
        // The two numbers are only a place for the bytes; what is checked is whether the byte form
        // was chosen.
        EXPECT_EQ(item.Guid.GetBytes(low, high), c.AsBytes) << c.Text;
        EXPECT_EQ(item.Guid.GetText(), c.Text);
        EXPECT_EQ(item.Guid, PStoredGuid(c.Text)) << c.Text;
    }
    // Two identities must differ when one is in bytes and the other in text, and also when both
    // are in bytes.
    EXPECT_FALSE(PStoredGuid(own) == PStoredGuid("g2"));
    EXPECT_FALSE(PStoredGuid(own) == PStoredGuid("AAAAAAAAAAAAAAAAAAAAAAAA"));
    // Compares addresses, not characters: equal paths have to share one stored copy.
    EXPECT_EQ(FResolver.GetItemAt(0).Pathname.data(), FResolver.GetItemAt(1).Pathname.data()) << "one text";
    EXPECT_EQ(FResolver.GetItemAt(0).GetPathname(), "::Model::A");
    FResolver.AddItem(nullptr, nullptr, "g", "");
    EXPECT_EQ(FResolver.GetItemAt(FResolver.GetItemCount() - 1).GetPathname(), "");
    FResolver.Clear();
}

// Queues handed on keep their order whichever side is empty, and leave the one handed on
// empty; a truncated queue keeps its first items.
TEST_F(ObjectXmlTest, QueuedReferencesAreHandedOnInOrder)
{
    // Builds a queue whose items differ only in identity, which is enough to follow their order.
    const auto queue = [](std::initializer_list<const char*> guids) {
        PReferenceQueue items;
        for (const char* guid : guids)
            items.push_back({ nullptr, nullptr, PStoredGuid(guid), {} });
        return items;
    };
    const auto guids = [this] {
        std::vector<std::string> result;
        for (int i = 0; i < FResolver.GetItemCount(); ++i)
            result.push_back(FResolver.GetItemAt(i).Guid.GetText());
        return result;
    };
    PReferenceQueue first = queue({ "a", "b" });
    // Covers a filled queue going into an empty one, then an empty one going into a filled one,
    // then two filled ones.
    FResolver.AddItems(first);
    EXPECT_TRUE(first.empty());
    PReferenceQueue none;
    FResolver.AddItems(none);
    PReferenceQueue second = queue({ "c", "d", "e" });
    FResolver.AddItems(second);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(guids(), (std::vector<std::string> { "a", "b", "c", "d", "e" }));

    PReferenceQueue into = queue({ "x" });
    PReferenceQueue from = queue({ "y", "z" });
    // The same hand-over without a resolver: x stays in front, and z ends up last.
    AppendReferences(into, from);
    EXPECT_TRUE(from.empty());
    ASSERT_EQ(into.size(), 3u);
    EXPECT_EQ(into.back().Guid.GetText(), "z");

    // Only the first call changes anything, cutting five items to four. A limit above the count
    // and a negative one leave the queue as it is.
    FResolver.Truncate(4);
    FResolver.Truncate(9);
    FResolver.Truncate(-1);
    EXPECT_EQ(guids(), (std::vector<std::string> { "a", "b", "c", "d" }));
    FResolver.Clear();
    EXPECT_EQ(FResolver.GetItemCount(), 0);
}

// Identities of the system's own form are indexed by their 16 bytes, any other text as it
// is; the first element of an identity wins either way.
TEST_F(ObjectXmlTest, TheIdentityIndexFindsEveryFormOfIdentity)
{
    const std::string own = MakeGuid();
    // Enough elements before, between and after the repeats that the index reads ahead of
    // where it inserts.
    std::vector<TItem*> fillers;
    // The fillers keep the identities they were made with, so they can be looked up themselves at
    // the end.
    const auto fill = [&](int count) {
        for (int i = 0; i < count; ++i)
            fillers.push_back(NewItem("filler"));
    };
    fill(20);
    // Twenty fillers precede it, so the three elements that share an identity stand at places 20,
    // 23 and 54 in order of creation: one repeat close by and one far off.
    TItem* first = NewItem("first");
    first->SetGuid(own);
    fill(2);
    NewItem("second")->SetGuid(own);
    fill(30);
    NewItem("third")->SetGuid(own);
    TItem* text = NewItem("text");
    text->SetGuid("g1");
    TItem* almost = NewItem("almost");
    almost->SetGuid("ABCDEFGHIJKLMNOPQRSTUV-A"); // 24 characters, not Base64
    TItem* nonZero = NewItem("nonZero");
    nonZero->SetGuid("ABCDEFGHIJKLMNOPQRSTUVWX"); // Base64 whose last two bytes are not zero
    PReferenceResolver resolver;
    // Built after the last SetGuid, so that it sees the final identities.
    resolver.BuildGuidIndex();
    // Neither second nor third may replace the element met first.
    EXPECT_EQ(resolver.FindByGuid(own), first);
    EXPECT_EQ(resolver.FindByGuid("g1"), text);
    EXPECT_EQ(resolver.FindByGuid("ABCDEFGHIJKLMNOPQRSTUV-A"), almost);
    EXPECT_EQ(resolver.FindByGuid("ABCDEFGHIJKLMNOPQRSTUVWX"), nonZero);
    // A new identity has the byte form but belongs to no element, so this tries a miss there; g2
    // tries one among the texts.
    EXPECT_EQ(resolver.FindByGuid(MakeGuid()), nullptr);
    EXPECT_EQ(resolver.FindByGuid("g2"), nullptr);
    EXPECT_EQ(resolver.FindByGuid(""), nullptr);
    // The repeats must not have pushed out or hidden any neighbour in the index.
    for (TItem* filler : fillers)
        EXPECT_EQ(resolver.FindByGuid(filler->GetGuid()), filler);
}

TEST(ReferenceResolverProgress, ReportsEachLargerStepOnce)
{
    PReferenceResolver resolver;
    std::vector<int> steps;
    resolver.OnProgress = [&](PReferenceResolver&, const std::string&, int total, int step) {
        // Progress is scaled to ten steps, whatever the real number of items is.
        EXPECT_EQ(total, 10);
        steps.push_back(step);
    };
    // A total of zero reports nothing and must not divide by it.
    resolver.ReportProgress("", 0, 0);
    // With a total of 4, done 0 gives step 0, which is not reported; 1 to 4 give the four steps
    // expected below. Halves are rounded to the even neighbour.
    for (int done = 0; done <= 4; ++done)
        resolver.ReportProgress("", 4, done);
    // 1/4 -> 2.5 rounds to 2, 3/4 -> 7.5 rounds to 8.
    EXPECT_EQ(steps, (std::vector<int> { 2, 5, 8, 10 }));
    // Step 10 has already been reported, so the list stays at four entries.
    resolver.ReportProgress("", 4, 4);
    EXPECT_EQ(steps.size(), 4u);
    // Going back to 0 starts a new run without a report of its own, after which step 10 counts as
    // larger again and is reported a second time.
    resolver.ReportProgress("", 4, 0);
    resolver.ReportProgress("", 4, 4);
    EXPECT_EQ(steps.back(), 10);
    EXPECT_EQ(steps.size(), 5u);
}

} // namespace
