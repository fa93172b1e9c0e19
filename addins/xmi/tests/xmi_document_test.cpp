/*
 * Checks how XMI text is loaded, refused and read, and how the message texts are kept. Most tests
 * build a small document in memory, pass it to the loader under default or tightened limits, and
 * compare either the values read from it or the text of the refusal. The XML helper and the
 * message catalogue are shared objects that outlive a single test. A test that points the helper
 * at its own document or loads a language file therefore puts the shared state back at the end.
 */
#include "addins/xmi/messages/hulvern_messages.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "addins/xmi/xmi/xmi_exceptions.h"
#include "addins/xmi/xmi/xmi_value_readers.h"
#include "addins/xmi/xmi/xml_util.h"
#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace hulvern;

namespace {

// The smallest document these tests expect to load: a root with XMI.content directly below it. It
// is 43 bytes long, which matters for the size limit of 64 used further down.
const char* const kMinimal = "<XMI xmi.version=\"1.1\"><XMI.content/></XMI>";

// The wrapping adds two levels, so Nested(400) is 402 elements deep. The tags are balanced, which
// leaves depth as the only reason to refuse it.
std::string Nested(int depth)
{
    std::string text = "<XMI><XMI.content>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</XMI.content></XMI>";
}

// Turns a refusal into its message, and a successful load into an empty string, so callers can
// test both with one comparison. Exceptions of other types are not caught here and fail the test
// that called.
std::string RefusalOf(const std::string& bytes, const TXmiLimits& limits = {})
{
    try {
        LoadXmiBuffer(bytes, "hostile.xmi", limits);
    } catch (const EXmiFormatError& error) {
        return error.Message();
    }
    return {};
}

} // namespace

TEST(XmiDocumentTest, HostileAndMalformedFilesAreRefusedWithTheirReason)
{
    // Reason is only a fragment to look for. Where the wording comes from the XML parser, the
    // cases ask just for the file name, so they do not depend on the parser's phrasing.
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Reason; // part of the message
    };
    // Each entity multiplies the one before: a is 4 bytes, b is ten of those, c is eight of b, 320
    // bytes in all. Even an expansion this small must be refused.
    const std::string laughs
        = "<?xml version=\"1.0\"?><!DOCTYPE XMI [<!ENTITY a \"haha\">"
          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
          "<XMI><XMI.content><UML:Model name=\"&c;\"/></XMI.content></XMI>";
    // The entity points at a file on the machine. The document must be refused rather than have
    // that file's text drawn into its content.
    const std::string external
        = "<?xml version=\"1.0\"?><!DOCTYPE XMI [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
          "<XMI><XMI.content>&x;</XMI.content></XMI>";
    // "content too deep" does contain XMI.content, but below XMI.header. The loader accepts it
    // only as a direct child of the root, hence the same reason as when it is absent.
    const Case cases[] = {
        { "not XML", "this is no XMI file", "hostile.xmi" },
        { "truncated", "<XMI><XMI.content><UML:Model>", "hostile.xmi" },
        { "wrong root", "<Project><XMI.content/></Project>", "root element is \"Project\"" },
        { "no content", "<XMI><XMI.header/></XMI>", "no \"XMI.content\"" },
        { "content too deep", "<XMI><XMI.header><XMI.content/></XMI.header></XMI>", "no \"XMI.content\"" },
        { "billion laughs", laughs, "hostile.xmi" },
        { "external entity", external, "hostile.xmi" },
        { "undeclared entity", "<XMI><XMI.content>&nothing;</XMI.content></XMI>", "hostile.xmi" },
        { "deep nesting", Nested(400), "hostile.xmi" },
    };
    for (const Case& c : cases) {
        const std::string reason = RefusalOf(c.Bytes);
        EXPECT_NE(reason.find(c.Reason), std::string::npos) << c.Name << ": " << reason;
    }
    // The counter-check: a plain document must load, or a loader that refused everything would
    // pass the loop above.
    EXPECT_EQ(RefusalOf(kMinimal), "");
}

