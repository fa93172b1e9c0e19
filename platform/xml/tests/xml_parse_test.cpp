/*
 * Parses XML from memory and from files and checks what the element classes then report: names,
 * namespaces, text, attributes, line numbers and errors. Most tests run a table of small
 * documents, and those about failures go through ParseError, which turns an exception into its
 * message. The later tests fix the limits put on input: no entity declarations, no reading of
 * anything outside the given text, and bounds on depth, attributes and namespaces. They also fix
 * that very long texts are still accepted.
 */
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_error.h"

#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>

namespace fs = std::filesystem;

namespace {

const char* const kModel = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- saved by a test -->
<KVR:PROJECT xmlns:KVR="http://www.example.org/kvr" version="1">
  <!-- between -->
  <KVR:HEADER/>
  <KVR:BODY>
    <KVR:OBJ name="DocumentElement" type="UMLProject" guid="g1">
      <KVR:ATTR name="Name" type="string">P &amp; &lt;one&gt; &quot;q&quot; 한글</KVR:ATTR>
      <KVR:ATTR name="Empty" type="string"></KVR:ATTR>
      <KVR:ATTR name="Closed" type="string"/>
      <KVR:ATTR name="Spaces" type="string">  </KVR:ATTR>
      <?instruction skipped?>
      <KVR:REF name="Owner" pathname="">g2</KVR:REF>
      <KVR:ATTR name="Cdata" type="string"><![CDATA[a<b]]></KVR:ATTR>
      <KVR:ATTR name="Mixed" type="string">x<i/>y</KVR:ATTR>
    </KVR:OBJ>
  </KVR:BODY>
</KVR:PROJECT>
)";

std::string ParseError(std::string_view bytes, int* line = nullptr)
{
    try {
        XmlDocument::LoadFromBuffer(bytes, "test.xml");
    } catch (const EXmlParseError& e) {
        EXPECT_EQ(e.SourceName(), "test.xml");
        EXPECT_EQ(e.Message(), "test.xml, line " + std::to_string(e.Line()) + ": " + e.ParserMessage());
        if (line)
            *line = e.Line();
        return e.ParserMessage();
    }
    return "(parsed)";
}

// Builds depth elements, one inside the other: Nested(2) is "<a><a></a></a>".
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

} // namespace

TEST(XmlParse, ElementsNamesAndOrder)
{
    const XmlDocument doc = XmlDocument::LoadFromBuffer(kModel);
    const XmlElement root = doc.DocumentElement();
    EXPECT_EQ(root.LocalName(), "PROJECT");
    EXPECT_EQ(root.Prefix(), "KVR");
    EXPECT_EQ(root.NamespaceURI(), "http://www.example.org/kvr");
    EXPECT_EQ(root.QualifiedName(), "KVR:PROJECT");
    EXPECT_EQ(root.Attribute("version"), "1");
    EXPECT_EQ(root.Line(), 3);

    std::vector<std::string> names;
    // The comment between the root's start tag and HEADER is no element and must not appear among
    // the children.
    for (const XmlElement& child : root.Children())
        names.emplace_back(child.LocalName());
    EXPECT_EQ(names, (std::vector<std::string> { "HEADER", "BODY" }));

    const XmlElement obj = root.FindChild("BODY").FindChild("OBJ");
    ASSERT_TRUE(obj);
    EXPECT_TRUE(obj.IsNamed("OBJ"));
    EXPECT_TRUE(obj.IsNamed("KVR:OBJ"));
    // The local name fits, but a prefix in the question has to fit too.
    EXPECT_FALSE(obj.IsNamed("XMI:OBJ"));
    EXPECT_EQ(obj.Parent().LocalName(), "BODY");
    EXPECT_EQ(obj.Line(), 7);
    names.clear();
    // The walk ends when NextSibling gives an empty element, which tests as false; the processing
    // instruction among the children is passed over.
    for (XmlElement child = obj.FirstChild(); child; child = child.NextSibling())
        names.push_back(child.AttributeOr("name", "?"));
    EXPECT_EQ(
        names, (std::vector<std::string> { "Name", "Empty", "Closed", "Spaces", "Owner", "Cdata", "Mixed" }));
    EXPECT_EQ(obj.Attributes(),
        (std::vector<std::pair<std::string, std::string>> {
            { "name", "DocumentElement" }, { "type", "UMLProject" }, { "guid", "g1" } }));
}

