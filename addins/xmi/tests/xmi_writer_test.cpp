// The element tree's text form, the multiplicity reader, and what the writer does with what it
// cannot write.
#include "addins/xmi/export/xmi_element.h"
#include "addins/xmi/messages/hulvern_messages.h"
#include "addins/xmi/tests/xmi_export_support.h"
#include "addins/xmi/xmi/xmi_arena.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "addins/xmi/xmi/xmi_text.h"
#include "platform/files/file_io.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace MC = MORVANE::Client;
using hulvern::PXMIAttribute;
using hulvern::PXMIElement;

TEST(XmiElementTest, TextForm)
{
    // The second argument becomes the xmi.id. Where it is empty, as for the children below, no
    // xmi.id is written.
    PXMIElement root("UML:Model", "UMLModel.1", {});
    auto* container = root.AddChild("UML:Namespace.ownedElement", "", MC::Element());
    auto* leaf = container->AddChild("UML:Class", "", MC::Element());
    // The argument is the depth, at two blanks each, and no line end follows the element.
    EXPECT_EQ(leaf->ToText(2), "    <UML:Class/>");
    EXPECT_EQ(leaf->Parent, container);

    // An attribute without value is not written; one value twice is written once (ignoring
    // letter case); two values are blank-separated; values are escaped, apostrophes kept.
    leaf->AddAttribute("empty");
    auto* refs = leaf->AddAttribute("refs");
    refs->AddValue("A.1");
    refs->AddValue("a.1");
    refs->AddValue("B.2");
    auto* text = leaf->AddAttribute("body");
    text->AddValue("a<b\n'\"&\t\r");
    auto* blank = leaf->AddAttribute("name");
    blank->AddValue("");
    EXPECT_EQ(root.ToText(0),
        "<UML:Model xmi.id=\"UMLModel.1\">\r\n"
        "  <UML:Namespace.ownedElement>\r\n"
        "    <UML:Class refs=\"A.1 B.2\" body=\"a&lt;b&#x000a;'&quot;&amp;&#x0009;&#x000d;\" name=\"\"/>\r\n"
        "  </UML:Namespace.ownedElement>\r\n"
        "</UML:Model>");
    EXPECT_EQ(root.FindChild("UML:Namespace.ownedElement"), container);
    // FindChild looks at direct children only. The class is a grandchild of the root and is not
    // found from there.
    EXPECT_EQ(root.FindChild("UML:Class"), nullptr);
    EXPECT_EQ(leaf->FindAttribute("refs"), refs);
}

TEST(XmiElementTest, ArenaHandsOutAlignedPiecesThatDoNotOverlap)
{
    // Blocks of large pages and of ordinary pages alike.
    for (const auto pages : { hulvern::PXMIArena::TPages::Large, hulvern::PXMIArena::TPages::Small }) {
        SCOPED_TRACE(pages == hulvern::PXMIArena::TPages::Large ? "large pages" : "ordinary pages");
        // A new arena for each kind of page, so that neither run profits from blocks the other
        // obtained.
        hulvern::PXMIArena arena(pages);
        // Small and large pieces, odd sizes and alignments, over many blocks, asked for both ways.
        std::vector<std::pair<unsigned char*, size_t>> pieces;
        for (size_t i = 0; i < 30000; ++i) {
            // Every 997th piece is over 600,000 bytes, the others 1 to 300, so big requests fall
            // between small ones that have left a block partly used.
            const size_t bytes = i % 997 == 0 ? 600000 + i : 1 + (i * 37) % 300;
            // Alignments run through 1, 2, 4 and on to 64. With the odd sizes a piece often ends
            // where the next may not begin, and the gap must be skipped.
            const size_t alignment = size_t(1) << (i % 7);
            auto* piece = static_cast<unsigned char*>(
                i % 2 == 0 ? arena.allocate(bytes, alignment) : arena.Allocate(bytes, alignment));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(piece) % alignment, 0u) << i;
            // Each piece is filled to its last byte with the low byte of its number, so neighbours
            // carry different marks.
            std::fill(piece, piece + bytes, static_cast<unsigned char>(i));
            pieces.emplace_back(piece, bytes);
        }
        // Checked only after the last piece was filled: a piece that reached into an earlier one
        // would have overwritten its mark by now.
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t at = 0; at < pieces[i].second; ++at)
                ASSERT_EQ(pieces[i].first[at], static_cast<unsigned char>(i)) << i;
        // After this the pointers in the list are no longer valid. What is tested next is that the
        // arena can hand out memory again after giving up its blocks.
        arena.Release();
        auto* again = static_cast<unsigned char*>(arena.allocate(16, 8));
        ASSERT_NE(again, nullptr);
        std::fill(again, again + 16, 0xA5);
    }
}

TEST(XmiElementTest, ATreeLivesInTheArenaItWasMadeIn)
{
    // Declared outside the inner block, so that the element, whose parts lie in the arena, is gone
    // before Release is called below.
    hulvern::PXMIArena arena;
    {
        // The texts given are copied: the caller's may change or go right after.
        std::string text = "UML:Class";
        PXMIElement element(&arena, text, "UMLClass.1", {}, "");
        // Changed while the element lives: its tag must still read "UML:Class" further down, so it
        // cannot merely point at the caller's text.
        text = "changed";
        PXMIElement* children[3] = {};
        for (int i = 0; i < 3; ++i) {
            text = "UML:Child" + std::to_string(i);
            children[i] = element.AddChild(text, "", MC::Element());
        }
        // Two hundred attributes with long names and values make the element's list grow many
        // times and push the texts out of the attributes into the arena.
        for (int i = 0; i < 200; ++i)
            element.AddAttribute("name" + std::to_string(i) + std::string(20, 'x'))
                ->SetValue(std::to_string(i) + std::string(30, 'y'));
        EXPECT_EQ(element.GetTag(), "UML:Class");
        ASSERT_EQ(element.GetChildCount(), 3);
        // The pointers handed out by AddChild must be the ones found by index and by walking the
        // siblings. The last child's next sibling is null, which is what ends such a walk.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(element.GetChildAt(i), children[i]);
        EXPECT_EQ(element.GetFirstChild(), children[0]);
        EXPECT_EQ(children[0]->GetNextSibling(), children[1]);
        EXPECT_EQ(children[2]->GetNextSibling(), nullptr);
        EXPECT_EQ(children[1]->GetTag(), "UML:Child1");
        EXPECT_EQ(children[1]->Parent, &element);
        // The index equal to the count is the first one refused, for children as for attributes.
        EXPECT_THROW(element.GetChildAt(3), std::out_of_range);
        ASSERT_EQ(element.GetAttributeCount(), 200);
        EXPECT_EQ(element.GetAttributeAt(199)->GetName(), "name199" + std::string(20, 'x'));
        EXPECT_EQ(element.GetAttributeAt(199)->GetValueAt(0), "199" + std::string(30, 'y'));
        EXPECT_THROW(element.GetAttributeAt(200), std::out_of_range);
    }
    arena.Release();
}

