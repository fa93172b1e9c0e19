/*
 * Fills each event slot of the application with a small lambda that ends in one PublishEvent call
 * for the matching kind. The helper lambdas differ only in the parameter list of the slot they
 * serve. The event's arguments are dropped, so a subscriber learns the kind and has to ask the
 * application for the rest.
 */
#include "automation/testing/event_relays.h"

#include "appcore/application/morvane_application.h"
#include "appcore/events/event_publisher.h"

namespace {

// The publisher is looked up at each event and not captured, so the relays may be set before it
// exists, and events raised without one are dropped.
void Publish(EventKind kind)
{
    if (PEventPublisher* publisher = GlobalEventPublisher())
        publisher->PublishEvent(kind);
}

} // namespace

void RelayApplicationEvents(PMorvaneApplication& application)
{
    using App = PMorvaneApplication;
    // The inner lambda copies the kind, since it stays in the slot after this function and its
    // helpers have gone.
    const auto notify = [](EventKind kind) { return [kind](App&) { Publish(kind); }; };
    const auto elements = [](EventKind kind) {
        return [kind](App&, const POrderedSet&, const POrderedSet&) { Publish(kind); };
    };
    const auto changed = [](EventKind kind) { return [kind](App&, const POrderedSet&) { Publish(kind); }; };
    const auto document = [](EventKind kind) { return [kind](App&, PDocument&) { Publish(kind); }; };
    const auto package = [](EventKind kind) { return [kind](App&, PUMLPackage&) { Publish(kind); }; };
    application.OnSelectionChanged = notify(EVK_SELECTION_CHANGED);
    // A change that leaves no active diagram publishes nothing.
    application.OnActiveDiagramChanged = [](App& sender) {
        if (sender.GetActiveDiagramView())
            Publish(EVK_DIAGRAM_ACTIVATED);
    };
    application.OnElementsCreated = elements(EVK_ELEMENTS_ADDED);
    application.OnElementsDeleting = elements(EVK_ELEMENTS_DELETING);
    application.OnElementsDeleted = notify(EVK_ELEMENTS_DELETED);
    application.OnModelsChanged = changed(EVK_MODELS_CHANGED);
    application.OnViewsChanged = changed(EVK_VIEWS_CHANGED);
    application.OnDocumentModified = document(EVK_DOCUMENT_MODIFIED);
    application.OnDocumentSaved = document(EVK_DOCUMENT_SAVED);
    application.OnProjectOpened = notify(EVK_PROJECT_OPENED);
    application.OnProjectSaved = notify(EVK_PROJECT_SAVED);
    application.OnProjectClosing = notify(EVK_PROJECT_CLOSING);
    application.OnProjectClosed = notify(EVK_PROJECT_CLOSED);
    application.OnUnitSeparated = package(EVK_UNIT_SEPARATED);
    application.OnUnitMerged = package(EVK_UNIT_MERGED);
    application.OnUnitOpened = package(EVK_UNIT_OPENED);
}
