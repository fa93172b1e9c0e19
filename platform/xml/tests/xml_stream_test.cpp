/*
 * Runs documents through the streaming reader and compares what its handler is told with expected
 * text or with what the tree loader makes of the same bytes. One recorder turns the callbacks into
 * a single string, so that order, nesting, prefixes and decoded values are settled by one
 * comparison; a second one notes start tag lines and other content instead. Refusals are compared
 * by message, which ties the two readers to the same failures.
 */
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_stream_reader.h"

#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>

namespace {

// The events as one text: "<p:name a=v>", text pieces joined, "</>".
class TRecorder : public XmlStreamHandler {
public:
    void StartElement(std::string_view localName, std::string_view prefix,
        std::span<const XmlStreamAttribute> attributes) override
    {
        Flush();
        Events += "<" + (prefix.empty() ? "" : std::string(prefix) + ":") + std::string(localName);
        for (const XmlStreamAttribute& a : attributes)
            Events += " " + (a.Prefix.empty() ? "" : std::string(a.Prefix) + ":") + std::string(a.LocalName)
                + "=" + std::string(a.Value);
        Events += ">";
        // The tag is written down before the throw, so Events shows how far the reading got. The
        // default of -1 is never reached, as Started counts up from 1.
        if (++Started == ThrowAt)
            throw std::runtime_error("handler stops");
    }
    void EndElement() override
    {
        Flush();
        Events += "</>";
    }
    // Text is held back until the next tag, so a run such as "t & " and a CDATA section right
    // after it land in one bracket, however the reader cuts them.
    void Characters(std::string_view text) override { Text += text; }

    std::string Events;
    int ThrowAt = -1;

private:
    // Must run before a tag is written, or the text would appear after the tag that ended it.
    // Empty text leaves no "[]" behind.
    void Flush()
    {
        if (!Text.empty())
            Events += "[" + Text + "]";
        Text.clear();
    }

    std::string Text;
    int Started = 0;
};

std::string Streamed(std::string_view bytes)
{
    TRecorder recorder;
    ReadXmlStream(bytes, "test.xml", recorder);
    return recorder.Events;
}

// The refusal of each reader: the tree and the stream must say the same.
std::string Refusal(std::string_view bytes, bool stream)
{
    try {
        if (stream) {
            TRecorder recorder;
            ReadXmlStream(bytes, "test.xml", recorder);
        } else {
            // The tree itself is dropped; only whether loading throws matters. Exceptions of
            // another type pass through and fail the test.
            XmlDocument::LoadFromBuffer(bytes, "test.xml");
        }
    } catch (const EXmlParseError& e) {
        return e.Message();
    }
    return "(parsed)";
}

// The names a0, a1, a2 and so on all differ, so a refusal cannot come from a repeated attribute.
std::string NumberedAttributes(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"v\"";
    return text;
}

} // namespace

TEST(XmlStream, EventsInDocumentOrderWithDecodedTexts)
{
    // The comment, the processing instruction and the xmlns declaration leave no trace in the
    // result. "[\n]" is the line break before K:OBJ, and "&#13;" must stay a carriage return.
    EXPECT_EQ(Streamed(R"(<?xml version="1.0"?>
<!-- comment --><K:R xmlns:K="urn:k&amp;x" K:v="1" b="a&amp;b&lt;&#13;c"><?pi skipped?>
<K:OBJ name="n">t &amp; &lt;u&gt; 한글<![CDATA[<x>]]></K:OBJ><e/><U:undeclared/></K:R>)"),
        "<K:R K:v=1 b=a&b<\rc>[\n]<K:OBJ name=n>[t & <u> 한글<x>]</><e></><U:undeclared></></>");
}

// Names the parser cannot split by a declared prefix are split at their first colon, as
// the tree's elements answer them.
TEST(XmlStream, UndeclaredPrefixesAreStillPrefixes)
{
    // ":t" has an empty prefix and comes out as plain "t". The recorder joins prefix and name
    // again, so "<a:b:c>" looks alike wherever it was split; the tree's LocalName shows the split
    // itself.
    EXPECT_EQ(Streamed("<K:R :t=\"1\" u:v=\"2\"><a:b:c/></K:R>"), "<K:R t=1 u:v=2><a:b:c></></>");
    const XmlDocument tree = XmlDocument::LoadFromBuffer("<K:R :t=\"1\" u:v=\"2\"><a:b:c/></K:R>");
    EXPECT_EQ(tree.DocumentElement().Attribute("t"), "1");
    EXPECT_EQ(tree.DocumentElement().FirstChild().LocalName(), "b:c");
}