TEST(XmiElementTest, AttributeValuesAreKeptInOrderAndReplacedWhole)
{
    PXMIElement element("UML:Class", "UMLClass.1", {});
    PXMIAttribute* list = element.AddAttribute("extendedElement");
    EXPECT_EQ(list->GetValueCount(), 0);
    EXPECT_THROW(list->GetValueAt(0), std::out_of_range);
    // "c.1" and the second "C.2" are held already, letter case aside, so C.1, C.2 and C.3 remain
    // in the order of their first adding and spelled as first given.
    for (const char* value : { "C.1", "C.2", "c.1", "C.3", "C.2" })
        list->AddValue(value);
    ASSERT_EQ(list->GetValueCount(), 3);
    EXPECT_EQ(list->GetValueAt(0), "C.1");
    EXPECT_EQ(list->GetValueAt(2), "C.3");
    EXPECT_THROW(list->GetValueAt(3), std::out_of_range);
    // Attributes added later leave those handed out in place.
    for (int i = 0; i < 40; ++i)
        element.AddAttribute("a" + std::to_string(i))->SetValue(std::to_string(i));
    // Callers keep the pointer AddAttribute returns and go on filling it, so growth must not move
    // attributes already made.
    EXPECT_EQ(element.FindAttribute("extendedElement"), list);
    list->SetValue("D.4");
    ASSERT_EQ(list->GetValueCount(), 1);
    EXPECT_EQ(list->GetValueAt(0), "D.4");
    // A value of its own given back, whole or in part, is copied before it is replaced.
    list->SetValue(list->GetValueAt(0));
    EXPECT_EQ(list->GetValueAt(0), "D.4");
    // The text given is part of the value about to be replaced: from "D.4" the last character
    // remains. Writing before copying would damage the source.
    list->SetValue(list->GetValueAt(0).substr(2));
    EXPECT_EQ(list->GetValueAt(0), "4");
    list->ClearValues();
    list->AddValue("E.5");
    EXPECT_EQ(list->ToText(), "extendedElement=\"E.5\"");
    // Index 40, since "extendedElement" took index 0 and the forty others follow it: "a39" is the
    // last.
    EXPECT_EQ(element.GetAttributeAt(40)->ToText(), "a39=\"39\"");
}

TEST(XmiElementTest, ManyValuesStayUniqueIgnoringCaseAndInOrder)
{
    // Past a few values a lookup finds those held: it must answer as the comparison did.
    PXMIElement element("UML:Stereotype", "S.1", {});
    PXMIAttribute* list = element.AddAttribute("extendedElement");
    std::string expected;
    // Each round offers one new value and two that are held already in another letter case: an
    // older one, of number i / 2, and the one just added. Only the first may stay, so 300 rounds
    // leave 300 values.
    for (int i = 0; i < 300; ++i) {
        const std::string value = "UMLClass." + std::to_string(i);
        list->AddValue(value);
        list->AddValue("umlclass." + std::to_string(i / 2));
        list->AddValue("UMLCLASS." + std::to_string(i));
        expected += (i ? " " : "") + value;
    }
    ASSERT_EQ(list->GetValueCount(), 300);
    EXPECT_EQ(list->GetValueAt(299), "UMLClass.299");
    EXPECT_EQ(list->ToText(), "extendedElement=\"" + expected + "\"");
    // Replacing or clearing forgets the values held, the lookup with them.
    list->SetValue("UMLClass.7");
    // This value was held before SetValue. That it is accepted now shows that the lookup was
    // emptied with the list, while "umlclass.7" is refused because the replacement itself is
    // known.
    list->AddValue("UMLClass.8");
    list->AddValue("umlclass.7");
    EXPECT_EQ(list->ToText(), "extendedElement=\"UMLClass.7 UMLClass.8\"");
    // Forty values bring the lookup into use again before it is cleared. "X.1" is among them, yet
    // "x.1" must be accepted afterwards and then keep "X.1" out.
    for (int i = 0; i < 40; ++i)
        list->AddValue("X." + std::to_string(i));
    list->ClearValues();
    list->AddValue("x.1");
    list->AddValue("X.1");
    EXPECT_EQ(list->ToText(), "extendedElement=\"x.1\"");
}

TEST(XmiElementTest, ValuesOfEveryLengthAreKeptWhole)
{
    // Short values lie in the attribute itself, longer ones in the arena, a second one apart:
    // each length across those places, set, given back in part and added to.
    PXMIElement element("UML:Class", "UMLClass.1", {});
    for (size_t length = 0; length <= 40; ++length) {
        SCOPED_TRACE(length);
        std::string text;
        // Steps of seven through 26 letters repeat only after 26 characters, so a shifted or
        // shortened copy cannot pass for the original.
        for (size_t i = 0; i < length; ++i)
            text += static_cast<char>('a' + (i * 7 + length) % 26);
        const std::string given = text;
        PXMIAttribute* attribute = element.AddAttribute("v" + std::to_string(length));
        attribute->SetValue(text);
        // Overwrites the caller's text at the same length, which would show in the attribute if it
        // still pointed there.
        text.assign(length, '#');
        ASSERT_EQ(attribute->GetValueCount(), 1);
        EXPECT_EQ(attribute->GetValueAt(0), given);
        // Its own tail added: a second value (unless the same), copied before the first moves.
        const std::string tail = given.substr(length / 2);
        // The text added lies within the attribute's own first value. With length 2 the value is
        // "cj" and its tail "j", which makes two values. With lengths 0 and 1 the tail is the
        // whole value, so it counts as a repetition and one value remains.
        attribute->AddValue(attribute->GetValueAt(0).substr(length / 2));
        ASSERT_EQ(attribute->GetValueCount(), length >= 2 ? 2 : 1);
        EXPECT_EQ(attribute->GetValueAt(0), given);
        EXPECT_EQ(attribute->GetValueAt(attribute->GetValueCount() - 1), tail);
        EXPECT_EQ(attribute->ToText(),
            "v" + std::to_string(length) + "=\"" + given + (length >= 2 ? " " + tail : "") + "\"");
        // Part of the last set: that part alone.
        attribute->SetValue(attribute->GetValueAt(attribute->GetValueCount() - 1).substr(length / 4));
        ASSERT_EQ(attribute->GetValueCount(), 1);
        EXPECT_EQ(attribute->GetValueAt(0), tail.substr(length / 4));
    }
    // The empty value is a value: written, unlike none.
    PXMIAttribute* empty = element.AddAttribute("empty");
    EXPECT_EQ(empty->ToText(), "");
    empty->SetValue("");
    EXPECT_EQ(empty->GetValueCount(), 1);
    EXPECT_EQ(empty->ToText(), "empty=\"\"");
}

