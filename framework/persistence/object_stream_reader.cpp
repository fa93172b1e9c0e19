#include "framework/persistence/object_stream_reader.h"

#include "framework/model/element.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/object_xml_text.h"
#include "framework/persistence/persistence_exceptions.h"
#include "framework/persistence/xml_slot_reader.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Sets an attribute value the way the tree finds it by local name: one without a prefix
// wins, else the first.
void Take(std::string& value, bool& has, bool& prefixed, const XmlStreamAttribute& attribute)
{
    if (has && (!prefixed || !attribute.Prefix.empty()))
        return;
    value.assign(attribute.Value);
    has = true;
    prefixed = !attribute.Prefix.empty();
}

} // namespace

// The slots stored directly in one object, read by its element's load.
class PXMLObjectStreamReader::TSlots : public PXMLSlotReader {
public:
    TSlots(PXMLObjectStreamReader& reader, size_t first, size_t end, PElement* element, PNestingLink link,
        PReferenceQueue& items)
        : Items(items)
        , FReader(reader)
        , FFirst(first)
        , FEnd(end)
        , FElement(element)
        , FNestingLink(link)
    {
        for (size_t i = first; i < end; ++i)
            if (reader.FEntries[i].HasName)
                FStoredNames |= NameBit(reader.FEntries[i].Name);
    }
    ~TSlots()
    {
        // A later object may stand at this one's address.
        if (FReader.FSlotIndexOwner == this)
            FReader.FSlotIndexOwner = nullptr;
    }
    TSlots(const TSlots&) = delete;
    TSlots& operator=(const TSlots&) = delete;

    PElement* ReadObject(std::string_view name, PElement* defaultObject) override
    {
        TEntry* entry = Find(name);
        if (!entry)
            return defaultObject;
        if (entry->LocalName != "OBJ")
            throw EInvalidFileFormat("<OBJ> is required");
        return PXMLObjectStreamReader::Take(*entry, Items);
    }

    PElement* ReadEndReference(
        const PMetaAssociationEnd& end, std::string_view name, PElement* defaultTarget) override
    {
        TEntry* entry = Find(name);
        if (!entry)
            return defaultTarget;
        if (entry->LocalName != "REF")
            throw EInvalidFileFormat("<REF> is required");
        const std::string_view guid = TextOf(*entry).value_or("");
        if (FReader.FResolver && FElement && !FNestingLink.Covers(name, guid))
            Items.push_back(StoredReference(*FReader.FResolver, FElement, end, guid, entry->Pathname));
        return nullptr;
    }

    int GetSlotCount() override { return static_cast<int>(FEnd - FFirst); }
    PElement* GetHolder() const override { return FElement; }

    // What the object's load queued, its parts' references included, in the tree reader's order:
    // the queue of the object's entry, so that no queue is made and dropped per object.
    PReferenceQueue& Items;

protected:
    PStoredSlot FindStoredSlot(std::string_view name) override
    {
        const TEntry* entry = Find(name);
        if (!entry)
            return {};
        PStoredSlot slot;
        slot.Found = true;
        slot.Kind = entry->LocalName;
        if (entry->HasType)
            slot.Type = entry->Type;
        slot.Text = TextOf(*entry);
        return slot;
    }

private:
    // As the tree answers an element's text: none without a text node, nor when blanks only
    // lie between child elements.
    static std::optional<std::string_view> TextOf(const TEntry& entry)
    {
        if (!entry.HasText || (entry.HasElementChildren && IsBlank(entry.Text)))
            return std::nullopt;
        return entry.Text;
    }

