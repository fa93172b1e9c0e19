#pragma once

#include "addins/xmi/export/xmi_arena.h"
#include "addins/xmi/export/xmi_element.h"
#include "automation/generated/client/morvane_client.h"
#include "platform/mcom/wide_string.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace hulvern {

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
    PXMIElement* GetElementAt(int index) const { return FElements.at(static_cast<size_t>(index)).get(); }
    PXMIElement* FindElementFor(const MORVANE::Client::Element& element) const;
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

    std::string NewXmiId(const MORVANE::Client::Element& element);
    PXMIElement* AddElement(
        std::string_view tag, const MORVANE::Client::Element& element, bool withId, PXMIElement* parent);
    PXMIElementExt* AddElementExt(
        std::string_view tag, const MORVANE::Client::Element& element, bool withId, PXMIElement* parent);
    // Registers an extra element of `owner` for lookups.
    void AddExtraElement(PXMIElementExt* owner, const MORVANE::Client::Element& element);
    PXMIElement* GetOrAddChild(
        PXMIElement* parent, std::string_view tag, bool withId, const MORVANE::Client::Element& element = {});
    PXMIAttribute* GetOrAddAttribute(PXMIElement* element, std::string_view name);
    void SetAttribute(PXMIElement* element, std::string_view name, std::string_view value);
    void AddAttributeValue(PXMIElement* element, std::string_view name, std::string_view value);
    void SetAttributeFromModel(PXMIElement* element, const MORVANE::Client::Element& model,
        std::string_view modelName, std::string_view xmiName);
    void SetMappedAttribute(PXMIElement* element, const MORVANE::Client::Element& model,
        std::string (*mapper)(std::string_view), std::string_view modelName, std::string_view xmiName);
    void SetReferenceAttribute(PXMIElement* element, const MORVANE::Client::Element& model,
        std::string_view modelName, std::string_view xmiName);
    void SetCollectionAttribute(PXMIElement* element, const MORVANE::Client::Element& model,
        std::string_view modelName, std::string_view xmiName);
    // What the writer asks of a model element, read once and kept while the tree is built:
    // the passes ask the same questions of every element, and each answer crosses the
    // automation interface.
    const std::string& ClassNameOf(const MORVANE::Client::Element& element) const;
    const std::string& GuidOf(const MORVANE::Client::Element& element) const;
    std::span<const MORVANE::Client::Element> ItemsOf(
        const MORVANE::Client::Element& element, std::string_view collection) const;
    const MORVANE::Client::Element& ReferenceOf(
        const MORVANE::Client::Element& element, std::string_view reference) const;
    // Whether the element's class is `kind` or derives from it, asked once per class and kind.
    bool KindOf(const MORVANE::Client::Element& element, std::string_view kind) const;
    // Bit i set when the element's class is kinds[i] or derives from it (at most 64 kinds),
    // asked once per class. A writer passes the same list every time.
    uint64_t KindMaskOf(
        const MORVANE::Client::Element& element, std::span<const std::string_view> kinds) const;
    // The generic reads of a model element, the slot's name made a wide text once.
    std::string ReadAttribute(const MORVANE::Client::Element& element, std::string_view name) const;
    MORVANE::Client::Element ReadReference(
        const MORVANE::Client::Element& element, std::string_view name) const;
    int32_t ReadCount(const MORVANE::Client::Element& element, std::string_view name) const;
    MORVANE::Client::Element ReadItem(
        const MORVANE::Client::Element& element, std::string_view name, int32_t index) const;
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
    std::unordered_set<std::string> LeftOut;

private:
    struct TKinds {
        struct THash {
            using is_transparent = void;
            size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
        };
        std::unordered_map<std::string, bool, THash, std::equal_to<>> Answers;
    };
    // The lists and the table's entries live in the answers' arena, let go of at once.
    struct TAnswers {
        explicit TAnswers(std::pmr::memory_resource* arena)
            : Collections(arena)
            , References(arena)
        {
        }
        MORVANE::Client::Element Handle;
        std::string ClassName;
        std::string Guid;
        bool HasClassName = false;
        bool HasGuid = false;
        bool HasKindMask = false;
        uint64_t KindMask = 0;
        // The element made for the model element, once found; it stays the one found.
        PXMIElement* Element = nullptr;
        TKinds* Kinds = nullptr;
        // Lists by slot name (a name text kept by the writer): what was handed out stays in
        // place while more is added.
        std::pmr::list<std::pair<std::string_view, std::pmr::vector<MORVANE::Client::Element>>> Collections;
        std::pmr::list<std::pair<std::string_view, MORVANE::Client::Element>> References;
    };
    // The answers about `element`. The key is the interface the program handed out, which
    // stays that element's while a handle (the one kept here) holds it.
    TAnswers& AnswersOf(const MORVANE::Client::Element& element) const;
    BSTR NameText(std::string_view name) const;
    // The same name kept by the writer, in place for as long as the writer.
    std::string_view KeptName(std::string_view name) const;

    struct TCompositeSlots {
        std::vector<std::string> References;
        std::vector<std::string> Collections;
    };
    PXMIElement* Place(std::unique_ptr<PXMIElement> element, PXMIElement* parent);
    const TCompositeSlots& CompositeSlotsOf(const MORVANE::Client::Element& element);
    bool IsBooleanAttribute(const MORVANE::Client::Element& element, std::string_view name);

    // The tree's attributes live here and go at once with the tree: a large document has
    // millions, and the heap would hand out and take back each alone.
    PXMIArena FArena;
    std::vector<std::unique_ptr<PXMIElement>> FElements;
    int FIdCounter = 0;
    // Identity text to element: the elements made for a model element, then the extra ones, so
    // that a lookup answers as a search through the tree in order does, without the search.
    // The keys are the elements' own identity texts, which stay in place with them.
    std::unordered_map<std::string_view, PXMIElement*> FByGuid;
    std::unordered_map<std::string, PXMIElement*> FByExtraGuid;
    std::unordered_map<std::string, TCompositeSlots> FCompositeSlots;
    std::unordered_map<std::string, bool> FBooleanAttributes;
    // The answers in place, and an open-addressed index of them by key (a power of two long,
    // at most half full): one probe into a flat table for the many questions asked.
    mutable PXMIArena FAnswerArena;
    mutable std::deque<TAnswers> FAnswers;
    mutable std::vector<std::pair<const void*, TAnswers*>> FAnswerIndex;
    // The last element asked about: the passes ask several questions of one element in a row.
    mutable TAnswers FNoElement { std::pmr::new_delete_resource() };
    mutable const void* FLastKey = nullptr;
    mutable TAnswers* FLastAnswers = nullptr;
    mutable std::unordered_map<std::string, TKinds> FKindsByClass;
    mutable std::unordered_map<std::string, uint64_t> FKindMasks;
    mutable std::unordered_map<std::string, WideString, TKinds::THash, std::equal_to<>> FNameTexts;
    // The name texts last found, placed by where the asked name lies (mostly a literal of the
    // writer, asked again and again), so that most questions skip hashing the name.
    using TNameEntry = std::pair<const std::string, WideString>;
    const TNameEntry& NameEntry(std::string_view name) const;
    mutable std::vector<const TNameEntry*> FRecentNames = std::vector<const TNameEntry*>(256);
    std::vector<std::string> FMessages;
};

} // namespace hulvern