TEST(XmlParse, TextAndAttributesTable)
{
    const XmlDocument doc = XmlDocument::LoadFromBuffer(kModel);
    const XmlElement obj = doc.DocumentElement().FindChild("BODY").FindChild("OBJ");
    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    // Two blanks with no child element beside them are text, as "Spaces" shows. CDATA counts as
    // ordinary text, and "Mixed" joins the pieces on both sides of its child to "xy".
    const Case cases[] = {
        { "Name", "P & <one> \"q\" 한글" },
        { "Empty", std::nullopt },
        { "Closed", std::nullopt },
        { "Spaces", "  " },
        { "Owner", "g2" },
        { "Cdata", "a<b" },
        { "Mixed", "xy" },
    };
    std::vector<XmlElement> children = obj.Children();
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(children.size(), std::size(cases));
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i].Attribute("name"), cases[i].name);
        EXPECT_EQ(children[i].Text(), cases[i].text) << cases[i].name;
    }
    // Whitespace between child elements is layout, not text.
    EXPECT_EQ(obj.Text(), std::nullopt);
    // Missing is not empty.
    const XmlElement ref = children[4];
    EXPECT_EQ(ref.Attribute("pathname"), "");
    EXPECT_TRUE(ref.HasAttribute("pathname"));
    // An absent attribute gives no value, while the empty pathname above gives an empty string;
    // callers can tell the two apart.
    EXPECT_EQ(ref.Attribute("type"), std::nullopt);
    EXPECT_FALSE(ref.HasAttribute("type"));
    EXPECT_EQ(ref.AttributeOr("type", "none"), "none");
}

TEST(XmlParse, ChildrenUpToTheFirstForeignNode)
{
    // Counting stops at the first comment, text, CDATA or processing instruction, yet blanks
    // between elements do not stop it: the first row still gives 3. An element without content
    // holds only text, whereas a single comment is enough to make that false.
    const struct {
        const char* xml;
        size_t leading;
        bool onlyText;
    } cases[] = {
        { "<r><a/>\n  <b/> <c/></r>", 3, false },
        { "<r><a/><!-- note --><b/></r>", 1, false },
        { "<r><a/>text<b/></r>", 1, false },
        { "<r><a/><?pi x?><b/></r>", 1, false },
        { "<r><![CDATA[x]]><a/></r>", 0, false },
        { "<r>plain <![CDATA[and cdata]]></r>", 0, true },
        { "<r/>", 0, true },
        { "<r><!-- only a comment --></r>", 0, false },
    };
    for (const auto& c : cases) {
        const XmlDocument doc = XmlDocument::LoadFromBuffer(c.xml);
        EXPECT_EQ(doc.DocumentElement().LeadingChildElements().size(), c.leading) << c.xml;
        EXPECT_EQ(doc.DocumentElement().HoldsOnlyText(), c.onlyText) << c.xml;
    }
    EXPECT_TRUE(XmlElement().LeadingChildElements().empty());
}

TEST(XmlParse, MissingChildReadsAsEmpty)
{
    const XmlDocument doc = XmlDocument::LoadFromBuffer("<ROOT><BODY/></ROOT>");
    // Gives an empty element in place of the missing one, so a reader can go on asking without a
    // test at every step.
    const XmlElement header = doc.DocumentElement().ChildOrEmpty("HEADER");
    EXPECT_FALSE(header);
    EXPECT_EQ(header.LocalName(), "");
    EXPECT_TRUE(header.Children().empty());
    EXPECT_FALSE(header.FirstChild());
    // Even a search below an empty element gives another empty one, so chains of calls need no
    // check in between.
    EXPECT_FALSE(header.FindChild("X").FindChild("Y"));
    EXPECT_EQ(header.Attribute("name"), std::nullopt);
    EXPECT_EQ(header.Text(), std::nullopt);
    // Lines of a real document start at 1, so 0 cannot be mistaken for one.
    EXPECT_EQ(header.Line(), 0);
    EXPECT_TRUE(doc.DocumentElement().ChildOrEmpty("BODY"));
}

