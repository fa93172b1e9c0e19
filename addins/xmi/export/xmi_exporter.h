#pragma once

#include "addins/xmi/export/xmi_element.h"
#include "automation/generated/client/morvane_client.h"

#include <filesystem>
#include <functional>
#include <memory>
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
    virtual void WriteContent(std::vector<std::string>& lines);
    virtual void WriteDocument(std::vector<std::string>& lines);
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
    struct TCompositeSlots {
        std::vector<std::string> References;
        std::vector<std::string> Collections;
    };
    PXMIElement* Place(std::unique_ptr<PXMIElement> element, PXMIElement* parent);
    const TCompositeSlots& CompositeSlotsOf(const MORVANE::Client::Element& element);
    bool IsBooleanAttribute(const MORVANE::Client::Element& element, std::string_view name);

    std::vector<std::unique_ptr<PXMIElement>> FElements;
    int FIdCounter = 0;
    // Identity text to element: the elements made for a model element, then the extra ones, so
    // that a lookup answers as a search through the tree in order does, without the search.
    std::unordered_map<std::string, PXMIElement*> FByGuid;
    std::unordered_map<std::string, PXMIElement*> FByExtraGuid;
    std::unordered_map<std::string, TCompositeSlots> FCompositeSlots;
    std::unordered_map<std::string, bool> FBooleanAttributes;
    std::vector<std::string> FMessages;
};

} // namespace hulvern
