/*
 * Reads XML bytes into a tree of nodes and answers queries on it. ReadXmiTree creates the
 * document's storage and lets the parser drive TXmiTreeBuilder, whose callbacks place nodes,
 * names, attribute values and texts in the storage's arena and link them in document order.
 * TXmiElement is then a light handle on one node, so it and the views it gives out must not
 * outlive the document's storage. Exceeding a bound ends the reading with EXmiFormatError, and a
 * parse error caused by a file cut short becomes EXmiEndsEarly.
 */
#include "addins/xmi/xmi/xmi_tree.h"

#include "addins/xmi/xmi/xmi_arena.h"
#include "addins/xmi/xmi/xmi_exceptions.h"
#include "platform/rtl/string_hash.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_stream_reader.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace hulvern {

namespace {

bool Matches(const TXmiName& own, std::string_view name)
{
    // A name without a colon matches under any prefix: "Model" finds "UML:Model", but "UML:Model"
    // does not find a plain "Model".
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return own.Local == name;
    return own.Qualified == name;
}

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Whether the bytes end with the end tag of `name`, blanks aside: a file that does was not cut
// short, whatever else is wrong in it.
bool EndsWithEndTag(std::string_view bytes, std::string_view name)
{
    const auto trimmed = [](std::string_view text) {
        const size_t end = text.find_last_not_of(" \t\r\n");
        return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
    };
    // For "XMI", the ending "</XMI >" followed by a line feed is cut down to "</XMI" and accepted.
    // The "</" must stand directly before the name, so "</UML:XMI>" is not.
    std::string_view rest = trimmed(bytes);
    if (!rest.ends_with('>'))
        return false;
    rest = trimmed(rest.substr(0, rest.size() - 1));
    return rest.ends_with(name) && rest.substr(0, rest.size() - name.size()).ends_with("</");
}

} // namespace

bool TXmiElement::IsNamed(std::string_view name) const
{
    return FNode && Matches(*FNode->Name, name);
}

TXmiElement TXmiElement::FindChild(std::string_view name) const
{
    // Looks at direct children only and gives the first match in document order.
    for (TXmiElement child = FirstChild(); child; child = child.NextSibling())
        if (child.IsNamed(name))
            return child;
    return {};
}

// A name with a colon needs the exact qualified name. Without one, an unprefixed attribute wins
// even if it comes later: with "xmi:id" before "id", asking for "id" gives the second. Failing
// that, the first prefixed match is taken.
const TXmiAttribute* TXmiElement::Find(std::string_view name) const
{
    if (!FNode)
        return nullptr;
    const bool qualified = name.find(':') != std::string_view::npos;
    const TXmiAttribute* byLocalName = nullptr;
    for (const TXmiAttribute& attribute : std::span(FNode->Attributes, FNode->AttributeCount)) {
        if (qualified) {
            if (attribute.Name->Qualified == name)
                return &attribute;
        } else if (attribute.Name->Local == name) {
            if (attribute.Name->Prefix.empty())
                return &attribute;
            if (!byLocalName)
                byLocalName = &attribute;
        }
    }
    return byLocalName;
}

// The view points into the arena, which spares a copy; Attribute gives a string that outlives the
// document. Both tell a missing attribute (nullopt) from an empty one.
std::optional<std::string_view> TXmiElement::AttributeView(std::string_view name) const
{
    const TXmiAttribute* attribute = Find(name);
    if (!attribute)
        return std::nullopt;
    return std::string_view(attribute->Value, attribute->Size);
}

std::optional<std::string> TXmiElement::Attribute(std::string_view name) const
{
    const TXmiAttribute* attribute = Find(name);
    if (!attribute)
        return std::nullopt;
    return std::string(attribute->Value, attribute->Size);
}

std::string TXmiElement::AttributeOr(std::string_view name, std::string_view defaultValue) const
{
    // The default stands in for a missing attribute only; one present with an empty value gives
    // "".
    const TXmiAttribute* attribute = Find(name);
    return attribute ? std::string(attribute->Value, attribute->Size) : std::string(defaultValue);
}

std::vector<std::pair<std::string, std::string>> TXmiElement::Attributes() const
{
    std::vector<std::pair<std::string, std::string>> result;
    if (!FNode)
        return result;
    result.reserve(FNode->AttributeCount);
    for (const TXmiAttribute& attribute : std::span(FNode->Attributes, FNode->AttributeCount))
        result.emplace_back(
            std::string(attribute.Name->Qualified), std::string(attribute.Value, attribute.Size));
    return result;
}

