/*
 * Edits one compartment item in place and steps between items. Each command first works out where
 * the item stands, then applies or conceals the dialog, has the manager change the model, and
 * lastly asks the compartment functions which dialog to open. That order matters, because
 * positions are taken before the change and the next target is read after it. The keys and the
 * buttons share Insert, Move and DeleteFeature, so both behave alike.
 */
#include "panels/quick_dialogs/feature_quick_dialog.h"

#include "appcore/notation/notation_text.h"
#include "diagrams/views/generated/uml_list_compartment_view.h"
#include "framework/drawing/canvas.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"
#include "nls/messages/message_table.h"
#include "panels/quick_dialogs/quick_dialog_manager.h"
#include "panels/quick_dialogs/quick_dialog_texts.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_classes.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>

namespace {

struct TItemHints {
    TMessageKey Add, Remove;
};

TItemHints HintsOf(TItemKind kind)
{
    switch (kind) {
    case TItemKind::Attribute:
        return { TMessageKey::TXT_ADD_ATTRIBUTE, TMessageKey::TXT_REMOVE_ATTRIBUTE };
    case TItemKind::Operation:
        return { TMessageKey::TXT_ADD_OPERERATION, TMessageKey::TXT_REMOVE_OPERERATION };
    case TItemKind::Literal:
        return { TMessageKey::TXT_ADD_LITERAL, TMessageKey::TXT_REMOVE_LITERAL };
    // Actions take this branch, and so does an element of no known kind.
    default:
        return { TMessageKey::TXT_ADD_ACTION, TMessageKey::TXT_REMOVE_REMOVE };
    }
}

} // namespace

PFeatureQuickDialog::PFeatureQuickDialog(PQuickDialogManager& manager, QWidget* parent)
    : PStateQuickDialog(manager, parent)
{
}

void PFeatureQuickDialog::SetupControls()
{
    PStateQuickDialog::SetupControls();
    RightButton4->show();
}

PModel* PFeatureQuickDialog::Owner() const
{
    return ItemOwner(GetElement(), GetView());
}

// Searched anew at each call, so it follows an action that has been moved. The place is empty if
// the owner is not a state or the element is not an action.
TActionPlace PFeatureQuickDialog::CurrentActionPlace() const
{
    const auto* state = dynamic_cast<const PUMLState*>(Owner());
    return state ? FindActionList(*state, dynamic_cast<const PUMLAction*>(GetElement())) : TActionPlace {};
}

// The item's present position is preferred to the index passed to Open, which goes out of date
// when items are added, removed or moved. That index is used only if the item is not found in its
// owner's list.
int PFeatureQuickDialog::CurrentIndex() const
{
    const int index = GetItemIndex(Owner(), GetElement());
    return index >= 0 ? index : GetIndex();
}

// Lays the editor over the item's row. Without a node view, a matching compartment or a canvas to
// measure on, the controls stay where they are.
void PFeatureQuickDialog::PlaceControls()
{
    auto* node = dynamic_cast<PNodeView*>(GetView());
    PUMLListCompartmentView* compartment = CompartmentOf(node, Kind());
    PDiagramView* diagramView = node ? node->GetDiagramView() : nullptr;
    PCanvas* canvas = diagramView ? diagramView->GetCanvas() : nullptr;
    if (!node || !compartment || !canvas)
        return;
    // An action's row is where the action is found, counted over the three lists.
    int row = CurrentIndex();
    if (Kind() == TItemKind::Action) {
        const auto* state = dynamic_cast<const PUMLState*>(Owner());
        const TActionPlace place = CurrentActionPlace();
        row = state && place ? GetOverallActionIndex(*state, place) : -1;
    }
    const TRect item = compartment->GetItemRect(*canvas, row);
    // Node and row coordinates are scaled by the zoom. At zoom 2, a node from 100 to 250 gives a
    // width of 2 * 150 - 3 = 297, and a row from 40 to 54 a height of 2 * (14 + 4) = 36.
    const double z = ViewZoom(node);
    ShowPanels(Truncated(z * (node->GetRight() - node->GetLeft()) - 3),
        Truncated(z * (item.Bottom - item.Top + 4)), Qt::AlignLeft);
    // Has to follow ShowPanels, which sets the size of LeftPanel that is subtracted here.
    PlaceAt(Truncated(z * node->GetLeft()) + GetOrigin().x + 1 - LeftPanel->width(),
        Truncated(z * item.Top) + GetOrigin().y);
}

void PFeatureQuickDialog::ResetControls()
{
    // Calls PGeneralQuickDialog directly and passes over the classes in between, since all four
    // right buttons get their icon and hint here.
    PGeneralQuickDialog::ResetControls();
    const TItemHints hints = HintsOf(Kind());
    SetButton(RightButton1, imAddItem, MessageText(hints.Add));
    SetButton(RightButton2, imDeleteItem, MessageText(hints.Remove));
    SetButton(RightButton3, imMoveUp, MessageText(TMessageKey::TXT_MOVE_UP));
    SetButton(RightButton4, imMoveDown, MessageText(TMessageKey::TXT_MOVE_DOWN));
    NameEdit->setToolTip(QString::fromStdString(ItemEditHint(GetElement())));
}