TEST(XmiElementTest, ValuesAreEscapedWhereverTheCharacterLies)
{
    // The element's text is written through a buffer and looked at sixteen bytes at a time: a
    // character to escape at every place of values of every length, texts longer than the buffer
    // and the blocks handed out read as the attribute's own text form does.
    PXMIElement element("UML:Class", "UMLClass.1", {});
    // Grows beside the element: each attribute's own text form is appended as it is made, and the
    // element written as a whole must equal the sum.
    std::string expected = "<UML:Class xmi.id=\"UMLClass.1\"";
    for (size_t length = 1; length <= 40; ++length) {
        // Besides the characters with named entities come a line feed, the delete character and a
        // control character, for which nothing is spelled out here: EncodeXmlText is the measure
        // below.
        for (const char odd : { '&', '<', '>', '"', '\n', '\x7f', '\x01' }) {
            for (size_t at = 0; at < length; at += 3) {
                std::string value(length, 'v');
                value[at] = odd;
                PXMIAttribute* attribute
                    = element.AddAttribute("a" + std::to_string(element.GetAttributeCount()));
                attribute->SetValue(value);
                expected += " " + attribute->ToText();
                // Ties the attribute's form to EncodeXmlText first. Only then can it serve as the
                // measure for the element's form at the end.
                ASSERT_EQ(attribute->ToText(),
                    std::string(attribute->GetName()) + "=\"" + hulvern::PUtility::EncodeXmlText(value)
                        + "\"");
            }
        }
    }
    const std::string accented = "caf\xc3\xa9 \xed\x95\x9c";
    const std::string longPlain(100000, 'p');
    // One long value has nothing to escape, the other a single "&" behind 70,000 plain bytes. The
    // accented one has bytes above 0x7F, as UTF-8 writes them.
    const std::string longOdd = std::string(70000, 'q') + "&" + std::string(50, 'r');
    for (const std::string* value : { &accented, &longPlain, &longOdd }) {
        PXMIAttribute* attribute = element.AddAttribute("b" + std::to_string(element.GetAttributeCount()));
        attribute->AddValue(*value);
        // A second value puts the separating blank right behind the long one.
        attribute->AddValue("second");
        expected += " " + attribute->ToText();
    }
    // A child turns the closing "/>" into ">" with lines of its own, so the end tag is covered
    // too.
    element.AddChild("UML:Child", "", {});
    expected += ">\r\n  <UML:Child/>\r\n</UML:Class>";
    EXPECT_EQ(element.ToText(0), expected);
    std::string blocks;
    std::string out = "<XMI>";
    int spilled = 0;
    // The callback takes the text gathered so far and must empty it, or the same text would be
    // handed out again. The "<XMI>" already in the buffer belongs to the result, which is the
    // blocks followed by what is left in the buffer.
    element.ToText(0, out, 1, [&](std::string& text) {
        blocks += text;
        text.clear();
        ++spilled;
    });
    EXPECT_EQ(blocks + out, "<XMI>" + expected);
    // With a limit of 1 and a single child the text is handed out exactly once, and the rest stays
    // with the caller.
    EXPECT_EQ(spilled, 1);
}

TEST(XmiElementTest, ALongNameIsKeptWhole)
{
    hulvern::PXMIArena arena;
    PXMIElement element(&arena, "UML:Class", "UMLClass.1", {}, "");
    // The lengths lie around 65,535, the largest that fits in sixteen bits, and one goes well
    // beyond.
    for (const size_t length : { size_t(65534), size_t(65535), size_t(70000) }) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        PXMIAttribute* attribute = element.AddAttribute(name);
        attribute->SetValue("v");
        EXPECT_EQ(attribute->GetName(), name);
        EXPECT_EQ(element.FindAttribute(name), attribute);
        EXPECT_EQ(attribute->ToText(), name + "=\"v\"");
    }
    // The names are made of one letter, so only their length tells them apart. A length that was
    // never added must not be taken for one of those that were.
    EXPECT_EQ(element.FindAttribute(std::string(65536, 'n')), nullptr);
}

TEST(XmiElementTest, ATreeTakesLittleMemory)
{
    // A document has hundreds of thousands of elements and millions of attributes, most with
    // short values: 30,000 elements of six such attributes fit in five blocks (of 2 MiB).
    EXPECT_LE(sizeof(PXMIAttribute), 32u);
    EXPECT_LE(sizeof(PXMIElement), 88u);
    hulvern::PXMIArena arena(hulvern::PXMIArena::TPages::Small);
    {
        PXMIElement root(&arena, "UML:Model", "UMLModel.1", {}, "");
        PXMIElement* owned = root.AddChild("UML:Namespace.ownedElement", "", {});
        for (int i = 0; i < 30000; ++i) {
            PXMIElement* made = owned->AddChild("UML:Attribute", "UMLAttribute." + std::to_string(i), {});
            for (const char* name :
                { "name", "visibility", "isSpecification", "ownerScope", "changeability" })
                made->AddKeptAttribute(name)->SetValue(name[0] == 'n' ? "attribute0" : "false");
            made->AddKeptAttribute("type")->SetValue("UMLDataType.7");
        }
        EXPECT_EQ(owned->GetChildCount(), 30000);
        EXPECT_EQ(owned->GetChildAt(29999)->ToText(0),
            "<UML:Attribute xmi.id=\"UMLAttribute.29999\" name=\"attribute0\" visibility=\"false\" "
            "isSpecification=\"false\" ownerScope=\"false\" changeability=\"false\" "
            "type=\"UMLDataType.7\"/>");
        // Asked while the tree still lives, since the blocks are given back further down.
        EXPECT_LE(arena.GetBlockCount(), 5u);
    }
    arena.Release();
    // Release gives up the blocks as well, and does not merely mark them as free.
    EXPECT_EQ(arena.GetBlockCount(), 0u);
}

TEST(XmiElementTest, APieceKnowsItsArena)
{
    hulvern::PXMIArena first;
    hulvern::PXMIArena second(hulvern::PXMIArena::TPages::Small);
    // Requests to the two arenas alternate, with sizes that vary in the second. The 200,000 pieces
    // of 24 bytes in the first come to 4.8 million bytes, more than one block, so the owner must
    // be found from pieces in later blocks too.
    for (int i = 0; i < 200000; ++i) {
        ASSERT_EQ(&hulvern::PXMIArena::OwnerOf(first.Allocate(24, 8)), &first);
        ASSERT_EQ(&hulvern::PXMIArena::OwnerOf(second.Allocate(1 + i % 100, 1)), &second);
    }
    // Texts kept once per place are compared first: a place may hold another text by now.
    std::string place = "UML:Class";
    const std::string_view kept = first.KeepOnce(place).View();
    // The same place with the same text gives the same copy, which the equal addresses show.
    EXPECT_EQ(first.KeepOnce(place).View().data(), kept.data());
    // The place stays but its text changes to "UML:Xlass". A lookup by address alone would answer
    // with the old copy, and overwriting that copy would break those who hold it.
    place[4] = 'X';
    EXPECT_EQ(first.KeepOnce(place).View(), "UML:Xlass");
    EXPECT_EQ(kept, "UML:Class");
    // An empty text is kept like any other and reads back as empty.
    EXPECT_EQ(first.KeepCounted("").View(), "");
}

