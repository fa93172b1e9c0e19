/*
 * Shows the tags of a definition set as grid rows and reports what the user does with them through
 * events; it does not write to the element itself. SetElement, SetSet and SetReadOnly only store
 * their values, so Rebuild has to follow before the rows match them. Rebuild creates the rows and
 * RefreshValues fills in their texts, which is also the call to make after the model has changed.
 * FRows ties each grid row to its tag, and the handlers find their tag through it. Collection tags
 * are passed to a separate dialog whose events are relayed here.
 */
#include "panels/editors/tag_definition_set_inspector.h"

#include "framework/extensions/extensible_model.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tag_definition_set.h"
#include "framework/extensions/tag_type_kind.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "panels/editors/tagged_value_collection_editor_form.h"
#include "panels/editors/tagged_value_rules.h"
#include "panels/selectors/element_pickers.h"
#include "platform/qt/controls/dx_inspector.h"
#include "platform/ui/message_port.h"

namespace {

QStringList Literals(const PTagDefinition& tag)
{
    QStringList literals;
    for (int i = 0; i < tag.GetLiteralCount(); ++i)
        literals << QString::fromStdString(tag.GetLiteralAt(i));
    return literals;
}

} // namespace

PTagDefinitionSetInspector::PTagDefinitionSetInspector(
    TdxInspector& grid, TTaggedValueCollectionEditorForm& collectionDialog)
    : FGrid(grid)
    , FCollectionDialog(collectionDialog)
{
    FGrid.OnEdited = [this](TdxInspectorRow& row) { ApplyValue(row); };
    FGrid.OnChangeNode = [this](TdxInspectorRow*, TdxInspectorRow*) { StateChanged(); };
    // The event is captured by reference and tested when it fires, so a listener assigned after
    // construction is still reached. The dialog argument is dropped on the way.
    auto relay = [this](auto& event) {
        return [&event](TTaggedValueCollectionEditorForm&, PExtensibleModel* element,
                   const std::string& profile, const std::string& set, const std::string& tag, PModel* item) {
            if (event)
                event(element, profile, set, tag, item);
        };
    };
    FCollectionDialog.OnItemAdd = relay(OnTaggedValueItemAdd);
    FCollectionDialog.OnItemRemove = relay(OnTaggedValueItemRemove);
    FCollectionDialog.OnItemMove
        = [this](TTaggedValueCollectionEditorForm&, PExtensibleModel* element, const std::string& profile,
              const std::string& set, const std::string& tag, PModel* item, int index) {
              if (OnTaggedValueItemMove)
                  OnTaggedValueItemMove(element, profile, set, tag, item, index);
          };
}

PTagDefinitionSetInspector::~PTagDefinitionSetInspector()
{
    // The grid is only referenced, and both handlers hold this object's pointer. Left in place,
    // they would be called on a destroyed object at the next edit or focus change.
    FGrid.OnEdited = nullptr;
    FGrid.OnChangeNode = nullptr;
}

PExtensibleModel* PTagDefinitionSetInspector::GetElement() const
{
    return FElement.As<PExtensibleModel>();
}

void PTagDefinitionSetInspector::SetElement(PExtensibleModel* element)
{
    FElement.Reset(element);
}

// The dialog follows at once, but most existing rows keep the lock they were built with until
// Rebuild.
void PTagDefinitionSetInspector::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    FCollectionDialog.SetReadOnly(readOnly);
}

// Events identify a tag by profile, set and tag name. A set without an owner profile cannot be
// named that way, so the result is false, the strings stay untouched and callers raise no event.
bool PTagDefinitionSetInspector::Names(
    const PTagDefinition& tag, std::string& profile, std::string& set) const
{
    PTagDefinitionSet* owner = tag.GetTagDefinitionSet();
    if (!owner || !owner->GetProfile())
        return false;
    profile = owner->GetProfile()->GetName();
    set = owner->GetName();
    return true;
}

void PTagDefinitionSetInspector::Rebuild()
{
    // Rows and FRows are emptied together because FRows holds pointers to the grid's rows. Without
    // an element or a set the grid simply stays empty.
    FGrid.ClearRows();
    FRows.clear();
    if (!GetElement() || !FSet)
        return;
    FGrid.BeginUpdate();
    for (PTagDefinitionSet* set : SetChain(FSet))
        AddSetRows(set);
    FGrid.FullExpand();
    FGrid.EndUpdate();
    RefreshValues();
}

