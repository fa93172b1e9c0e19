/*
 * Creates, pastes and changes model elements and views for the application, one request at a time.
 * A request checks that its element, owner or diagram view is writable, hands the work to
 * FCommandExecutor, and then marks the touched elements modified. Marking and opening can notify
 * subscribers, and a subscriber may end the project, so pointers needed after such a call are kept
 * in a PObjectHandle or PMadeElement and read again. The changing methods drop a request that
 * matches the present state, while the notation text methods share one routine that turns a parse
 * error into an exception.
 */
#include "appcore/application/application_exceptions.h"
#include "appcore/application/command_executor.h"
#include "appcore/application/edit_routines.h"
#include "appcore/application/made_element.h"
#include "appcore/application/morvane_application.h"
#include "appcore/application/view_numbers.h"
#include "diagrams/selection/selection_manager.h"
#include "framework/core/object_handle.h"
#include "framework/model/document.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/uml_name_conflict.h"

namespace {

// The kind word of the element's present action; "CALL" for none and for kinds without one.
std::string GetActionKindText(const PElement* element)
{
    // The element is dereferenced without a test, so a caller has to rule out null first, as
    // SetActionKind does.
    const PElement* action = element->MOF_GetReference("Action");
    if (!action)
        return "CALL";
    // The first matching kind wins. A create action gives "CREATE", while an action that matches
    // none of the four falls through to "CALL".
    for (const auto& [kind, text] : { std::pair { "UMLSendAction", "SEND" }, { "UMLReturnAction", "RETURN" },
             { "UMLCreateAction", "CREATE" }, { "UMLDestroyAction", "DESTROY" } })
        if (action->IsKindOf(kind))
            return text;
    return "CALL";
}

} // namespace

// ---- creating ------------------------------------------------------------------------------

PModel* PMorvaneApplication::CreateModel(PModel* owner, const std::string& kind, int code, PModel* first,
    PModel* second, int index, PModel* context)
{
    CheckElementWritable(owner);
    // The new model stays wrapped while the explorer request and the marking run; the raw pointer
    // is taken out only by HandBack at the end.
    const PMadeElement<PModel> model(
        FCommandExecutor->CreateModel(owner, kind, code, first, second, index, context));
    RequestShowInExplorer(model.Get());
    MarkModified({ owner, first, second });
    return model.HandBack();
}

PModel* PMorvaneApplication::CreateModelWithName(
    PModel* owner, const std::string& kind, const std::string& name)
{
    CheckElementWritable(owner);
    const PMadeElement<PModel> model(FCommandExecutor->CreateModelWithName(owner, kind, name));
    RequestShowInExplorer(model.Get());
    MarkModified(owner);
    return model.HandBack();
}

PView* PMorvaneApplication::CreateView(
    PDiagramView* diagramView, PModel* model, const std::string& viewKind, PView* tailSide, PView* headSide)
{
    CheckElementWritable(diagramView);
    const PMadeElement<PView> view(
        FCommandExecutor->CreateView(diagramView, model, viewKind, tailSide, headSide));
    MarkModified({ diagramView, model });
    return view.HandBack();
}

PUMLDiagram* PMorvaneApplication::CreateDiagram(PModel* owner, const std::string& kind, bool open)
{
    CheckElementWritable(owner);
    const PMadeElement<PUMLDiagram> diagram(FCommandExecutor->CreateDiagram(owner, kind));
    // Opening the diagram is told to subscribers, who may end the project meanwhile.
    const PObjectHandle<PModel> owning(owner);
    // Without a diagram nothing is shown or opened, and the caller gets null.
    if (diagram) {
        // The diagram is fetched from its holder for each request, because the request before may
        // have reached subscribers.
        RequestShowInExplorer(diagram.Get());
        if (open)
            RequestOpenDiagram(diagram.Get());
    }
    // The handle is read here, not the owner parameter: the owner may have gone with the project
    // while the diagram was being opened.
    MarkModified(owning.Get());
    return diagram.HandBack();
}

PView* PMorvaneApplication::CreateElement(PDiagramView* diagramView, int32_t x1, int32_t y1, int32_t x2,
    int32_t y2, const std::string& kind, int code)
{
    CheckElementWritable(diagramView);
    const PMadeElement<PView> view(FCommandExecutor->CreateElement(diagramView, x1, y1, x2, y2, kind, code));
    // With no view there is no model to read, so only the diagram view is marked and null is
    // returned.
    if (!view) {
        MarkModified(diagramView);
        return view.HandBack();
    }
    // A view can lack a model, so the model and its owner may enter the list below as null.
    PModel* model = view.Get()->GetModel();
    std::vector<const PElement*> touched { diagramView, model, model ? model->GetOwner() : nullptr };
    // An edge also touches the models at its two ends. An edge with a model of its own, drawn
    // between two views, gives five entries: the diagram view, the edge's model, that model's
    // owner, and the head and tail models.
    if (const auto* edge = dynamic_cast<const PEdgeView*>(view.Get())) {
        for (const PView* end : { edge->GetHead(), edge->GetTail() })
            if (end)
                touched.push_back(end->GetModel());
    }
    // Taken before MarkModified, whose subscribers may free the model; the explorer request then
    // goes through the handle and not the old pointer.
    const PObjectHandle<PModel> shown(model);
    MarkModified(touched);
    RequestShowInExplorer(shown.Get());
    return view.HandBack();
}

