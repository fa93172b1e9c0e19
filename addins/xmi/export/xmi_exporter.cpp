/*
 * Turns a model into a tree of XMI elements and writes the tree as text, to a string or to a file.
 * Build clears all earlier state, has BuildElements fill the tree and then drops what was
 * remembered of the model, while the tree stays for WriteDocument to write in blocks. Model
 * answers are remembered by element handle, by class and by name, so that repeated questions need
 * not cross the program's interface. MakeElement queues each model element's identity, and the
 * lookups behind reference attributes move the queue into a hash table before searching, so an
 * element must be made before an attribute can refer to it.
 */
#include "addins/xmi/export/xmi_exporter.h"

#include "addins/xmi/export/export_exceptions.h"
#include "addins/xmi/messages/hulvern_messages.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "addins/xmi/xmi/xmi_text.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/rtl/format.h"
#include "platform/rtl/guid.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>

namespace hulvern {

namespace MC = MORVANE::Client;
using M = THulvernMessage;

namespace {

// Whether two texts are equal, compared inline word by word: names are short and asked for
// millions of times, where a call to the library's comparison costs more than comparing.
bool SameShortText(std::string_view a, std::string_view b)
{
    const size_t n = a.size();
    if (n != b.size())
        return false;
    // Copied through memcpy because the texts may start at any address, where reading a uint64_t
    // directly would be undefined.
    const auto word = [](const char* at) {
        uint64_t value = 0;
        std::memcpy(&value, at, 8);
        return value;
    };
    if (n >= 8) {
        // Whole words, the last one overlapping the one before where the length is not a multiple.
        for (size_t i = 0; i + 8 < n; i += 8)
            if (word(a.data() + i) != word(b.data() + i))
                return false;
        // For 11 bytes the loop compares bytes 0 to 7 and this compares 3 to 10. For exactly 8 the
        // loop does not run and this one word decides.
        return word(a.data() + n - 8) == word(b.data() + n - 8);
    }
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The text to show for a failure: an Exception gives its own Message(), and any other
// std::exception gives what().
std::string FailureMessage(const std::exception& failure)
{
    if (const auto* own = dynamic_cast<const Exception*>(&failure))
        return own->Message();
    return failure.what();
}

} // namespace

PXMIExporter::PXMIExporter() = default;

PXMIExporter::~PXMIExporter()
{
    Clear();
}

// Back to the state before any build. The order matters for the tree: its elements are destroyed
// while the arena they lie in still stands, and the arena is released afterwards.
void PXMIExporter::Clear()
{
    ForgetModelAnswers();
    FByGuid.clear();
    FByGuidCount = 0;
    FPlacedPending.clear();
    FByExtraGuid.clear();
    LeftOut.clear();
    FMessages.clear();
    // Last first, as they were made.
    while (!FElements.empty()) {
        // Top elements are constructed in place in FArena, so no delete belongs to them: the
        // destructor is called by hand and the memory goes with the arena.
        FElements.back()->~PXMIElement();
        FElements.pop_back();
    }
    FArena.Release();
    // Numbering starts again, so building the same elements in the same order gives the same
    // identifiers.
    FIdCounter = 0;
}

// The tree and the identity table outlast this call, for DocumentText and WriteDocument to use.
// Only the answers read from the model are dropped at the end, since the model may change before
// the next build.
void PXMIExporter::Build()
{
    Clear();
    BuildElements();
    ForgetModelAnswers();
}

// Needs Build first, as it writes the tree as it stands: without one the content section is empty.
// Unlike ExportToFile it holds the whole text in memory.
std::string PXMIExporter::DocumentText()
{
    std::string text;
    WriteDocument([&text](std::string_view block) { text += block; });
    return text;
}

// A failure after the first check is logged and thrown on as EXmiExportFailed with the original
// message, whatever std::exception it was. A missing App is reported before that, unlogged,
// because logging itself goes through App.
void PXMIExporter::ExportToFile(const std::filesystem::path& file)
{
    if (!App)
        throw EXmiAssertionFailed("PXMIExporter.App is not set");
    Log(FormatMsg(M::MSG_EXPORT_START, { file.string() }));
    try {
        // The tree is complete before the writer is created, so a model that cannot be exported
        // fails before any output is begun.
        Build();
        // Written beside the target and renamed over it: a failure leaves the old file whole.
        TAtomicFileWriter writer(file);
        // The last message again at each block written, for a window to serve its events.
        const std::string writing = Msg(M::TXT_EXPORT_SUCCEEDE);
        WriteDocument([&](std::string_view block) {
            writer.Write(block);
            ReportProgress(100, 100, writing);
        });
        // Reached only when every block was written. An exception before this line destroys the
        // writer uncommitted.
        writer.Commit();
        Log(Msg(M::MSG_EXPORT_SUCCEEDE));
    } catch (const std::exception& failure) {
        const std::string message = FailureMessage(failure);
        Log(Msg(M::MSG_EXPORT_FAILED));
        throw EXmiExportFailed(message);
    }
}

// Local time as day name, month name, day, time and year. Only the day of the month is padded: the
// 5th at 14:07:09 in 2024 ends in "05 14:7:9 2024".
std::string PXMIExporter::MakeTimestamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&seconds, &local);
    // A std::tm counts years from 1900 and months from 0, so both are shifted: tm_year 124 and
    // tm_mon 2 are March 2024. The day names are looked up from the calendar day made here.
    const std::chrono::sys_days day = std::chrono::year_month_day(std::chrono::year(local.tm_year + 1900),
        std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
        std::chrono::day(static_cast<unsigned>(local.tm_mday)));
    char time[64];
    std::snprintf(time, sizeof time, "%02d %d:%d:%d %04d", local.tm_mday, local.tm_hour, local.tm_min,
        local.tm_sec, local.tm_year + 1900);
    return PUtility::DayOfWeekName(day) + " " + PUtility::MonthName(day) + " " + time;
}