    // The first entry of that name. An object of many slots (a package of many elements)
    // gets an index, so that reading it is not quadratic.
    TEntry* Find(std::string_view name)
    {
        // Most slots a load asks for are not stored (their value is the default): those
        // are mostly answered here without comparing names.
        if (!(FStoredNames & NameBit(name)))
            return nullptr;
        constexpr size_t ScanLimit = 16;
        std::vector<TEntry>& entries = FReader.FEntries;
        if (FEnd - FFirst <= ScanLimit) {
            for (size_t i = FFirst; i < FEnd; ++i)
                if (entries[i].HasName && entries[i].Name == name)
                    return &entries[i];
            return nullptr;
        }
        // One table of the reader serves every object in turn, by open addressing: a class
        // has a few dozen slots, and a table of its own per object cost an allocation per slot.
        std::vector<uint32_t>& table = FReader.FSlotIndex;
        if (FReader.FSlotIndexOwner != this) {
            size_t size = 64;
            while (size < 2 * (FEnd - FFirst))
                size *= 2;
            table.assign(size, 0);
            for (size_t i = FFirst; i < FEnd; ++i) {
                if (!entries[i].HasName)
                    continue;
                // The first entry of a name wins.
                for (size_t at = Hash(entries[i].Name) & (size - 1);; at = (at + 1) & (size - 1)) {
                    if (!table[at]) {
                        table[at] = static_cast<uint32_t>(i - FFirst + 1);
                        break;
                    }
                    if (entries[FFirst + table[at] - 1].Name == entries[i].Name)
                        break;
                }
            }
            FReader.FSlotIndexOwner = this;
        }
        const size_t mask = table.size() - 1;
        for (size_t at = Hash(name) & mask; table[at]; at = (at + 1) & mask)
            if (TEntry& entry = entries[FFirst + table[at] - 1]; entry.Name == name)
                return &entry;
        return nullptr;
    }

    static size_t Hash(std::string_view name) { return std::hash<std::string_view>()(name); }

    // One bit of 64 for a name, from its length and outer characters.
    static uint64_t NameBit(std::string_view name)
    {
        if (name.empty())
            return 1;
        const auto front = static_cast<unsigned char>(name.front());
        const auto back = static_cast<unsigned char>(name.back());
        return uint64_t { 1 } << ((name.size() * 7 + front * 3 + back) & 63);
    }

    PXMLObjectStreamReader& FReader;
    size_t FFirst;
    size_t FEnd;
    PElement* FElement;
    PNestingLink FNestingLink;
    uint64_t FStoredNames = 0;
};

PXMLObjectStreamReader::PXMLObjectStreamReader(PReferenceResolver* resolver)
    : FResolver(resolver)
{
    // The body itself: a frame without an object.
    FOpen.push_back({ TOpen::Frame, 0, 0 });
}

PXMLObjectStreamReader::~PXMLObjectStreamReader()
{
    Discard(0, FCreated.size());
}

size_t PXMLObjectStreamReader::NewEntry(
    std::string_view localName, std::span<const XmlStreamAttribute> attributes)
{
    if (FEntryCount == FEntries.size())
        FEntries.emplace_back();
    TEntry& entry = FEntries[FEntryCount];
    entry.LocalName.assign(localName);
    entry.EntryKind = localName == "ATTR" ? TEntry::Attr
        : localName == "REF"              ? TEntry::Ref
        : localName == "OBJ"              ? TEntry::Obj
                                          : TEntry::Other;
    entry.HasName = entry.HasType = false;
    entry.Pathname.clear();
    entry.Text.clear();
    entry.HasText = entry.HasElementChildren = entry.Taken = false;
    entry.Object = nullptr;
    entry.Failure = nullptr;
    entry.Items.clear();
    FGuid.clear();
    bool nameHas = false, namePrefixed = false, typePrefixed = false, guidHas = false, guidPrefixed = false;
    bool pathHas = false, pathPrefixed = false;
    for (const XmlStreamAttribute& attribute : attributes) {
        if (attribute.LocalName == "name")
            ::Take(entry.Name, nameHas, namePrefixed, attribute);
        else if (attribute.LocalName == "type")
            ::Take(entry.Type, entry.HasType, typePrefixed, attribute);
        else if (attribute.LocalName == "guid")
            ::Take(FGuid, guidHas, guidPrefixed, attribute);
        else if (attribute.LocalName == "pathname")
            ::Take(entry.Pathname, pathHas, pathPrefixed, attribute);
    }
    entry.HasName = nameHas;
    return FEntryCount++;
}

bool PXMLObjectStreamReader::MakeObject(TEntry& entry)
{
    // Texts without stand-ins, nearly all, are used as read.
    std::string_view type = entry.HasType ? std::string_view(entry.Type) : std::string_view();
    std::string unescapedType;
    if (HasXmlStandIns(type)) {
        unescapedType = UnescapeXmlValue(std::string(type));
        type = unescapedType;
    }
    PMetaModel* metaModel = GlobalMetaModel();
    PMetaClass* metaClass = metaModel ? metaModel->FindMetaClass(type) : nullptr;
    if (!metaClass) {
        entry.Failure = std::make_exception_ptr(
            EMetaClassifierNotExist("MetaClass not found (" + std::string(type) + ")"));
        return false;
    }
    entry.CreatedBegin = FCreated.size();
    entry.Object = metaClass->CreateInstance(HasXmlStandIns(FGuid) ? UnescapeXmlValue(FGuid) : FGuid);
    FCreated.push_back(entry.Object);
    return true;
}

