/*
 * Deletes models and views by unlinking them, and brings them back to the places they had.
 * Initialize writes owners and indices into two tables while everything is still linked, so it has
 * to run before Execute. Relink is the shared way back: Unexecute calls it, and Execute passes it
 * to ExecuteOrPutBack for the case of failure.
 */
#include "appcore/commands/delete_elements_command.h"

#include "framework/model/list_positions.h"

#include "framework/model/meta_slot.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "platform/rtl/conversions.h"

#include <algorithm>
#include <string>

MORVANE_DEFINE_CLASS_NO_FACTORY(PDeleteElementsCommand, PAbstractCreateDeleteElementsCommand)

PDeleteElementsCommand::PDeleteElementsCommand()
    : FModelTable({ "MODEL", "OWNER", "IDX", "RELATION" })
    , FViewTable({ "VIEW", "DIAGRAM", "IDX" })
{
}

PDeleteElementsCommand::~PDeleteElementsCommand()
{
    // After an undo the elements are linked into the model again, so they must not be freed here.
    if (IsExecuted())
        FreeElements(false);
}

void PDeleteElementsCommand::Initialize(const POrderedSet& models, const POrderedSet& views)
{
    Models().Assign(models);
    Views().Assign(views);
    FModelTable.Clear();
    FViewTable.Clear();
    PListPositions positions;
    for (PObject* object : Models()) {
        auto* model = dynamic_cast<PModel*>(object);
        // The qualified call uses PModel's own GetOwner even where a derived class overrides it.
        PModel* owner = model ? model->PModel::GetOwner() : nullptr;
        const PMetaReference* container = owner ? model->FindContainerRelation(owner) : nullptr;
        const PMetaAssociationEnd* end = container ? container->GetOtherSideEnd() : nullptr;
        // Only a place in an owner's collection has an index to note. Other models get no row and
        // come back by their snapshot alone.
        if (!end || end->GetKind() != maeCollection)
            continue;
        const int index = positions.IndexOfCollectionItem(owner, end->GetName(), model);
        FModelTable.AddRowWithObjects(
            { {}, {}, std::to_string(index), end->GetName() }, { model, owner, nullptr, nullptr });
    }
    for (PObject* object : Views()) {
        auto* view = static_cast<PView*>(object);
        if (PDiagramView* diagramView = view->GetOwnerDiagramView())
            FViewTable.AddRowWithObjects({ {}, {}, std::to_string(diagramView->IndexOfOwnedView(view)) },
                { view, diagramView, nullptr });
    }
}

bool PDeleteElementsCommand::CanExecute()
{
    return !GetModels().IsEmpty() || !GetViews().IsEmpty();
}

void PDeleteElementsCommand::Execute()
{
    ExecuteOrPutBack([this] { Relink(); });
}

void PDeleteElementsCommand::Reexecute()
{
    // Announced while the links still stand, so that receivers can still follow them.
    NotifyDeleting();
    ModelClosure().DisconnectAll();
    ViewClosure().DisconnectAll();
    NotifyDeleted();
}

// An owner deleted too gets its lists back whole, in their order, from its own snapshot: only
// the models of owners that stayed are put back in place by their rows.
bool PDeleteElementsCommand::IsStayingOwner(int row) const
{
    return !GetModels().Contains(FModelTable.GetObject(row, "OWNER"));
}

void PDeleteElementsCommand::Relink()
{
    ModelClosure().RestoreAll();
    // All rows are taken out before the first goes back, so the insertions count against the
    // siblings that stayed. With B (1) and C (2) deleted from A B C D, this leaves A D; B at 1
    // gives A B D, and C at 2 gives A B C D. With C first, the result would be A B D C.
    for (int row = 0; row < FModelTable.GetRowCount(); ++row)
        if (IsStayingOwner(row))
            static_cast<PElement*>(FModelTable.GetObject(row, "OWNER"))
                ->MOF_RemoveCollectionItem(FModelTable.GetValue(row, "RELATION"),
                    static_cast<PElement*>(FModelTable.GetObject(row, "MODEL")));
    // One sort serves all owners, because only the order within each list matters.
    FModelTable.Sort("IDX", true);
    for (int row = 0; row < FModelTable.GetRowCount(); ++row) {
        if (!IsStayingOwner(row))
            continue;
        auto* owner = static_cast<PElement*>(FModelTable.GetObject(row, "OWNER"));
        const std::string& relation = FModelTable.GetValue(row, "RELATION");
        const int index = StrToInt(FModelTable.GetValue(row, "IDX"));
        if (index >= 0)
            owner->MOF_InsertCollectionItem(relation,
                std::min(index, owner->MOF_GetCollectionCount(relation)),
                static_cast<PElement*>(FModelTable.GetObject(row, "MODEL")));
    }
    ModelClosure().RestoreOwnedOrder();
    ViewClosure().RestoreAll();
    for (int row = 0; row < FViewTable.GetRowCount(); ++row)
        static_cast<PDiagramView*>(FViewTable.GetObject(row, "DIAGRAM"))
            ->RemoveOwnedView(static_cast<PView*>(FViewTable.GetObject(row, "VIEW")));
    // The views go back by the same steps: all out, sorted, then inserted from the lowest index
    // up.
    FViewTable.Sort("IDX", true);
    for (int row = 0; row < FViewTable.GetRowCount(); ++row) {
        auto* diagramView = static_cast<PDiagramView*>(FViewTable.GetObject(row, "DIAGRAM"));
        const int index = StrToInt(FViewTable.GetValue(row, "IDX"));
        if (index >= 0)
            diagramView->InsertOwnedView(std::min(index, diagramView->GetOwnedViewCount()),
                static_cast<PView*>(FViewTable.GetObject(row, "VIEW")));
    }
}

void PDeleteElementsCommand::Unexecute()
{
    // The links are restored first, so receivers of the notice find the elements in place.
    Relink();
    NotifyCreated();
}
