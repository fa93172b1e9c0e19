/*
 * Holds the importer's own element tree against the platform's XML adapter. The first test reads
 * the same bytes with both and walks the two trees in step, asking each pair of elements the same
 * questions. The second test reads with tight TXmiTreeBounds and compares the refusal, with its
 * file name and line, or its absence. Failure messages carry the document or the element's path,
 * because one test runs through many small documents.
 */
#include "addins/xmi/xmi/xmi_document.h"
#include "addins/xmi/xmi/xmi_exceptions.h"
#include "addins/xmi/xmi/xmi_tree.h"
#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>

#include <string>

using namespace hulvern;

namespace {

// Keeps a missing text ("none") apart from an empty one (two quotes), and gives a readable message
// when the two sides differ.
std::string Shown(const std::optional<std::string>& text)
{
    return text ? "\"" + *text + "\"" : "none";
}

// Every element of both trees, side by side, as the readers ask them.
void ExpectSameElement(const XmlElement& xml, const TXmiElement& own, const std::string& where)
{
    // ASSERT leaves this call only, not the caller's, which is why the loop below checks both
    // children again after the recursion.
    ASSERT_EQ(static_cast<bool>(xml), static_cast<bool>(own)) << where;
    if (!xml)
        return;
    const std::string at = where + "/" + xml.QualifiedName();
    EXPECT_EQ(xml.LocalName(), own.LocalName()) << at;
    EXPECT_EQ(xml.Prefix(), own.Prefix()) << at;
    EXPECT_EQ(xml.QualifiedName(), own.QualifiedName()) << at;
    EXPECT_EQ(xml.Line(), own.Line()) << at;
    EXPECT_EQ(xml.Attributes(), own.Attributes()) << at;
    // The names come with and without a prefix, since the two trees must agree on when a prefixed
    // attribute answers for a plain name. "missing" covers the name that is not there.
    for (const char* name : { "id", "xmi.id", "xmi:id", "name", "x:name", "type", "missing" }) {
        EXPECT_EQ(xml.Attribute(name), own.Attribute(name)) << at << " @" << name;
        EXPECT_EQ(xml.HasAttribute(name), own.HasAttribute(name)) << at << " @" << name;
    }
    // The two trees have different element types, so the source line stands for the child found. A
    // child not found is asked for its line too.
    for (const char* name : { "b", "UML:b", "x:b", "c", "missing" })
        EXPECT_EQ(xml.FindChild(name).Line(), own.FindChild(name).Line()) << at << " child " << name;
    EXPECT_EQ(Shown(xml.Text()), Shown(own.Text())) << at;
    EXPECT_EQ(xml.HoldsOnlyText(), own.HoldsOnlyText()) << at;
    EXPECT_EQ(static_cast<bool>(xml.Parent()), static_cast<bool>(own.Parent())) << at;
    XmlElement xmlChild = xml.FirstChild();
    TXmiElement ownChild = own.FirstChild();
    // Runs while either side has a child, so a surplus child on one side reaches the ASSERT at the
    // top of the recursion instead of being passed over.
    for (; xmlChild || ownChild; xmlChild = xmlChild.NextSibling(), ownChild = ownChild.NextSibling()) {
        ExpectSameElement(xmlChild, ownChild, at);
        // One tree ran out before the other. That is reported already, and going on would only
        // compare elements that do not belong together.
        if (!xmlChild || !ownChild)
            return;
        EXPECT_EQ(ownChild.Parent(), own) << at;
    }
}

} // namespace

TEST(XmiTreeTest, ReadsAsTheXmlAdapterReadsTheSameBytes)
{
    const char* const documents[] = {
        "<XMI/>",
        "<XMI xmlns:UML=\"u\">\n<UML:a xmi.id=\"1\" name=\"n\"><UML:b>text</UML:b>\n  <b/>\n</UML:a></XMI>",
        // Undeclared prefixes, on elements and attributes; an unprefixed name prefers its own attribute.
        "<XMI><UML:a x:name=\"p\" name=\"q\"/><UML:b xmi:id=\"7\"/><c x:name=\"only\"/></XMI>",
        "<XMI xmlns:x=\"n\"><a x:name=\"p\" name=\"q\" xmi.id=\" spaced \"/><a name=\"\"/></XMI>",
        // Texts: references, sections, layout between children, mixed content, comments.
        "<XMI><a>&lt;&amp;&#65;&#x42;</a><b><![CDATA[<raw>]]></b><c>  </c><d>\n  <e/>\n</d></XMI>",
        "<XMI><a>one<b/>two</a><c><!-- note -->text</c><d><?pi x?></d><e> <!-- c --> </e></XMI>",
        "<XMI><a></a><b/><d>x<![CDATA[y]]>z</d></XMI>",
        "<XMI>\r\n<a\r\n name=\"line&#10;feed\"\r\n>\r\nline\r\n</a></XMI>",
        "<?xml version=\"1.0\" encoding=\"EUC-KR\"?><XMI><a name=\"\xC7\xD1\">\xB1\xDB</a></XMI>",
    };
    for (const char* bytes : documents) {
        const XmlDocument xml = XmlDocument::LoadFromBuffer(bytes, "same.xmi");
        // The bounds are wide enough for these documents, so that a difference can come only from
        // the reading itself.
        const TXmiDocument own = ReadXmiTree(bytes, "same.xmi", { 1024, 1024 });
        ExpectSameElement(xml.DocumentElement(), own.DocumentElement(), bytes);
        EXPECT_EQ(own.SourceName(), "same.xmi");
    }
}

TEST(XmiTreeTest, BoundsAreMetWhileReading)
{
    struct Case {
        const char* Bytes;
        TXmiTreeBounds Bounds;
        const char* Refusal; // empty: read
    };
    // The first bound is the length of a value or text in bytes, the second the number of elements
    // with the root included, so XMI, a and b just fit into 3. Lengths count after decoding: four
    // "&lt;" are four bytes, not sixteen. A text is measured across its sections: "0123" and
    // "45678" together make nine bytes, one more than the bound of 8.
    const Case cases[] = {
        { "<XMI><a/><b/></XMI>", { 8, 3 }, "" },
        { "<XMI><a/><b/><c/></XMI>", { 8, 3 }, "bounds.xmi:1: the file holds more than 3 elements" },
        { "<XMI>\n<a name=\"012345678\"/></XMI>", { 8, 9 },
            "bounds.xmi:2: the value of attribute \"name\" is longer than 8 bytes" },
        { "<XMI>\n<a x:name=\"&lt;&lt;&lt;&lt;\"/></XMI>", { 4, 9 }, "" },
        { "<XMI>\n<d>0123<![CDATA[45678]]></d></XMI>", { 8, 9 },
            "bounds.xmi:2: the text of element \"d\" is longer than 8 bytes" },
        // Only a text that is all an element holds is bounded, as before.
        { "<XMI>\n<d>0123<e/>45678</d></XMI>", { 8, 9 }, "" },
    };
    for (const Case& c : cases) {
        std::string refusal;
        // Only the format error is caught. Any other exception fails the test, and a document read
        // to its end leaves the refusal empty.
        try {
            ReadXmiTree(c.Bytes, "bounds.xmi", c.Bounds);
        } catch (const EXmiFormatError& error) {
            refusal = error.Message();
        }
        EXPECT_EQ(refusal, c.Refusal) << c.Bytes;
    }
}
