/*
 * Works out what the inspector frame shows for a set of inspected elements: the selection state,
 * the read-only flag, the strip's text and its height. The functions keep no state, so the caller
 * has to ask again after the selection changes.
 */
#include "panels/inspector/inspector_state.h"

#include "framework/core/ordered_set.h"
#include "framework/model/document.h"
#include "framework/model/element.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"

namespace {

bool InReadOnlyDocument(const PElement* element)
{
    const PDocument* document = element ? element->GetContainingDocument() : nullptr;
    return document && document->IsReadOnly();
}

} // namespace

TInspectionState InspectionStateOf(const POrderedSet& elements)
{
    TInspectionState state;
    state.SelectionState = elements.GetCount() == 0 ? 0 : elements.GetCount() == 1 ? 1 : 2;
    // The cast is unchecked, so the set must hold elements only. One element in a read-only
    // document makes the whole selection read-only.
    for (PObject* object : elements)
        state.ReadOnly = state.ReadOnly || InReadOnlyDocument(static_cast<const PElement*>(object));
    return state;
}

std::string SelectionText(const POrderedSet& elements)
{
    if (elements.IsEmpty())
        return " " + MessageText(TMessageKey::TXT_ELEM_SEL_NOTHING);
    if (elements.GetCount() > 1)
        return " " + MessageText(TMessageKey::TXT_ELEM_SEL_MULTIPLE);
    auto* element = static_cast<const PElement*>(elements.GetAt(0));
    auto* model = dynamic_cast<const PModel*>(element);
    // The class name without its first letter: "PUMLClass" is shown as "UMLClass".
    return " (" + element->GetClassName() + ") " + (model ? model->GetName() : std::string());
}

int SelectionTextHeight(int textWidth, int textHeight, int availableWidth, int borderHeight)
{
    if (availableWidth <= 0)
        return 0;
    // A text 150 wide and 13 high, in a width of 100 with border 2, takes 151 / 100 + 1 = 2 lines,
    // so 2 * 13 + 4 * 2 = 34.
    return ((textWidth + 1) / availableWidth + 1) * textHeight + 4 * borderHeight;
}
