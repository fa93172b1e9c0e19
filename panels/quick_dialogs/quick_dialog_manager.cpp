/*
 * Keeps at most one quick dialog in use and passes the dialogs' changes on to the host's events. A
 * click or a listed item is turned into a choice, and OpenDialog ends the dialog already open
 * before it creates, fills and shows the new one. For a handover, RequestNextDialog stores the
 * choice and closes the current dialog; that dialog's destruction then queues OpenPendingDialog on
 * the event loop. The remaining methods each raise one event, through Fire when the listener's
 * exception must reach the dialog and through FireGuarded when it ends in a message box.
 */
#include "panels/quick_dialogs/quick_dialog_manager.h"

#include "framework/drawing/canvas.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "panels/quick_dialogs/association_end_quick_dialog.h"
#include "panels/quick_dialogs/col_message_quick_dialog.h"
#include "panels/quick_dialogs/custom_object_quick_dialog.h"
#include "panels/quick_dialogs/feature_quick_dialog.h"
#include "panels/quick_dialogs/note_quick_dialog.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"

#include <QObject>

#include <exception>

namespace {

// Events other than the six expressions report their own failures: the dialog carries on.
template <class Event, class... Args> void FireGuarded(const Event& event, Args&&... args)
{
    // Calling an empty std::function throws, so the check is what makes an event without a
    // listener do nothing.
    if (!event)
        return;
    // Only Exception and types derived from it end here; anything else a listener throws goes on
    // to the calling dialog.
    try {
        event(std::forward<Args>(args)...);
    } catch (const Exception& error) {
        ShowErrorBox(error.what());
    }
}

// The six expression events let a refusal pass back to the dialog.
template <class Event, class... Args> void Fire(const Event& event, Args&&... args)
{
    if (event)
        event(std::forward<Args>(args)...);
}

// Makes the dialog object only; OpenDialog sets it up and shows it. None has no case and gives
// nullptr.
PAbstractQuickDialog* NewDialog(TQuickDialogClass kind, PQuickDialogManager& manager, QWidget* parent)
{
    using C = TQuickDialogClass;
    switch (kind) {
    case C::General:
        return new PGeneralQuickDialog(manager, parent);
    case C::Subsystem:
        return new PSubsystemQuickDialog(manager, parent);
    case C::CustomObject:
        return new PCustomObjectQuickDialog(manager, parent);
    case C::Classifier:
        return new PClassifierQuickDialog(manager, parent);
    case C::State:
        return new PStateQuickDialog(manager, parent);
    case C::Feature:
        return new PFeatureQuickDialog(manager, parent);
    case C::AssociationEnd:
        return new PAssociationEndQuickDialog(manager, parent);
    case C::Message:
        return new PMessageQuickDialog(manager, parent);
    case C::ColMessage:
        return new PColMessageQuickDialog(manager, parent);
    case C::Note:
        return new PNoteQuickDialog(manager, parent);
    default:
        return nullptr;
    }
}

} // namespace

PQuickDialogManager::PQuickDialogManager(QWidget* parent)
    : FParent(parent)
    , FContext(std::make_unique<QObject>())
{
}

PQuickDialogManager::~PQuickDialogManager()
{
    // Deleting the dialogs below still emits destroyed while FContext is alive, which queues
    // OpenPendingDialog. With no class waiting there is nothing to open, and FContext takes its
    // queued calls with it when it goes.
    FNextClass = TQuickDialogClass::None;
    // A dialog never outlives the manager it reports to.
    for (const QPointer<PAbstractQuickDialog>& dialog : FDialogs)
        delete dialog.data();
}

std::vector<PAbstractQuickDialog*> PQuickDialogManager::GetOpenDialogs() const
{
    // The result is a snapshot of plain pointers. Entries whose dialog has been deleted read as
    // null and are skipped; OpenDialog removes them from the list later.
    std::vector<PAbstractQuickDialog*> open;
    for (const QPointer<PAbstractQuickDialog>& dialog : FDialogs)
        if (dialog)
            open.push_back(dialog.data());
    return open;
}