TEST(XmlStream, RefusesWhatTheTreeRefusesTable)
{
    const std::string cases[] = {
        "",
        "<r>\n<a>\n</r>",
        "<!DOCTYPE r [<!ENTITY x \"y\">]><r>&x;</r>",
        "<!DOCTYPE r SYSTEM \"never-read.dtd\"><r a=\"A&x;B\"/>",
        "<r" + NumberedAttributes(257) + "/>",
        "<r" + NumberedAttributes(1'000'000) + "/>",
        std::string(300, '<'),
        [] {
            std::string text;
            for (int i = 0; i < 257; ++i)
                text += "<a>";
            return text;
        }(),
        "<?xml version='1.0' encoding='NO-SUCH-ENCODING'?><r/>",
    };
    for (const std::string& bytes : cases) {
        const std::string tree = Refusal(bytes, false);
        // Checked first, because two readers that both accepted the input would also agree. The
        // label is cut to 80 bytes since one case holds a million attributes.
        EXPECT_NE(tree, "(parsed)") << bytes.substr(0, 80);
        EXPECT_EQ(Refusal(bytes, true), tree) << bytes.substr(0, 80);
    }
}

TEST(XmlStream, AFailureOfTheHandlerPassesOn)
{
    TRecorder recorder;
    recorder.ThrowAt = 2;
    EXPECT_THROW(ReadXmlStream("<r><a/><b/></r>", "test.xml", recorder), std::runtime_error);
    // r is the first start tag and a the second, where the handler throws. No "</>" follows, so no
    // callback came after the failure.
    EXPECT_EQ(recorder.Events, "<r><a>");
}

TEST(XmlStream, FilesAreReadInPiecesAndOnlyWhenRegular)
{
    TempDir folder;
    // The elements add up to about 369,000 bytes. The two bytes in each one are a single EUC-KR
    // character, expected back as UTF-8.
    std::string text = "<?xml version=\"1.0\" encoding=\"EUC-KR\"?><r>";
    for (int i = 0; i < 20000; ++i)
        text += "<e i=\"" + std::to_string(i) + "\">\xC7\xD1</e>";
    text += "</r>";
    const std::filesystem::path file = folder.Write("big.xml", text);
    TRecorder recorder;
    ReadXmlFileStream(file, recorder);
    EXPECT_TRUE(recorder.Events.starts_with("<r><e i=0>[한]</><e i=1>")) << recorder.Events.substr(0, 40);
    EXPECT_NE(recorder.Events.find("<e i=19999>[한]</></>"), std::string::npos);

    const std::filesystem::path pipe = folder.Path() / "pipe.xml";
    // Asserted, since without the pipe the next check would pass merely because the path is
    // missing. Opening a pipe that has no writer normally blocks, so a reader that did not refuse
    // it could hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(ReadXmlFileStream(pipe, recorder), EInOutError);
    EXPECT_THROW(ReadXmlFileStream(folder.Path() / "missing.xml", recorder), EInOutError);
}

namespace {

// Where each start tag lies and what else is inside elements, as "name@line" and "!".
class TPlaceRecorder : public XmlStreamHandler {
public:
    void StartElement(
        std::string_view localName, std::string_view, std::span<const XmlStreamAttribute>) override
    {
        // The line is asked for during the callback, while the reader still stands at this tag.
        Events += std::string(localName) + "@" + std::to_string(CurrentLine()) + " ";
    }
    void EndElement() override { }
    void Characters(std::string_view) override { }
    void OtherContent() override { Events += "! "; }

    std::string Events;
};

} // namespace

TEST(XmlStream, StartTagsComeWithTheLinesATreeRecordsAndOtherContentIsTold)
{
    const std::string bytes = "<?xml version=\"1.0\"?>\n<!-- before -->\n<a>\n  <b\n    x=\"1\"/>\n"
                              "  <!-- inside --><?pi data?>\n  <c>text</c>\n</a>\n<!-- after -->\n";
    TPlaceRecorder recorder;
    ReadXmlStream(bytes, "test.xml", recorder);
    // The tree records a start tag's line where the tag ends, as the stream does.
    const XmlDocument document = XmlDocument::LoadFromBuffer(bytes);
    const XmlElement b = document.DocumentElement().FirstChild();
    EXPECT_EQ(recorder.Events,
        "a@3 b@" + std::to_string(b.Line()) + " ! ! c@" + std::to_string(b.NextSibling().Line()) + " ");
    // A fixed number, so that the two readers cannot agree on a wrong line.
    EXPECT_EQ(b.NextSibling().Line(), 7);
}