TEST(XmiDocumentTest, AHundredMegabyteAttributeIsRefusedWithItsLine)
{
    std::string bytes = "<XMI>\n<XMI.content>\n<UML:Model name=\"";
    bytes.append(100u * 1024u * 1024u, 'x');
    bytes += "\"/></XMI.content></XMI>";
    const std::string reason = RefusalOf(bytes);
    // Failure output is cut to 200 characters, so that a message carrying the huge value could not
    // flood the test log.
    EXPECT_NE(reason.find("hostile.xmi:3"), std::string::npos) << reason.substr(0, 200);
    EXPECT_NE(reason.find("attribute \"name\""), std::string::npos) << reason.substr(0, 200);
}

TEST(XmiDocumentTest, BoundsOnFileSizeTextAndElementCount)
{
    TXmiLimits limits;
    // The 43 bytes of the minimal document would fit; the 64 blanks after it bring the total to
    // 107. The XML is otherwise well formed, so only its size can be the reason.
    limits.MaxFileBytes = 64;
    EXPECT_NE(RefusalOf(std::string(kMinimal) + std::string(64, ' '), limits).find("larger than 64 bytes"),
        std::string::npos);
    // Going back to the defaults before each bound keeps the cases apart, so only one limit is
    // tightened at a time.
    limits = {};
    limits.MaxValueBytes = 8;
    EXPECT_NE(RefusalOf("<XMI><XMI.content><d>0123456789</d></XMI.content></XMI>", limits)
                  .find("text of element \"d\""),
        std::string::npos);
    limits = {};
    // The root counts as well: XMI, XMI.content, a and b make four elements, one more than
    // allowed.
    limits.MaxElements = 3;
    EXPECT_NE(
        RefusalOf("<XMI><XMI.content><a/><b/></XMI.content></XMI>", limits).find("more than 3 elements"),
        std::string::npos);

    // The same size bound has to hold when loading from disk. The file has 143 bytes, is refused
    // at a limit of 64 and reads with the default limits.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "hulvern_big.xmi";
    WriteFileAtomic(file, std::string(kMinimal) + std::string(100, ' '));
    limits = {};
    limits.MaxFileBytes = 64;
    EXPECT_THROW(LoadXmiDocument(file, limits), EXmiFormatError);
    EXPECT_NO_THROW(LoadXmiDocument(file));
    std::filesystem::remove(file);
    // With the file gone, the loader still answers with its own exception type, so callers need no
    // separate handling for a missing file.
    EXPECT_THROW(LoadXmiDocument(file), EXmiFormatError);
}

TEST(XmiDocumentTest, UndeclaredUmlPrefixReadsAsTheSameNames)
{
    const TXmiDocument document = LoadXmiBuffer(
        "<XMI><XMI.content><UML:Model xmi.id=\"m\"><UML:ModelElement.name>Shop</UML:ModelElement.name>"
        "</UML:Model></XMI.content></XMI>",
        "plain.xmi");
    PXMLUtil& util = PXMLUtil::Shared();
    // The shared helper is handed the address of a local document, so that document must outlive
    // every lookup made through it.
    util.SetDocument(&document);
    // An empty element as the parent starts the search at the document's root.
    const TXmiElement model = util.FindChild(util.FindChild({}, "XMI.content"), "UML:Model");
    ASSERT_TRUE(model);
    EXPECT_EQ(NodeName(model), "UML:Model");
    EXPECT_EQ(ReadName(model), "Shop");
    // Detach the helper before the local document is destroyed; otherwise it would keep a dangling
    // pointer for the next user.
    util.SetDocument(nullptr);
}

