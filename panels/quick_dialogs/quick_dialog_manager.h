#pragma once

#include "framework/core/object_handle.h"
#include "panels/quick_dialogs/quick_dialog_choice.h"
#include "platform/device/rect.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PAbstractQuickDialog;
class PElement;
class PModel;
class PQuickDialogPicker;
class PView;
class QObject;
class QWidget;

// Chooses the quick dialog for a view and a click, opens it, hands over from one dialog to
// the next, and carries every change the dialogs ask for as one of its 22 events; it never
// changes the model itself. The host (the main window) makes it, assigns the events and
// frees it. The dialogs free themselves when they close; the manager closes the ones still
// open when it goes. Each event is raised only when a listener is assigned; the six
// expression events let the listener's exception pass back to the dialog.
class PQuickDialogManager {
public:
    using TExpressionEvent = std::function<void(PModel* element, const std::string& text)>;
    using TCreateFeatureEvent
        = std::function<void(PModel* owner, const std::string& kind, int index, int kindCode)>;
    using TCreateNamedModelEvent
        = std::function<void(PModel* owner, const std::string& kind, const std::string& name)>;
    using TModelEvent = std::function<void(PModel* element)>;
    using TMoveEvent = std::function<void(
        PModel* owner, PModel* element, int newIndex, const std::string& collectionName)>;
    using TOrdinalEvent = std::function<void(PModel* element, int value)>;
    using TTextEvent = std::function<void(PModel* element, const std::string& text)>;
    using TBooleanEvent = std::function<void(PModel* element, bool value)>;
    using TReferenceEvent = std::function<void(PModel* element, PModel* target)>;
    using TNoteTextEvent = std::function<void(PView* view, const std::string& text)>;
    using TNewModelEvent = std::function<void(PModel* owner, PModel* element, const std::string& name)>;

    // Dialogs are top-level windows over `parent` (the main window; nil in tests).
    explicit PQuickDialogManager(QWidget* parent = nullptr);
    ~PQuickDialogManager();
    PQuickDialogManager(const PQuickDialogManager&) = delete;
    PQuickDialogManager& operator=(const PQuickDialogManager&) = delete;

    // Opens the dialog chosen for the view and the point (diagram units); the origin is the
    // screen position of the editor's paint-box origin. Nothing for a nil view; a failure
    // shows nothing. A dialog open ends first; while it stays open (its text refused) no
    // other opens. With skipHitTesting the element's own dialog opens.
    void ShowQuickDialogAt(PView* view, TPoint origin, TPoint point, bool skipHitTesting);
    // The item dialog for an item the view lists in a compartment; nothing when it lists none.
    void ShowQuickDialogFor(PView* view, PModel* element, TPoint origin);
    // Queues the next dialog and closes the current one; the next opens once it is gone.
    void RequestNextDialog(PAbstractQuickDialog& current, const TQuickDialogChoice& next);

    TPoint GetOrigin() const { return FOrigin; }
    // The click in paint-box pixels, and in diagram units.
    TPoint GetClickPoint() const { return FClickPoint; }
    TPoint GetLogicalClickPoint() const { return FLogicalClickPoint; }
    // The dialogs open now (hidden ones that are closing included).
    std::vector<PAbstractQuickDialog*> GetOpenDialogs() const;

    // Where the message dialogs pick an action's target; nil leaves the target button idle.
    PQuickDialogPicker* GetPicker() const { return FPicker; }
    void SetPicker(PQuickDialogPicker* picker) { FPicker = picker; }

    TExpressionEvent OnApplyNameExpression;
    TExpressionEvent OnApplyClassifierRoleExpression;
    TExpressionEvent OnApplyObjectExpression;
    TExpressionEvent OnApplyAttributeExpression;
    TExpressionEvent OnApplyOperationExpression;
    TExpressionEvent OnApplyMessageExpression;
    TCreateFeatureEvent OnCreateFeature;
    TCreateNamedModelEvent OnCreateNamedModel;
    TModelEvent OnDeleteFeature;
    TMoveEvent OnMoveFeature;
    TOrdinalEvent OnChangeVisibility;
    TTextEvent OnChangeMultiplicity;
    TOrdinalEvent OnChangeAggregation;
    TBooleanEvent OnChangeNavigable;
    TTextEvent OnChangeActionKind;
    TReferenceEvent OnSetOperation;
    TReferenceEvent OnSetSignal;
    TReferenceEvent OnSetInstantiation;
    TNoteTextEvent OnChangeNoteText;
    TMoveEvent OnChangeMessageOrder;
    TNewModelEvent OnSetClassifierWithNewClass;
    TNewModelEvent OnSetOperationWithNewOperation;

    // The firing operations the dialogs call.
    void ApplyNameExpression(PModel* element, const std::string& text);
    void ApplyClassifierRoleExpression(PModel* element, const std::string& text);
    void ApplyObjectExpression(PModel* element, const std::string& text);
    void ApplyAttributeExpression(PModel* element, const std::string& text);
    void ApplyOperationExpression(PModel* element, const std::string& text);
    void ApplyMessageExpression(PModel* element, const std::string& text);
    void CreateFeature(PModel* owner, const std::string& kind, int index, int kindCode);
    void DeleteFeature(PModel* element);
    void MoveFeature(PModel* owner, PModel* element, int newIndex, const std::string& collectionName);
    void ChangeVisibility(PModel* element, int visibility);
    void ChangeMultiplicity(PModel* element, const std::string& text);
    void ChangeAggregation(PModel* element, int aggregation);
    void ChangeNavigable(PModel* element, bool navigable);
    void SetOperation(PModel* action, PModel* operation);
    void SetSignal(PModel* action, PModel* signal);
    void SetInstantiation(PModel* action, PModel* classifier);
    void ChangeNoteText(PView* view, const std::string& text);
    void ChangeMessageOrder(PModel* owner, PModel* element, int newIndex, const std::string& collectionName);
    void SetClassifierWithNewClass(PModel* owner, PModel* element, const std::string& name);
    void SetOperationWithNewOperation(PModel* owner, PModel* action, const std::string& name);

private:
    // Ends the dialogs open, each as a click elsewhere would; false when one stays open.
    bool EndOpenDialogs();
    // Creates, opens and shows a dialog for the choice; nil when that fails or another stays
    // open.
    PAbstractQuickDialog* OpenDialog(const TQuickDialogChoice& choice);
    void OpenPendingDialog();

    QWidget* FParent;
    // Disconnects the dialogs' destruction from the manager when it goes first.
    std::unique_ptr<QObject> FContext;
    std::vector<QPointer<PAbstractQuickDialog>> FDialogs;
    PQuickDialogPicker* FPicker = nullptr;
    TPoint FOrigin {};
    TPoint FClickPoint {};
    TPoint FLogicalClickPoint {};
    // The queued dialog, held weakly until it opens.
    TQuickDialogClass FNextClass = TQuickDialogClass::None;
    PObjectHandle<PView> FNextView;
    PObjectHandle<PModel> FNextElement;
    int FNextIndex = -1;
};
