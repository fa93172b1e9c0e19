#include "appcore/application/application_exceptions.h"
#include "appcore/application/command_executor.h"
#include "appcore/application/delete_closure.h"
#include "appcore/application/edit_routines.h"
#include "appcore/application/morvane_application.h"
#include "appcore/project/project_manager.h"
#include "diagrams/selection/selection_manager.h"
#include "framework/model/document.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/scoped_count.h"
#include "platform/ui/message_port.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"

#include <vector>

namespace {

// A package stored as a unit of its own.
PUMLPackage* AsUnitPackage(PObject* object)
{
    auto* package = dynamic_cast<PUMLPackage*>(object);
    return package && !dynamic_cast<PUMLProject*>(package) && package->IsDocumentElement() ? package
                                                                                           : nullptr;
}

} // namespace

void PMorvaneApplication::CheckViewsDeletable(const POrderedSet& views)
{
    for (PObject* object : views) {
        const auto* view = static_cast<const PView*>(object);
        // A view placed in a container goes like one placed on the diagram; compartments and
        // labels, which only show their parent, cannot go alone.
        if (!view->GetOwnerDiagramView() && !view->GetContainerView() && !views.Contains(view->GetParent()))
            throw EUndeletableElement(MessageText(TMessageKey::ERR_SUBVIEW_CANNOT_BE_DELETED));
    }
}

bool PMorvaneApplication::ConfirmDeleteUnits(const POrderedSet& models)
{
    std::vector<PUMLPackage*> units;
    for (PObject* model : models)
        if (PUMLPackage* unit = AsUnitPackage(model))
            units.push_back(unit);
    if (units.empty())
        return true;
    TMessageRequest question;
    question.Text = MessageText(TMessageKey::QUERY_DELETE_UNITS);
    question.Kind = TMessageKind::Confirmation;
    question.Buttons = mbYes | mbNo;
    if (ShowMessageBox(question) != TModalResult::mrYes)
        return false;
    // Owners come first, so a unit inside another is merged after the outer one moved it.
    for (PUMLPackage* unit : units)
        if (unit->IsDocumentElement())
            FProjectManager->MergeUnit(unit);
    return true;
}

void PMorvaneApplication::DeleteModel(PModel* model)
{
    CheckNotChanging();
    if (!model)
        return;
    // Asked for by itself, it would be dropped from what goes: say so rather than do nothing.
    if (!CanBeDeletedAlone(model))
        throw EUndeletableElement(MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
    {
        const TScopedCount deselecting(FDeselectingForDelete);
        FSelectionManager->DeselectModel(model);
    }
    POrderedSet models;
    POrderedSet views;
    models.Add(model);
    DeleteElements(models, views, TDeleteStart::Models);
}

void PMorvaneApplication::DeleteView(PView* view)
{
    CheckNotChanging();
    if (!view)
        return;
    {
        const TScopedCount deselecting(FDeselectingForDelete);
        view->SetSelected(false);
    }
    POrderedSet models;
    POrderedSet views;
    views.Add(view);
    DeleteElements(models, views, TDeleteStart::Views);
}

void PMorvaneApplication::DeleteSelectedModels()
{
    CheckNotChanging();
    POrderedSet models;
    FSelectionManager->GetSelectedModels(models);
    {
        const TScopedCount deselecting(FDeselectingForDelete);
        FSelectionManager->DeselectAllModels();
    }
    POrderedSet views;
    DeleteElements(models, views, TDeleteStart::Models);
}

void PMorvaneApplication::DeleteSelectedViews()
{
    CheckNotChanging();
    POrderedSet views = SelectedViews();
    {
        const TScopedCount deselecting(FDeselectingForDelete);
        FSelectionManager->DeselectAllViews();
    }
    POrderedSet models;
    DeleteElements(models, views, TDeleteStart::Views);
}

void PMorvaneApplication::DeleteSelectedModelsAndViews()
{
    CheckNotChanging();
    POrderedSet models;
    FSelectionManager->GetSelectedModels(models);
    POrderedSet views = SelectedViews();
    {
        const TScopedCount deselecting(FDeselectingForDelete);
        FSelectionManager->DeselectAll();
    }
    DeleteElements(models, views, TDeleteStart::ModelsAndViews);
}

void PMorvaneApplication::DeleteElements(POrderedSet& models, POrderedSet& views, TDeleteStart start)
{
    const bool fromModels = start != TDeleteStart::Views;
    const bool fromViews = start != TDeleteStart::Models;
    if (fromViews) {
        CheckViewsDeletable(views);
        // The closure drops views of read-only documents silently; one picked is refused.
        CheckElementsWritable(views);
    }
    ComputeDeleteClosure(models, views);
    POrderedSet owners;
    if (fromModels)
        for (PObject* object : models)
            owners.Add(static_cast<PModel*>(object)->GetOwner());
    // A view in a container belongs to its container's diagram.
    POrderedSet diagramViews;
    for (PObject* object : views)
        diagramViews.Add(static_cast<PView*>(object)->GetDiagramView());
    if (fromViews)
        CheckElementsWritable(views);
    if (fromModels) {
        CheckElementsWritable(models);
        CheckElementsWritable(owners);
    }
    if (fromViews)
        CheckElementsWritable(diagramViews);
    if (fromModels && !ConfirmDeleteUnits(models))
        return;
    if (models.IsEmpty() && views.IsEmpty())
        return;
    // The documents are taken first: a listener may end the history, and with it the
    // deleted owners, before they are marked.
    POrderedSet documents;
    for (const POrderedSet* elements : { &owners, &diagramViews })
        for (PObject* object : *elements)
            documents.Add(static_cast<PElement*>(object)->GetContainingDocument());
    if (!FCommandExecutor->DeleteElements(models, views))
        return;
    for (PObject* document : documents)
        static_cast<PDocument*>(document)->SetModified(true);
}
