#pragma once

#include "addins/xmi/export/xmi_answer_cache.h"
#include "addins/xmi/export/xmi_element.h"
#include "addins/xmi/xmi/xmi_arena.h"
#include "automation/generated/client/morvane_client.h"
#include "platform/mcom/wide_string.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace hulvern {

// A slot name's wide text, and whether the slot holds a boolean (-1 until asked: an attribute
// name has one type throughout the meta-model).
struct TXMINameText {
    WideString Text;
    // Slot names of lists and references are numbered as first read; none until then.
    uint32_t Number = UINT32_MAX;
    int Boolean = -1;
};
// A name as the writer keeps it, in place for as long as the writer: found once and handed to
// the reads and setters that take it, which then skip finding it at each call.
using TXMIName = std::pair<const std::string, TXMINameText>;

// What the writer asks of a model class, kept once per class: the elements' answers point
// here, so that no question of an element hashes its class's name.
struct TXMIClassFacts {
    struct TCompositeSlots {
        std::vector<TXMIName*> References;
        std::vector<TXMIName*> Collections;
    };
    // By kind: a few each, found faster in a row than by hashing.
    std::vector<std::pair<std::string, bool>> Kinds;
    bool HasKindMask = false;
    uint64_t KindMask = 0;
    bool HasCompositeSlots = false;
    TCompositeSlots CompositeSlots;
};

// The writer's frame: the element tree of the whole document held in memory, the operations a
// concrete writer fills it with from the model through the automation interfaces, and the
// document around it. The file is written in one piece once the document is complete; it
// replaces an existing file only when it was written whole.
class PXMIExporter {
public:
    virtual ~PXMIExporter();
    PXMIExporter(const PXMIExporter&) = delete;
    PXMIExporter& operator=(const PXMIExporter&) = delete;

    // (position, total, text); may be unset.
    std::function<void(int, int, const std::string&)> OnProgress;
    MORVANE::Client::MorvaneApplication App;
    std::string XmiVersion;
    std::string MetamodelVersion;
    std::string UmlNamespace;
    bool WithUuid = false;
    bool WithTimestamp = false;

    // Builds the document and writes it; a failure is logged and raised again as a plain
    // exception with its message.
    void ExportToFile(const std::filesystem::path& file);
    // The document's text as ExportToFile writes it (the tree must have been built).
    std::string DocumentText();
    // Empties the tree and restarts the identifiers.
    void Clear();
    // Builds the tree anew.
    void Build();

    int GetElementCount() const { return static_cast<int>(FElements.size()); }
    PXMIElement* GetElementAt(int index) const { return FElements.at(static_cast<size_t>(index)); }
    PXMIElement* FindElementFor(const MORVANE::Client::Element& element) const;
    // The identifier of the element FindElementFor finds, in a text of the writer's that the
    // next call overwrites; none when there is no element. A reference to an element made
    // long before is written without reaching it.
    std::optional<std::string_view> XmiIdFor(const MORVANE::Client::Element& element) const;
    // The messages the last export gave the output window, in order.
    const std::vector<std::string>& GetMessages() const { return FMessages; }

protected:
    PXMIExporter();

    virtual void BuildElements() = 0;
    virtual std::string MakeTimestamp();
    virtual std::string NewUuid();
    virtual void WriteHeader(std::vector<std::string>& lines);
    // The whole document, handed to `sink` in order in blocks of about a megabyte.
    void WriteDocument(const std::function<void(std::string_view)>& sink);
    virtual void ReportProgress(int position, int total, const std::string& text);

