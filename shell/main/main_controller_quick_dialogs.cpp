/*
 * Turns the edits made in quick dialogs into calls on the application object, and decides which
 * dialog opens for a view and where. Notation texts are passed on unguarded, so that a refusal
 * reaches the dialog, while other changes run inside the error guard. The handlers refer to the
 * controller's own application object and must not be called after the controller is gone. Dialogs
 * open either for a view named by the caller or for the single view a tool has just made.
 */
#include "appcore/application/morvane_application.h"
#include "diagrams/views/generated/uml_custom_col_message_view.h"
#include "diagrams/views/generated/uml_custom_seq_message_view.h"
#include "framework/drawing/points.h"
#include "panels/quick_dialogs/quick_dialog_manager.h"
#include "platform/rtl/conversions.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/generated/uml_enumerations.h"

#include <exception>

namespace {

using A = PMorvaneApplication;

// The notation texts: a refusal goes back to the dialog, which shows it and stays open.
template <class Element>
PQuickDialogManager::TExpressionEvent Expression(A& app, void (A::*apply)(PModel*, const std::string&))
{
    // The member pointer is copied into the handler, but the application is held by reference. An
    // element of another class, or null, is skipped without an error, so the dialog sees no
    // refusal.
    return [&app, apply](PModel* element, const std::string& text) {
        if (dynamic_cast<Element*>(element))
            (app.*apply)(element, text);
    };
}

} // namespace

void PMain::ConnectQuickDialogEvents()
{
    PQuickDialogManager* manager = FMainForm.GetQuickDialogManager();
    // Without a manager there are no dialogs to serve, and nothing is connected.
    if (!manager)
        return;
    A& app = FApplication;
    manager->OnApplyNameExpression = Expression<PUMLElement>(app, &A::ApplyNameExpression);
    manager->OnApplyClassifierRoleExpression
        = Expression<PUMLClassifierRole>(app, &A::ApplyClassifierRoleExpression);
    manager->OnApplyObjectExpression = Expression<PUMLObject>(app, &A::ApplyObjectExpression);
    manager->OnApplyAttributeExpression = Expression<PUMLAttribute>(app, &A::ApplyAttributeExpression);
    manager->OnApplyOperationExpression = Expression<PUMLOperation>(app, &A::ApplyOperationExpression);
    // Written out because Expression tests for a single class, while a message text applies to
    // both messages and stimuli.
    manager->OnApplyMessageExpression = [&app](PModel* element, const std::string& text) {
        if (dynamic_cast<PUMLMessage*>(element) || dynamic_cast<PUMLStimulus*>(element))
            app.ApplyMessageExpression(element, text);
    };
    // Every other change: its error is shown here and the dialog goes on.
    manager->OnCreateFeature = [&app](PModel* owner, const std::string& kind, int index, int code) {
        // The event gives the index before the code, but CreateModel takes the code third and the
        // index sixth. Index 2 with code 0 becomes CreateModel(owner, kind, 0, nullptr, nullptr,
        // 2, nullptr).
        Guarded([&] { app.CreateModel(owner, kind, code, nullptr, nullptr, index, nullptr); });
    };
    manager->OnCreateNamedModel = [&app](PModel* owner, const std::string& kind, const std::string& name) {
        Guarded([&] { app.CreateModelWithName(owner, kind, name); });
    };
    manager->OnDeleteFeature = [&app](PModel* element) { Guarded([&] { app.DeleteModel(element); }); };
    // Shared by the feature and message order events, which have the same arguments. The item and
    // the collection are put into the order the application expects.
    const auto moveItem = [&app](PModel* owner, PModel* item, int index, const std::string& collection) {
        Guarded([&] { app.ChangeCollectionItemOrder(owner, item, collection, index); });
    };
    manager->OnMoveFeature = moveItem;
    manager->OnChangeVisibility = [&app](PModel* element, int visibility) {
        // Attributes are changed by name and text, so the number from the dialog is first turned
        // into its text form; aggregation and navigability below do the same.
        Guarded([&] { app.ChangeModelAttribute(element, "Visibility", VisibilityKindToText(visibility)); });
    };
    manager->OnChangeMultiplicity = [&app](PModel* end, const std::string& text) {
        Guarded([&] { app.ChangeModelAttribute(end, "Multiplicity", text); });
    };
    manager->OnChangeAggregation = [&app](PModel* end, int aggregation) {
        Guarded([&] { app.ChangeModelAttribute(end, "Aggregation", AggregationKindToText(aggregation)); });
    };
    manager->OnChangeNavigable = [&app](PModel* end, bool navigable) {
        Guarded([&] { app.ChangeModelAttribute(end, "IsNavigable", BoolToStr(navigable)); });
    };
    manager->OnChangeActionKind = [&app](PModel* message, const std::string& kind) {
        Guarded([&] { app.SetActionKind(message, kind); });
    };
    // Makes a handler for one named reference. The name is kept as a bare pointer, so it must
    // outlive the handler, as the string literals below do.
    const auto reference = [&app](const char* name) {
        return [&app, name](PModel* action, PModel* target) {
            Guarded([&] { app.ChangeModelReference(action, name, target); });
        };
    };
    manager->OnSetOperation = reference("Operation");
    manager->OnSetSignal = reference("Signal");
    manager->OnSetInstantiation = reference("Instantiation");
    manager->OnChangeNoteText
        = [&app](PView* view, const std::string& text) { Guarded([&] { app.SetNoteText(view, text); }); };
    manager->OnChangeMessageOrder = moveItem;
    // An object's classifier or a role's base, found or made as a class in the namespace.
    manager->OnSetClassifierWithNewClass = [&app](PModel* ns, PModel* element, const std::string& name) {
        // An object yields "Classifier" and a role yields "Base". Other elements give null, and
        // the request is dropped before the application is called.
        const char* reference = dynamic_cast<PUMLObject*>(element) ? "Classifier"
            : dynamic_cast<PUMLClassifierRole*>(element)           ? "Base"
                                                                   : nullptr;
        if (reference)
            Guarded([&] { app.SetReferenceWithNewModel(element, reference, ns, "Class", true, name); });
    };
    manager->OnSetOperationWithNewOperation = [&app](PModel* classifier, PModel* action,
                                                  const std::string& name) {
        // The first "Operation" is the reference to set on the action, the second is the kind of
        // model to make under the classifier.
        Guarded(
            [&] { app.SetReferenceWithNewModel(action, "Operation", classifier, "Operation", false, name); });
    };
}