void PQuickDialogManager::ShowQuickDialogAt(PView* view, TPoint origin, TPoint point, bool skipHitTesting)
{
    if (!view)
        return;
    FOrigin = origin;
    const double zoom = ViewZoom(view);
    FLogicalClickPoint = point;
    // At zoom 1.5 the point (25, 11) gives 37.5 and 16.5, stored as (37, 16).
    FClickPoint = { Truncated(point.x * zoom), Truncated(point.y * zoom) };
    // A new click drops a handover that is still waiting, so the earlier choice cannot open on top
    // of this one.
    FNextClass = TQuickDialogClass::None;
    try {
        PDiagramView* diagramView = view->GetDiagramView();
        // The canvas is required even when hit testing is skipped, so a view outside a diagram, or
        // in one without a canvas, opens nothing.
        PCanvas* canvas = diagramView ? diagramView->GetCanvas() : nullptr;
        if (!canvas)
            return;
        // The flag is reversed here: skipHitTesting true means hitTest false.
        const TQuickDialogChoice choice = SelectQuickDialogClass(*canvas, view, point, !skipHitTesting);
        if (choice)
            OpenDialog(choice);
    } catch (const std::exception&) {
        // A dialog that cannot open shows nothing.
    }
}

void PQuickDialogManager::ShowQuickDialogFor(PView* view, PModel* element, TPoint origin)
{
    if (!view || !element)
        return;
    FOrigin = origin;
    // There is no click in this case, so both points are reset rather than left from an earlier
    // call.
    FClickPoint = FLogicalClickPoint = {};
    FNextClass = TQuickDialogClass::None;
    try {
        if (const TQuickDialogChoice choice = ChooseFeatureDialog(view, element))
            OpenDialog(choice);
    } catch (const std::exception&) {
    }
}

bool PQuickDialogManager::EndOpenDialogs()
{
    for (PAbstractQuickDialog* each : GetOpenDialogs()) {
        // HandleDeactivate may destroy the dialog. The QPointer then turns null, and IsOpen is not
        // called on a deleted object.
        const QPointer<PAbstractQuickDialog> dialog(each);
        dialog->HandleDeactivate();
        // The first dialog that stays open stops the loop, and OpenDialog then gives up before
        // creating anything.
        if (dialog && dialog->IsOpen())
            return false;
    }
    return true;
}

PAbstractQuickDialog* PQuickDialogManager::OpenDialog(const TQuickDialogChoice& choice)
{
    // One dialog at a time: the open one ends as a click elsewhere ends it, and one kept open
    // by a refused text keeps its place.
    if (!EndOpenDialogs())
        return nullptr;
    PAbstractQuickDialog* dialog = NewDialog(choice.Class, *this, FParent);
    if (!dialog)
        return nullptr;
    try {
        // The controls, origin and click point are in place before Open runs. Both positions are
        // those of the last Show call, so a dialog opened by a handover gets the same ones as the
        // dialog before it.
        dialog->SetupControls();
        dialog->SetOrigin(FOrigin);
        dialog->SetClickPoint(FClickPoint);
        dialog->Open(choice.View, choice.Element, choice.Index);
    } catch (...) {
        // The dialog is not in FDialogs yet, so it has to be deleted here. Its destroyed signal is
        // not connected yet either, so a failed opening starts no pending dialog.
        delete dialog;
        throw;
    }
    // Entries of deleted dialogs are dropped at each opening, which keeps the list from growing.
    std::erase_if(FDialogs, [](const QPointer<PAbstractQuickDialog>& each) { return each.isNull(); });
    FDialogs.emplace_back(dialog);
    // The next dialog opens once this one is gone: from the loop, as a widget tells of its end
    // while its guards still point at it.
    QObject::connect(dialog, &QObject::destroyed, FContext.get(), [this] {
        // FContext is the receiver of both the signal and the queued call. If the manager goes
        // first, Qt drops them with it, and neither lambda runs with a dangling this.
        QMetaObject::invokeMethod(
            FContext.get(), [this] { OpenPendingDialog(); }, Qt::QueuedConnection);
    });
    // Shown last, when the dialog is already listed and connected, so closing it at once still
    // leads to OpenPendingDialog.
    dialog->show();
    return dialog;
}

void PQuickDialogManager::RequestNextDialog(PAbstractQuickDialog& current, const TQuickDialogChoice& next)
{
    // The choice is stored before the close, because the dialog's destruction leads to
    // OpenPendingDialog, which reads these fields. There is one slot, so a second request replaces
    // the first.
    FNextClass = next.Class;
    FNextView.Set(next.View);
    FNextElement.Set(next.Element);
    FNextIndex = next.Index;
    current.Conceal();
    current.close();
}