    // The next identifier, in a text of the writer's that the next call overwrites.
    std::string_view NewXmiId(const MORVANE::Client::Element& element);
    PXMIElement* AddElement(
        std::string_view tag, const MORVANE::Client::Element& element, bool withId, PXMIElement* parent);
    PXMIElementExt* AddElementExt(
        std::string_view tag, const MORVANE::Client::Element& element, bool withId, PXMIElement* parent);
    // Room for about `count` elements placed for model elements, made at once: the identity
    // table need not grow (and be placed anew) through a large export.
    void ExpectPlacedElements(size_t count);
    // Registers an extra element of `owner` for lookups.
    void AddExtraElement(PXMIElementExt* owner, const MORVANE::Client::Element& element);
    PXMIElement* GetOrAddChild(
        PXMIElement* parent, std::string_view tag, bool withId, const MORVANE::Client::Element& element = {});
    PXMIAttribute* GetOrAddAttribute(PXMIElement* element, std::string_view name);
    PXMIAttribute* GetOrAddAttribute(PXMIElement* element, const TXMIName& name);
    void SetAttribute(PXMIElement* element, std::string_view name, std::string_view value);
    void SetAttribute(PXMIElement* element, const TXMIName& name, std::string_view value);
    void AddAttributeValue(PXMIElement* element, std::string_view name, std::string_view value);
    void SetAttributeFromModel(PXMIElement* element, const MORVANE::Client::Element& model,
        std::string_view modelName, std::string_view xmiName);
    void SetMappedAttribute(PXMIElement* element, const MORVANE::Client::Element& model,
        std::string (*mapper)(std::string_view), std::string_view modelName, std::string_view xmiName);
    void SetReferenceAttribute(PXMIElement* element, const MORVANE::Client::Element& model,
        std::string_view modelName, std::string_view xmiName);
    void SetCollectionAttribute(PXMIElement* element, const MORVANE::Client::Element& model,
        std::string_view modelName, std::string_view xmiName);
    // The same with the names found once.
    void SetAttributeFromModel(PXMIElement* element, const MORVANE::Client::Element& model,
        TXMIName& modelName, const TXMIName& xmiName);
    void SetMappedAttribute(PXMIElement* element, const MORVANE::Client::Element& model,
        std::string (*mapper)(std::string_view), const TXMIName& modelName, const TXMIName& xmiName);
    void SetReferenceAttribute(PXMIElement* element, const MORVANE::Client::Element& model,
        const TXMIName& modelName, const TXMIName& xmiName);
    void SetCollectionAttribute(PXMIElement* element, const MORVANE::Client::Element& model,
        const TXMIName& modelName, const TXMIName& xmiName);
    // The writer's entry of a name (a slot's or an XML attribute's), found once for the calls
    // that take it.
    TXMIName& NameOf(std::string_view name) const { return NameEntry(name); }
    // What the writer asks of a model element, read once and kept while the tree is built:
    // the passes ask the same questions of every element, and each answer crosses the
    // automation interface.
    const std::string& ClassNameOf(const MORVANE::Client::Element& element) const;
    // In place while the answers are kept.
    std::string_view GuidOf(const MORVANE::Client::Element& element) const;
    std::span<const MORVANE::Client::Element> ItemsOf(
        const MORVANE::Client::Element& element, std::string_view collection) const;
    // The same list walked: while the loop over it goes on, its items' answers are found
    // from their places in it.
    PXMIAnswerCache::TListWalk WalkItems(
        const MORVANE::Client::Element& element, std::string_view collection) const
    {
        return WalkItems(element, NameEntry(collection));
    }
    const MORVANE::Client::Element& ReferenceOf(
        const MORVANE::Client::Element& element, std::string_view reference) const;
    std::span<const MORVANE::Client::Element> ItemsOf(
        const MORVANE::Client::Element& element, TXMIName& collection) const;
    PXMIAnswerCache::TListWalk WalkItems(const MORVANE::Client::Element& element, TXMIName& collection) const
    {
        return PXMIAnswerCache::TListWalk(FAnswerCache, ListOf(element, collection));
    }
    const MORVANE::Client::Element& ReferenceOf(
        const MORVANE::Client::Element& element, TXMIName& reference) const;
    // Whether the element's class is `kind` or derives from it, asked once per class and kind.
    bool KindOf(const MORVANE::Client::Element& element, std::string_view kind) const;
    // Bit i set when the element's class is kinds[i] or derives from it (at most 64 kinds),
    // asked once per class. A writer passes the same list every time.
    uint64_t KindMaskOf(
        const MORVANE::Client::Element& element, std::span<const std::string_view> kinds) const;
    // The generic reads of a model element, the slot's name made a wide text once.
    std::string ReadAttribute(const MORVANE::Client::Element& element, std::string_view name) const;
    // The same in `value`, its memory reused.
    void ReadAttributeInto(
        const MORVANE::Client::Element& element, std::string_view name, std::string& value) const;
    MORVANE::Client::Element ReadReference(
        const MORVANE::Client::Element& element, std::string_view name) const;
    int32_t ReadCount(const MORVANE::Client::Element& element, std::string_view name) const;
    MORVANE::Client::Element ReadItem(
        const MORVANE::Client::Element& element, std::string_view name, int32_t index) const;
    // The same with the name found once.
    std::string ReadAttribute(const MORVANE::Client::Element& element, const TXMIName& name) const;
    void ReadAttributeInto(
        const MORVANE::Client::Element& element, const TXMIName& name, std::string& value) const;
    MORVANE::Client::Element ReadReference(
        const MORVANE::Client::Element& element, const TXMIName& name) const;
    int32_t ReadCount(const MORVANE::Client::Element& element, const TXMIName& name) const;
    MORVANE::Client::Element ReadItem(
        const MORVANE::Client::Element& element, const TXMIName& name, int32_t index) const;
    // Lets go of the answers kept, and of the model objects they hold.
    void ForgetModelAnswers() const;

