/*
 * Runs the two shared modal selectors for the message dialogs. Each pick sets its selector up
 * afresh, moves it to the given point, runs it and reads the result only after OK. On Cancel the
 * caller's chosen pointer is left untouched.
 */
#include "panels/quick_dialogs/selector_picker.h"

#include "nls/messages/message_table.h"
#include "panels/selectors/element_pickers.h"
#include "panels/selectors/element_selection.h"
#include "platform/device/rect.h"
#include "umlmodel/generated/uml_classifier.h"

#include <QWidget>

namespace {

// The pickers that are windows open at the point.
template <class Picker> void PlaceAt(Picker& picker, TPoint at)
{
    // The selector interfaces are not widgets themselves, so the cast looks at the object behind
    // them; an implementation that is no window is simply not moved.
    if (auto* window = dynamic_cast<QWidget*>(&picker))
        window->move(at.x, at.y);
}

} // namespace

TSelectorPicker::TSelectorPicker(PElementSelector& selector, PElementListSelector& list)
    : FSelector(selector)
    , FList(list)
{
}

bool TSelectorPicker::PickOperation(PUMLClassifier& receiver, TPoint at, PModel*& chosen)
{
    // The list keeps its candidates between runs, so operations of an earlier receiver would
    // remain without this.
    FList.ClearListElements();
    FList.AddListElementsByCollection(&receiver, "Operations", true);
    FList.SetAllowNull(true);
    PlaceAt(FList, at);
    if (!FList.Execute(MessageText(TMessageKey::MSG_SELECT_OPERATION)))
        return false;
    chosen = FList.GetSelectedModel();
    return true;
}

bool TSelectorPicker::PickSignal(TPoint at, PModel*& chosen)
{
    return PickFromTree({ "UMLSignal" }, MessageText(TMessageKey::MSG_SELECT_SIGNAL), at, chosen);
}

bool TSelectorPicker::PickInstantiation(TPoint at, PModel*& chosen)
{
    return PickFromTree(TypeSelectorKinds(), MessageText(TMessageKey::MSG_SELECT_INSTANTIATION), at, chosen);
}

bool TSelectorPicker::PickFromTree(
    const std::vector<std::string>& selectable, const std::string& title, TPoint at, PModel*& chosen)
{
    // The tree shows all the type selector kinds, but OK accepts only those in selectable: for a
    // signal the other kinds are there just to look through.
    FSelector.Filter(TypeSelectorKinds());
    FSelector.ClearSelectableModels();
    FSelector.AddSelectableModels(selectable);
    FSelector.SetAllowNull(true);
    PlaceAt(FSelector, at);
    if (!FSelector.Execute(title, false))
        return false;
    chosen = FSelector.GetSelectedModel();
    return true;
}