TEST(XmiDocumentTest, XmlHelpersAndValueReaders)
{
    // The content is built to tell similar readings apart: a name given both as attribute and as
    // child, a nested Tag ahead of two direct ones, a kind and bounds written as text, styles in
    // both forms, and a diagram type given twice.
    const TXmiDocument document = LoadXmiBuffer(R"(<XMI xmlns:UML="u"><XMI.content>
        <UML:Class xmi.id="c" name="Attr">
          <UML:ModelElement.name>Child</UML:ModelElement.name>
          <deep><UML:Tag n="1"/></deep>
          <UML:Tag n="2"/>
          <UML:Tag n="3"/>
          <UML:Pseudostate.kind>final</UML:Pseudostate.kind>
          <UML:Attribute.initialValue><UML:Expression/></UML:Attribute.initialValue>
          <UML:StructuralFeature.multiplicity><UML:Multiplicity><UML:Multiplicity.range>
            <UML:MultiplicityRange>
              <UML:MultiplicityRange.lower>0</UML:MultiplicityRange.lower>
              <UML:MultiplicityRange.upper>1</UML:MultiplicityRange.upper>
            </UML:MultiplicityRange>
          </UML:Multiplicity.range></UML:Multiplicity></UML:StructuralFeature.multiplicity>
        </UML:Class>
        <UML:DiagramElement style="FillColor.Red=255,FillColor.Green=0,Font.Size=12" geometry="120, 80, 40, 30,"/>
        <UML:DiagramElement>
          <UML:DiagramElement.style>Font.Bold=1,</UML:DiagramElement.style>
        </UML:DiagramElement>
        <UML:Diagram diagramType="ClassDiagram"><UML:Diagram.diagramType>Other</UML:Diagram.diagramType></UML:Diagram>
      </XMI.content></XMI>)",
        "readers.xmi");
    PXMLUtil& util = PXMLUtil::Shared();
    util.SetDocument(&document);
    const TXmiElement content = util.FindChild({}, "XMI.content");
    const TXmiElement cls = util.FindChild(content, "UML:Class");
    // A direct child wins over a deeper one that stands earlier.
    EXPECT_EQ(util.GetAttribute(util.FindChild(cls, "UML:Tag", true), "n"), "2");
    // The second child is counted among direct children only. The nested Tag with n="1" is passed
    // over, so 2 is the first and 3 the second.
    EXPECT_EQ(util.GetAttribute(util.FindSecondChild(cls, "UML:Tag"), "n"), "3");
    // Without the third argument the search does not descend: the Tags sit inside the class, not
    // directly under XMI.content.
    EXPECT_FALSE(util.FindChild(content, "UML:Tag"));
    // Neither the blanks between the children nor the text inside them counts as the class's own
    // text.
    EXPECT_EQ(PXMLUtil::GetText(cls), "");
    EXPECT_EQ(PXMLUtil::FindAncestor(util.FindChild(cls, "UML:Tag"), "XMI"), util.GetDocumentElement());
    // The name in the child element wins over the name attribute, which says "Attr".
    EXPECT_EQ(ReadName(cls), "Child");
    // A kind written as text is not a value: the attribute is read instead, and there is none.
    EXPECT_EQ(ReadValueProperty(cls, "kind", "UML:Pseudostate.kind"), "");
    // Unlike the reader above, this one does accept the element's text.
    EXPECT_EQ(ReadTextProperty(cls, "kind", "UML:Pseudostate.kind"), "final");
    // An expression without a body gives an empty string, not an error.
    EXPECT_EQ(ReadExpressionBody(util.FindChild(cls, "UML:Attribute.initialValue")), "");
    // Bounds as text are not read.
    EXPECT_EQ(ReadMultiplicity(util.FindChild(cls, "UML:StructuralFeature.multiplicity")), "");

    const TXmiElement styled = util.FindChild(content, "UML:DiagramElement");
    EXPECT_EQ(ReadStyleValue(styled, "FillColor.Red"), "255");
    EXPECT_EQ(ReadStyleValue(styled, "FillColor.Green"), "0");
    // The last pair has no comma after it and still reads.
    EXPECT_EQ(ReadStyleValue(styled, "Font.Size"), "12");
    // A key that is not in the style reads as empty, which differs from the "0" that is read for a
    // key present with that value.
    EXPECT_EQ(ReadStyleValue(styled, "LineColor.Red"), "");
    // The style may also stand in a child element instead of the attribute.
    EXPECT_EQ(ReadStyleValue(util.FindSecondChild(content, "UML:DiagramElement"), "Font.Bold"), "1");
    // The geometry is split at commas and the blanks around each piece are dropped. The comma
    // after 30 leaves a fifth piece, which is empty.
    EXPECT_EQ(ReadGeometry(styled), (TGeometry { "120", "80", "40", "30", "" }));
    // Here the attribute wins over the child element, the reverse of how the name is read.
    EXPECT_EQ(ReadDiagramType(util.FindChild(content, "UML:Diagram")), "ClassDiagram");
    util.SetDocument(nullptr);
}