std::string PXMIExporter::NewUuid()
{
    // The identifier's text comes in braces. Taking size - 2 characters from the second one drops
    // the first and the last.
    const std::string braced = GUIDToString(CreateGUID());
    return "DCE:" + braced.substr(1, braced.size() - 2);
}

void PXMIExporter::WriteHeader(std::vector<std::string>& lines)
{
    const MC::UMLProject project = App.GetProject();
    lines.emplace_back("<XMI.header>");
    lines.emplace_back("  <XMI.documentation>");
    lines.push_back("    <XMI.owner>" + PUtility::EncodeXmlText(project.GetCompany()) + "</XMI.owner>");
    lines.push_back("    <XMI.contact>" + PUtility::EncodeXmlText(project.GetAuthor()) + "</XMI.contact>");
    lines.push_back("    <XMI.exporter>" + std::string(HulvernExporter) + "</XMI.exporter>");
    lines.emplace_back("    <XMI.exporterVersion>1.0</XMI.exporterVersion>");
    lines.push_back("    <XMI.notice>" + PUtility::EncodeXmlText(project.GetCopyright()) + "</XMI.notice>");
    lines.emplace_back("  </XMI.documentation>");
    lines.push_back("  <XMI.metamodel xmi.name = \"UML\" xmi.version = \"" + MetamodelVersion + "\"/>");
    lines.emplace_back(" </XMI.header>");
}

// The text reaches `sink` in pieces of about kBlock bytes, in order, and the view given is good
// only during the call, since the buffer behind it is emptied and used again. At least one piece
// is given, even for an empty tree, because the closing tags are always spilled.
void PXMIExporter::WriteDocument(const std::function<void(std::string_view)>& sink)
{
    constexpr size_t kBlock = size_t(1) << 20;
    std::vector<std::string> lines;
    lines.emplace_back("<?xml version = \"1.0\" encoding = \"UTF-8\"?>");
    if (WithTimestamp)
        lines.push_back("<XMI xmi.version = \"" + XmiVersion + "\" xmlns:UML=\"" + UmlNamespace
            + "\" timestamp = \"" + MakeTimestamp() + "\">");
    else
        lines.push_back("<XMI xmi.version = \"" + XmiVersion + "\" xmlns:UML=\"" + UmlNamespace + "\">");
    WriteHeader(lines);
    lines.emplace_back("<XMI.content>");
    std::string block;
    // A block is handed over once it has reached kBlock, so it can run past that size. The extra
    // quarter leaves room for this without growing the buffer.
    block.reserve(kBlock + kBlock / 4);
    const std::function<void(std::string&)> spill = [&sink](std::string& text) {
        sink(text);
        text.clear();
    };
    for (const std::string& line : lines) {
        block += line;
        block += "\r\n";
    }
    for (const auto& element : FElements) {
        // An element's subtree may spill several times on its own. The test below covers what is
        // left over and the line end, so that many small top elements fill blocks too.
        element->ToText(0, block, kBlock, spill);
        block += "\r\n";
        if (block.size() >= kBlock)
            spill(block);
    }
    block += "</XMI.content>\r\n</XMI>\r\n";
    spill(block);
}

// The handler is optional; without one the export runs silently.
void PXMIExporter::ReportProgress(int position, int total, const std::string& text)
{
    if (OnProgress)
        OnProgress(position, total, text);
}

namespace {

// An element's identifier in the document: its class's name, a dot and its number.
std::string_view ComposeXmiId(std::string& text, std::string_view className, uint32_t number)
{
    // The text is composed in a buffer the caller supplies and the result is a view of it, so it
    // holds only until that buffer is used again. With "UMLClass" and 42 it becomes "UMLClass.42".
    text.assign(className);
    text += '.';
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.append(digits, end);
    return text;
}

} // namespace

