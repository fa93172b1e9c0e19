/*
 * Edits a sequence message's text and the target of its action in a bar placed over the diagram.
 * BuildEditText reads the message's action, remembers its current target and stores the expression
 * text, which ShowEditText puts in the edit and ApplyQuickDialog later compares with what the user
 * left there. Both button handlers first apply pending text, then wait for an answer, then read
 * the model again before changing it through the manager. The display is refreshed after the
 * change.
 */
#include "panels/quick_dialogs/message_quick_dialog.h"

#include "appcore/notation/notation_text.h"
#include "diagrams/views/generated/uml_custom_seq_message_view.h"
#include "framework/drawing/points.h"
#include "framework/views/edge_label_view.h"
#include "nls/messages/message_table.h"
#include "panels/quick_dialogs/quick_dialog_choice.h"
#include "panels/quick_dialogs/quick_dialog_manager.h"
#include "panels/quick_dialogs/quick_dialog_picker.h"
#include "panels/quick_dialogs/quick_dialog_texts.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_classes.h"

#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QToolButton>

PMessageQuickDialog::PMessageQuickDialog(PQuickDialogManager& manager, QWidget* parent)
    : PGeneralQuickDialog(manager, parent)
{
}

void PMessageQuickDialog::SetupControls()
{
    RightPanel->hide();
    LeftPanel->hide();
    MiddlePanel->hide();
    ComboBox->hide();
}

void PMessageQuickDialog::LayoutMessageBar()
{
    LayoutBar({ LeftButton1, LeftButton2, NameEdit, RightButton1 });
}

// Takes the top-left corner of the name label when it is visible. Otherwise the bar starts halfway
// between the x of the first and last points and sits BarHeight above the first point: for x 100
// and 300 that is 200. A view of another class or without points gives the default point.
TPoint PMessageQuickDialog::BarPlace() const
{
    const auto* view = dynamic_cast<const PUMLCustomSeqMessageView*>(GetView());
    if (!view)
        return {};
    if (const PEdgeLabelView* label = view->GetNameLabel(); label && label->GetVisible())
        return { label->GetLeft(), label->GetTop() };
    const PPoints& points = view->GetPoints();
    if (points.Count() == 0)
        return {};
    const TPoint first = points.Point(0), last = points.Point(points.Count() - 1);
    // The sum is taken in 64 bits because two large 32-bit coordinates could overflow before the
    // division.
    return { static_cast<int32_t>((static_cast<int64_t>(first.x) + last.x) / 2), first.y - BarHeight };
}

void PMessageQuickDialog::PlaceControls()
{
    // Qt clamps resize to the widget's limits, so the width limits are set before the width.
    NameEdit->setMinimumWidth(0);
    NameEdit->setMaximumWidth(MaxEditWidth);
    NameEdit->resize(BarEditWidth, ButtonSize);
    NameEdit->setFixedHeight(ButtonSize);
    LayoutMessageBar();
    const double z = ViewZoom(GetView());
    const TPoint place = BarPlace();
    // Diagram units are scaled and truncated first, then the origin is added unscaled. At zoom 1.5
    // an x of 101 becomes 151 plus the origin's x.
    PlaceAt(Truncated(place.x * z) + GetOrigin().x, Truncated(z * place.y) + GetOrigin().y);
}

void PMessageQuickDialog::ResetControls()
{
    SetEditText({});
    NameEdit->clear();
    NameEdit->setReadOnly(false);
    LeftButton1->setIcon(Image(imPickTarget));
    RightButton1->setIcon(Image(imNewOperation));
    LeftButton2->setIcon({});
    // All three are emptied here because BuildEditText sets just the one that fits the action.
    // Otherwise a target of the message shown before could linger beside the new one.
    FCurrentOperation.Set(nullptr);
    FCurrentSignal.Set(nullptr);
    FCurrentInstantiation.Set(nullptr);
    LeftButton1->setToolTip({});
    LeftButton2->setToolTip(QStringLiteral("Visibility"));
    NameEdit->setToolTip(
        QStringLiteral("<<stereotype>> *[iteration][condition] return := messageName(arguments)"));
}