std::optional<std::string> TXmiElement::Text() const
{
    // Text is null when the element had no characters, or only blanks around child elements; see
    // EndElement.
    if (!FNode || !FNode->Text)
        return std::nullopt;
    return std::string(FNode->Text, FNode->TextSize);
}

struct TXmiDocument::TStorage {
    // No blocks made ahead: a file's tree is held through the whole import, whose bound is its
    // memory beside the file's size.
    PXMIArena Arena { PXMIArena::TPages::Large, PXMIArena::TAhead::None };
    // By qualified name; the names themselves lie in the arena.
    StringMap<const TXmiName*> Names;
    // Set by the first StartElement; null until then.
    const TXmiNode* Root = nullptr;
};

// These are defaulted here, where TStorage is complete, as destroying it requires. A move hands
// over the storage itself, so nodes keep their addresses and existing elements stay usable with
// the new owner.
TXmiDocument::TXmiDocument() = default;
TXmiDocument::~TXmiDocument() = default;
TXmiDocument::TXmiDocument(TXmiDocument&& other) noexcept = default;
TXmiDocument& TXmiDocument::operator=(TXmiDocument&& other) noexcept = default;

TXmiElement TXmiDocument::DocumentElement() const
{
    return TXmiElement(FStorage ? FStorage->Root : nullptr);
}

// Fills a document from the parser's stream. The open elements each keep their last child, to
// append the next one, and their text so far in a buffer reused at that depth.
class TXmiTreeBuilder : public XmlStreamHandler {
public:
    // The document must already have its storage, which is dereferenced here, and must outlive the
    // builder.
    TXmiTreeBuilder(TXmiDocument& document, const TXmiTreeBounds& bounds)
        : FDocument(document)
        , FStorage(*document.FStorage)
        , FBounds(bounds)
    {
    }

    void StartElement(std::string_view localName, std::string_view prefix,
        std::span<const XmlStreamAttribute> attributes) override
    {
        // Counted before anything is allocated: with a bound of 2, the third start tag is refused
        // without taking arena memory.
        if (++FElements > FBounds.MaxElements)
            Refuse(CurrentLine(),
                "the file holds more than " + std::to_string(FBounds.MaxElements) + " elements");
        auto* node = new (FStorage.Arena.Allocate(sizeof(TXmiNode), alignof(TXmiNode))) TXmiNode;
        node->Name = Intern(localName, prefix);
        // The start line, kept for messages raised later, when the parser has moved on.
        node->Line = static_cast<uint32_t>(CurrentLine());
        if (!attributes.empty()) {
            auto* kept = static_cast<TXmiAttribute*>(
                FStorage.Arena.Allocate(sizeof(TXmiAttribute) * attributes.size(), alignof(TXmiAttribute)));
            for (size_t i = 0; i < attributes.size(); ++i) {
                const XmlStreamAttribute& attribute = attributes[i];
                const TXmiName* name = Intern(attribute.LocalName, attribute.Prefix);
                // Checked before Keep, so a value too long is not copied into the arena.
                if (attribute.Value.size() > FBounds.MaxValueBytes)
                    Refuse(CurrentLine(),
                        "the value of attribute \"" + std::string(name->Qualified) + "\" is longer than "
                            + std::to_string(FBounds.MaxValueBytes) + " bytes");
                kept[i] = { name, FStorage.Arena.Keep(attribute.Value).data(), attribute.Value.size() };
            }
            node->Attributes = kept;
            node->AttributeCount = static_cast<uint32_t>(attributes.size());
        }
        if (FOpen.empty()) {
            FStorage.Root = node;
        } else {
            TOpen& parent = FOpen.back();
            node->Parent = parent.Node;
            // The parent now has a child element, so its text is no longer the whole of its
            // content.
            parent.Node->OnlyText = false;
            // Keeping the last child makes appending constant in time, however many siblings there
            // are.
            if (parent.LastChild)
                parent.LastChild->NextSibling = node;
            else
                parent.Node->FirstChild = node;
            parent.LastChild = node;
        }
        // The depth before the push is this element's index in both FOpen and FTexts. Buffers are
        // cleared, not removed, so a sibling at the same depth reuses the memory.
        if (FTexts.size() <= FOpen.size())
            FTexts.emplace_back();
        FTexts[FOpen.size()].clear();
        FOpen.push_back({ node, nullptr, false });
    }