// One counter serves all classes, so the number alone already tells two identifiers apart. The
// view lies in FIdText and is overwritten by the next call. An empty handle has no class and is
// named "X".
std::string_view PXMIExporter::NewXmiId(const MC::Element& element)
{
    ++FIdCounter;
    return ComposeXmiId(
        FIdText, element ? ClassNameOf(element) : std::string_view("X"), static_cast<uint32_t>(FIdCounter));
}

// Makes an element under `parent`, or at the top when there is none, and registers its model
// element for lookups. An empty handle gives an element without identity that no lookup by model
// element finds.
template <class T>
T* PXMIExporter::MakeElement(
    std::string_view tag, const MC::Element& element, bool withId, PXMIElement* parent)
{
    // The view into FIdText stays good until the element is made below, since reading the identity
    // text composes no other identifier.
    const std::string_view id = withId ? NewXmiId(element) : std::string_view();
    const std::string_view guid = element ? GuidOf(element) : std::string_view();
    T* made = nullptr;
    if (parent) {
        made = parent->AddChild<T>(tag, id, element, guid);
    } else {
        // Top elements share the exporter's arena with their subtrees and are listed in FElements,
        // which gives the document its order and Clear its list of what to destroy.
        made = new (FArena.Allocate(sizeof(T), alignof(T))) T(&FArena, tag, id, element, guid);
        FElements.push_back(made);
    }
    if (withId && WithUuid)
        SetAttribute(made, "xmi.uuid", NewUuid());
    if (made->ModelElement) {
        // Into the identity table later, with the others placed until a lookup comes; a later
        // one of an identity placed before then gives way to the first (PlacePending).
        FPlacedPending.push_back({ std::hash<std::string_view>()(guid), made });
        // Found for this handle from now on, as FindElementFor would.
        PXMIAnswerCache::TAnswers& answers = FAnswerCache.AnswersOf(made->ModelElement);
        // The first element made for a handle stays its answer. A second one for the same handle
        // is still written to the document, but references go to the first.
        if (!answers.Element) {
            answers.Element = made;
            // NewXmiId named it after this handle's class.
            if (withId && answers.Class)
                answers.ElementNumber = static_cast<uint32_t>(FIdCounter);
        }
    }
    return made;
}

PXMIElement* PXMIExporter::AddElement(
    std::string_view tag, const MC::Element& element, bool withId, PXMIElement* parent)
{
    return MakeElement<PXMIElement>(tag, element, withId, parent);
}

PXMIElementExt* PXMIExporter::AddElementExt(
    std::string_view tag, const MC::Element& element, bool withId, PXMIElement* parent)
{
    return MakeElement<PXMIElementExt>(tag, element, withId, parent);
}

// Lets `owner` stand for `element` in lookups. emplace keeps an identity already there, so the
// first owner of an identity remains its answer.
void PXMIExporter::AddExtraElement(PXMIElementExt* owner, const MC::Element& element)
{
    const std::string_view guid = GuidOf(element);
    owner->AddExtraElement(element, guid);
    FByExtraGuid.emplace(guid, owner);
}

// A child is matched by tag alone: when one is found, `withId` and `element` have no effect, and
// it may stand for a different model element.
PXMIElement* PXMIExporter::GetOrAddChild(
    PXMIElement* parent, std::string_view tag, bool withId, const MC::Element& element)
{
    if (PXMIElement* found = parent->FindChild(tag))
        return found;
    return AddElement(tag, element, withId, parent);
}

PXMIAttribute* PXMIExporter::GetOrAddAttribute(PXMIElement* element, std::string_view name)
{
    if (PXMIAttribute* found = element->FindAttribute(name))
        return found;
    // The attribute keeps the name without copying it, so it is given the name table's own text
    // and not the caller's, which may be a temporary.
    return element->AddKeptAttribute(KeptName(name));
}

PXMIAttribute* PXMIExporter::GetOrAddAttribute(PXMIElement* element, const TXMIName& name)
{
    if (PXMIAttribute* found = element->FindAttribute(name.first))
        return found;
    // An entry's text already lies in the name table, so it needs no second lookup.
    return element->AddKeptAttribute(name.first);
}

// Replaces whatever values the attribute held; AddAttributeValue adds to them instead.
void PXMIExporter::SetAttribute(PXMIElement* element, std::string_view name, std::string_view value)
{
    GetOrAddAttribute(element, name)->SetValue(value);
}

void PXMIExporter::SetAttribute(PXMIElement* element, const TXMIName& name, std::string_view value)
{
    GetOrAddAttribute(element, name)->SetValue(value);
}

