#pragma once

#include "panels/common/element_handle.h"

#include <functional>
#include <string>
#include <vector>

class PElementListSelector;
class PExtensibleModel;
class PModel;
class PTagDefinition;
class PTagDefinitionSet;
class TTaggedValueCollectionEditorForm;
class TdxInspector;
class TdxInspectorRow;

// Fills a grid with one row per tag definition of a set (and, as further categories, of the
// sets of its stereotype's parents) and turns edits into events. A tag without a tagged value
// on the element shows its default in grey. Integer and real texts are checked before they
// leave: text that is no number of the tag's kind is refused with ERR_INVALID_VALUE.
class PTagDefinitionSetInspector {
public:
    PTagDefinitionSetInspector(TdxInspector& grid, TTaggedValueCollectionEditorForm& collectionDialog);
    ~PTagDefinitionSetInspector();
    PTagDefinitionSetInspector(const PTagDefinitionSetInspector&) = delete;
    PTagDefinitionSetInspector& operator=(const PTagDefinitionSetInspector&) = delete;

    PExtensibleModel* GetElement() const;
    void SetElement(PExtensibleModel* element);
    PTagDefinitionSet* GetSet() const { return FSet; }
    void SetSet(PTagDefinitionSet* set) { FSet = set; }
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    void SetPicker(PElementListSelector* list) { FList = list; }

    void Rebuild();
    void RefreshValues();
    // OnTaggedValueDefault for the focused row.
    void SetDefault();
    // The tag a row shows; nil for a category row or without an element.
    PTagDefinition* TagOfRow(const TdxInspectorRow* row) const;
    PTagDefinition* FocusedTag() const;

    std::function<void()> OnStateChanged;
    using TagEvent = std::function<void(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag)>;
    std::function<void(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, const std::string& value)>
        OnTaggedValueChange;
    std::function<void(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, PModel* target)>
        OnTaggedValueReferenceChange;
    std::function<void(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, PModel* item)>
        OnTaggedValueItemAdd;
    std::function<void(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, PModel* item)>
        OnTaggedValueItemRemove;
    std::function<void(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, PModel* item, int index)>
        OnTaggedValueItemMove;
    TagEvent OnTaggedValueDefault;

    // What a row's editor reports (the grid's handlers call these).
    void ApplyValue(TdxInspectorRow& row);
    void ChooseReference(TdxInspectorRow& row);
    void OpenCollection(TdxInspectorRow& row);

private:
    struct TRow {
        TdxInspectorRow* Row;
        PTagDefinition* Tag;
        std::string Shown;
    };
    void AddSetRows(PTagDefinitionSet* set);
    TRow* Find(const TdxInspectorRow* row);
    bool Names(const PTagDefinition& tag, std::string& profile, std::string& set) const;
    void StateChanged();

    TdxInspector& FGrid;
    TTaggedValueCollectionEditorForm& FCollectionDialog;
    TElementHandle FElement;
    PTagDefinitionSet* FSet = nullptr;
    bool FReadOnly = false;
    PElementListSelector* FList = nullptr;
    std::vector<TRow> FRows;
};