TEST(XmiElementTest, MultiplicityRanges)
{
    using Ranges = std::vector<std::pair<std::string, std::string>>;
    // Each range is a pair of texts, lower and upper. A star and "n" both become "-1", a single
    // number stands for both ends, and blanks and quotation marks are dropped. A comma at the end
    // opens one more range with both ends empty, while an empty text gives no range.
    const struct {
        const char* Text;
        Ranges Expected;
    } cases[] = {
        { "0..*", { { "0", "-1" } } },
        { "1", { { "1", "1" } } },
        { "0 .. *", { { "0", "-1" } } },
        { "n", { { "-1", "-1" } } },
        { "1..n", { { "1", "-1" } } },
        { "0..1, 5", { { "0", "1" }, { "5", "5" } } },
        { "\"2..4\",7", { { "2", "4" }, { "7", "7" } } },
        { "1,", { { "1", "1" }, { "", "" } } },
        { "", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(hulvern::PXMIExporter13::MultiplicityRanges(c.Text), c.Expected) << c.Text;
}

TEST_F(XmiExportTest, AnOperationsTextIsWrittenOnlyWhenItHasOne)
{
    const MC::UMLModel model = Factory.CreateModel(Project);
    model.SetName("M");
    const MC::UMLClass shape = Factory.CreateClass(model);
    shape.SetName("Shape");
    // Only one of the two operations gets a specification, so the same export shows both cases.
    const MC::UMLOperation draw = Factory.CreateOperation(shape);
    draw.SetName("draw");
    draw.SetSpecification("void draw()");
    const MC::UMLOperation hide = Factory.CreateOperation(shape);
    hide.SetName("hide");

    TFixedExporter writer;
    writer.App = App;
    ASSERT_NO_THROW(writer.Build());
    // XmiFeatureName turns the property's name into the one the document uses. The test asks it
    // rather than spelling the name out.
    const std::string name = hulvern::XmiFeatureName("Specification");
    const PXMIAttribute* written = writer.FindElementFor(draw)->FindAttribute(name);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->GetValueAt(0), "void draw()");
    // No attribute at all, unlike an attribute with an empty value, which would be written.
    EXPECT_EQ(writer.FindElementFor(hide)->FindAttribute(name), nullptr);
}

TEST_F(XmiExportTest, AssociationsWithAPackageAreLeftOutAndNotNamedByTheOtherEnd)
{
    const MC::UMLModel model = Factory.CreateModel(Project);
    model.SetName("M");
    const MC::UMLClass order = Factory.CreateClass(model);
    order.SetName("Order");
    const MC::UMLPackage package = Factory.CreatePackage(model);
    package.SetName("P");
    const MC::UMLSubsystem subsystem = Factory.CreateSubsystem(model);
    subsystem.SetName("S");
    // The two associations differ in their second end alone: a plain package is refused, while a
    // subsystem is accepted.
    Factory.CreateAssociation(model, order, package);
    Factory.CreateAssociation(model, order, subsystem);

    TFixedExporter writer;
    writer.App = App;
    ASSERT_NO_THROW(writer.Build());
    // The whole list is compared: one message for the one association left out, and nothing about
    // the other.
    EXPECT_EQ(writer.GetMessages(),
        std::vector<std::string> {
            hulvern::Msg(hulvern::THulvernMessage::MSG_XMI_INVALID_PACKAGE_ASSOCIATION) });
    // First and last position agree when the tag occurs no more than once. The blank in the search
    // text keeps longer tags that begin alike, such as those of association ends, out of it.
    const std::string text = writer.DocumentText();
    // One association, to the subsystem; the class names its end alone.
    EXPECT_EQ(text.find("<UML:Association "), text.rfind("<UML:Association "));
    const PXMIElement* orderElement = writer.FindElementFor(order);
    ASSERT_NE(orderElement, nullptr);
    ASSERT_NE(orderElement->FindAttribute("participant"), nullptr);
    // The class stands in two associations of the model. A second value here would be the end of
    // the one left out, an id the document does not hold.
    EXPECT_EQ(orderElement->FindAttribute("participant")->GetValueCount(), 1);
    EXPECT_NE(text.find("type=\"" + std::string(writer.FindElementFor(subsystem)->GetXmiId()) + "\""),
        std::string::npos);
}

namespace {

// Checks the diagram part of a written document: every diagram element shows an element of the
// file, or is one of `modelLess` (the views that never show one), and every view our extension
// names as a line's end or host is in the file too.
void ExpectDiagramsNameWhatIsWritten(
    const hulvern::TXmiDocument& document, const std::set<std::string>& modelLess)
{
    // Ids and the names that refer to them are gathered in one walk and compared only afterwards,
    // since a reference may come before the element it names.
    std::set<std::string> ids;
    std::vector<std::string> named;
    std::set<std::string> withoutSubject;
    // A std::function, because the lambda calls itself and needs a name of known type for that.
    const std::function<void(const hulvern::TXmiElement&)> walk = [&](const hulvern::TXmiElement& node) {
        const std::optional<std::string> id = node.Attribute("xmi.id");
        if (id)
            ids.insert(*id);
        if (node.QualifiedName() == "UML:DiagramElement") {
            if (const std::optional<std::string> subject = node.Attribute("subject"))
                named.push_back(*subject);
            else
                withoutSubject.insert(id.value_or("(no id)"));
        }
        const std::string tag = node.QualifiedName();
        // A missing end is entered as "(no tail)" or "(no head)". That is no id of the document,
        // so the check below fails with a message that says what was missing.
        if (tag == hulvern::EdgeEndsTag)
            for (const char* end : { "tail", "head" })
                named.push_back(node.Attribute(end).value_or("(no " + std::string(end) + ")"));
        if (tag == hulvern::HostEdgeTag)
            named.push_back(node.Attribute("view").value_or("(no view)"));
        for (hulvern::TXmiElement child = node.FirstChild(); child; child = child.NextSibling())
            walk(child);
    };
    walk(document.DocumentElement());
    for (const std::string& name : named)
        EXPECT_TRUE(ids.contains(name)) << name;
    for (const std::string& id : withoutSubject)
        EXPECT_TRUE(modelLess.contains(id)) << id;
}

// Gives an empty text when nothing was made for the element, so a caller gets a failed comparison
// and not a null pointer.
std::string XmiIdOf(const TFixedExporter& writer, const MC::Element& element)
{
    const PXMIElement* made = writer.FindElementFor(element);
    return made ? std::string(made->GetXmiId()) : std::string();
}

} // namespace

TEST_F(XmiExportTest, SynchronizationsAreWrittenAsForksAndJoinsOnly)
{
    const MC::UMLClass owner = Factory.CreateClass(Factory.CreateModel(Project));
    const MC::UMLStateMachine machine = Factory.CreateStateMachine(owner);
    const MC::UMLCompositeState top = machine.GetTop().As<MC::UMLCompositeState>();
    // One transition will come in and two go out, which makes this one a fork. The next has one in
    // and one out, is neither fork nor join, and must be left out with what hangs on it.
    const MC::UMLPseudostate bar = Factory.CreatePseudostate(top);
    bar.SetPseudostateKind(MORVANE::pkSynchronization);
    const MC::UMLPseudostate lone = Factory.CreatePseudostate(top);
    lone.SetPseudostateKind(MORVANE::pkSynchronization);
    const MC::UMLFinalState a = Factory.CreateFinalState(top);
    const MC::UMLFinalState b = Factory.CreateFinalState(top);
    const MC::UMLFinalState c = Factory.CreateFinalState(top);
    const MC::UMLTransition toBar = Factory.CreateTransition(machine, a, bar);
    const MC::UMLTransition barToB = Factory.CreateTransition(machine, bar, b);
    const MC::UMLTransition barToC = Factory.CreateTransition(machine, bar, c);
    const MC::UMLTransition toLone = Factory.CreateTransition(machine, a, lone);
    // An event hangs on the transition that goes, to show that nothing of it remains in the
    // document either.
    const MC::UMLCallEvent call = Factory.CreateCallEvent(toLone);
    const MC::UMLTransition fromLone = Factory.CreateTransition(machine, lone, b);
    // Each drawn, with a note linked to the synchronization left out and to a state, and a text.
    const MC::UMLDiagramView drawing
        = Factory.CreateStatechartDiagram(machine).GetDiagramView().As<MC::UMLDiagramView>();
    // As gives an empty handle when the vertex is no pseudostate, and that chooses the kind of
    // view. The second cast relies on the vertices here being pseudostates or final states.
    const auto draw = [&](const MC::UMLStateVertex& vertex) -> MC::View {
        if (const MC::UMLPseudostate pseudostate = vertex.As<MC::UMLPseudostate>())
            return Factory.CreatePseudostateView(drawing, pseudostate);
        return Factory.CreateFinalStateView(drawing, vertex.As<MC::UMLFinalState>());
    };
    const MC::View aView = draw(a);
    const MC::View barView = draw(bar);
    const MC::View loneView = draw(lone);
    const MC::View bView = draw(b);
    const MC::View cView = draw(c);
    std::vector<MC::View> kept = { aView, barView, bView, cView };
    // Each line is made between the views of its own two ends, since whether a line is written
    // depends on the views it joins.
    for (const auto& [transition, source, target] : { std::tuple(toBar, aView, barView),
             std::tuple(barToB, barView, bView), std::tuple(barToC, barView, cView) })
        kept.push_back(Factory.CreateTransitionView(drawing, transition, source, target));
    const MC::View toLoneView = Factory.CreateTransitionView(drawing, toLone, aView, loneView);
    const MC::View fromLoneView = Factory.CreateTransitionView(drawing, fromLone, loneView, bView);
    const MC::UMLNoteView note = Factory.CreateNoteView(drawing);
    note.SetText("Why the bar");
    const MC::View noteToLone = Factory.CreateNoteLinkView(drawing, note, loneView);
    const MC::View noteToA = Factory.CreateNoteLinkView(drawing, note, aView);
    const MC::View text = Factory.CreateTextView(drawing);
    kept.insert(kept.end(), { note, noteToA });
    // Gathered by cause: the bar's view, the lines that end at it, the note's link to it, and the
    // free text, which is left out for a reason of its own.
    const std::vector<MC::View> dropped = { loneView, toLoneView, fromLoneView, noteToLone, text };

    for (const bool rose : { false, true }) {
        TFixedExporter writer;
        writer.App = App;
        writer.RoseExtended = rose;
        writer.ExportViews = rose;
        // The host keeps its messages from one round to the next, so the second round counts from
        // what the first left there.
        const size_t before = Host->GetMessageItems().size();
        ASSERT_NO_THROW(writer.Build());
        // With the views, the free text first (the diagram is walked before what it shows);
        // then the bar and each transition that would have lost an end with it, said once each.
        const std::string transitionLeftOut
            = hulvern::Msg(hulvern::THulvernMessage::MSG_XMI_TRANSITION_END_LEFT_OUT);
        // The order counts. Without views three messages are expected, the synchronization and its
        // two transitions. With views the one about the text comes before them and makes four.
        std::vector<std::string> said;
        if (rose)
            said.push_back(hulvern::FormatMsg(
                hulvern::THulvernMessage::MSG_XMI_TEXT_VIEW_LEFT_OUT, { drawing.GetDiagram().GetName() }));
        said.insert(said.end(),
            { hulvern::Msg(hulvern::THulvernMessage::MSG_XMI_INVALID_SYNCHRONIZATION), transitionLeftOut,
                transitionLeftOut });
        EXPECT_EQ(writer.GetMessages(), said);
        ASSERT_EQ(Host->GetMessageItems().size(), before + said.size());
        ASSERT_NE(writer.FindElementFor(bar), nullptr);
        // The kind is worked out from the transitions and must be "fork" for one in and two out.
        EXPECT_EQ(writer.FindElementFor(bar)->FindAttribute("kind")->GetValueAt(0), "fork");
        EXPECT_EQ(writer.FindElementFor(lone), nullptr);
        EXPECT_EQ(writer.FindElementFor(toLone), nullptr);
        EXPECT_EQ(writer.FindElementFor(call), nullptr);
        EXPECT_EQ(writer.FindElementFor(fromLone), nullptr);
        // Every transition written has both its ends, and whatever names a transition or a
        // vertex names one that is written.
        const hulvern::TXmiDocument document = hulvern::LoadXmiBuffer(writer.DocumentText(), "sync.xmi");
        std::set<std::string> ids;
        std::vector<std::string> references;
        int transitions = 0;
        const std::function<void(const hulvern::TXmiElement&)> walk = [&](const hulvern::TXmiElement& node) {
            if (const std::optional<std::string> id = node.Attribute("xmi.id"))
                ids.insert(*id);
            if (node.QualifiedName() == "UML:Transition") {
                ++transitions;
                EXPECT_TRUE(node.Attribute("source").has_value());
                EXPECT_TRUE(node.Attribute("target").has_value());
            }
            // These attributes may hold several ids parted by blanks, so each is split into words.
            // The state "a" matters most: it has two outgoing transitions in the model, and only
            // one may be named.
            for (const char* name : { "incoming", "outgoing", "source", "target", "transition" })
                if (const std::optional<std::string> named = node.Attribute(name)) {
                    std::istringstream words(*named);
                    for (std::string word; words >> word;)
                        references.push_back(word);
                }
            for (hulvern::TXmiElement child = node.FirstChild(); child; child = child.NextSibling())
                walk(child);
        };
        walk(document.DocumentElement());
        // Five transitions were made and two of them ended at the lone synchronization.
        EXPECT_EQ(transitions, 3);
        for (const std::string& reference : references)
            EXPECT_TRUE(ids.contains(reference)) << reference;

        // The views of what is left out go, and the lines that end at them, without a word more;
        // the note keeps its other link.
        if (!rose)
            continue;
        for (const MC::View& view : kept)
            EXPECT_NE(writer.FindElementFor(view), nullptr) << view.GetClassName();
        for (const MC::View& view : dropped)
            EXPECT_EQ(writer.FindElementFor(view), nullptr) << view.GetClassName();
        // The note's remaining link is the one view allowed to stand without a subject.
        ExpectDiagramsNameWhatIsWritten(document, { XmiIdOf(writer, noteToA) });
    }
}

// A relationship joining an element the writer leaves out goes too, said once in the output
// window, whether that element comes before it or after it in the model (then the element pass
// begins again), or is itself such a relationship.
TEST_F(XmiExportTest, RelationshipsJoiningWhatIsLeftOutAreLeftOutToo)
{
    // The order in which the packages are made is the order in which the writer walks them, so it
    // decides which case each relationship below stands for.
    const MC::UMLModel model = Factory.CreateModel(Project);
    model.SetName("M");
    // Walked first: what its relationships join is left out further on.
    const MC::UMLPackage early = Factory.CreatePackage(model);
    early.SetName("Early");
    const MC::UMLPackage middle = Factory.CreatePackage(model);
    middle.SetName("Middle");
    const MC::UMLPackage late = Factory.CreatePackage(model);
    late.SetName("Late");
    const MC::UMLClass order = Factory.CreateClass(late);
    order.SetName("Order");
    const MC::UMLClass customer = Factory.CreateClass(late);
    customer.SetName("Customer");
    // An association with a package as its end is one the writer leaves out, and it is the cause
    // for most of what follows.
    const MC::UMLAssociation withPackage = Factory.CreateAssociation(late, order, early);
    const MC::UMLOperation place = Factory.CreateOperation(order);
    place.SetName("place");
    // A state machine owned by an operation is left out as well, which gives the realization below
    // an end that is missing.
    const MC::UMLStateMachine placing = Factory.CreateStateMachine(place);
    placing.SetName("Placing");
    const MC::UMLDependency kept = Factory.CreateDependency(late, customer, order);

    // Forms a chain across the walk: the dependency in Early joins the one in Middle, which joins
    // the association in Late. In a single walk each would be written before its end was known to
    // be missing.
    const MC::UMLDependency toLater = Factory.CreateDependency(middle, order, withPackage);
    const MC::UMLDependency onThat = Factory.CreateDependency(early, customer, toLater);
    const MC::UMLRealization toMachine = Factory.CreateRealization(early, order, placing);
    const MC::UMLDependency toEarlier = Factory.CreateDependency(late, customer, withPackage);
    // The class with its operation and machine, and the association, come before the last one
    // made in the later package; the others are walked before what they join.
    const std::vector<MC::Element> leftOut = { toLater, onThat, toMachine, toEarlier };
    // Drawn: the association's line goes with it, and so do the lines that end at it, the note's
    // link included; the note keeps its link to what stays.
    const MC::UMLDiagramView drawing
        = Factory.CreateClassDiagram(late).GetDiagramView().As<MC::UMLDiagramView>();
    const MC::View orderView = Factory.CreateClassView(drawing, order);
    const MC::View customerView = Factory.CreateClassView(drawing, customer);
    const MC::View earlyView = Factory.CreatePackageView(drawing, early);
    const MC::View withPackageView
        = Factory.CreateAssociationView(drawing, withPackage, orderView, earlyView);
    const MC::View keptView = Factory.CreateDependencyView(drawing, kept, customerView, orderView);
    const MC::View toEarlierView
        = Factory.CreateDependencyView(drawing, toEarlier, customerView, withPackageView);
    const MC::UMLNoteView note = Factory.CreateNoteView(drawing);
    note.SetText("Why not");
    const MC::View noteToLine = Factory.CreateNoteLinkView(drawing, note, withPackageView);
    const MC::View noteToCustomer = Factory.CreateNoteLinkView(drawing, note, customerView);
    // What stays is drawn between views that stay. The view of the package is among them, since it
    // was the association that was refused and not the package.
    const std::vector<MC::View> keptViews
        = { orderView, customerView, earlyView, keptView, note, noteToCustomer };
    const std::vector<MC::View> droppedViews = { withPackageView, toEarlierView, noteToLine };

    for (const bool rose : { false, true }) {
        TFixedExporter writer;
        writer.App = App;
        writer.RoseExtended = rose;
        writer.ExportViews = rose;
        const size_t before = Host->GetMessageItems().size();
        ASSERT_NO_THROW(writer.Build());
        // Compared as a set with repetitions, without regard to order. The counts still catch a
        // message that a pass begun again would repeat.
        std::multiset<std::string> messages(writer.GetMessages().begin(), writer.GetMessages().end());
        const auto said = [&](const std::string& kind) {
            return messages.count(
                hulvern::FormatMsg(hulvern::THulvernMessage::MSG_XMI_RELATIONSHIP_END_LEFT_OUT, { kind }));
        };
        // Three dependencies and one realization go because of a missing end. With one message
        // each for the association and the state machine that makes the six expected below.
        EXPECT_EQ(said("Dependency"), 3u) << rose;
        EXPECT_EQ(said("Realization"), 1u) << rose;
        EXPECT_EQ(messages.size(), 6u) << rose; // with the association's and the machine's
        EXPECT_EQ(Host->GetMessageItems().size(), before + messages.size()) << rose;
        for (const MC::Element& element : leftOut)
            EXPECT_EQ(writer.FindElementFor(element), nullptr) << rose;
        ASSERT_NE(writer.FindElementFor(kept), nullptr);

        // Every dependency written has both its ends, and whatever names a dependency names one
        // that is written.
        const hulvern::TXmiDocument document = hulvern::LoadXmiBuffer(writer.DocumentText(), "ends.xmi");
        std::set<std::string> ids;
        std::vector<std::string> references;
        int dependencies = 0;
        const std::function<void(const hulvern::TXmiElement&)> walk = [&](const hulvern::TXmiElement& node) {
            if (const std::optional<std::string> id = node.Attribute("xmi.id"))
                ids.insert(*id);
            // Both tags are counted, so a relationship written under either name would raise the
            // number above the one dependency that stays.
            if (node.QualifiedName() == "UML:Dependency" || node.QualifiedName() == "UML:Abstraction") {
                ++dependencies;
                EXPECT_TRUE(node.Attribute("client").has_value());
                EXPECT_TRUE(node.Attribute("supplier").has_value());
            }
            // The list takes in both directions: the ends a dependency names, and the dependencies
            // its ends name in return. A class that still listed a dropped dependency would fail
            // here.
            for (const char* name : { "client", "supplier", "clientDependency", "supplierDependency" })
                if (const std::optional<std::string> named = node.Attribute(name)) {
                    std::istringstream words(*named);
                    for (std::string word; words >> word;)
                        references.push_back(word);
                }
            for (hulvern::TXmiElement child = node.FirstChild(); child; child = child.NextSibling())
                walk(child);
        };
        walk(document.DocumentElement());
        EXPECT_EQ(dependencies, 1) << rose;
        for (const std::string& reference : references)
            EXPECT_TRUE(ids.contains(reference)) << reference;

        if (!rose)
            continue;
        for (const MC::View& view : keptViews)
            EXPECT_NE(writer.FindElementFor(view), nullptr) << view.GetClassName();
        for (const MC::View& view : droppedViews)
            EXPECT_EQ(writer.FindElementFor(view), nullptr) << view.GetClassName();
        // As in the test before, the note's link to what stays is the only view without a subject.
        ExpectDiagramsNameWhatIsWritten(document, { XmiIdOf(writer, noteToCustomer) });
    }
}

namespace {

// The writer's reads and setters, by the name's text and by the name found once.
class TNamesExporter : public TFixedExporter {
public:
    using PXMIExporter::ClassNameOf;
    using PXMIExporter::ForgetModelAnswers;
    using PXMIExporter::ItemsOf;
    using PXMIExporter::NameOf;
    using PXMIExporter::ReadAttribute;
    using PXMIExporter::ReadCount;
    using PXMIExporter::ReadReference;
    using PXMIExporter::ReferenceOf;
    using PXMIExporter::SetAttribute;
    using PXMIExporter::SetAttributeFromModel;
    using PXMIExporter::SetCollectionAttribute;
    using PXMIExporter::SetReferenceAttribute;
};

} // namespace

TEST_F(XmiExportTest, NamesFoundOnceAnswerAsTheirTexts)
{
    const MC::UMLModel model = Factory.CreateModel(Project);
    model.SetName("M");
    const MC::UMLClass shape = Factory.CreateClass(model);
    shape.SetName("Shape");
    shape.SetIsAbstract(true);
    Factory.CreateAttribute(shape).SetName("x");
    Factory.CreateOperation(shape).SetName("draw");
    const MC::UMLClass circle = Factory.CreateClass(model);
    circle.SetName("Circle");
    Factory.CreateGeneralization(model, shape, circle);

    TNamesExporter writer;
    writer.App = App;
    ASSERT_NO_THROW(writer.Build());
    // The entries stay where they are while other names are found, and answer for their text.
    std::vector<const hulvern::TXMIName*> first;
    const std::vector<std::string> names { "Name", "IsAbstract", "Attributes", "Operations", "Namespace",
        "Generalizations", "name", "isAbstract", "namespace", "generalization" };
    for (const std::string& name : names) {
        // The addresses are kept, not copies of the entries, as code that looks a name up once and
        // holds on to it would do.
        first.push_back(&writer.NameOf(name));
        EXPECT_EQ(first.back()->first, name);
    }
    // Five thousand further names force the table to grow. The entries found before must stay at
    // their addresses.
    for (int i = 0; i < 5000; ++i)
        writer.NameOf("Other" + std::to_string(i));
    // The text is a new copy on purpose: the lookup must go by content, not by where the
    // characters lie.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(&writer.NameOf(std::string(names[i])), first[i]) << names[i];

    for (const MC::Element& element : { MC::Element(shape), MC::Element(circle) }) {
        SCOPED_TRACE(element.GetClassName() + " " + element.MOF_GetAttribute("Name"));
        // "Name" gives a text and "IsAbstract" a flag, true for Shape alone, so a mix-up between
        // the two elements would show.
        for (const char* attribute : { "Name", "IsAbstract" })
            EXPECT_EQ(writer.ReadAttribute(element, writer.NameOf(attribute)),
                writer.ReadAttribute(element, attribute));
        for (const char* list : { "Attributes", "Operations", "Generalizations" }) {
            const std::span<const MC::Element> byText = writer.ItemsOf(element, list);
            const std::span<const MC::Element> byName = writer.ItemsOf(element, writer.NameOf(list));
            // Equal addresses, not just equal contents: both ways must lead to the one list the
            // writer keeps, without a second reading of the model.
            EXPECT_EQ(byName.data(), byText.data()) << list;
            EXPECT_EQ(byName.size(), byText.size()) << list;
            EXPECT_EQ(writer.ReadCount(element, writer.NameOf(list)), writer.ReadCount(element, list))
                << list;
        }
        // The addresses are compared here for the same reason.
        EXPECT_EQ(&writer.ReferenceOf(element, writer.NameOf("Namespace")),
            &writer.ReferenceOf(element, "Namespace"));
        EXPECT_EQ(writer.ReadReference(element, writer.NameOf("Namespace")).GetInterface(),
            writer.ReadReference(element, "Namespace").GetInterface());

        // The setters write what the setters by text write, under the same kept name.
        PXMIElement* byText = writer.FindElementFor(element);
        ASSERT_NE(byText, nullptr);
        // Declared before the element that lies in it, so it is destroyed after it.
        hulvern::PXMIArena arena(hulvern::PXMIArena::TPages::Small);
        // A bare element filled only through the setters that take a name found once. The
        // attributes Build wrote for the same model element are the measure.
        PXMIElement byName(&arena, "UML:Class", "", MC::Element(), "");
        writer.SetAttributeFromModel(&byName, element, writer.NameOf("Name"), writer.NameOf("name"));
        writer.SetAttributeFromModel(
            &byName, element, writer.NameOf("IsAbstract"), writer.NameOf("isAbstract"));
        writer.SetReferenceAttribute(
            &byName, element, writer.NameOf("Namespace"), writer.NameOf("namespace"));
        writer.SetCollectionAttribute(
            &byName, element, writer.NameOf("Generalizations"), writer.NameOf("generalization"));
        for (const char* attribute : { "name", "isAbstract", "namespace", "generalization" }) {
            const PXMIAttribute* expected = byText->FindAttribute(attribute);
            const PXMIAttribute* written = byName.FindAttribute(attribute);
            // An attribute left out by one way must be left out by the other, and then there is
            // nothing more to compare.
            ASSERT_EQ(written == nullptr, expected == nullptr) << attribute;
            if (!written)
                continue;
            // The attribute's name must be the kept entry's own characters. Equal text at another
            // address would mean a copy for each attribute.
            EXPECT_EQ(written->GetName().data(), writer.NameOf(attribute).first.data()) << attribute;
            ASSERT_EQ(written->GetValueCount(), expected->GetValueCount()) << attribute;
            for (int i = 0; i < written->GetValueCount(); ++i)
                EXPECT_EQ(written->GetValueAt(i), expected->GetValueAt(i)) << attribute;
        }
    }
}

TEST_F(XmiExportTest, EachElementIsAnsweredWithItsOwnClass)
{
    // The class is found by the meta-class once per class; elements of many classes asked in
    // turn, then again once the answers were let go of (and the meta-classes' handles with them).
    const MC::UMLModel model = Factory.CreateModel(Project);
    const MC::UMLClass shape = Factory.CreateClass(model);
    const MC::UMLInterface drawable = Factory.CreateInterface(model);
    const MC::UMLPackage package = Factory.CreatePackage(model);
    const MC::UMLOperation draw = Factory.CreateOperation(shape);
    // Mixed so that neighbours are mostly of different classes, with two classes among the
    // repeated ones. An answer kept under the wrong key would then be given to an element of
    // another class.
    const std::vector<MC::Element> elements { model, shape, Factory.CreateAttribute(shape), draw,
        Factory.CreateParameter(draw), drawable, package, Factory.CreateClass(package),
        Factory.CreateGeneralization(model, shape, Factory.CreateClass(model)),
        Factory.CreateAssociation(model, shape, drawable), Factory.CreateStateMachine(shape), Project };
    TNamesExporter writer;
    writer.App = App;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < elements.size(); ++i) {
                // Forward first and backward after, so that each class is asked again after
                // different neighbours.
                const MC::Element& element = elements[pass == 0 ? i : elements.size() - 1 - i];
                EXPECT_EQ(writer.ClassNameOf(element), element.GetClassName());
            }
        // Drops what was kept. The second round must find the classes anew, and an answer keyed by
        // a handle since released must not survive.
        writer.ForgetModelAnswers();
    }
    // An empty element has no class to answer with and is refused by an exception, not by an empty
    // name.
    EXPECT_THROW(writer.ClassNameOf(MC::Element()), std::exception);
}

