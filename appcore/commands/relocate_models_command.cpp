/*
 * Moves model elements out of their old owners' collections into one new owner, renaming those
 * whose names are taken there, and back again. PrepareRelocation builds a row for each model with
 * both collections, both names and the old index; the later steps only play these rows. In either
 * direction all models are removed before the first is put in, with notifications around each
 * half. BeforeExecute takes the snapshots that Unexecute gives back, so it has to run before the
 * models move.
 */
#include "appcore/commands/relocate_models_command.h"

#include "framework/model/list_positions.h"
#include "framework/model/meta_slot.h"
#include "framework/model/model.h"

#include <algorithm>
#include <map>
#include <unordered_set>

MORVANE_DEFINE_CLASS_NO_FACTORY(PRelocateModelsCommand, PAbstractCreateDeleteElementsCommand)

namespace {

// The name of the owner's collection that holds (or would hold) the model; empty when the
// model's end toward that owner is no collection.
std::string CollectionOf(const PModel* model, const PModel* owner)
{
    // A null owner also gives an empty name, which CanRelocate later takes as a refusal.
    const PMetaReference* container = owner ? model->FindContainerRelation(owner) : nullptr;
    const PMetaAssociationEnd* end = container ? container->GetOtherSideEnd() : nullptr;
    return end && end->GetKind() == maeCollection ? end->GetName() : std::string();
}

// Names taken in each new owner: those of the elements that stay there, then those given to
// the moved ones.
class TTakenNames {
public:
    // Only a reference to the set is kept, so the set must outlive this object.
    explicit TTakenNames(const POrderedSet& moved)
        : FMoved(moved)
    {
    }
    std::string UniqueName(PModel* owner, const std::string& name)
    {
        // An owner's names are gathered once, at the first request. The moved elements are left
        // out, or one moved within its own owner would clash with itself.
        auto [it, fresh] = FNames.try_emplace(owner);
        if (fresh)
            for (int i = 0; i < owner->GetOwnedModelCount(); ++i)
                if (PModel* other = owner->GetOwnedModelAt(i); !FMoved.Contains(other))
                    it->second.insert(other->GetName());
        // If the owner has an Order, two moved elements of that name become Order_ and Order__, as
        // each name given is taken from then on. An empty name stays empty, however many share it.
        std::string unique = name;
        while (!unique.empty() && it->second.count(unique))
            unique += "_";
        it->second.insert(unique);
        return unique;
    }

private:
    const POrderedSet& FMoved;
    std::map<const PModel*, std::unordered_set<std::string>> FNames;
};

} // namespace

PRelocateModelsCommand::~PRelocateModelsCommand() = default;

void PRelocateModelsCommand::Initialize(const POrderedSet& models, PModel* newOwner)
{
    PrepareRelocation(models, newOwner);
}

void PRelocateModelsCommand::PrepareRelocation(const POrderedSet& models, PModel* newOwner)
{
    Models().Clear();
    FRows.clear();
    for (PObject* object : models)
        if (auto* model = dynamic_cast<PModel*>(object))
            Models().Add(model);
    // Without a new owner no rows are built, and CanExecute refuses.
    if (!newOwner)
        return;
    TTakenNames taken(Models());
    PListPositions positions;
    for (PObject* object : Models()) {
        auto* model = static_cast<PModel*>(object);
        PModel* oldOwner = model->PModel::GetOwner();
        TRow row { model, oldOwner, newOwner, CollectionOf(model, oldOwner), CollectionOf(model, newOwner), 0,
            model->GetName(), taken.UniqueName(newOwner, model->GetName()) };
        // A model not found in its list gets 0 just for sorting; CanRelocate looks the position up
        // again and refuses it.
        if (!row.OldCollection.empty())
            row.OldIdx = std::max(0, positions.IndexOfCollectionItem(oldOwner, row.OldCollection, model));
        if (row.NewName != row.OldName)
            AddViewsShowingName(model);
        FRows.push_back(std::move(row));
        AddModelViews(oldOwner);
        AddModelViews(newOwner);
    }
    // Ascending old indices, which Unexecute needs to fill the old lists from the front.
    std::stable_sort(
        FRows.begin(), FRows.end(), [](const TRow& a, const TRow& b) { return a.OldIdx < b.OldIdx; });
}

bool PRelocateModelsCommand::CanExecute()
{
    return !FRows.empty() && CanRelocate();
}

bool PRelocateModelsCommand::CanRelocate() const
{
    PListPositions positions;
    // True for no rows at all, so CanExecute tests for that separately.
    return std::all_of(FRows.begin(), FRows.end(), [&positions](const TRow& row) {
        return !row.OldCollection.empty() && !row.NewCollection.empty() && row.NewOwner->CanContain(row.Model)
            && positions.IndexOfCollectionItem(row.OldOwner, row.OldCollection, row.Model) >= 0;
    });
}

void PRelocateModelsCommand::BeforeExecute()
{
    RememberSizes();
    FOwnedPlaces.Clear();
    PListPositions positions;
    for (const TRow& row : FRows)
        FOwnedPlaces.Record(row.Model, positions);
}

void PRelocateModelsCommand::Reexecute()
{
    NotifyDeleting();
    for (const TRow& row : FRows)
        row.OldOwner->MOF_RemoveCollectionItem(row.OldCollection, row.Model);
    NotifyDeleted();
    for (const TRow& row : FRows) {
        // Renamed between the two collections, so the new name never stands in the old owner, nor
        // the old name in the new one.
        row.Model->SetName(row.NewName);
        row.NewOwner->MOF_AddCollectionItem(row.NewCollection, row.Model);
    }
    NotifyCreated();
}

void PRelocateModelsCommand::Unexecute()
{
    NotifyDeleting();
    for (const TRow& row : FRows)
        row.NewOwner->MOF_RemoveCollectionItem(row.NewCollection, row.Model);
    NotifyDeleted();
    // Ascending old indices: a group of siblings returns to its places.
    for (const TRow& row : FRows) {
        row.Model->SetName(row.OldName);
        // With a and c taken from a, b, c, a goes to 0 and c to 2. In a list that has become
        // shorter, the index is cut down to its end.
        row.OldOwner->MOF_InsertCollectionItem(row.OldCollection,
            std::min(row.OldIdx, row.OldOwner->MOF_GetCollectionCount(row.OldCollection)), row.Model);
    }
    // Comes after the loop, when every model is back in its old owner.
    FOwnedPlaces.Restore();
    NotifyCreated();
    RestoreSizes();
}