    void EndElement() override
    {
        // Copied, since the pop destroys the entry. After the pop, the size of FOpen is again this
        // element's buffer index: closing an element at the third level leaves 2 open and reads
        // FTexts[2].
        const TOpen open = FOpen.back();
        FOpen.pop_back();
        if (!open.HasText)
            return;
        const std::string& text = FTexts[FOpen.size()];
        TXmiNode& node = *open.Node;
        // The length is known only here, because Characters may add a text in several pieces. The
        // message names the start line, as the current one is already that of the end tag.
        if (node.OnlyText && text.size() > FBounds.MaxValueBytes)
            Refuse(static_cast<int>(node.Line),
                "the text of element \"" + std::string(node.Name->Qualified) + "\" is longer than "
                    + std::to_string(FBounds.MaxValueBytes) + " bytes");
        // Blanks between child elements are layout, which no reader asks for.
        if (open.LastChild && IsBlank(text))
            return;
        node.Text = FStorage.Arena.Keep(text).data();
        node.TextSize = static_cast<uint32_t>(text.size());
    }

    void Characters(std::string_view text) override
    {
        // Characters outside the root element belong to no node and are dropped.
        if (FOpen.empty())
            return;
        FOpen.back().HasText = true;
        // Pieces go to the innermost open element: "<a>x<b>y</b>z</a>" gives b the text "y" and a
        // the joined text "xz".
        FTexts[FOpen.size() - 1].append(text);
    }

    void OtherContent() override
    {
        if (!FOpen.empty())
            FOpen.back().Node->OnlyText = false;
    }

    // The innermost element not closed yet; null when none is open.
    const TXmiNode* InnermostOpen() const { return FOpen.empty() ? nullptr : FOpen.back().Node; }

private:
    struct TOpen {
        TXmiNode* Node;
        TXmiNode* LastChild;
        bool HasText;
    };

    // Gives one shared TXmiName for each distinct qualified name, so repeated tags cost a lookup
    // and no arena memory. For prefix "UML" and local name "Model" it keeps "UML:Model" once;
    // Prefix is a view of its first 3 bytes and Local of its last 5.
    const TXmiName* Intern(std::string_view localName, std::string_view prefix)
    {
        FQualified.assign(prefix);
        if (!prefix.empty())
            FQualified += ':';
        FQualified += localName;
        const auto found = FStorage.Names.find(std::string_view(FQualified));
        if (found != FStorage.Names.end())
            return found->second;
        const std::string_view qualified = FStorage.Arena.Keep(FQualified);
        auto* name = new (FStorage.Arena.Allocate(sizeof(TXmiName), alignof(TXmiName))) TXmiName { qualified,
            qualified.substr(0, prefix.size()), qualified.substr(qualified.size() - localName.size()) };
        FStorage.Names.emplace(FQualified, name);
        return name;
    }

    [[noreturn]] void Refuse(int line, const std::string& what) const
    {
        // The message reads "name:line: what"; a line of 0 or less is left out.
        std::string message = FDocument.SourceName();
        if (line > 0)
            message += ":" + std::to_string(line);
        throw EXmiFormatError(message + ": " + what);
    }

    TXmiDocument& FDocument;
    TXmiDocument::TStorage& FStorage;
    TXmiTreeBounds FBounds;
    size_t FElements = 0;
    std::vector<TOpen> FOpen;
    // FTexts[i] is the text of FOpen[i]. It can be longer than FOpen, as it keeps the buffers of
    // the deepest level reached.
    std::vector<std::string> FTexts;
    // Scratch buffer of Intern, a member so that looking up a known name need not allocate.
    std::string FQualified;
};

TXmiDocument ReadXmiTree(std::string_view bytes, std::string_view sourceName, const TXmiTreeBounds& bounds)
{
    TXmiDocument document;
    // Storage and source name come before the builder: its constructor dereferences the one and
    // Refuse reads the other.
    document.FStorage = std::make_unique<TXmiDocument::TStorage>();
    document.FSourceName = sourceName;
    TXmiTreeBuilder builder(document, bounds);
    try {
        ReadXmlStream(bytes, sourceName, builder);
    } catch (const EXmlParseError& error) {
        // An error where the bytes end, with an element still open: the file was cut short (or
        // not saved whole), which the parser's text does not say.
        const int lastLine = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
        const TXmiNode* open = builder.InnermostOpen();
        // An error on an earlier line, or a file that does end with the root's end tag, is passed
        // on as it is. Root is not null here, since the first StartElement sets it before any
        // element counts as open.
        if (open && error.Line() >= lastLine
            && !EndsWithEndTag(bytes, document.FStorage->Root->Name->Qualified)) {
            // Copied out of the arena, because the document is destroyed as the exception leaves.
            const std::string element(open->Name->Qualified);
            throw EXmiEndsEarly(error.Message() + " (the file ends early, before element \"" + element
                    + "\" of line " + std::to_string(open->Line) + " is closed)",
                element, static_cast<int>(open->Line));
        }
        throw;
    }
    return document;
}

} // namespace hulvern