TEST(XmlParse, NamespacesTable)
{
    // The prefix x is bound again on the last child, so the same prefix means "urn:x" on the root
    // and "urn:inner" there. The dot in xmi.id is part of the name and separates no prefix.
    const XmlDocument doc = XmlDocument::LoadFromBuffer(
        R"(<XMI xmlns="urn:default" xmlns:UML="org.omg/UML1.3" xmlns:x="urn:x" x:id="prefixed" id="plain">)"
        R"(<UML:Class xmi.id="c1" x:kind="k"/><Plain/><x:Other xmlns:x="urn:inner"/></XMI>)");
    const XmlElement root = doc.DocumentElement();
    struct Case {
        XmlElement element;
        const char* local;
        const char* prefix;
        const char* uri;
    };
    const std::vector<XmlElement> c = root.Children();
    ASSERT_EQ(c.size(), 3u);
    const Case cases[] = {
        { root, "XMI", "", "urn:default" },
        { c[0], "Class", "UML", "org.omg/UML1.3" },
        { c[1], "Plain", "", "urn:default" },
        { c[2], "Other", "x", "urn:inner" },
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.element.LocalName(), k.local);
        EXPECT_EQ(k.element.Prefix(), k.prefix);
        EXPECT_EQ(k.element.NamespaceURI(), k.uri);
    }
    // A name without a prefix finds the element whatever its prefix is; with one, both parts must
    // match.
    EXPECT_EQ(root.FindChild("Class"), c[0]);
    EXPECT_EQ(root.FindChild("UML:Class"), c[0]);
    // The attribute without a prefix wins here although x:id stands before it in the tag.
    EXPECT_EQ(root.Attribute("id"), "plain");
    EXPECT_EQ(root.Attribute("x:id"), "prefixed");
    EXPECT_EQ(c[0].Attribute("xmi.id"), "c1");
    // No plain "kind" exists on this element, so the prefixed one answers.
    EXPECT_EQ(c[0].Attribute("kind"), "k");
    // The list keeps the order of the tag and leaves the namespace declarations out.
    EXPECT_EQ(root.Attributes(),
        (std::vector<std::pair<std::string, std::string>> { { "x:id", "prefixed" }, { "id", "plain" } }));
}

TEST(XmlParse, UndeclaredPrefixIsStillAPrefix)
{
    // A prefix without a declaration does not fail the parse. It stays apart from the local name,
    // so lookups work as with a declared one, and only the namespace is empty.
    const XmlDocument doc
        = XmlDocument::LoadFromBuffer("<KVR:ROOT><KVR:OBJ KVR:extra=\"1\" name=\"n\"/></KVR:ROOT>");
    const XmlElement root = doc.DocumentElement();
    EXPECT_EQ(root.LocalName(), "ROOT");
    EXPECT_EQ(root.Prefix(), "KVR");
    EXPECT_EQ(root.NamespaceURI(), "");
    const XmlElement obj = root.FindChild("OBJ");
    ASSERT_TRUE(obj);
    EXPECT_TRUE(obj.IsNamed("KVR:OBJ"));
    EXPECT_EQ(obj.Attribute("extra"), "1");
    EXPECT_EQ(obj.Attribute("KVR:extra"), "1");
    EXPECT_EQ(obj.Attribute("name"), "n");
    EXPECT_EQ(obj.Attributes(),
        (std::vector<std::pair<std::string, std::string>> { { "KVR:extra", "1" }, { "name", "n" } }));
}

TEST(XmlParse, LineEnds)
{
    const XmlDocument doc
        = XmlDocument::LoadFromBuffer("<r a=\"x\r\ny\" b=\"x&#13;&#10;y\">a\r\nb\rc&#13;d\r\n</r>");
    const XmlElement r = doc.DocumentElement();
    // Raw CR LF and a lone CR both become LF, as XML demands; the CR written as a reference is
    // kept.
    EXPECT_EQ(r.Text(), "a\nb\nc\rd\n");
    // The raw CR LF first becomes one line feed and then one blank, not two.
    EXPECT_EQ(r.Attribute("a"), "x y"); // attribute-value normalisation of XML
    // Characters written as references escape that change, which is why a writer has to use them.
    EXPECT_EQ(r.Attribute("b"), "x\r\ny");
}