void PXMIExporter::AddAttributeValue(PXMIElement* element, std::string_view name, std::string_view value)
{
    GetOrAddAttribute(element, name)->AddValue(value);
}

// Whether the model declares this attribute as Boolean. The answer is kept with the name and not
// with the class, so the first element asked decides for every class that has an attribute of this
// name.
bool PXMIExporter::IsBooleanAttribute(const MC::Element& element, TNameEntry& name)
{
    int& boolean = name.second.Boolean;
    // Negative means not asked yet. An attribute the meta-class does not know, or one without a
    // type, is kept as 0 and not asked again.
    if (boolean < 0) {
        const MC::MetaAttribute attribute = element.GetMetaClass().GetAttributeByName(name.first);
        const MC::MetaClassifier type = attribute ? attribute.GetTypeRef() : MC::MetaClassifier();
        boolean = type && type.GetName() == "Boolean" ? 1 : 0;
    }
    return boolean == 1;
}

void PXMIExporter::SetAttributeFromModel(
    PXMIElement* element, const MC::Element& model, std::string_view modelName, std::string_view xmiName)
{
    SetAttributeFromModel(element, model, NameEntry(modelName), NameEntry(xmiName));
}

// Copies a model attribute to an XMI one. Boolean values are lowered, so "True" is written as
// "true"; other values keep their case.
void PXMIExporter::SetAttributeFromModel(
    PXMIElement* element, const MC::Element& model, TXMIName& modelName, const TXMIName& xmiName)
{
    // FValue is a shared buffer, reused to save an allocation per attribute, so its content is
    // good only until the next attribute is read.
    ReadAttributeInto(model, modelName, FValue);
    if (IsBooleanAttribute(model, modelName))
        FValue = LowerCase(FValue);
    SetAttribute(element, xmiName, FValue);
}

void PXMIExporter::SetMappedAttribute(PXMIElement* element, const MC::Element& model,
    std::string (*mapper)(std::string_view), std::string_view modelName, std::string_view xmiName)
{
    SetMappedAttribute(element, model, mapper, NameEntry(modelName), NameEntry(xmiName));
}

// As SetAttributeFromModel, but the value passes through `mapper`, which translates the model's
// words into those of XMI, and Booleans get no special treatment.
void PXMIExporter::SetMappedAttribute(PXMIElement* element, const MC::Element& model,
    std::string (*mapper)(std::string_view), const TXMIName& modelName, const TXMIName& xmiName)
{
    ReadAttributeInto(model, modelName, FValue);
    SetAttribute(element, xmiName, mapper(FValue));
}

void PXMIExporter::SetReferenceAttribute(
    PXMIElement* element, const MC::Element& model, std::string_view modelName, std::string_view xmiName)
{
    SetReferenceAttribute(element, model, NameEntry(modelName), NameEntry(xmiName));
}

// Writes the identifier of the element referred to. An empty reference, or one to an element that
// has no place in the tree so far, writes no attribute and is not an error, unlike an item in
// SetCollectionAttribute.
void PXMIExporter::SetReferenceAttribute(
    PXMIElement* element, const MC::Element& model, const TXMIName& modelName, const TXMIName& xmiName)
{
    const MC::Element referenced = ReadReference(model, modelName);
    if (!referenced)
        return;
    if (const std::optional<std::string_view> id = XmiIdFor(referenced))
        SetAttribute(element, xmiName, *id);
}

void PXMIExporter::SetCollectionAttribute(
    PXMIElement* element, const MC::Element& model, std::string_view modelName, std::string_view xmiName)
{
    SetCollectionAttribute(element, model, NameEntry(modelName), NameEntry(xmiName));
}

// Writes the identifiers of a collection's items, blank-separated in model order. Items left out
// on purpose are skipped; any other item without an element, an empty one included, stops the
// export, as the document would lose a link.
void PXMIExporter::SetCollectionAttribute(
    PXMIElement* element, const MC::Element& model, const TXMIName& modelName, const TXMIName& xmiName)
{
    const int32_t count = ReadCount(model, modelName);
    if (count == 0)
        return;
    PXMIAttribute* attribute = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const MC::Element item = ReadItem(model, modelName, i);
        // Most exports leave nothing out: then the item's identity is not looked at.
        if (item && !LeftOut.empty() && LeftOut.contains(GuidOf(item)))
            continue;
        const std::optional<std::string_view> id = item ? XmiIdFor(item) : std::nullopt;
        if (!id)
            throw EXmiAssertionFailed(Format("%s.%s: item %d has no XMI element",
                { model.GetClassName(), modelName.first, static_cast<int>(i) }));
        // Made only when the first identifier is at hand, so a collection whose items are all left
        // out gives no empty attribute.
        if (!attribute)
            attribute = GetOrAddAttribute(element, xmiName);
        attribute->AddValue(*id);
    }
}