void PFeatureQuickDialog::BuildEditText()
{
    const PModel* item = GetElement();
    if (const auto* attribute = dynamic_cast<const PUMLAttribute*>(item))
        SetEditText(GetAttributeExpressionText(*attribute));
    else if (const auto* operation = dynamic_cast<const PUMLOperation*>(item))
        SetEditText(GetOperationExpressionText(*operation));
    else if (const auto* element = dynamic_cast<const PUMLModelElement*>(item))
        SetEditText(GetNameExpressionText(*element));
    else
        SetEditText({});
}

// Literals and actions take the default branch and are applied as plain names.
void PFeatureQuickDialog::ApplyExpression(PModel* element, const std::string& text)
{
    switch (ItemKindOf(element)) {
    case TItemKind::Attribute:
        GetManager().ApplyAttributeExpression(element, text);
        break;
    case TItemKind::Operation:
        GetManager().ApplyOperationExpression(element, text);
        break;
    default:
        GetManager().ApplyNameExpression(element, text);
        break;
    }
}

// Must be called before the model changes. The fields may be partly filled when the result is
// false, so they are to be used only on success.
bool PFeatureQuickDialog::FindPlace(TItemPlace& place) const
{
    place.Item = GetElement();
    place.Owner = Owner();
    place.Kind = Kind();
    if (!place.Item || !place.Owner || !IsTargetAlive())
        return false;
    if (place.Kind != TItemKind::Action) {
        place.Position = CurrentIndex();
        return true;
    }
    place.Actions = CurrentActionPlace();
    place.Position = place.Actions.Position;
    return static_cast<bool>(place.Actions);
}

// FindPlace comes first so that nothing is applied or hidden for an item that has no place; text
// that fails to apply stops the insertion too.
void PFeatureQuickDialog::Insert(bool after)
{
    TItemPlace place;
    if (!FindPlace(place) || !ApplyAndHide())
        return;
    // The new item's position. From position 2, inserting after gives 3, while inserting before
    // gives 2 and pushes the current item to 3.
    const int n = after ? place.Position + 1 : place.Position;
    // For an action the manager also needs the list to create it in; other kinds pass 0.
    const int code = place.Kind == TItemKind::Action ? place.Actions.List : 0;
    GetManager().CreateFeature(place.Owner, ItemKindName(place.Kind), n, code);
    OpenNext(ItemTarget(GetView(), place.Owner, place.Kind, n, place.Actions.List));
}

void PFeatureQuickDialog::ApplyAndInsert()
{
    Insert(true);
}

void PFeatureQuickDialog::InsertFeature()
{
    Insert(false);
}

void PFeatureQuickDialog::RightButton1Click()
{
    Insert(true);
}

void PFeatureQuickDialog::DeleteFeature()
{
    TItemPlace place;
    if (!FindPlace(place))
        return;
    // Deleting never applies the text.
    Conceal();
    GetManager().DeleteFeature(place.Item);
    OpenNext(TargetAfterDelete(GetView(), place.Owner, place.Kind, place.Position, place.Actions));
}

void PFeatureQuickDialog::RightButton2Click()
{
    DeleteFeature();
}

void PFeatureQuickDialog::Move(int delta)
{
    TItemPlace place;
    if (!FindPlace(place))
        return;
    const int target = place.Position + delta;
    // An item never leaves its list: nothing at its top or bottom.
    if (target < 0 || target >= GetItemCount(place.Owner, place.Kind, place.Actions.List) || !ApplyAndHide())
        return;
    const std::string collection = place.Kind == TItemKind::Action ? ActionCollectionName(place.Actions.List)
                                                                   : ItemCollectionName(place.Kind);
    GetManager().MoveFeature(place.Owner, place.Item, target, collection);
    OpenNext(ItemTarget(GetView(), place.Owner, place.Kind, target, place.Actions.List));
}

void PFeatureQuickDialog::MoveFeatureUp()
{
    Move(-1);
}

void PFeatureQuickDialog::MoveFeatureDown()
{
    Move(1);
}

void PFeatureQuickDialog::RightButton3Click()
{
    Move(-1);
}

void PFeatureQuickDialog::RightButton4Click()
{
    Move(1);
}

// The target is worked out after applying. There is a step up even from the first item, to its
// owner, so no target has to be tested for beforehand.
void PFeatureQuickDialog::GoPrevious()
{
    if (!IsTargetAlive() || !ApplyAndHide())
        return;
    OpenNext(PreviousItemTarget(GetView(), GetElement(), CurrentIndex()));
}

// The target is worked out before applying, because the last item has none; the dialog then stays
// open and its text is not applied.
void PFeatureQuickDialog::GoNext()
{
    if (!IsTargetAlive())
        return;
    const TQuickDialogChoice next = NextItemTarget(GetView(), GetElement(), CurrentIndex());
    if (next && ApplyAndHide())
        OpenNext(next);
}