TEST(XmlParse, KoreanEncodingsTable)
{
    struct Case {
        const char* encoding;
        std::string body; // bytes in that encoding
        const char* text;
    };
    // The pair 0x8C 0x63 exists in CP949 but not in strict EUC-KR, so files declared as EUC-KR
    // have to be decoded with the wider table. The encoding name is accepted in either letter
    // case.
    const Case cases[] = {
        { "EUC-KR", "\xC7\xD1\xB1\xDB", "한글" },
        { "euc-kr", "\xC7\xD1\xB1\xDB", "한글" },
        { "EUC-KR", "\x8C\x63\xC1\x64", "똠햏" }, // CP949 extensions in files that say EUC-KR
        { "CP949", "\x8C\x63\xC1\x64\xC7\xD1", "똠햏한" },
        { "KS_C_5601-1987", "\x8C\x63\xC1\x64", "똠햏" },
        { "ks_c_5601-1987", "\xC7\xD1", "한" },
        { "UTF-8", "한글", "한글" },
    };
    for (const Case& c : cases) {
        // The same bytes go into an attribute and into the text, so both paths are decoded.
        const std::string bytes = std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding
            + "\"?>\n<r a=\"" + c.body + "\">" + c.body + "</r>";
        // Catching here lets the remaining encodings run when one of them fails.
        try {
            const XmlDocument doc = XmlDocument::LoadFromBuffer(bytes);
            EXPECT_EQ(doc.DocumentElement().Text(), c.text) << c.encoding;
            EXPECT_EQ(doc.DocumentElement().Attribute("a"), c.text) << c.encoding;
        } catch (const Exception& e) {
            ADD_FAILURE() << c.encoding << ": " << e.Message();
        }
    }
    // A byte order mark without a declaration is accepted and does not become part of the content.
    const XmlDocument bom = XmlDocument::LoadFromBuffer("\xEF\xBB\xBF<r>한</r>");
    EXPECT_EQ(bom.DocumentElement().Text(), "한");
}

TEST(XmlParse, MalformedDocumentsTable)
{
    struct Case {
        std::string bytes;
        int line;
        const char* messagePart;
    };
    const Case cases[] = {
        { "", 1, "empty" },
        { "<r>\n<a>\n</r>", 3, "mismatch" },
        { "<r>&undefined;</r>", 1, "undefined" },
        { "<r a='1' a='2'/>", 1, "redefined" },
        { "<r/>\n<second/>", 2, "Extra content" },
        { "<?xml version='1.0' encoding='NO-SUCH-ENCODING'?><r/>", 1, "encoding" },
        { "<r>\xFF</r>", 1, "UTF-8" },
        { "<p:r>\n<x></p:r>", 2, "mismatch" }, // the fatal error, not the undeclared prefix
        { "<r>\n\n<unclosed", 3, "" },
    };
    for (const Case& c : cases) {
        // Starts at a value no error can have, so a line that was never set fails the comparison.
        int line = -1;
        const std::string message = ParseError(c.bytes, &line);
        EXPECT_NE(message, "(parsed)") << c.bytes;
        EXPECT_FALSE(message.empty()) << c.bytes;
        EXPECT_NE(message.find(c.messagePart), std::string::npos) << c.bytes << " -> " << message;
        EXPECT_EQ(line, c.line) << c.bytes << " -> " << message;
    }
}