namespace {

// Fails while the document is being written out.
class TFailingExporter : public TFixedExporter {
protected:
    // Stands for a failure in the midst of writing, after the model has been read, and not for a
    // file that cannot be opened.
    std::string MakeTimestamp() override { throw std::runtime_error("no clock"); }
};

} // namespace

TEST_F(XmiExportTest, AFailedExportLeavesTheExistingFileWhole)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hulvern_failed_export";
    // Clears what an earlier run may have left, since the number of files in the folder is checked
    // below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "model.xml";
    WriteFileAtomic(file, "the old file");

    TFailingExporter writer;
    writer.App = App;
    // Asks for the timestamp, so that the override that throws is reached.
    writer.WithTimestamp = true;
    try {
        writer.ExportToFile(file);
        ADD_FAILURE() << "the export did not fail";
    } catch (const Exception& failure) {
        EXPECT_EQ(failure.Message(), "no clock");
    }
    EXPECT_EQ(ReadFileBytes(file), "the old file");
    // One entry means the old file alone: a failed export leaves no half-written file beside it.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    const auto& log = Host->GetLog();
    ASSERT_FALSE(log.empty());
    // The last log line must hold the message for a failed export. The search allows for other
    // text around it.
    EXPECT_NE(log.back().find(hulvern::Msg(hulvern::THulvernMessage::MSG_EXPORT_FAILED)), std::string::npos);

    // Written whole, it replaces the file; identifiers start at 1 again with every export.
    TFixedExporter good;
    good.App = App;
    good.ExportToFile(file);
    const std::string first = ReadFileBytes(file);
    // The same writer is used a second time without being reset. Equal bytes show that neither ids
    // nor elements of the first export carry over.
    good.ExportToFile(file);
    EXPECT_EQ(ReadFileBytes(file), first);
    EXPECT_NE(first.find("xmi.id=\"UMLProject.1\""), std::string::npos);
    std::filesystem::remove_all(folder);
}