void PMessageQuickDialog::BuildEditText()
{
    const TMessageActionInfo info = MessageActionInfoOf(GetElement());
    LeftButton1->setToolTip(QString::fromStdString(MessageText(info.TargetHint)));
    RightButton1->setToolTip(QString::fromStdString(MessageText(info.NewOperationHint)));
    switch (info.Target) {
    case TMessageTargetKind::Operation:
        FCurrentOperation.Set(info.Current);
        break;
    case TMessageTargetKind::Signal:
        FCurrentSignal.Set(info.Current);
        break;
    case TMessageTargetKind::Instantiation:
        FCurrentInstantiation.Set(info.Current);
        break;
    default:
        break;
    }
    const auto* element = dynamic_cast<const PUMLModelElement*>(GetElement());
    // An element that is nil or not a PUMLModelElement gives an empty text, which ShowEditText
    // leaves as a blank edit.
    SetEditText(element ? GetMessageExpressionText(*element) : std::string());
}

void PMessageQuickDialog::ShowEditText()
{
    NameEdit->clear();
    if (GetEditText().empty())
        return;
    ApplyViewFont(false);
    SetShownText(GetEditText());
}

bool PMessageQuickDialog::ApplyQuickDialog()
{
    const std::string text = Trim(GetShownText());
    // Both sides are trimmed, so added blanks at the ends count as no change and no event is
    // raised.
    if (text == Trim(GetEditText()))
        return true;
    PModel* element = GetElement();
    // On refusal the stored text stays as it was, so the next attempt still sees a difference and
    // tries again.
    if (!RaiseExpression([&] { GetManager().ApplyMessageExpression(element, text); }))
        return false;
    SetEditText(text);
    SetEditModified(false);
    return true;
}

void PMessageQuickDialog::LeftButton1Click()
{
    // Pending text is applied first because LoadElement at the end reloads the edit; a refused
    // text stops the pick.
    if (!IsTargetAlive() || !ApplyQuickDialog())
        return;
    const TMessageActionInfo info = MessageActionInfoOf(GetElement());
    PQuickDialogPicker* picker = GetManager().GetPicker();
    if (!info.Action || !picker || info.Target == TMessageTargetKind::None)
        return;
    const QPoint under = PointUnder(LeftButton1);
    const TPoint at { under.x(), under.y() };
    PModel* chosen = nullptr;
    bool picked = false;
    {
        // The inner braces end the modal scope before the dialog is activated again.
        TModalScope modal(*this);
        switch (info.Target) {
        case TMessageTargetKind::Operation:
            picked
                = picker->PickOperation(*static_cast<PUMLClassifier*>(info.ReceiverClassifier), at, chosen);
            break;
        case TMessageTargetKind::Signal:
            picked = picker->PickSignal(at, chosen);
            break;
        default:
            picked = picker->PickInstantiation(at, chosen);
            break;
        }
    }
    activateWindow();
    // The answer may have come after the message left the model.
    if (!picked || !IsTargetAlive() || chosen == info.Current)
        return;
    // The action is fetched anew, since the one read before the picker opened may be gone by now.
    PModel* action = MessageActionInfoOf(GetElement()).Action;
    if (!action)
        return;
    switch (info.Target) {
    case TMessageTargetKind::Operation:
        // A nil choice skips the type check and is handed on as it is; an object of another class
        // ends the pick with nothing changed. The other two cases follow the same rule.
        if (chosen && !dynamic_cast<PUMLOperation*>(chosen))
            return;
        GetManager().SetOperation(action, chosen);
        FCurrentOperation.Set(chosen);
        break;
    case TMessageTargetKind::Signal:
        if (chosen && !dynamic_cast<PUMLSignal*>(chosen))
            return;
        GetManager().SetSignal(action, chosen);
        FCurrentSignal.Set(chosen);
        break;
    default:
        if (chosen && !dynamic_cast<PUMLClassifier*>(chosen))
            return;
        GetManager().SetInstantiation(action, chosen);
        FCurrentInstantiation.Set(chosen);
        break;
    }
    LoadElement();
}

void PMessageQuickDialog::RightButton1Click()
{
    if (!IsTargetAlive() || !ApplyQuickDialog())
        return;
    // A new operation makes sense just for an action that targets an operation, so for the other
    // kinds the click does nothing beyond applying the text.
    if (MessageActionInfoOf(GetElement()).Target != TMessageTargetKind::Operation)
        return;
    std::string name;
    if (!QueryNewName(TMessageKey::TXT_INPUT_OPERATION_NAME, name))
        return;
    activateWindow();
    // Read again: the model may have changed while the box was up.
    const TMessageActionInfo now
        = IsTargetAlive() ? MessageActionInfoOf(GetElement()) : TMessageActionInfo {};
    if (now.Target != TMessageTargetKind::Operation)
        return;
    GetManager().SetOperationWithNewOperation(now.ReceiverClassifier, now.Action, name);
    // The new operation can alter the expression text, so the text is built again from the model
    // before it is shown.
    BuildEditText();
    ShowEditText();
}