    // The composition tree below `element`, parents first.
    void WalkModel(const MORVANE::Client::Element& element,
        const std::function<void(const MORVANE::Client::Element&)>& visitor);
    void Log(const std::string& text) const;
    // A message of the output window, linked to the element.
    void AddMessage(const std::string& text, const MORVANE::Client::Element& element);

    // Identity texts of the model elements left out with a message, and of what they contain:
    // lists that name them pass over them instead of failing the export.
    struct TTextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    std::unordered_set<std::string, TTextHash, std::equal_to<>> LeftOut;

private:
    using TNameText = TXMINameText;
    using TNameEntry = TXMIName;
    using TClassFacts = TXMIClassFacts;
    using TCompositeSlots = TClassFacts::TCompositeSlots;
    using TClassEntry = PXMIAnswerCache::TClassEntry;
    BSTR NameText(std::string_view name) const;
    // The same name kept by the writer, in place for as long as the writer.
    std::string_view KeptName(std::string_view name) const;

    // The class's entry of the element, made at its first question.
    TClassEntry& ClassOf(const MORVANE::Client::Element& element) const;
    template <class T>
    T* MakeElement(
        std::string_view tag, const MORVANE::Client::Element& element, bool withId, PXMIElement* parent);
    const TCompositeSlots& CompositeSlotsOf(const MORVANE::Client::Element& element);
    bool IsBooleanAttribute(const MORVANE::Client::Element& element, TNameEntry& name);
    // The value last read by the attribute setters, its memory kept for the next.
    std::string FValue;

    // The tree (elements, attributes, their texts) lives here and goes at once with it: a large
    // document has millions of pieces, and the heap would hand out and take back each alone.
    // Ordinary pages: the tree is written and read in order, and the first export of a process
    // would wait for hundreds of megabytes of fresh large pages.
    PXMIArena FArena { PXMIArena::TPages::Small };
    std::vector<PXMIElement*> FElements;
    int FIdCounter = 0;
    std::string FIdText;
    mutable std::string FFoundIdText;
    // Identity text to element: the elements made for a model element, then the extra ones, so
    // that a lookup answers as a search through the tree in order does, without the search.
    // The first is an open-addressed table (a power of two long, at most half full) by the
    // text's hash, the text being the element's own: one probe per element placed, and no node
    // of its own for each of hundreds of thousands. Ordinary pages, as the answers' index.
    struct TGuidSlot {
        size_t Hash;
        PXMIElement* Element;
    };
    mutable std::vector<TGuidSlot> FByGuid;
    mutable size_t FByGuidCount = 0;
    // The elements placed for model elements since the last lookup, in order, their identities'
    // hashes taken: they go into the table at once, their random places fetched ahead, where
    // one at a time each waited for its place while the element pass made hundreds of thousands.
    mutable std::vector<TGuidSlot> FPlacedPending;
    // The element placed first for the identity; null for none.
    PXMIElement* PlacedFor(std::string_view guid) const;
    // The pending elements into the table, each unless one was placed for its identity before.
    void PlacePending() const;
    // The table made `size` slots long (a power of two), every entry placed anew.
    void GrowPlaced(size_t size) const;
    std::unordered_map<std::string, PXMIElement*, TTextHash, std::equal_to<>> FByExtraGuid;
    // The answers about each model element asked about, kept until ForgetModelAnswers.
    mutable PXMIAnswerCache FAnswerCache;
    // The classes' entries stay where they are while the table grows (its nodes never move).
    mutable std::unordered_map<std::string, TClassFacts, TTextHash, std::equal_to<>> FClasses;
    // The same entries by the model class's meta-class object, whose handle is held here.
    mutable std::unordered_map<const void*, std::pair<MORVANE::Client::MetaClass, TClassEntry*>>
        FClassesByMeta;
    mutable std::unordered_map<std::string, TNameText, TTextHash, std::equal_to<>> FNameTexts;
    // The name texts last found, placed by where the asked name lies (mostly a literal of the
    // writer, asked again and again), so that most questions skip hashing the name.
    TNameEntry& NameEntry(std::string_view name) const;
    // The list in the slot, read once and kept with the element's answers.
    PXMIAnswerCache::TList ListOf(const MORVANE::Client::Element& element, TNameEntry& collection) const;
    // The number of a list's or reference's slot name.
    uint32_t SlotNumber(TNameEntry& name) const;
    mutable uint32_t FSlotNumbers = 0;
    mutable std::vector<TNameEntry*> FRecentNames = std::vector<TNameEntry*>(4096);
    std::vector<std::string> FMessages;
};

} // namespace hulvern