// The element that stands for a model element, or null. An element placed for the identity comes
// before one that merely took it on as an extra.
PXMIElement* PXMIExporter::FindElementFor(const MC::Element& element) const
{
    if (!element)
        return nullptr;
    // Done before the handle's answer is read, because placing may redirect that answer to an
    // element made earlier for the same identity.
    if (!FPlacedPending.empty())
        PlacePending();
    PXMIAnswerCache::TAnswers& answers = FAnswerCache.AnswersOf(element);
    if (answers.Element)
        return answers.Element;
    const std::string_view guid = GuidOf(element);
    if (PXMIElement* placed = PlacedFor(guid)) {
        // The first element placed for an identity answers for good.
        answers.Element = placed;
        return placed;
    }
    // This find is not stored in the answers: an element placed later for the identity must take
    // precedence, and MakeElement leaves an answer already filled alone.
    if (const auto found = FByExtraGuid.find(guid); found != FByExtraGuid.end())
        return found->second;
    return nullptr;
}

// The identifier to write in a reference, or nothing when no element stands for it. The view may
// lie in FFoundIdText, so it must be used before the next call. That buffer is apart from FIdText,
// so a lookup does not disturb an identifier just composed for a new element.
std::optional<std::string_view> PXMIExporter::XmiIdFor(const MC::Element& element) const
{
    if (!element)
        return std::nullopt;
    if (!FPlacedPending.empty())
        PlacePending();
    const PXMIAnswerCache::TAnswers& answers = FAnswerCache.AnswersOf(element);
    // The class's name is one of a few, and the number lies in the answers: the element and
    // its text, placed long ago, stay where they are.
    if (answers.ElementNumber && answers.Element)
        return ComposeXmiId(FFoundIdText, answers.Class->first, answers.ElementNumber);
    if (const PXMIElement* found = FindElementFor(element))
        return found->GetXmiId();
    return std::nullopt;
}

// Searches the open-addressed table from the hash's slot onward until the identity or an empty
// slot is met. The search ends only because the table always keeps empty slots, being at most half
// full.
PXMIElement* PXMIExporter::PlacedFor(std::string_view guid) const
{
    if (!FPlacedPending.empty())
        PlacePending();
    // With no slots the mask below would wrap to the largest size_t and index outside the table.
    if (FByGuid.empty())
        return nullptr;
    const size_t hash = std::hash<std::string_view>()(guid);
    // The size is a power of two, so the mask replaces a division: with 1024 slots, hash 5000
    // starts at slot 904, and slot 1023 is followed by slot 0.
    const size_t mask = FByGuid.size() - 1;
    for (size_t slot = hash & mask; FByGuid[slot].Element; slot = (slot + 1) & mask)
        if (FByGuid[slot].Hash == hash && FByGuid[slot].Element->GetModelGuid() == guid)
            return FByGuid[slot].Element;
    return nullptr;
}

// Moves the entries to a table of `size` slots, which must be a power of two above the number
// held. The stored hashes are enough: no text is read, and the entries are already distinct, so
// only an empty slot is sought.
void PXMIExporter::GrowPlaced(size_t size) const
{
    decltype(FByGuid) grown(size, TGuidSlot { 0, nullptr });
    for (const TGuidSlot& held : FByGuid) {
        if (!held.Element)
            continue;
        size_t slot = held.Hash & (grown.size() - 1);
        while (grown[slot].Element)
            slot = (slot + 1) & (grown.size() - 1);
        grown[slot] = held;
    }
    FByGuid.swap(grown);
}

// Makes room ahead for `count` elements to save growing step by step: 1000 give 2001, rounded up
// to 2048 slots, and 100 get the minimum of 1024. It is only a hint, since PlacePending grows the
// table itself. Clear empties the table, so it helps only after that.
void PXMIExporter::ExpectPlacedElements(size_t count)
{
    // At most half full with `count` held.
    const size_t size = std::bit_ceil(std::max<size_t>(1024, 2 * count + 1));
    if (size > FByGuid.size())
        GrowPlaced(size);
    FPlacedPending.reserve(count);
}