namespace {

// Once the passes are done, while the answers are still kept: each element made for a model
// element against the identifier the writer gives references to that model element.
class TReferenceIdExporter : public TFixedExporter {
public:
    std::vector<std::string> Mismatches;
    // Counts the comparisons, so that the test can tell a clean run from one in which nothing was
    // compared.
    int Checked = 0;

protected:
    void BuildElements() override
    {
        // The base class must finish first, since a reference may be asked for an element that a
        // later pass makes.
        TFixedExporter::BuildElements();
        for (int i = 0; i < GetElementCount(); ++i)
            Check(*GetElementAt(i));
    }

private:
    void Check(const PXMIElement& element)
    {
        // Containers have no model element or no identifier of their own, and nothing refers to
        // them.
        if (element.ModelElement && !element.GetXmiId().empty()) {
            ++Checked;
            const PXMIElement* found = FindElementFor(element.ModelElement);
            const std::optional<std::string_view> id = XmiIdFor(element.ModelElement);
            // The measure is the element FindElementFor gives, not the one being visited, because
            // more than one element may be made for the same model element and references name the
            // first.
            if (!found || !id || *id != found->GetXmiId())
                Mismatches.push_back(std::string(element.GetXmiId()) + " answered "
                    + (id ? std::string(*id) : std::string("nothing")));
        }
        for (const PXMIElement* child = element.GetFirstChild(); child; child = child->GetNextSibling())
            Check(*child);
    }
};

} // namespace