TEST(XmlParse, UntrustedInputTable)
{
    TempDir folder;
    // Read, this DTD would fail the parse and add a default attribute.
    const fs::path dtd = folder.Write("evil.dtd", "<!ATTLIST r injected CDATA 'yes'> garbage <!ENTITY");
    const fs::path secret = folder.Write("secret.txt", "secret");

    // Each entity holds ten references to the one before it, so lol9 would expand to 10 to the 9th
    // times "lol", three billion characters, from a text of a few hundred bytes.
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        laughs += " <!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            laughs += "&lol" + (i > 1 ? std::to_string(i - 1) : std::string()) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<lolz>&lol9;</lolz>";

    struct Case {
        const char* label;
        std::string bytes;
        const char* refusal; // nullptr: parses, and nothing outside the text was read
    };
    // Entity declarations are refused whatever their kind, even if unused. An external DTD is only
    // named, not read, so those documents parse. The depth limit is tested from both sides: 256
    // levels pass and 257 fail.
    const Case cases[] = {
        { "billion laughs", laughs, "Entity declarations are not allowed" },
        { "external entity", "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret.string() + "\">]><r>&x;</r>",
            "Entity declarations are not allowed" },
        { "parameter entity", "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + dtd.string() + "\"> %p;]><r/>",
            "Entity declarations are not allowed" },
        { "unparsed entity", "<!DOCTYPE r [<!NOTATION n SYSTEM \"n\"><!ENTITY u SYSTEM \"u\" NDATA n>]><r/>",
            "Entity declarations are not allowed" },
        { "external DTD", "<!DOCTYPE r SYSTEM \"" + dtd.string() + "\"><r/>", nullptr },
        { "network DTD", "<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/x.dtd\"><r/>", nullptr },
        { "too deep", Nested(10000), "depth" },
        { "one level too deep", Nested(257), "depth" },
        { "deepest allowed", Nested(256), nullptr },
        { "xinclude left alone",
            "<r xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"" + secret.string()
                + "\" parse=\"text\"/></r>",
            nullptr },
    };
    for (const Case& c : cases) {
        const std::string message = ParseError(c.bytes);
        if (c.refusal) {
            EXPECT_NE(message.find(c.refusal), std::string::npos) << c.label << " -> " << message;
        } else {
            // Has to stop the test on failure, since the next line parses the same bytes again and
            // would throw.
            ASSERT_EQ(message, "(parsed)") << c.label;
            const XmlDocument doc = XmlDocument::LoadFromBuffer(c.bytes);
            // The attribute would exist only if the DTD on disk had been read.
            EXPECT_FALSE(doc.DocumentElement().HasAttribute("injected")) << c.label;
            // An XInclude that was carried out would put the content of the secret file here as
            // text.
            EXPECT_EQ(doc.DocumentElement().Text(), std::nullopt) << c.label;
        }
    }
    int line = 0;
    ParseError(laughs, &line);
    EXPECT_EQ(line, 3) << "refused at the first declaration";
}

// Numbers the names so that they all differ; repeated ones would be refused as duplicates and
// never reach the limit. Attributes(2) gives a0 and a1, each with a blank in front.
std::string Attributes(int count, const char* prefix = "a")
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " " + std::string(prefix) + std::to_string(i) + "=\"v\"";
    return text;
}

// libxml2 compares each attribute and namespace declaration of a tag with every one
// before it; a flood must be cut off before that, not after minutes of it.
TEST(XmlParse, AttributeAndNamespaceFloodsTable)
{
    // 129 levels with two declarations each make 258 in scope, though no element has more than two
    // and the depth stays below its own limit. So the count must run over all open elements. None
    // is closed, since the refusal comes before the end of the text.
    std::string nestedNamespaces;
    for (int level = 0; level < 129; ++level)
        nestedNamespaces
            += "<e xmlns:p" + std::to_string(level) + "=\"u\" xmlns:q" + std::to_string(level) + "=\"u\">";
    struct Case {
        const char* label;
        std::string bytes;
        const char* refusal; // nullptr: parses
    };
    // 256 attributes on an element pass and 257 fail. The rows with a million also guard the
    // running time: a check made only after the parser had compared them all would take minutes.
    const Case cases[] = {
        { "most attributes allowed", "<r" + Attributes(256) + "/>", nullptr },
        { "one attribute too many", "<r" + Attributes(257) + "/>", "Too many attributes on one element" },
        { "a million attributes", "<r" + Attributes(1'000'000) + "/>", "Too many attributes on one element" },
        { "a million in a child", "<r>\n<c" + Attributes(1'000'000) + "/></r>", "Too many attributes" },
        { "many elements at the limit",
            [] {
                // 200 elements with 256 attributes each make 51,200 in one document, so the count
                // must start again with every element.
                std::string text = "<r>";
                for (int i = 0; i < 200; ++i)
                    text += "<c" + Attributes(256) + "/>";
                return text + "</r>";
            }(),
            nullptr },
        { "a million namespaces", "<r" + Attributes(1'000'000, "xmlns:p") + "/>",
            "Too many namespace declarations in scope" },
        { "namespaces piled up by nesting", nestedNamespaces, "Too many namespace declarations in scope" },
    };
    for (const Case& c : cases) {
        const std::string message = ParseError(c.bytes);
        if (c.refusal)
            EXPECT_NE(message.find(c.refusal), std::string::npos) << c.label << " -> " << message;
        else
            EXPECT_EQ(message, "(parsed)") << c.label;
    }
    int line = 0;
    ParseError("<r>\n<c" + Attributes(1'000'000) + "/></r>", &line);
    // The line is that of the child with the flood, not of the root.
    EXPECT_EQ(line, 2);
}

