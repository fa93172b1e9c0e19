/*
 * Runs each XML body through two readers, PXMLObjectReader on a parsed tree and
 * PXMLObjectStreamReader on parser events, and requires the same result from both. Outcome turns
 * one read into a text: either the error message, or the element saved again with its queued
 * references, both followed by the count of live elements. The test compares the two texts, so the
 * table needs no expected results. TBodyFeed stands between the XML parser and the stream reader
 * and holds back the wrapping body element. References are queued but not resolved here.
 */
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/object_stream_reader.h"
#include "framework/persistence/object_xml_reader.h"
#include "framework/persistence/object_xml_writer.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/tests/model_fixture.h"
#include "platform/rtl/exceptions.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_stream_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Hands the elements inside the body (not the body itself) to the stream reader.
class TBodyFeed : public XmlStreamHandler {
public:
    explicit TBodyFeed(PXMLObjectStreamReader& reader)
        : FReader(reader)
    {
    }
    void StartElement(std::string_view localName, std::string_view prefix,
        std::span<const XmlStreamAttribute> attributes) override
    {
        // FDepth is the number of elements open before this one: the body arrives at 0 and is held
        // back, an OBJ directly inside it arrives at 1 and is passed on. The body must be counted
        // too, or the test in EndElement would not match this one.
        if (FDepth++ > 0)
            FReader.StartElement(localName, prefix, attributes);
    }
    void EndElement() override
    {
        // The count drops first, so closing an outermost OBJ goes from 2 to 1 and is passed on,
        // while closing the body goes from 1 to 0 and is not. The reader thus gets one end for
        // each start it was given.
        if (--FDepth > 0)
            FReader.EndElement();
    }
    void Characters(std::string_view text) override
    {
        // At depth 1 only the body is open, so text between its direct children is dropped.
        if (FDepth > 1)
            FReader.Characters(text);
    }

private:
    PXMLObjectStreamReader& FReader;
    int FDepth = 0;
};

// The tree and the stream reader must read every body alike: the same failure, or the
// same elements with the same references queued, and nothing else left alive.
class ObjectStreamReaderTest : public ModelTest {
protected:
    int LiveElements() const
    {
        // Sums over all metaclasses, so that a diagram left behind shows up as well as an item.
        int count = 0;
        for (int c = 0; c < FMetaModel->GetMetaClassCount(); ++c)
            count += FMetaModel->GetMetaClassAt(c)->GetInstanceCount();
        return count;
    }

    // "failed: <message>", or the element saved again, the references queued and the live count.
    std::string Outcome(const std::string& body, bool stream)
    {
        // The x prefix is declared for the bodies that carry an attribute such as x:name.
        const std::string text = "<KVR:BODY xmlns:KVR=\"urn:x\" xmlns:x=\"urn:y\">" + body + "</KVR:BODY>";
        PReferenceResolver resolver;
        PElement* element = nullptr;
        try {
            if (stream) {
                PXMLObjectStreamReader reader(&resolver);
                TBodyFeed feed(reader);
                ReadXmlStream(text, "body.xml", feed);
                element = reader.TakeObject("DocumentElement");
            } else {
                const XmlDocument document = XmlDocument::LoadFromBuffer(text, "body.xml");
                PXMLObjectReader reader(document.DocumentElement(), &resolver);
                element = reader.ReadObject("DocumentElement", nullptr);
            }
        } catch (const Exception& error) {
            // The readers are local to the try block and already destroyed here, so an element
            // still counted was left behind by the failed read.
            return "failed: " + error.Message() + " alive " + std::to_string(LiveElements());
        }
        std::string outcome;
        PXMLObjectWriter writer(outcome);
        writer.WriteObject("DocumentElement", element, nullptr);
        // Each queued item points to its element, so the queue has to be read before the tree is
        // freed.
        for (int i = 0; i < resolver.GetItemCount(); ++i) {
            const PReferenceResolveItem& item = resolver.GetItemAt(i);
            outcome += "ref " + item.Element->GetGuid() + " " + item.GetSlotName()
                + (item.IsCollectionItem() ? "[] " : " ") + item.Guid.GetText() + " "
                + std::string(item.GetPathname()) + "\n";
        }
        // Counted while the tree is alive, so the number includes it; an extra object kept by one
        // reader makes the two texts differ.
        outcome += "alive " + std::to_string(LiveElements());
        FreeObject(element);
        return outcome;
    }
};

