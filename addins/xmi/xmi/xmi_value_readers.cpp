/*
 * Reads the properties of XMI elements into plain values: trimmed strings, a geometry split at
 * commas, lists of identifiers. Two general readers, one for "xmi.value" and one for text, try the
 * property child first and turn to the attribute when that gives nothing; names, styles and
 * multiplicity bounds go through them. Diagram type, geometry, expression bodies and reference ids
 * look at the attribute first. A null element reads as empty all along the way, so a missing child
 * simply leads to the next source or to an empty result.
 */
#include "addins/xmi/xmi/xmi_value_readers.h"

#include "addins/xmi/xmi/xmi_tree.h"
#include "addins/xmi/xmi/xml_util.h"
#include "platform/rtl/strings.h"

namespace hulvern {

namespace {

std::string AttributeOf(const TXmiElement& node, std::string_view name)
{
    if (!node || name.empty())
        return {};
    // A value of blanks only becomes "" here, so callers treat it like a missing attribute and go
    // on to their other source.
    const std::optional<std::string_view> value = node.AttributeView(name);
    return value ? std::string(TrimmedView(*value)) : std::string();
}

// Unlike PXMLUtil::FindChild, a null node finds nothing here instead of standing for the document
// element, so a missing node never picks up a property of the root.
TXmiElement DirectChild(const TXmiElement& node, std::string_view name)
{
    for (TXmiElement child = node.FirstChild(); child; child = child.NextSibling())
        if (HasName(child, name))
            return child;
    return {};
}

// FindChild starts at the document element when the node is null, so callers must rule out a null
// node first.
TXmiElement DescendantNamed(const TXmiElement& node, std::string_view name)
{
    return PXMLUtil::Shared().FindChild(node, name, true);
}

// The pieces between blanks and line ends, each trimmed, the empty ones left out; a carriage
// return counts as nothing, as SplitText reads it.
void AppendPieces(std::vector<std::string>& ids, std::string_view text)
{
    std::string piece;
    const auto end = [&] {
        if (const std::string_view trimmed = TrimmedView(piece); !trimmed.empty())
            ids.emplace_back(trimmed);
        piece.clear();
    };
    // "a b\r\nc" gives "a", "b" and "c". A carriage return ends no piece: without a line end after
    // it, "a\rb" stays one piece, "ab".
    for (const char c : text) {
        if (c == ' ' || c == '\n')
            end();
        else if (c != '\r')
            piece += c;
    }
    // The last piece has no separator behind it, so it is taken here.
    end();
}

} // namespace

std::string ReadValueProperty(const TXmiElement& node, std::string_view attribute, std::string_view childTag)
{
    std::string value;
    if (!childTag.empty())
        value = AttributeOf(DirectChild(node, childTag), "xmi.value");
    // Reached for a child that is missing and also for one whose "xmi.value" is absent or blank.
    if (value.empty())
        value = AttributeOf(node, attribute);
    return value;
}

std::string ReadTextProperty(const TXmiElement& node, std::string_view attribute, std::string_view childTag)
{
    std::string value;
    // GetText answers "" for a child that holds elements or comments, and the attribute is then
    // read instead.
    if (!childTag.empty())
        value = PXMLUtil::GetText(DirectChild(node, childTag));
    if (value.empty())
        value = AttributeOf(node, attribute);
    return value;
}

std::string ReadName(const TXmiElement& node)
{
    return ReadTextProperty(node, "name", "UML:ModelElement.name");
}

std::string ReadDiagramType(const TXmiElement& diagram)
{
    // The attribute wins here, the reverse of ReadTextProperty, so this cannot be replaced by a
    // call to it.
    std::string type = AttributeOf(diagram, "diagramType");
    if (type.empty())
        type = PXMLUtil::GetText(DirectChild(diagram, "UML:Diagram.diagramType"));
    return type;
}

std::string ReadDiagramStyle(const TXmiElement& diagram)
{
    return ReadTextProperty(diagram, "style", "UML:Diagram.style");
}

std::string ReadElementStyle(const TXmiElement& diagramElement)
{
    return ReadTextProperty(diagramElement, "style", "UML:DiagramElement.style");
}

std::string ReadStyleValue(const TXmiElement& diagramElement, std::string_view key)
{
    const std::string style = ReadElementStyle(diagramElement);
    if (style.empty() || key.empty())
        return {};
    const size_t at = style.find(key);
    if (at == std::string::npos)
        return {};
    const size_t equals = style.find('=', at + key.size());
    if (equals == std::string::npos)
        return {};
    // For key "A" in "A=1,B=2" the equals sign is at 1 and the comma at 3, so 3 - 1 - 1 = 1
    // character is taken, "1". For "B" no comma follows and the rest, "2", is the value.
    const size_t comma = style.find(',', equals + 1);
    const std::string_view value = std::string_view(style).substr(
        equals + 1, comma == std::string::npos ? std::string_view::npos : comma - equals - 1);
    return Trim(value);
}

TGeometry ReadGeometry(const TXmiElement& diagramElement)
{
    std::string text = AttributeOf(diagramElement, "geometry");
    if (text.empty())
        text = PXMLUtil::GetText(DirectChild(diagramElement, "UML:DiagramElement.geometry"));
    // An absent geometry gives a default one, without asking SplitText what it makes of empty
    // text.
    if (text.empty())
        return {};
    return SplitText(text, ',');
}

std::string ReadExpressionBody(const TXmiElement& node)
{
    static constexpr std::string_view kExpressionTags[] = { "UML:Expression", "UML:ObjectSetExpression",
        "UML:TimeExpression", "UML:BooleanExpression", "UML:ActionExpression", "UML:IterationExpression",
        "UML:TypeExpression", "UML:ArgListsExpression", "UML:MappingExpression", "UML:ProcedureExpression" };
    if (!node)
        return {};
    // The order of the table decides, not that of the file: a "UML:Expression" is taken even when
    // a "UML:BooleanExpression" stands before it.
    for (const std::string_view tag : kExpressionTags) {
        const TXmiElement expression = DirectChild(node, tag);
        if (!expression)
            continue;
        std::string body = AttributeOf(expression, "body");
        if (body.empty())
            body = PXMLUtil::GetText(DirectChild(expression, "UML:Expression.body"));
        // The first tag found settles the answer, even when its body is empty; later tags are not
        // tried.
        return body;
    }
    return {};
}

std::string ReadMultiplicity(const TXmiElement& node)
{
    // Without this check the search below would start at the document element and return some
    // other element's multiplicity.
    if (!node)
        return {};
    const TXmiElement multiplicity = DescendantNamed(node, "UML:Multiplicity");
    if (!multiplicity)
        return {};
    const TXmiElement first = DescendantNamed(multiplicity, "UML:MultiplicityRange");
    const auto bound = [](const TXmiElement& range, std::string_view attribute, std::string_view child) {
        std::string value = ReadValueProperty(range, attribute, child);
        return value == "-1" ? std::string("*") : value;
    };
    // The ranges stand side by side, as the export writes "2,4..6".
    std::string text;
    // The search finds only the first range; the others are reached as its siblings, past elements
    // of other names.
    for (TXmiElement range = first; range; range = range.NextSibling()) {
        if (!HasName(range, "UML:MultiplicityRange"))
            continue;
        const std::string lower = bound(range, "lower", "UML:MultiplicityRange.lower");
        const std::string upper = bound(range, "upper", "UML:MultiplicityRange.upper");
        // A range without bounds is skipped before the comma is added, so it leaves no empty
        // entry.
        if (lower.empty() && upper.empty())
            continue;
        if (!text.empty())
            text += ',';
        // Bounds "0" and "-1" give "0..*", while "1" and "1" give just "1".
        text += lower == upper ? lower : lower + ".." + upper;
    }
    return text;
}

std::vector<std::string> ReadReferenceIds(
    const TXmiElement& node, std::string_view attribute, std::string_view childTag)
{
    std::vector<std::string> ids;
    AppendPieces(ids, AttributeOf(node, attribute));
    // One identifier in the attribute is enough for the child to be ignored; the two sources are
    // never merged.
    if (!ids.empty() || childTag.empty())
        return ids;
    const TXmiElement child = DirectChild(node, childTag);
    if (!child)
        return ids;
    // GetText is "" once the child holds an element, so a child gives its ids either here or in
    // the loop below.
    AppendPieces(ids, PXMLUtil::GetText(child));
    for (TXmiElement reference = child.FirstChild(); reference; reference = reference.NextSibling())
        AppendPieces(ids, AttributeOf(reference, "xmi.idref"));
    return ids;
}

} // namespace hulvern