// A given view opens its dialog at the given place. A null view means that the views in the
// current event's arguments are looked at instead, so this must run while those arguments still
// hold.
void PMain::HandleQuickDialogRequest(PView* view, int32_t x, int32_t y)
{
    try {
        if (view) {
            FMainForm.ShowQuickDialogAt(view, { x, y }, false);
            return;
        }
        // A tool made exactly one view: its own dialog, but none for a collaboration message or
        // an edge other than a sequence message, which opens at its last point.
        PView* created
            = FApplication.GetEventArgViewCount() == 1 ? FApplication.GetEventArgViewAt(0) : nullptr;
        // Covers a count of zero or of two and more as well, since created is then null.
        if (!created || dynamic_cast<PUMLCustomColMessageView*>(created))
            return;
        TPoint point { x, y };
        if (auto* edge = dynamic_cast<PEdgeView*>(created)) {
            // The test for zero points also protects the index below, which would otherwise be -1.
            if (!dynamic_cast<PUMLCustomSeqMessageView*>(edge) || edge->GetPoints().Count() == 0)
                return;
            // With four points this is the point at index 3, which replaces the x and y passed in.
            // Views that are not edges keep x and y.
            point = edge->GetPoints().Point(edge->GetPoints().Count() - 1);
        }
        FMainForm.ShowQuickDialogAt(created, point, true);
    } catch (const std::exception&) {
        // A quick dialog that cannot open is not reported.
    }
}