PView* PMorvaneApplication::CreateViewOf(PDiagramView* diagramView, PModel* model, int32_t x, int32_t y)
{
    CheckElementWritable(diagramView);
    // Both coordinates are checked before the command, so a refused position leaves the diagram
    // unchanged.
    CheckViewCoordinate("X", x);
    CheckViewCoordinate("Y", y);
    const PMadeElement<PView> view(FCommandExecutor->CreateViewByDragDrop(diagramView, model, x, y));
    // The model is read from the view that was made, not from the parameter, and is null when no
    // view came back.
    MarkModified({ diagramView, view ? view.Get()->GetModel() : nullptr });
    return view.HandBack();
}

void PMorvaneApplication::PasteViews(std::vector<PObjectPtr<PView>> views, PDiagramView* diagramView)
{
    CheckElementWritable(diagramView);
    if (FCommandExecutor->PasteViews(std::move(views), diagramView)) {
        MarkModified(diagramView);
        // The pasted views are the ones selected now: the inspector follows them.
        if (diagramView == GetActiveDiagramView())
            FSelectionManager->SelectModelsOfSelectedViews();
    }
}

// ---- changing model elements ---------------------------------------------------------------

void PMorvaneApplication::RenameModel(PModel* model, const std::string& name)
{
    // The single model is wrapped in a set because the attribute command works on sets;
    // SetSelectedModelsAttribute uses the same command for many models.
    const POrderedSet models = SetOf(model);
    // Renaming a model to its present name ends here, so the name is not tested for a conflict
    // with the model that already bears it.
    if (!AttributeDiffers(models, "Name", name))
        return;
    // The order of the checks decides which error is reported: a conflict before an unacceptable
    // name, and both before an element that cannot be written.
    CheckClassifierNameConflict(model, name);
    CheckElementName(name);
    CheckElementWritable(model);
    if (FCommandExecutor->ChangeModelsAttribute(models, "Name", name))
        MarkModified(model);
}

void PMorvaneApplication::ChangeModelAttribute(
    PElement* element, const std::string& attributeName, const std::string& value)
{
    const POrderedSet elements = SetOf(element);
    if (!AttributeDiffers(elements, attributeName, value))
        return;
    CheckElementWritable(element);
    if (FCommandExecutor->ChangeModelsAttribute(elements, attributeName, value))
        MarkModified(element);
}

void PMorvaneApplication::ChangeModelReference(
    PElement* element, const std::string& referenceName, PElement* target)
{
    // The comparison is by identity, and a null target equals an unset reference, so clearing an
    // empty reference does nothing.
    if (!element || element->MOF_GetReference(referenceName) == target)
        return;
    CheckElementWritable(element);
    if (FCommandExecutor->ChangeModelsReference(SetOf(element), referenceName, target))
        MarkModified(element);
}

void PMorvaneApplication::AddCollectionItem(
    PElement* element, const std::string& collectionName, PElement* item)
{
    // An item already in the collection is not added twice; the request ends without an error.
    if (!element || element->MOF_IndexOfCollectionItem(collectionName, item) >= 0)
        return;
    CheckElementWritable(element);
    if (!FCommandExecutor->AddCollectionItem(element, collectionName, item))
        return;
    MarkModified({ element, item });
}

void PMorvaneApplication::RemoveCollectionItem(
    PElement* element, const std::string& collectionName, PElement* item)
{
    // The reverse of adding: an item that is not in the collection leaves nothing to remove.
    if (!element || element->MOF_IndexOfCollectionItem(collectionName, item) < 0)
        return;
    CheckElementWritable(element);
    if (!FCommandExecutor->RemoveCollectionItem(element, collectionName, item))
        return;
    MarkModified({ element, item });
}

void PMorvaneApplication::InsertCollectionItem(
    PElement* element, const std::string& collectionName, int index, PElement* item)
{
    // Only an item already at this index is passed over; one held elsewhere in the collection
    // still goes to the executor.
    if (!element || element->MOF_IndexOfCollectionItem(collectionName, item) == index)
        return;
    CheckElementWritable(element);
    if (!FCommandExecutor->InsertCollectionItem(element, collectionName, index, item))
        return;
    MarkModified({ element, item });
}