// Moves the queued elements into the identity table in the order they were made, which is what
// lets the first element of an identity win. It is const because lookups call it; it changes only
// how answers are held.
void PXMIExporter::PlacePending() const
{
    const size_t count = FPlacedPending.size();
    // At most half full with all of them held.
    const size_t size = std::bit_ceil(std::max<size_t>(1024, 2 * (FByGuidCount + count) + 1));
    // Growing comes before the loop, so the mask and the slots stay the same throughout it. With
    // 600 held and 500 queued, 2201 is rounded up to 4096; repeated identities are counted too,
    // which only leaves more room.
    if (size > FByGuid.size())
        GrowPlaced(size);
    const size_t mask = FByGuid.size() - 1;
    // The places lie at random in a large table: fetched some ahead, their waits overlap.
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count)
            __builtin_prefetch(&FByGuid[FPlacedPending[i + kAhead].Hash & mask]);
        const TGuidSlot placed = FPlacedPending[i];
        const std::string_view guid = placed.Element->GetModelGuid();
        size_t slot = placed.Hash & mask;
        PXMIElement* first = nullptr;
        for (; FByGuid[slot].Element; slot = (slot + 1) & mask) {
            if (FByGuid[slot].Hash == placed.Hash && FByGuid[slot].Element->GetModelGuid() == guid) {
                first = FByGuid[slot].Element;
                break;
            }
        }
        if (!first) {
            FByGuid[slot] = placed;
            ++FByGuidCount;
            continue;
        }
        // Placed again for an identity through another handle: that handle, too, is answered
        // with the first element placed for the identity.
        PXMIAnswerCache::TAnswers& answers = FAnswerCache.AnswersOf(placed.Element->ModelElement);
        // Only a handle still answered with this later element is redirected. If it already names
        // another, that one was made earlier for the same handle and has its own turn in the
        // queue.
        if (answers.Element == placed.Element) {
            answers.Element = first;
            // The number belonged to the later element. With 0, XmiIdFor takes the identifier from
            // the first element's text: a handle numbered 9 whose identity was first placed as 5
            // now answers with number 5.
            answers.ElementNumber = 0;
        }
    }
    FPlacedPending.clear();
}

// The names of a class's composite references and collections, read from the meta-class once and
// kept for every element of the class.
const PXMIExporter::TCompositeSlots& PXMIExporter::CompositeSlotsOf(const MC::Element& element)
{
    TClassFacts& facts = ClassOf(element).second;
    if (facts.HasCompositeSlots)
        return facts.CompositeSlots;
    TCompositeSlots slots;
    const MC::MetaClass metaClass = element.GetMetaClass();
    for (int32_t i = 0, count = metaClass.GetMetaReferenceCount(); i < count; ++i) {
        const MC::MetaReference reference = metaClass.GetMetaReferenceAt(i);
        if (reference.GetAggregate() == MORVANE::makComposite)
            slots.References.push_back(&NameEntry(reference.GetName()));
    }
    for (int32_t i = 0, count = metaClass.GetMetaCollectionCount(); i < count; ++i) {
        const MC::MetaCollection collection = metaClass.GetMetaCollectionAt(i);
        if (collection.GetAggregate() == MORVANE::makComposite)
            slots.Collections.push_back(&NameEntry(collection.GetName()));
    }
    // Stored and marked only when complete: if a question to the model fails midway, the class
    // stays unmarked and is asked again next time.
    facts.CompositeSlots = std::move(slots);
    facts.HasCompositeSlots = true;
    return facts.CompositeSlots;
}

// Visits an element before its parts, first those held by references and then those in
// collections. It follows composite links only, so it stays within ownership and does not run
// along plain references. The recursion is as deep as the model is nested.
void PXMIExporter::WalkModel(
    const MC::Element& element, const std::function<void(const MC::Element&)>& visitor)
{
    visitor(element);
    // The class's entry stays where it is while the table grows (its nodes are never moved).
    const TCompositeSlots& slots = CompositeSlotsOf(element);
    for (TXMIName* name : slots.References)
        if (const MC::Element& referenced = ReferenceOf(element, *name))
            WalkModel(referenced, visitor);
    for (TXMIName* name : slots.Collections)
        for (const MC::Element& item : WalkItems(element, *name))
            WalkModel(item, visitor);
}

// Finds the class in three steps, the cheapest first: the handle's own answer, then the meta-class
// object, then the class's name. The entry is shared by all elements of the class and holds what
// is known of it.
PXMIExporter::TClassEntry& PXMIExporter::ClassOf(const MC::Element& element) const
{
    PXMIAnswerCache::TAnswers& answers = FAnswerCache.AnswersOf(element);
    if (answers.Class)
        return *answers.Class;
    // The class is known by its meta-class object, one per class (and held, so that its handle
    // stays its own): the class's name crosses the interface once per class, not per element.
    const MC::MetaClass metaClass = element ? element.GetMetaClass() : MC::MetaClass();
    if (!metaClass) {
        // An element without a meta-class is still entered by its class name, so it shares the
        // entry with others of that name.
        answers.Class = &*FClasses.try_emplace(element.GetClassName()).first; // raises for an empty handle
        return *answers.Class;
    }
    auto found = FClassesByMeta.find(metaClass.GetInterface());
    // try_emplace on the name returns the entry already there, so a class met again after
    // ForgetModelAnswers keeps its known facts.
    if (found == FClassesByMeta.end())
        found = FClassesByMeta
                    .try_emplace(metaClass.GetInterface(), metaClass,
                        &*FClasses.try_emplace(element.GetClassName()).first)
                    .first;
    answers.Class = found->second.second;
    return *answers.Class;
}