void PQuickDialogManager::OpenPendingDialog()
{
    // This runs after each dialog's destruction, also when no handover was asked for. A view
    // deleted in the meantime cancels the handover, as its handle then gives null.
    if (FNextClass == TQuickDialogClass::None || !FNextView.Get())
        return;
    // The choice is copied and the slot emptied before opening, so a failure is not tried again
    // when a later dialog closes.
    const TQuickDialogChoice next { FNextClass, FNextView.Get(), FNextElement.Get(), FNextIndex };
    FNextClass = TQuickDialogClass::None;
    FNextView.Set(nullptr);
    FNextElement.Set(nullptr);
    // This is called from the event loop, and Qt does not support exceptions passing through it,
    // so a failure ends here and shows nothing.
    try {
        OpenDialog(next);
    } catch (const std::exception&) {
    }
}

// A listener's exception comes straight back to the calling dialog. A normal return means the
// listener accepted the text or that none is assigned.
void PQuickDialogManager::ApplyNameExpression(PModel* element, const std::string& text)
{
    Fire(OnApplyNameExpression, element, text);
}

void PQuickDialogManager::ApplyClassifierRoleExpression(PModel* element, const std::string& text)
{
    Fire(OnApplyClassifierRoleExpression, element, text);
}

void PQuickDialogManager::ApplyObjectExpression(PModel* element, const std::string& text)
{
    Fire(OnApplyObjectExpression, element, text);
}

void PQuickDialogManager::ApplyAttributeExpression(PModel* element, const std::string& text)
{
    Fire(OnApplyAttributeExpression, element, text);
}

void PQuickDialogManager::ApplyOperationExpression(PModel* element, const std::string& text)
{
    Fire(OnApplyOperationExpression, element, text);
}

void PQuickDialogManager::ApplyMessageExpression(PModel* element, const std::string& text)
{
    Fire(OnApplyMessageExpression, element, text);
}

// Returns normally even when the listener fails with an Exception, as the error box has then
// already been shown. A dialog cannot tell from this call whether the model changed; the same
// holds for the guarded methods below.
void PQuickDialogManager::CreateFeature(PModel* owner, const std::string& kind, int index, int kindCode)
{
    FireGuarded(OnCreateFeature, owner, kind, index, kindCode);
}

void PQuickDialogManager::DeleteFeature(PModel* element)
{
    FireGuarded(OnDeleteFeature, element);
}

// The index and the collection name are passed on unchecked, so the listener has to deal with a
// position out of range.
void PQuickDialogManager::MoveFeature(
    PModel* owner, PModel* element, int newIndex, const std::string& collectionName)
{
    FireGuarded(OnMoveFeature, owner, element, newIndex, collectionName);
}

void PQuickDialogManager::ChangeVisibility(PModel* element, int visibility)
{
    FireGuarded(OnChangeVisibility, element, visibility);
}

void PQuickDialogManager::ChangeMultiplicity(PModel* element, const std::string& text)
{
    FireGuarded(OnChangeMultiplicity, element, text);
}

void PQuickDialogManager::ChangeAggregation(PModel* element, int aggregation)
{
    FireGuarded(OnChangeAggregation, element, aggregation);
}

void PQuickDialogManager::ChangeNavigable(PModel* element, bool navigable)
{
    FireGuarded(OnChangeNavigable, element, navigable);
}

// Both arguments are PModel pointers, so the compiler does not notice a swap: the action comes
// first, then what it refers to. The two methods below follow the same order.
void PQuickDialogManager::SetOperation(PModel* action, PModel* operation)
{
    FireGuarded(OnSetOperation, action, operation);
}

void PQuickDialogManager::SetSignal(PModel* action, PModel* signal)
{
    FireGuarded(OnSetSignal, action, signal);
}

void PQuickDialogManager::SetInstantiation(PModel* action, PModel* classifier)
{
    FireGuarded(OnSetInstantiation, action, classifier);
}

// Unlike the other changes, this one hands over the view and not a model element.
void PQuickDialogManager::ChangeNoteText(PView* view, const std::string& text)
{
    FireGuarded(OnChangeNoteText, view, text);
}

void PQuickDialogManager::ChangeMessageOrder(
    PModel* owner, PModel* element, int newIndex, const std::string& collectionName)
{
    FireGuarded(OnChangeMessageOrder, owner, element, newIndex, collectionName);
}

void PQuickDialogManager::SetClassifierWithNewClass(PModel* owner, PModel* element, const std::string& name)
{
    FireGuarded(OnSetClassifierWithNewClass, owner, element, name);
}

// The action goes in the element position of the event, after the owner.
void PQuickDialogManager::SetOperationWithNewOperation(PModel* owner, PModel* action, const std::string& name)
{
    FireGuarded(OnSetOperationWithNewOperation, owner, action, name);
}