// With an external DTD the parser cannot know an entity's text and would drop the
// reference, changing "A&x;B" into "AB" without a word.
TEST(XmlParse, UndeclaredEntityBehindAnExternalDtdIsRefused)
{
    // The file does not exist and need not, because the DTD is not opened.
    const std::string doctype = "<!DOCTYPE r SYSTEM \"never-read.dtd\">\n";
    // The reference stands in text, in an attribute and in a nested element, and each place must
    // be refused.
    for (const std::string body : { "<r>A&x;B</r>", "<r a=\"A&x;B\"/>", "<r><c>\n&x;</c></r>" }) {
        const std::string message = ParseError(doctype + body);
        EXPECT_NE(message.find("Entity 'x' not defined"), std::string::npos) << body << " -> " << message;
    }
    // The entities built into XML and numeric references need no DTD and still work: &#66; is "B".
    const XmlDocument plain = XmlDocument::LoadFromBuffer(doctype + "<r a=\"A&amp;B\">A&lt;&#66;</r>");
    EXPECT_EQ(plain.DocumentElement().Text(), "A<B");
    EXPECT_EQ(plain.DocumentElement().Attribute("a"), "A&B");
}

TEST(XmlParse, TextsAndValuesLongerThanTenMegabytes)
{
    // libxml2 refuses such texts by default, yet our writers produce them from any long text.
    const std::string text(10'000'001, 'a');
    const XmlDocument doc = XmlDocument::LoadFromBuffer("<r v=\"" + text + "\">" + text + "</r>");
    EXPECT_EQ(doc.DocumentElement().Text(), text);
    EXPECT_EQ(doc.DocumentElement().Attribute("v"), text);
}

TEST(XmlParse, Files)
{
    TempDir folder;
    // The two bytes are one Korean character in EUC-KR, so this shows that a file is decoded by
    // its declaration just as a buffer is.
    const fs::path good
        = folder.Write("good.xml", "<?xml version=\"1.0\" encoding=\"EUC-KR\"?>\r\n<r>\xC7\xD1</r>\r\n");
    EXPECT_EQ(XmlDocument::LoadFromFile(good).DocumentElement().Text(), "한");
    EXPECT_EQ(XmlDocument::LoadFromFile(good).SourceName(), good.string());

    const fs::path bad = folder.Write("bad.xml", "<r>\n<a></b>\n</r>");
    try {
        XmlDocument::LoadFromFile(bad);
        // Reached only if the load did not throw; without it the test would pass with nothing
        // checked.
        FAIL() << "no exception";
    } catch (const EXmlParseError& e) {
        EXPECT_EQ(e.SourceName(), bad.string());
        EXPECT_EQ(e.Line(), 2);
        EXPECT_NE(e.Message().find(bad.string() + ", line 2: "), std::string::npos) << e.Message();
    }
    // A file that cannot be opened is a file error and not a parse error, so callers have to
    // expect both types.
    EXPECT_THROW(XmlDocument::LoadFromFile(folder.Path() / "missing.xml"), EInOutError);
}

TEST(XmlParse, DocumentsMove)
{
    XmlDocument a = XmlDocument::LoadFromBuffer("<r><c/></r>", "a");
    // Taken before the move, to show that an element refers to the tree itself and not to the
    // document object that held it.
    const XmlElement child = a.DocumentElement().FirstChild();
    XmlDocument b = std::move(a);
    // The moved document is empty but can still be asked: its root is an empty element.
    EXPECT_FALSE(a);
    EXPECT_FALSE(a.DocumentElement());
    EXPECT_EQ(b.DocumentElement().FirstChild(), child) << "elements stay valid with the moved tree";
    // Assigning gives b another tree, so child is not used after this line.
    b = XmlDocument::LoadFromBuffer("<s/>");
    EXPECT_EQ(b.DocumentElement().LocalName(), "s");
}