void PTagDefinitionSetInspector::AddSetRows(PTagDefinitionSet* set)
{
    TdxInspectorRow* category = FGrid.AddCategory(QString::fromStdString(set->GetName()));
    for (int i = 0; i < set->GetTagDefinitionCount(); ++i) {
        PTagDefinition* tag = set->GetTagDefinitionAt(i);
        // Fixed when the row is built, and the handlers below capture it by value.
        const bool locked = tag->GetLock() || FReadOnly;
        TdxInspectorRow* row = nullptr;
        switch (tag->GetTagType()) {
        case tkBoolean:
            row = FGrid.AddRow(category, TdxRowKind::Check);
            row->SetReadOnly(locked);
            // A click on the box is a finished edit, so it is applied at once.
            row->OnToggleClick = [this](TdxInspectorRow& r) { ApplyValue(r); };
            break;
        case tkString:
            row = FGrid.AddRow(category, TdxRowKind::ButtonText);
            row->SetReadOnly(locked);
            row->SetPopupSize({ 300, 200 });
            // The memo edits the whole text, line breaks included.
            row->OnButtonClick = [this](TdxInspectorRow& r) { FGrid.OpenPopup(r); };
            // The memo starts from the element's current text, not from the text displayed in the
            // row.
            row->OnPopup = [this](TdxInspectorRow& r, QString& text) {
                if (PTagDefinition* definition = TagOfRow(&r))
                    text = QString::fromStdString(TagCurrentText(GetElement(), *definition));
            };
            // Closing the memo with unchanged text raises no event. Changed text goes into the row
            // first, because ApplyValue reads it from there.
            row->OnPopupClose = [this, locked](TdxInspectorRow& r, const QString& text) {
                PTagDefinition* definition = TagOfRow(&r);
                if (locked || !definition || text.toStdString() == TagCurrentText(GetElement(), *definition))
                    return;
                r.SetText(text);
                ApplyValue(r);
            };
            break;
        case tkEnumeration:
            row = FGrid.AddRow(category, TdxRowKind::Pick);
            // Only the tag's literals can be chosen; free text is not accepted.
            row->SetDropDownOnly(true);
            row->SetItems(Literals(*tag));
            row->SetReadOnly(locked);
            row->OnCloseUp = [this](TdxInspectorRow& r) { ApplyValue(r); };
            break;
        case tkReference:
            row = FGrid.AddRow(category, TdxRowKind::ButtonText);
            row->SetReadOnly(true);
            // The row is read-only in either case because its text is not typed, so that flag
            // cannot stop the button and the lock is tested here.
            row->OnButtonClick = [this, locked](TdxInspectorRow& r) {
                if (!locked)
                    ChooseReference(r);
            };
            break;
        case tkCollection:
            row = FGrid.AddRow(category, TdxRowKind::ButtonText);
            row->SetReadOnly(true);
            // Also read-only: the dialog then shows the list with its buttons off.
            row->OnButtonClick = [this](TdxInspectorRow& r) { OpenCollection(r); };
            break;
        case tkInteger:
        case tkReal:
            // These rows need no handler of their own: the grid's OnEdited brings their text to
            // ApplyValue, where it is checked.
            row = FGrid.AddRow(category, TdxRowKind::Text);
            row->SetReadOnly(locked);
            break;
        }
        row->SetCaption(QString::fromStdString(tag->GetName()));
        row->SetHint(QString::fromStdString(TagTypeKindToStr(tag->GetTagType())));
        row->SetImageIndex(TagRowIcon(*tag));
        // The displayed text stays empty until RefreshValues sets it.
        FRows.push_back({ row, tag, {} });
    }
}