const std::string& PXMIExporter::ClassNameOf(const MC::Element& element) const
{
    return ClassOf(element).first;
}

std::string_view PXMIExporter::GuidOf(const MC::Element& element) const
{
    PXMIAnswerCache::TAnswers& answers = FAnswerCache.AnswersOf(element);
    // The flag and not the text tells whether the identity was read, so an empty text counts as an
    // answer and is not asked for again.
    if (!answers.HasGuid) {
        answers.Guid = FAnswerCache.Keep(element.GetGuid());
        answers.HasGuid = true;
    }
    return answers.Guid;
}

std::span<const MC::Element> PXMIExporter::ItemsOf(
    const MC::Element& element, std::string_view collection) const
{
    return ListOf(element, NameEntry(collection));
}

std::span<const MC::Element> PXMIExporter::ItemsOf(const MC::Element& element, TXMIName& collection) const
{
    return ListOf(element, collection);
}

// The cache gets two readers and not the items themselves, so the model is asked through them only
// when the cache calls for it.
PXMIAnswerCache::TList PXMIExporter::ListOf(const MC::Element& element, TNameEntry& entry) const
{
    PXMIAnswerCache::TAnswers& answers = FAnswerCache.AnswersOf(element);
    return FAnswerCache.ListOf(
        answers, SlotNumber(entry),
        [&] { return static_cast<size_t>(std::max<int32_t>(0, ReadCount(element, entry))); },
        [&](int32_t index) { return ReadItem(element, entry, index); });
}

const MC::Element& PXMIExporter::ReferenceOf(const MC::Element& element, std::string_view reference) const
{
    return ReferenceOf(element, NameEntry(reference));
}

const MC::Element& PXMIExporter::ReferenceOf(const MC::Element& element, TXMIName& entry) const
{
    PXMIAnswerCache::TAnswers& answers = FAnswerCache.AnswersOf(element);
    return FAnswerCache.ReferenceOf(
        answers, SlotNumber(entry), [&] { return ReadReference(element, entry); });
}

// The answer of the first element asked holds for its whole class. The kinds are kept in a short
// list searched in order.
bool PXMIExporter::KindOf(const MC::Element& element, std::string_view kind) const
{
    auto& known = ClassOf(element).second.Kinds;
    for (const auto& [asked, answer] : known)
        if (asked == kind)
            return answer;
    const bool answer = element.IsKindOf(kind);
    known.emplace_back(std::string(kind), answer);
    return answer;
}

// Bit i tells whether the class is of kinds[i]: a match on kinds 0 and 3 alone gives 1 + 8 = 9.
// The mask is kept by class and not by list, so each call must pass the same kinds in the same
// order. Kinds past the 64th have no bit.
uint64_t PXMIExporter::KindMaskOf(const MC::Element& element, std::span<const std::string_view> kinds) const
{
    TClassFacts& facts = ClassOf(element).second;
    if (!facts.HasKindMask) {
        uint64_t mask = 0;
        for (size_t i = 0; i < kinds.size() && i < 64; ++i)
            if (KindOf(element, kinds[i]))
                mask |= uint64_t(1) << i;
        facts.KindMask = mask;
        facts.HasKindMask = true;
    }
    return facts.KindMask;
}

// The one entry of a name, holding its text, its wide text for calls to the model and what is
// known of it. A small table picked by the address where the text ends is tried first, as the same
// literal is passed again and again; the full table is searched when that slot holds another name.
PXMIExporter::TNameEntry& PXMIExporter::NameEntry(std::string_view name) const
{
    // The texts are compared, not the places: a place may hold another name by now.
    const size_t slot
        = XMIAddressSlot(reinterpret_cast<const char*>(name.data()) + name.size(), FRecentNames.size());
    TNameEntry* recent = FRecentNames[slot];
    if (recent && SameShortText(recent->first, name))
        return *recent;
    auto found = FNameTexts.find(name);
    // The wide text is made here once, so later calls with this name convert nothing.
    if (found == FNameTexts.end())
        found = FNameTexts.emplace(std::string(name), TNameText { WideString(name) }).first;
    FRecentNames[slot] = &*found; // the table's nodes stay where they are
    return *found;
}

// Numbers are given in order of first use, UINT32_MAX meaning none yet. The answer cache is asked
// for lists and references by these numbers instead of by text.
uint32_t PXMIExporter::SlotNumber(TNameEntry& name) const
{
    uint32_t& number = name.second.Number;
    if (number == UINT32_MAX)
        number = FSlotNumbers++;
    return number;
}