TEST(XmiDocumentTest, MultiplicityReadings)
{
    struct Case {
        const char* Ranges;
        const char* Expected;
    };
    // An upper bound of -1 means unlimited and is written as a star, equal bounds shrink to one
    // value, and several ranges are joined by commas. So 0 to 1, 3 to 3 and 5 to -1 become
    // "0..1,3,5..*". The last case gives its bounds as child elements with xmi.value, which are
    // read just like attributes.
    for (const Case& c : { Case { "<UML:MultiplicityRange lower=\"1\" upper=\"-1\"/>", "1..*" },
             Case { "<UML:MultiplicityRange lower=\"-1\" upper=\"-1\"/>", "*" },
             Case { "<UML:MultiplicityRange lower=\"0\" upper=\"1\"/>", "0..1" },
             Case { "<UML:MultiplicityRange lower=\"1\" upper=\"1\"/>", "1" },
             Case { "<UML:MultiplicityRange/>", "" },
             Case { "<UML:MultiplicityRange lower=\"2\" upper=\"2\"/><UML:MultiplicityRange lower=\"4\" "
                    "upper=\"6\"/>",
                 "2,4..6" },
             Case { "<UML:MultiplicityRange lower=\"0\" upper=\"1\"/><UML:MultiplicityRange lower=\"3\" "
                    "upper=\"3\"/><UML:MultiplicityRange lower=\"5\" upper=\"-1\"/>",
                 "0..1,3,5..*" },
             Case { "<UML:MultiplicityRange><UML:MultiplicityRange.lower xmi.value=\"2\"/>"
                    "<UML:MultiplicityRange.upper xmi.value=\"2\"/></UML:MultiplicityRange>"
                    "<UML:MultiplicityRange><UML:MultiplicityRange.lower xmi.value=\"4\"/>"
                    "<UML:MultiplicityRange.upper xmi.value=\"-1\"/></UML:MultiplicityRange>",
                 "2,4..*" } }) {
        const TXmiDocument document
            = LoadXmiBuffer(std::string("<XMI><XMI.content><m><UML:Multiplicity><UML:Multiplicity.range>")
                    + c.Ranges + "</UML:Multiplicity.range></UML:Multiplicity></m></XMI.content></XMI>",
                "m.xmi");
        // The two steps from the root lead through XMI.content to the m element, the holder of the
        // multiplicity, so the shared helper needs no document here.
        EXPECT_EQ(ReadMultiplicity(document.DocumentElement().FirstChild().FirstChild()), c.Expected)
            << c.Ranges;
    }
}

TEST(HulvernMessagesTest, BuiltInTextsAndLanguageFile)
{
    TMessageCatalogue<THulvernMessage>& messages = HulvernMessages();
    // The number of texts is fixed here, so adding or removing a message means changing this line
    // too.
    EXPECT_EQ(messages.GetCount(), 89);
    // Keys are spelled exactly like the enumerators, and language files use them in front of the
    // equals sign.
    EXPECT_STREQ(messages.KeyName(THulvernMessage::TXT_IMPORT_SUCCEEDE), "TXT_IMPORT_SUCCEEDE");
    EXPECT_EQ(Msg(THulvernMessage::TXT_NAME_DISTINGUISHER), "_");
    EXPECT_EQ(Msg(THulvernMessage::QUERY_OVERWRITE), "%s 은(는) 이미 있습니다.\n\r바꾸시겠습니까?");
    EXPECT_EQ(FormatMsg(THulvernMessage::MSG_DIAGRAM_NOT_SUPPORT, { "x" }),
        "\"x\" 타입의 다이어그램은 생성되지 않습니다.");

    // Without a language file every text keeps its default whole, trailing blanks included.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hulvern_lng";
    std::filesystem::create_directories(folder);
    // The folder was only just created for this step and holds no language file, so loading from
    // it must change nothing.
    LoadHulvernMessages(folder);
    for (int i = 0; i < messages.GetCount(); ++i)
        EXPECT_EQ(messages.GetText(i), messages.GetDefault(i)) << messages.GetKeyName(i);

    // The doubled backslashes put the characters \r\n into the file as written. The loader turns
    // them into a real carriage return and line feed, as the check below expects.
    WriteFileAtomic(folder / "HULVERN.LNG",
        "[Strings]\nMSG_IMPORT_FAILED2=first\\r\\nsecond\nTXT_DUMMY_MODEL=Placeholder\n");
    LoadHulvernMessages(folder);
    EXPECT_EQ(Msg(THulvernMessage::MSG_IMPORT_FAILED2), "first\r\nsecond");
    EXPECT_EQ(Msg(THulvernMessage::TXT_DUMMY_MODEL), "Placeholder");
    // The replaced texts would otherwise stay in the shared catalogue and reach later tests that
    // expect the defaults.
    messages.Reset();
    std::filesystem::remove_all(folder);
}