void PTagDefinitionSetInspector::RefreshValues()
{
    PExtensibleModel* element = GetElement();
    if (!element)
        return;
    for (TRow& row : FRows) {
        // Remembered so that ApplyValue can put it back when an entry is refused.
        row.Shown = TagRowText(element, *row.Tag);
        row.Row->SetText(QString::fromStdString(row.Shown));
        row.Row->SetGray(!HasTaggedValue(element, *row.Tag));
        // A string of several lines is edited in the memo only.
        if (row.Tag->GetTagType() == tkString) {
            // Either line break character counts, so "a\nb" locks the row. Once the text is a
            // single line again, the next refresh unlocks it unless the tag or the inspector is
            // read-only.
            const bool multiline
                = TagCurrentText(element, *row.Tag).find_first_of("\r\n") != std::string::npos;
            row.Row->SetReadOnly(multiline || row.Tag->GetLock() || FReadOnly);
        }
    }
    // Values may have changed under an unmoved focus, so listeners are told here as well as on a
    // focus change.
    StateChanged();
}

// Unlike TagOfRow it also works without an element and returns the entry itself, whose displayed
// text ApplyValue needs.
PTagDefinitionSetInspector::TRow* PTagDefinitionSetInspector::Find(const TdxInspectorRow* row)
{
    for (TRow& candidate : FRows)
        if (candidate.Row == row)
            return &candidate;
    return nullptr;
}

PTagDefinition* PTagDefinitionSetInspector::TagOfRow(const TdxInspectorRow* row) const
{
    if (!GetElement())
        return nullptr;
    for (const TRow& candidate : FRows)
        if (candidate.Row == row)
            return candidate.Tag;
    return nullptr;
}

PTagDefinition* PTagDefinitionSetInspector::FocusedTag() const
{
    return TagOfRow(FGrid.GetFocusedRow());
}

// Takes the row's text through lookup, check and conversion to the event. The displayed text is
// not updated here; that waits for RefreshValues.
void PTagDefinitionSetInspector::ApplyValue(TdxInspectorRow& row)
{
    TRow* found = Find(&row);
    PExtensibleModel* element = GetElement();
    std::string profile;
    std::string set;
    if (!found || !element || !Names(*found->Tag, profile, set))
        return;
    const std::string text = row.GetText().toStdString();
    if (!IsValidTagText(*found->Tag, text)) {
        // "abc" never enters an integer tag: the row shows the value again.
        ShowErrorBox(MessageText(TMessageKey::ERR_INVALID_VALUE));
        row.SetText(QString::fromStdString(found->Shown));
        return;
    }
    // Nothing may use the found entry after this call: a handler that calls Rebuild empties FRows
    // and leaves the pointer dangling.
    if (OnTaggedValueChange)
        OnTaggedValueChange(element, profile, set, found->Tag->GetName(), StoredTagText(*found->Tag, text));
}

// Does nothing until SetPicker has supplied a picker.
void PTagDefinitionSetInspector::ChooseReference(TdxInspectorRow& row)
{
    TRow* found = Find(&row);
    PExtensibleModel* element = GetElement();
    std::string profile;
    std::string set;
    if (!found || !element || !FList || FReadOnly || found->Tag->GetTagType() != tkReference
        || !Names(*found->Tag, profile, set))
        return;
    const std::string referenceType = found->Tag->GetReferenceType();
    FList->ClearListElements();
    // A tag that names no type accepts any ExtensibleModel.
    FList->AddListElementsByClass(referenceType.empty() ? "ExtensibleModel" : referenceType, true);
    // Choosing nothing is a valid answer, so the event may carry a null target. Cancelling raises
    // no event.
    FList->SetAllowNull(true);
    if (FList->Execute("확장 속성값") && OnTaggedValueReferenceChange)
        OnTaggedValueReferenceChange(element, profile, set, found->Tag->GetName(), FList->GetSelectedModel());
}

void PTagDefinitionSetInspector::OpenCollection(TdxInspectorRow& row)
{
    TRow* found = Find(&row);
    // The tag must be a collection, otherwise the dialog throws EInvalidTagType. The call returns
    // once the dialog is closed.
    if (found && GetElement())
        FCollectionDialog.Execute(GetElement(), found->Tag);
}

void PTagDefinitionSetInspector::SetDefault()
{
    PExtensibleModel* element = GetElement();
    PTagDefinition* tag = FocusedTag();
    std::string profile;
    std::string set;
    // A focused category row has no tag, so nothing happens then.
    if (tag && element && Names(*tag, profile, set) && OnTaggedValueDefault)
        OnTaggedValueDefault(element, profile, set, tag->GetName());
}

void PTagDefinitionSetInspector::StateChanged()
{
    if (OnStateChanged)
        OnStateChanged();
}