// The text stays the name table's: a caller passes it on but does not free it.
BSTR PXMIExporter::NameText(std::string_view name) const
{
    return NameEntry(name).second.Text.Get();
}

std::string_view PXMIExporter::KeptName(std::string_view name) const
{
    return NameEntry(name).first;
}

std::string PXMIExporter::ReadAttribute(const MC::Element& element, std::string_view name) const
{
    return ReadAttribute(element, NameEntry(name));
}

std::string PXMIExporter::ReadAttribute(const MC::Element& element, const TXMIName& name) const
{
    std::string value;
    ReadAttributeInto(element, name, value);
    return value;
}

void PXMIExporter::ReadAttributeInto(
    const MC::Element& element, std::string_view name, std::string& value) const
{
    ReadAttributeInto(element, NameEntry(name), value);
}

// Reads straight into `value`, whose storage is reused when large enough. A failing call raises
// from Check before `value` is touched.
void PXMIExporter::ReadAttributeInto(
    const MC::Element& element, const TNameEntry& name, std::string& value) const
{
    if (!element) {
        value = element.MOF_GetAttribute(name.first); // raises as every call through an empty handle
        return;
    }
    WideString result;
    MC::Check(element.GetInterface()->MOF_GetAttribute(name.second.Text.Get(), result.Receive()));
    // Nearly every value is ASCII, which is its own UTF-8: copied in one pass, without the
    // general conversion's work per character.
    const BSTR text = result.Get();
    const size_t length = result.GetLength();
    // Sized for one byte per character, which fits only ASCII. At the first character from 0x80
    // on, as the third of "Größe", the bytes copied so far are discarded and the whole text is
    // converted.
    value.resize(length);
    for (size_t i = 0; i < length; ++i) {
        if (text[i] >= 0x80) {
            value = result.ToUtf8();
            return;
        }
        value[i] = static_cast<char>(text[i]);
    }
}

MC::Element PXMIExporter::ReadReference(const MC::Element& element, std::string_view name) const
{
    return ReadReference(element, NameEntry(name));
}

// Asks the model each time; ReferenceOf is the remembered form.
MC::Element PXMIExporter::ReadReference(const MC::Element& element, const TNameEntry& name) const
{
    if (!element)
        return element.MOF_GetReference(name.first);
    MORVANE::IElement* result = nullptr;
    MC::Check(element.GetInterface()->MOF_GetReference(name.second.Text.Get(), &result));
    // An interface pointer handed out by a call already carries a reference for the caller, so it
    // is adopted and not counted again. A pointer left null gives an empty handle, which callers
    // test for.
    return MC::Element::Adopt(result);
}

int32_t PXMIExporter::ReadCount(const MC::Element& element, std::string_view name) const
{
    return ReadCount(element, NameEntry(name));
}

int32_t PXMIExporter::ReadCount(const MC::Element& element, const TNameEntry& name) const
{
    if (!element)
        return element.MOF_GetCollectionCount(name.first);
    int32_t result = 0;
    MC::Check(element.GetInterface()->MOF_GetCollectionCount(name.second.Text.Get(), &result));
    return result;
}

MC::Element PXMIExporter::ReadItem(const MC::Element& element, std::string_view name, int32_t index) const
{
    return ReadItem(element, NameEntry(name), index);
}

// Reads one item by its index, counted from 0, asking the model each time; ItemsOf gives the
// remembered list.
MC::Element PXMIExporter::ReadItem(const MC::Element& element, const TNameEntry& name, int32_t index) const
{
    if (!element)
        return element.MOF_GetCollectionItem(name.first, index);
    MORVANE::IElement* result = nullptr;
    MC::Check(element.GetInterface()->MOF_GetCollectionItem(name.second.Text.Get(), index, &result));
    return MC::Element::Adopt(result);
}

// Drops what depends on the model's present state. Class facts and name entries stay, as they are
// kept by name, and so does the identity table, so FindElementFor still works afterwards by
// reading identities afresh.
void PXMIExporter::ForgetModelAnswers() const
{
    FAnswerCache.Forget();
    // The keys are the addresses of meta-class objects, which are unique only while the objects
    // are held. Keys and held handles therefore go together.
    FClassesByMeta.clear();
}

void PXMIExporter::Log(const std::string& text) const
{
    App.Log(text);
}

// The message is put in FMessages before the panel is tried, so the list is complete even when the
// panel fails, and that failure does not stop the export.
void PXMIExporter::AddMessage(const std::string& text, const MC::Element& element)
{
    FMessages.push_back(text);
    try {
        App.AddMessageItem(MORVANE::mkGeneral, text, element);
    } catch (const std::exception&) {
        // A program without its information panel still gets the message, in its log.
        Log(text);
    }
}

} // namespace hulvern