TEST(HulvernMessagesTest, TheShippedLanguageFileGivesEveryTextWhole)
{
    // The file beside the library says what the built-in texts say, quotation marks around a
    // text and its trailing blanks included, which the language file's rules would strip.
    TMessageCatalogue<THulvernMessage>& messages = HulvernMessages();
    // The path goes up two levels from the test data folder and down into the data folder beside
    // it.
    const std::filesystem::path file
        = std::filesystem::path(HULVERN_TEST_DATA_DIR).parent_path().parent_path() / "data" / "HULVERN.LNG";
    // This has to stop the test: without the file the defaults would stay in place, and the
    // comparison below would pass without having read anything.
    ASSERT_TRUE(FileExists(file));
    LoadHulvernMessages(file.parent_path());
    for (int i = 0; i < messages.GetCount(); ++i)
        EXPECT_EQ(messages.GetText(i), messages.GetDefault(i)) << messages.GetKeyName(i);
    messages.Reset();
}

TEST(XmiDocumentTest, AValueBeyondTheLimitIsRefusedBeforeTheParserReadsOn)
{
    // Builds little-endian UTF-16 with its byte order mark by putting a zero byte after each
    // character, which is right only for ASCII input.
    const auto Utf16 = [](const std::string& ascii) {
        std::string bytes = "\xFF\xFE";
        for (const char c : ascii)
            bytes += std::string { c, '\0' };
        return bytes;
    };
    // Each refused document is broken after its long value: the refusal names the value, so the
    // value was measured before the parser came to the break.
    TXmiLimits limits;
    limits.MaxValueBytes = 16;
    const std::string broken = "<broken";
    // One byte over the limit, the smallest value that must be refused.
    const std::string seventeen(17, 'x');
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Reason; // "" when the document reads
    };
    // Length is measured on the value as read, not as written. Five references and twelve letters
    // make 17 bytes and are refused. Sixteen references that each stand for one character just
    // fit, though written far longer. Nine pairs of carriage return and line feed count as nine
    // bytes, and twelve letters in UTF-16 as twelve, not 24. In the case with apostrophes the line
    // named is that of the attribute, 3, not that of its tag, 2.
    const Case cases[] = {
        { "attribute", "<XMI>\n<XMI.content name=\"" + seventeen + "\">" + broken,
            "hostile.xmi:2: the value of attribute \"name\" is longer than 16 bytes" },
        { "apostrophes", "<XMI>\n<XMI.content a=\"\" \n body = '" + seventeen + "'>" + broken,
            "hostile.xmi:3: the value of attribute \"body\" is longer than 16 bytes" },
        { "text", "<XMI><XMI.content><d>" + seventeen + "</d>" + broken,
            "hostile.xmi:1: the text of element \"d\" is longer than 16 bytes" },
        { "text with markup in another value", "<XMI><XMI.content><d a=\"'\">" + seventeen + "</d>" + broken,
            "the text of element \"d\" is longer than 16 bytes" },
        { "section of character data", "<XMI><XMI.content><d><![CDATA[" + seventeen + "]]></d>" + broken,
            "the text of element \"d\" is longer than 16 bytes" },
        { "references read as what they stand for",
            "<XMI><XMI.content a=\"&amp;&#x000a;&lt;&#10;&quot;" + std::string(12, 'y') + "\"/></XMI>",
            "the value of attribute \"a\" is longer than 16 bytes" },
        { "sixteen bytes",
            "<XMI><XMI.content a=\"" + std::string(16, 'y') + "\"><d>" + std::string(16, 'z')
                + "</d></XMI.content></XMI>",
            "" },
        { "references shorter than written",
            "<XMI><XMI.content "
            "a=\"&amp;&amp;&amp;&amp;&#x000a;&#x000a;&#x000a;&#x000a;&quot;&quot;&quot;&quot;"
            "&#10;&#10;&#10;&#10;\"/></XMI>",
            "" },
        { "line ends read as one",
            "<XMI><XMI.content>\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n</XMI.content></XMI>", "" },
        { "markup in two bytes, counted after the parse",
            Utf16("<XMI><XMI.content>" + std::string(12, 'y') + "</XMI.content></XMI>"), "" },
        { "comments and instructions hold no value",
            "<XMI><!-- it's a \"long\" comment > of more than sixteen bytes --><?pi 'also more than "
            "sixteen'?>"
            "<XMI.content/></XMI>",
            "" },
    };
    for (const Case& c : cases) {
        const std::string reason = RefusalOf(c.Bytes, limits);
        // Cases that should load need an exact comparison, since a search for an empty fragment
        // would succeed in any message.
        if (*c.Reason == 0)
            EXPECT_EQ(reason, "") << c.Name;
        else
            EXPECT_NE(reason.find(c.Reason), std::string::npos) << c.Name << ": " << reason;
    }
}