void PXMLObjectStreamReader::StartElement(
    std::string_view localName, std::string_view, std::span<const XmlStreamAttribute> attributes)
{
    const TOpen top = FOpen.back();
    if (top.OpenKind != TOpen::Frame) {
        if (top.OpenKind == TOpen::Entry)
            FEntries[top.Index].HasElementChildren = true;
        FOpen.push_back({ TOpen::Ignored, 0, 0 });
        return;
    }
    const size_t index = NewEntry(localName, attributes);
    TEntry& entry = FEntries[index];
    if (entry.EntryKind != TEntry::Obj)
        FOpen.push_back({ TOpen::Entry, index, 0 });
    else if (MakeObject(entry))
        FOpen.push_back({ TOpen::Frame, FEntryCount, index });
    else
        // The tree reader never reads into an object it cannot make.
        FOpen.push_back({ TOpen::Ignored, 0, 0 });
}

void PXMLObjectStreamReader::Characters(std::string_view text)
{
    if (const TOpen& top = FOpen.back(); top.OpenKind == TOpen::Entry) {
        TEntry& entry = FEntries[top.Index];
        entry.Text.append(text);
        entry.HasText = true;
    }
}

void PXMLObjectStreamReader::EndElement()
{
    const TOpen top = FOpen.back();
    FOpen.pop_back();
    if (top.OpenKind == TOpen::Frame)
        CloseFrame(top);
}

void PXMLObjectStreamReader::CloseFrame(const TOpen& frame)
{
    const size_t end = FEntryCount;
    PElement* element = FEntries[frame.Owner].Object;
    // The frame that holds it is open still; the body's holds no object.
    const TOpen& holder = FOpen.back();
    const TEntry& entry = FEntries[frame.Owner];
    const PNestingLink link = FOpen.size() > 1 && entry.HasName
        ? FNestingLinks.Find(FEntries[holder.Owner].Object, entry.Name)
        : PNestingLink {};
    // The entry's queue is empty until its object is loaded; its parts' entries come after it,
    // so taking them does not move it.
    TSlots slots(*this, frame.Index, end, element, link, FEntries[frame.Owner].Items);
    try {
        element->LoadObject(slots);
    } catch (...) {
        FEntries[frame.Owner].Failure = std::current_exception();
        FEntries[frame.Owner].Items.clear();
    }
    FreeUntaken(frame.Index, end);
    FEntries[frame.Owner].CreatedEnd = FCreated.size();
    FEntryCount = frame.Index;
}

PElement* PXMLObjectStreamReader::Take(TEntry& entry, PReferenceQueue& items)
{
    if (entry.Failure)
        std::rethrow_exception(entry.Failure);
    entry.Taken = true;
    AppendReferences(items, entry.Items);
    return entry.Object;
}

void PXMLObjectStreamReader::FreeUntaken(size_t firstEntry, size_t endEntry)
{
    for (size_t i = firstEntry; i < endEntry; ++i) {
        TEntry& entry = FEntries[i];
        if (entry.Object && !entry.Taken) {
            Discard(entry.CreatedBegin, entry.CreatedEnd);
            entry.Object = nullptr;
            entry.Items.clear();
        }
    }
}

// Frees what was made in that stretch and is still alive: the elements that no other of
// them owns, each with its parts.
void PXMLObjectStreamReader::Discard(size_t createdBegin, size_t createdEnd)
{
    std::vector<PElement*> alive;
    for (size_t i = createdBegin; i < createdEnd && i < FCreated.size(); ++i)
        if (FCreated[i]) {
            alive.push_back(FCreated[i]);
            FCreated[i] = nullptr;
        }
    if (!alive.empty())
        DiscardReadElements(alive);
}

PElement* PXMLObjectStreamReader::TakeObject(std::string_view name)
{
    // Only the body's frame is open when the body has ended.
    const size_t end = FOpen.size() == 1 ? FEntryCount : 0;
    PReferenceQueue items;
    TSlots body(*this, 0, end, nullptr, {}, items);
    PElement* element = body.ReadObject(name, nullptr);
    FreeUntaken(0, end);
    if (FResolver)
        FResolver->AddItems(items);
    // The element is the caller's now, with everything made inside it.
    FCreated.clear();
    return element;
}