TEST_F(XmiExportTest, ReferencesNameTheElementMadeForTheirTarget)
{
    OpenSample();
    struct TForm {
        bool Rose;
        bool Views;
    };
    // Three forms are run: plain, extended, and extended with views. A new writer is made for
    // each, so counts and mismatches start empty.
    for (const TForm form : { TForm { false, false }, TForm { true, false }, TForm { true, true } }) {
        SCOPED_TRACE(std::string(form.Rose ? "Rose" : "plain") + (form.Views ? " with views" : ""));
        TReferenceIdExporter writer;
        writer.App = App;
        writer.RoseExtended = form.Rose;
        writer.ExportViews = form.Views;
        ASSERT_NO_THROW(writer.Build());
        // Without a lower bound an empty document would pass, having no mismatch to report.
        EXPECT_GT(writer.Checked, 100);
        // Comparing with an empty list, rather than asking for its size, makes the failure print
        // the identifiers concerned.
        EXPECT_EQ(writer.Mismatches, std::vector<std::string>());
    }
}

namespace {

// Opens AddElement to the test, which places elements by hand and never calls Build.
class TPlacingExporter : public TFixedExporter {
public:
    using PXMIExporter::AddElement;
};

} // namespace

TEST_F(XmiExportTest, AnIdentityPlacedAgainAnswersWithItsFirstElement)
{
    // Placed in turns with lookups between, and past the identity table's first length: the
    // element placed first for a model element answers, whenever it is asked.
    const MC::UMLModel model = Factory.CreateModel(Project);
    std::vector<MC::Element> classes;
    for (int i = 0; i < 1500; ++i)
        classes.push_back(Factory.CreateClass(model));
    TPlacingExporter writer;
    writer.App = App;
    std::vector<PXMIElement*> first;
    for (size_t i = 0; i < classes.size(); ++i) {
        first.push_back(writer.AddElement("UML:Class", classes[i], true, nullptr));
        // Placed a second time, now with the first element given as the last argument. The later
        // element must not take over the identity.
        writer.AddElement("UML:Class", classes[i], true, first.back());
        // At 0, 500 and 1000 a lookup falls between the placings and a third placing follows it,
        // so the table is asked while it is still being filled and then added to again.
        if (i % 500 == 0) {
            ASSERT_EQ(writer.FindElementFor(classes[i]), first[i]) << i;
            writer.AddElement("UML:Class", classes[i], true, nullptr);
        }
    }
    // Asked once more after the last placing, when the table has outgrown its first length and
    // entries may have moved within it.
    for (size_t i = 0; i < classes.size(); ++i) {
        ASSERT_EQ(writer.FindElementFor(classes[i]), first[i]) << i;
        const std::optional<std::string_view> id = writer.XmiIdFor(classes[i]);
        ASSERT_TRUE(id.has_value()) << i;
        EXPECT_EQ(*id, first[i]->GetXmiId()) << i;
    }
    // The model was never placed, though its classes were: the lookup gives null and the
    // identifier is absent, not empty.
    EXPECT_EQ(writer.FindElementFor(model), nullptr);
    EXPECT_FALSE(writer.XmiIdFor(model).has_value());
}
