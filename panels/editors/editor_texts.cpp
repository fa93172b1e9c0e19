/*
 * Builds the floating editors' captions and decides which list buttons are enabled.
 */
#include "panels/editors/editor_texts.h"

#include "framework/model/model.h"

std::string EditorCaption(const std::string& title, const PElement* element, const std::string& noElementText)
{
    if (!element)
        return title + " - (" + noElementText + ")";
    // Only a PModel has a name to show; for other elements the caption ends after the class name.
    auto* model = dynamic_cast<const PModel*>(element);
    return title + " - (" + element->GetClassName() + ") " + (model ? model->GetName() : std::string());
}

TListButtonStates ListButtonStatesOf(bool enabled, int selected, int count)
{
    TListButtonStates states;
    states.Add = enabled;
    states.Delete = enabled && selected >= 0 && selected < count;
    states.MoveUp = states.Delete && selected > 0;
    // With three items, selection 2 fails 2 < 2.
    states.MoveDown = states.Delete && selected < count - 1;
    return states;
}
