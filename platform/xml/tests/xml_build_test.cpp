/*
 * Builds XML trees through the document and element classes, saves them, and checks either the
 * exact bytes or what a fresh parse of them gives back. Reading back is the main measure, because
 * a parser changes raw line ends and blanks in attributes, so a writer that escapes too little
 * loses data without an error. The tests also fix which names and prefixes are refused and how
 * invalid characters are replaced.
 */
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_error.h"

#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(XmlBuild, SerializesWithNamespacesAndEscaping)
{
    XmlDocument doc = XmlDocument::Create("KVR:PROJECT", "http://www.example.org/kvr");
    XmlElement root = doc.DocumentElement();
    root.SetAttribute("version", "1");
    root.AppendElement("KVR:HEADER");
    XmlElement attr = root.AppendElement("KVR:BODY").AppendElement("KVR:ATTR");
    // Tab and line feed must leave as character references in an attribute, because a parser turns
    // the raw ones into blanks.
    attr.SetAttribute("name", "a\"b<c>&d\te\nf");
    // Quotes may stay as they are in element text, and an "&amp;" in the input is plain text, so
    // its ampersand is escaped again.
    attr.SetText("x & <y> \"z\" 한글 &amp;");
    EXPECT_EQ(doc.SaveToString(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<KVR:PROJECT xmlns:KVR=\"http://www.example.org/kvr\" version=\"1\">\n"
        "  <KVR:HEADER/>\n"
        "  <KVR:BODY>\n"
        "    <KVR:ATTR name=\"a&quot;b&lt;c&gt;&amp;d&#9;e&#10;f\">x &amp; &lt;y&gt; \"z\" 한글 "
        "&amp;amp;</KVR:ATTR>\n"
        "  </KVR:BODY>\n"
        "</KVR:PROJECT>\n");
    // With false there is no indentation: no line may begin with two blanks.
    EXPECT_EQ(doc.SaveToString(false).find("\n  "), std::string::npos);
}

TEST(XmlBuild, RoundTripKeepsEveryText)
{
    // The carriage returns are the hard case, since a parser reads a raw one as a line feed. "]]>"
    // is not allowed as it stands in element text.
    const std::string texts[] = { "", " ", "plain", "a\r\nb\rc\n", "\ttab", "<&>\"'", "한글 똠햏 😀", "]]>" };
    XmlDocument doc = XmlDocument::Create("r");
    for (const std::string& t : texts) {
        XmlElement e = doc.DocumentElement().AppendElement("e");
        e.SetAttribute("v", t);
        e.SetText(t);
    }
    const XmlDocument back = XmlDocument::LoadFromBuffer(doc.SaveToString());
    const std::vector<XmlElement> elements = back.DocumentElement().Children();
    ASSERT_EQ(elements.size(), std::size(texts));
    for (size_t i = 0; i < elements.size(); ++i) {
        // An empty attribute comes back as an empty string, unlike an empty text.
        EXPECT_EQ(elements[i].Attribute("v"), texts[i]);
        // An empty text leaves the element without content.
        EXPECT_EQ(elements[i].Text(), texts[i].empty() ? std::nullopt : std::optional<std::string>(texts[i]));
    }
}

TEST(XmlBuild, InvalidCharactersAreNeverWrittenRaw)
{
    struct Case {
        const char* label;
        XmlSubstitute substitute;
        const char* text; // as read back
    };
    // Broken UTF-8 reaches the substitute as 0xDC00 plus the byte: for 0xFF that is 56320 + 255 =
    // 56575.
    const Case cases[] = {
        { "replace", XmlReplaceInvalid,
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD" },
        { "drop", XmlDropInvalid, "ab" },
        { "private", [](char32_t ch) { return "{" + std::to_string(static_cast<unsigned>(ch)) + "}"; },
            "a{1}b{56575}" },
    };
    // The literal is split because "\x01b" would be read as the single character 0x1B.
    const std::string raw = "a\x01"
                            "b\xFF";
    for (const Case& c : cases) {
        XmlDocument doc = XmlDocument::Create("r");
        XmlElement e = doc.DocumentElement().AppendElement("e");
        e.SetText(raw, c.substitute);
        e.SetAttribute("v", raw, c.substitute);
        const std::string saved = doc.SaveToString();
        EXPECT_EQ(saved.find('\x01'), std::string::npos) << c.label;
        const XmlDocument back = XmlDocument::LoadFromBuffer(saved);
        EXPECT_EQ(back.DocumentElement().FirstChild().Text(), c.text) << c.label;
        EXPECT_EQ(back.DocumentElement().FirstChild().Attribute("v"), c.text) << c.label;
    }
}

TEST(XmlBuild, BadNamesRaise)
{
    XmlDocument doc = XmlDocument::Create("r");
    XmlElement root = doc.DocumentElement();
    // These fail for different reasons: no name, a wrong first character, a forbidden character, a
    // prefix with no namespace in scope, and an empty prefix.
    for (const char* name : { "", "1abc", "a b", "a<b", "undeclared:x", ":x" })
        EXPECT_THROW(root.AppendElement(name), EXmlError) << name;
    // Namespaces are declared through DeclareNamespace, not as ordinary attributes.
    EXPECT_THROW(root.SetAttribute("xmlns:p", "urn:p"), EXmlError);
    EXPECT_THROW(root.SetAttribute("q:a", "v"), EXmlError);
    EXPECT_THROW(XmlDocument::Create("p:r"), EXmlError) << "a prefix needs its namespace";
    EXPECT_THROW(XmlDocument::Create("bad name"), EXmlError);
    EXPECT_THROW(XmlElement().AppendElement("x"), EXmlError);
    // A refused name must leave no half-made child in the tree.
    EXPECT_TRUE(root.Children().empty());

    root.DeclareNamespace("p", "urn:p");
    XmlElement child = root.AppendElement("p:child");
    child.SetAttribute("p:a", "1");
    // XML itself binds the prefix "xml", so it needs no declaration.
    child.SetAttribute("xml:lang", "ko");
    const XmlDocument back = XmlDocument::LoadFromBuffer(doc.SaveToString());
    const XmlElement c = back.DocumentElement().FirstChild();
    EXPECT_EQ(c.NamespaceURI(), "urn:p");
    EXPECT_EQ(c.Attribute("p:a"), "1");
    EXPECT_EQ(c.Attribute("lang"), "ko");
}

TEST(XmlBuild, DefaultNamespaceAndFiles)
{
    XmlDocument doc = XmlDocument::Create("PROFILE", "urn:profile");
    doc.DocumentElement().AppendElement("ITEM").SetText("line one\nline two\rcr");

    TempDir dir;
    const fs::path file = dir.Path() / "out.xml";
    // This call must give CR LF line ends, also for the line feed inside the text.
    doc.SaveToFile(file, true, true);
    const std::string bytes = ReadFileBytes(file);
    // Looks at the second line end alone: the first LF after it must have its CR directly in
    // front.
    EXPECT_EQ(bytes.find("\n", bytes.find('\n') + 1) - 1, bytes.find("\r\n", bytes.find('\n') + 1));
    for (size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
        EXPECT_EQ(bytes[i - 1], '\r') << "every line ends with CR LF";

    const XmlDocument back = XmlDocument::LoadFromFile(file);
    EXPECT_EQ(back.DocumentElement().NamespaceURI(), "urn:profile");
    // The child was added without a prefix and so falls under the default namespace of the root.
    EXPECT_EQ(back.DocumentElement().FirstChild().NamespaceURI(), "urn:profile");
    // A parser folds each CR LF back into LF; the lone CR survives only if it was written as a
    // character reference.
    EXPECT_EQ(back.DocumentElement().FirstChild().Text(), "line one\nline two\rcr");
}

TEST(XmlBuild, NamespaceNamesAreEscaped)
{
    // A namespace name is saved as an attribute value, so quotes, markup and line ends in it need
    // the same care.
    const std::string names[]
        = { "urn:a<b>&c", "say \"x\" and 'y'", "line\r\nbreak\ttab", "\"only\"", "한글" };
    XmlDocument doc = XmlDocument::Create("p:r", names[0]);
    for (size_t i = 1; i < std::size(names); ++i) {
        XmlElement c = doc.DocumentElement().AppendElement("c");
        // The same prefix is bound to another name on each element, so a mix-up between scopes
        // would show.
        c.DeclareNamespace("q", names[i]);
        c.AppendElement("q:x");
    }
    const std::string saved = doc.SaveToString();
    const XmlDocument back = XmlDocument::LoadFromBuffer(saved);
    EXPECT_EQ(back.DocumentElement().NamespaceURI(), names[0]) << saved;
    const std::vector<XmlElement> children = back.DocumentElement().Children();
    ASSERT_EQ(children.size(), std::size(names) - 1);
    for (size_t i = 1; i < std::size(names); ++i)
        EXPECT_EQ(children[i - 1].FirstChild().NamespaceURI(), names[i]) << saved;
    EXPECT_EQ(doc.DocumentElement().NamespaceURI(), names[0]) << "the tree keeps the names as given";
    // A second save gives the same bytes, so saving must not store escaped names in the tree.
    EXPECT_EQ(doc.SaveToString(), saved);
}
