#pragma once

#include "framework/core/free_notification.h"
#include "framework/core/ordered_set.h"
#include "panels/inspector/property.h"

#include <memory>
#include <string>
#include <vector>

class PAbstractPropertyAdaptor;
class PElement;

// What the property grid shows, without its widget: the inspected elements in the order
// added, the rows they share (the merge of a multi-selection) and the values of those rows.
// It holds the elements, does not own them, and owns the row specifications. An element
// freed meanwhile leaves it at once (a batch of changes may free what the host has not yet
// told it of); the rows collected with it are outdated until the next CollectProperties.
//
// The merge: the first element's rows, in its order and with its captions, kinds, flags and
// items; every further element only removes rows (keys it lacks, single-selection rows, and
// same-kind rows once the meta classes differ).
class PPropertyInspection : private PFreeNotificationListener {
public:
    PPropertyInspection();
    ~PPropertyInspection();
    PPropertyInspection(const PPropertyInspection&) = delete;
    PPropertyInspection& operator=(const PPropertyInspection&) = delete;

    // Not owned; may be null.
    PAbstractPropertyAdaptor* GetAdaptor() const { return FAdaptor; }
    void SetAdaptor(PAbstractPropertyAdaptor* adaptor);

    void ClearElements();
    // Nil and elements already inspected are ignored.
    void AddElement(PElement* element);
    int GetElementCount() const { return FSelection.GetCount(); }
    PElement* GetElement(int index) const;
    const POrderedSet& GetSelection() const { return FSelection; }

    bool GetReadOnly() const { return FReadOnly; }
    // Also the adaptor's read-only state.
    void SetReadOnly(bool readOnly);

    // The rows of the inspected elements, merged (see the class comment).
    void CollectProperties();
    // An element they were collected for has been freed since.
    bool GetRowsOutdated() const { return FRowsOutdated; }
    int GetPropertyCount() const { return static_cast<int>(FProperties.size()); }
    const PProperty& GetProperty(int index) const { return *FProperties[static_cast<size_t>(index)]; }

    // The value of a key: the one element's, or with several the first element's when every
    // element has exactly that text, else the empty text. Empty without elements or adaptor.
    std::string GetValue(const std::string& key) const;
    std::string CommonValue(const std::string& key) const;

    // An edited row: the adaptor's SetPropertyValue, only when the text differs from the one
    // the row showed, so an untouched cell never writes its (perhaps merged, empty) text.
    // Answers whether it was applied.
    bool ApplyRowValue(const std::string& key, const std::string& shownText, const std::string& text);
    // A row's button: the adaptor's PropertyButtonClick.
    void ButtonClick(const std::string& key);

private:
    void ObjectFreed(PObject* object) noexcept override;

    PAbstractPropertyAdaptor* FAdaptor = nullptr;
    POrderedSet FSelection;
    bool FReadOnly = false;
    std::vector<std::unique_ptr<PProperty>> FProperties;
    bool FRowsOutdated = false;
};