TEST(XmiDocumentTest, ReferenceIdsAreThePiecesBetweenBlanksAndLineEnds)
{
    struct Case {
        const char* Attribute;
        std::vector<std::string> Ids;
    };
    // Tabs and line ends are written as character references because an XML parser turns literal
    // ones in an attribute into blanks. A tab inside a piece stays, while one at its edge is
    // trimmed. A carriage return followed by a line feed separates two ids, but alone it is
    // dropped, so "a&#13;b" gives "ab".
    const Case cases[] = {
        { "a", { "a" } },
        { "  a  ", { "a" } },
        { "a b&#9;c", { "a", "b\tc" } },
        { "a&#13;&#10;b", { "a", "b" } },
        { "a&#13;b &#9;c&#9; ", { "ab", "c" } },
        { "   ", {} },
        { "", {} },
    };
    for (const Case& c : cases) {
        const TXmiDocument document = LoadXmiBuffer(
            std::string("<XMI><XMI.content><UML:Class type=\"") + c.Attribute + "\"/></XMI.content></XMI>",
            "ids.xmi");
        const TXmiElement cls = document.DocumentElement().FirstChild().FirstChild();
        EXPECT_EQ(ReadReferenceIds(cls, "type", {}), c.Ids) << c.Attribute;
    }
}

namespace {

// A document of `lines` lines, each an element of the model, `inserted` standing at the start of
// line `at`.
std::string ManyLines(int lines, int at, const std::string& inserted)
{
    std::string bytes = "<XMI xmi.version=\"1.1\">\n<XMI.content>\n<UML:Model xmi.id=\"M\">\n";
    for (int line = 4; line < lines; ++line)
        bytes += (line == at ? inserted : std::string()) + "<UML:Class xmi.id=\"C" + std::to_string(line)
            + "\" name=\"Class" + std::to_string(line) + "\"/>\n";
    return bytes + "</UML:Model></XMI.content></XMI>\n";
}

} // namespace