TEST_F(ObjectStreamReaderTest, ReadsEveryBodyAsTheTreeReaderDoesTable)
{
    // Opens the root only: each body built on it ends with the closing tag itself.
    const std::string item = R"(<KVR:OBJ name="DocumentElement" type="Item" guid="root">)";
    const std::string cases[] = {
        // Nesting, every value kind, references and their order, escapes and stand-ins.
        item + R"(<KVR:ATTR name="Name" type="string">R &amp; &lt;x&gt; 􏼁</KVR:ATTR>
            <KVR:ATTR name="Count" type="integer">-7</KVR:ATTR><KVR:ATTR name="Ratio" type="real">1,5</KVR:ATTR>
            <KVR:ATTR name="Active" type="boolean">False</KVR:ATTR><KVR:ATTR name="Note" type="string"/>
            <KVR:ATTR name="Kind" type="TestKind">tkSecond</KVR:ATTR><KVR:REF name="Target">b</KVR:REF>
            <KVR:ATTR name="#OwnedElements" type="integer">2</KVR:ATTR>
            <KVR:OBJ name="OwnedElements[0]" type="Item" guid="a"><KVR:REF name="Namespace">root</KVR:REF>
            <KVR:ATTR name="#Suppliers" type="integer">2</KVR:ATTR><KVR:REF name="Suppliers[0]">b</KVR:REF>
            <KVR:REF name="Suppliers[1]" pathname="P::x">gone</KVR:REF></KVR:OBJ>
            <KVR:OBJ name="OwnedElements[1]" type="Item" guid="b"><KVR:ATTR name="Name" type="string">B</KVR:ATTR>
            <KVR:ATTR name="#OwnedDiagrams" type="integer">1</KVR:ATTR>
            <KVR:OBJ name="OwnedDiagrams[0]" type="TestDiagram" guid="d"/></KVR:OBJ>
            <KVR:REF name="Comments[0]">a</KVR:REF></KVR:OBJ>)",
        // Objects nobody asks for are not kept, whatever their type; a duplicate name reads the first.
        item + R"(<KVR:OBJ name="Stray" type="NoSuchClass" guid="s"><KVR:OBJ name="x" type="Item"/></KVR:OBJ>
            <KVR:OBJ name="Spare" type="Item" guid="t"><KVR:ATTR name="Count" type="integer">bad</KVR:ATTR></KVR:OBJ>
            <KVR:ATTR name="#OwnedElements" type="integer">1</KVR:ATTR>
            <KVR:OBJ name="OwnedElements[0]" type="Item" guid="first"/>
            <KVR:OBJ name="OwnedElements[0]" type="Item" guid="second"/><KVR:OBJ type="Item" guid="unnamed"/></KVR:OBJ>)",
        // A count beyond the stored slots, texts around child elements, prefixed attributes.
        item + R"(<KVR:ATTR name="#OwnedElements" type="integer">99</KVR:ATTR>
            <KVR:ATTR name="Name" type="string"> <b/> </KVR:ATTR><KVR:ATTR name="Note" type="string">x<b/>y</KVR:ATTR>
            <KVR:OBJ x:name="OwnedElements[0]" name="OwnedElements[1]" type="Item" guid="p"/></KVR:OBJ>)",
        // Failures where they are asked for.
        item + R"(<KVR:ATTR name="#OwnedElements" type="integer">1</KVR:ATTR>
            <KVR:OBJ name="OwnedElements[0]" type="Item" guid="c"><KVR:ATTR name="Count" type="integer">1x</KVR:ATTR></KVR:OBJ></KVR:OBJ>)",
        item + R"(<KVR:ATTR name="#OwnedElements" type="integer">1</KVR:ATTR>
            <KVR:OBJ name="OwnedElements[0]" type="Nothing" guid="c"/></KVR:OBJ>)",
        item + R"(<KVR:ATTR name="#OwnedElements" type="integer">1</KVR:ATTR>
            <KVR:REF name="OwnedElements[0]">c</KVR:REF></KVR:OBJ>)",
        item + R"(<KVR:REF name="Count">1</KVR:REF></KVR:OBJ>)",
        item
            + R"(<KVR:ATTR name="Count" :type="integer">3</KVR:ATTR><KVR:ATTR name="Kind" type="string">B</KVR:ATTR></KVR:OBJ>)",
        item + R"(<KVR:ATTR name="Target" type="string">1</KVR:ATTR></KVR:OBJ>)",
        item + R"(<KVR:ATTR name="Count" type="real">1</KVR:ATTR></KVR:OBJ>)",
        item + R"(<KVR:ATTR name="#OwnedDiagrams" type="integer">1</KVR:ATTR>
            <KVR:OBJ name="OwnedDiagrams[0]" type="Item" guid="wrong"/></KVR:OBJ>)",
        R"(<KVR:REF name="DocumentElement">x</KVR:REF>)",
        R"(<KVR:OBJ name="DocumentElement" type="Gone"/>)",
        R"(<KVR:OBJ name="Other" type="Item"/>)",
    };
    for (const std::string& body : cases) {
        // The tree reader's outcome is the yardstick, be it an error or a tree.
        const std::string tree = Outcome(body, false);
        EXPECT_EQ(Outcome(body, true), tree) << body;
        // Outcome has freed what it read, so a count above zero would also spoil the next body's
        // numbers.
        EXPECT_EQ(LiveElements(), 0) << body;
    }
}

} // namespace