void PMorvaneApplication::DeleteCollectionItem(
    PElement* element, const std::string& collectionName, int index)
{
    if (!element)
        return;
    // Refused as an insert at such an index is, rather than passed over with nothing done.
    if (index < 0 || index >= element->MOF_GetCollectionCount(collectionName))
        RaiseListIndexError(index);
    CheckElementWritable(element);
    // Its document is taken before it leaves the collection.
    const PElement* item = element->MOF_GetCollectionItem(collectionName, index);
    // From here on only the document is needed. The item itself is not touched after the command,
    // which may leave it without an owner.
    const PObjectHandle<PDocument> itemDocument(item ? item->GetContainingDocument() : nullptr);
    if (!FCommandExecutor->DeleteCollectionItem(element, collectionName, index))
        return;
    // The element is marked alone, and the item's document separately below, because the item no
    // longer leads to that document once it is out of the collection.
    MarkModified(element);
    // A subscriber told of the element's document may have ended the project meanwhile.
    if (PDocument* document = itemDocument.Get())
        document->SetModified(true);
}

void PMorvaneApplication::ChangeCollectionItemOrder(
    PElement* element, PElement* item, const std::string& collectionName, int newIndex)
{
    if (!element || element->MOF_IndexOfCollectionItem(collectionName, item) == newIndex)
        return;
    CheckElementWritable(element);
    // Reordering asks that the item be writable as well as the element, where adding and removing
    // check only the element.
    CheckElementWritable(item);
    if (!FCommandExecutor->ChangeCollectionItemOrder(element, item, collectionName, newIndex))
        return;
    MarkModified({ element, item });
}

void PMorvaneApplication::SetType(PModel* element, const std::string& typeText, PUMLClassifier* type)
{
    if (!element)
        return;
    // Text and classifier must both match to skip the change. Going from the plain text "Order" to
    // a classifier shown by the same text keeps the expression but changes the reference, and so
    // still runs the command.
    if (element->MOF_GetAttribute("TypeExpression") == typeText && element->MOF_GetReference("Type_") == type)
        return;
    CheckElementWritable(element);
    if (FCommandExecutor->ChangeTypeExpression(element, typeText, type))
        MarkModified(element);
}

void PMorvaneApplication::SetActionKind(PModel* element, const std::string& kindText)
{
    // An element without an action reads as "CALL", so asking for "CALL" there creates no action.
    if (!element || GetActionKindText(element) == kindText)
        return;
    CheckElementWritable(element);
    if (FCommandExecutor->ChangeActionKind(element, kindText))
        MarkModified(element);
}

void PMorvaneApplication::SetSelectedModelsAttribute(
    const std::string& attributeName, const std::string& value)
{
    POrderedSet models;
    FSelectionManager->GetSelectedModels(models);
    if (!AttributeDiffers(models, attributeName, value))
        return;
    // The check covers all selected models before the single command, so the selection is not
    // changed in part because of one that cannot be written.
    CheckElementsWritable(models);
    if (FCommandExecutor->ChangeModelsAttribute(models, attributeName, value))
        MarkAllModified(models);
}

// ---- notation text -------------------------------------------------------------------------

void PMorvaneApplication::ApplyExpression(PModel* element, const std::string& text,
    bool (PCommandExecutor::*apply)(const POrderedSet&, const std::string&, std::string&))
{
    CheckElementWritable(element);
    std::string errorText;
    // The operator ->* is applied to the raw pointer from get(), and apply selects the parser, so
    // the wrappers below differ only in the member they pass.
    if ((FCommandExecutor.get()->*apply)(SetOf(element), text, errorText)) {
        MarkModified(element);
        return;
    }
    // A false result has two meanings: with an error text the expression was refused and is
    // reported, while an empty text means there was nothing to apply and the method simply
    // returns.
    if (!errorText.empty())
        throw EExpressionInvalid(errorText);
}

void PMorvaneApplication::ApplyNameExpression(PModel* element, const std::string& text)
{
    // The executor's method of the same name is passed as a member pointer; ApplyExpression does
    // the checking, marking and error reporting.
    ApplyExpression(element, text, &PCommandExecutor::ApplyNameExpression);
}

void PMorvaneApplication::ApplyClassifierRoleExpression(PModel* element, const std::string& text)
{
    ApplyExpression(element, text, &PCommandExecutor::ApplyClassifierRoleExpression);
}

void PMorvaneApplication::ApplyObjectExpression(PModel* element, const std::string& text)
{
    ApplyExpression(element, text, &PCommandExecutor::ApplyObjectExpression);
}

void PMorvaneApplication::ApplyAttributeExpression(PModel* element, const std::string& text)
{
    ApplyExpression(element, text, &PCommandExecutor::ApplyAttributeExpression);
}

void PMorvaneApplication::ApplyOperationExpression(PModel* element, const std::string& text)
{
    ApplyExpression(element, text, &PCommandExecutor::ApplyOperationExpression);
}

void PMorvaneApplication::ApplyMessageExpression(PModel* element, const std::string& text)
{
    ApplyExpression(element, text, &PCommandExecutor::ApplyMessageExpression);
}