TEST(XmiDocumentTest, AFileThatEndsEarlySaysSoAndWhatItLeftOpen)
{
    const std::string whole = ManyLines(2000, 0, "");
    std::string oneLine = "<XMI><XMI.content><UML:Model xmi.id=\"M\">";
    for (int i = 0; i < 1000; ++i)
        oneLine += "<UML:Class xmi.id=\"C" + std::to_string(i) + "\"/>";
    oneLine += "</UML:Model></XMI.content></XMI>";
    struct Case {
        const char* Name;
        size_t Cut; // the bytes kept
        const char* Open; // the innermost element left open
        int Line; // and its line
    };
    const Case cases[] = {
        { "in a start tag", whole.find("<UML:Class xmi.id=\"C1500\"") + 12, "UML:Model", 3 },
        { "after a whole element", whole.find("<UML:Class xmi.id=\"C1500\""), "UML:Model", 3 },
        { "in the model's end tag", whole.find("</UML:Model>") + 5, "UML:Model", 3 },
        { "before the root's end tag", whole.find("</XMI>"), "XMI", 1 },
    };
    const Case oneLineCases[] = {
        { "one line, in a start tag", oneLine.find("<UML:Class xmi.id=\"C500\"") + 12, "UML:Model", 1 },
    };
    for (const Case& c : cases) {
        try {
            LoadXmiBuffer(whole.substr(0, c.Cut), "cut.xmi");
            ADD_FAILURE() << c.Name << ": read";
        } catch (const EXmiEndsEarly& early) {
            EXPECT_EQ(early.GetOpenElement(), c.Open) << c.Name;
            EXPECT_EQ(early.GetOpenLine(), c.Line) << c.Name;
            EXPECT_NE(early.Message().find("ends early"), std::string::npos)
                << c.Name << ": " << early.Message();
        } catch (const std::exception& failure) {
            // Any other exception is a failure too: a cut file has to be told apart from one that
            // is merely malformed.
            ADD_FAILURE() << c.Name << ": " << failure.what();
        }
    }
    for (const Case& c : oneLineCases) {
        try {
            LoadXmiBuffer(oneLine.substr(0, c.Cut), "cut.xmi");
            ADD_FAILURE() << c.Name << ": read";
        } catch (const EXmiEndsEarly& early) {
            EXPECT_EQ(early.GetOpenElement(), c.Open) << c.Name;
            EXPECT_EQ(early.GetOpenLine(), c.Line) << c.Name;
        } catch (const std::exception& failure) {
            ADD_FAILURE() << c.Name << ": " << failure.what();
        }
    }
    // An error in the middle of the file is no early end, even with elements open; nor is one in
    // a file written on one line that ends as it should.
    EXPECT_THROW(
        {
            try {
                // The added element is never closed, so the parser meets the wrong end tag at
                // </UML:Model>, with text still to come. That is a plain format error and not an
                // early end.
                LoadXmiBuffer(oneLine.substr(0, oneLine.find("<UML:Class xmi.id=\"C500\"")) + "<broken>"
                        + oneLine.substr(oneLine.find("<UML:Class xmi.id=\"C500\"")),
                    "broken.xmi");
            } catch (const EXmiEndsEarly& early) {
                ADD_FAILURE() << early.Message();
                // Rethrown after noting the failure, so the surrounding check still gets to judge
                // the exception.
                throw;
            }
        },
        EXmiFormatError);
    try {
        LoadXmiBuffer(ManyLines(2000, 1500, "<broken></UML:Class>"), "broken.xmi");
        ADD_FAILURE() << "read";
    } catch (const EXmiEndsEarly& early) {
        ADD_FAILURE() << early.Message();
    } catch (const EXmiFormatError& error) {
        EXPECT_NE(error.Message().find("broken.xmi, line 1500:"), std::string::npos) << error.Message();
    }
}

TEST(XmiDocumentTest, BytesThatAreNoUtf8AreReportedAtTheirPlace)
{
    // Deep in a file of many lines, and deep in a file written on one line, where the line alone
    // says nothing: the byte is told as well.
    std::string oneLine
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><XMI><XMI.content><UML:Model xmi.id=\"M\">";
    for (int i = 0; i < 100000; ++i)
        oneLine += "<UML:Class xmi.id=\"C" + std::to_string(i) + "\"/>";
    // C3 announces a two-byte character, but 28 is an ordinary "(" and cannot continue it.
    oneLine += "<UML:Class name=\"\xC3\x28\"/></UML:Model></XMI.content></XMI>";
    // E2 announces three bytes, but the closing quotation mark comes after the second.
    const std::string manyLines = ManyLines(60010, 60000, "<UML:Class name=\"\xE2\x82\"/>");
    const struct {
        const char* Name;
        const std::string& Bytes;
        int Line;
        char Lead;
    } cases[] = { { "many lines", manyLines, 60000, '\xE2' }, { "one line", oneLine, 1, '\xC3' } };
    for (const auto& c : cases) {
        // Everything else in these documents is ASCII, so the first match for the lead byte is the
        // broken character itself. The byte is counted from 1 and from the start of the whole
        // file, not of the line.
        const std::string place = "hostile.xmi, line " + std::to_string(c.Line) + ", byte "
            + std::to_string(c.Bytes.find(c.Lead) + 1) + ": ";
        const std::string reason = RefusalOf(c.Bytes);
        EXPECT_TRUE(reason.starts_with(place)) << c.Name << ": " << reason;
        EXPECT_NE(reason.find("UTF-8"), std::string::npos) << c.Name << ": " << reason;
    }
    // A file of another code page is the parser's to tell.
    const std::string korean = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><XMI><XMI.content/></XMI>";
    // The declared encoding is not UTF-8, so the message must not give a byte position as it does
    // for the cases above.
    EXPECT_EQ(RefusalOf(korean).find(", byte "), std::string::npos) << RefusalOf(korean);
}
