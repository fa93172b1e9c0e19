/*
 * Checks that the Upkeep functions keep both ends of an association in step, whichever end a
 * change starts from. The mutators of TBox pass their own field and the opposite one to Upkeep,
 * and its MOF methods reach the same ends by name, so those names must agree with the ones the
 * fixture declares in its meta-model. The tests link a few boxes, change one side and read both;
 * the containment tests read the owner and the owned models as well. Boxes without an owner are
 * freed after each test, and the rest go with their owners.
 */
#include "umlmodel/association_upkeep.h"

#include "framework/declarations/core_unit.h"
#include "framework/model/element_cast.h"
#include "framework/model/meta_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One small element kind with an end pair of every kind, all typed by itself:
//   one-to-many              Items / Holder
//   containment one-to-many  Parts / Whole, and a second one Spares / SpareOf
//   many-to-many             Likes / LikedBy
//   one-to-one               Left / Right
//   containment one-to-one   Core / CoreOf
class TBox : public PModel {
    MORVANE_DECLARE_CLASS(TBox)
public:
    // Static, so that a test can still read it when the boxes it counts are gone.
    static int Freed;

    TBox* GetHolder() const { return FHolder; }
    // The single-valued side: the own field is a pointer and the opposite one a collection. With x
    // held by a, x->SetHolder(b) takes x out of a's items and appends it to b's.
    void SetHolder(TBox* value) { Upkeep::SetManyToOne(this, &TBox::FHolder, value, &TBox::FItems); }
    void AddItem(TBox* item) { Upkeep::AddOneToMany(this, &TBox::FItems, item, &TBox::FHolder); }
    // The index counts the collection without the item itself: moving z within { x, y, z } allows
    // 0 to 2, and 3 raises EListError before anything changes.
    void InsertItem(int index, TBox* item)
    {
        Upkeep::InsertOneToMany(this, &TBox::FItems, index, item, &TBox::FHolder);
    }
    void RemoveItem(TBox* item) { Upkeep::RemoveOneToMany(this, &TBox::FItems, item, &TBox::FHolder); }

    TBox* GetWhole() const { return FWhole; }
    // AddPart seen from the part. It also takes this box out of any other composite end it sits
    // in, and keeps the owner and the owned models in line.
    void SetWhole(TBox* value) { Upkeep::SetContainer(this, &TBox::FWhole, value, &TBox::FParts); }
    void AddPart(TBox* part) { Upkeep::AddPart(this, &TBox::FParts, part, &TBox::FWhole); }
    void InsertPart(int index, TBox* part)
    {
        Upkeep::InsertPart(this, &TBox::FParts, index, part, &TBox::FWhole);
    }
    void RemovePart(TBox* part) { Upkeep::RemovePart(this, &TBox::FParts, part, &TBox::FWhole); }
    void ClearParts()
    {
        // Backwards, because each removal shortens FParts; going up would skip the part that
        // slides into the freed index.
        for (int i = Count(FParts) - 1; i >= 0; --i)
            RemovePart(At(FParts, i));
    }

    TBox* GetSpareOf() const { return FSpareOf; }
    void SetSpareOf(TBox* value) { Upkeep::SetContainer(this, &TBox::FSpareOf, value, &TBox::FSpares); }
    void AddSpare(TBox* part) { Upkeep::AddPart(this, &TBox::FSpares, part, &TBox::FSpareOf); }
    void RemoveSpare(TBox* part) { Upkeep::RemovePart(this, &TBox::FSpares, part, &TBox::FSpareOf); }

    // Unlike AddItem, adding a box that is already linked leaves it where it is: { x, y } plus x
    // stays { x, y }.
    void AddLike(TBox* item) { Upkeep::AddManyToMany(this, &TBox::FLikes, item, &TBox::FLikedBy); }
    void InsertLike(int index, TBox* item)
    {
        Upkeep::InsertManyToMany(this, &TBox::FLikes, index, item, &TBox::FLikedBy);
    }
    void RemoveLike(TBox* item) { Upkeep::RemoveManyToMany(this, &TBox::FLikes, item, &TBox::FLikedBy); }
    // The same link from the other side, so the two fields change places in the call.
    void AddLikedBy(TBox* item) { Upkeep::AddManyToMany(this, &TBox::FLikedBy, item, &TBox::FLikes); }
    void RemoveLikedBy(TBox* item) { Upkeep::RemoveManyToMany(this, &TBox::FLikedBy, item, &TBox::FLikes); }

    TBox* GetLeft() const { return FLeft; }
    void SetLeft(TBox* value) { Upkeep::SetOneToOne(this, &TBox::FLeft, value, &TBox::FRight); }
    TBox* GetRight() const { return FRight; }
    void SetRight(TBox* value) { Upkeep::SetOneToOne(this, &TBox::FRight, value, &TBox::FLeft); }

    TBox* GetCore() const { return FCore; }
    // Core and CoreOf take different functions because the ends are not alike: here the value is
    // the part, in SetCoreOf it is the owner.
    void SetCore(TBox* value) { Upkeep::SetOwnedPart(this, &TBox::FCore, value, &TBox::FCoreOf); }
    TBox* GetCoreOf() const { return FCoreOf; }
    void SetCoreOf(TBox* value) { Upkeep::SetPartOwner(this, &TBox::FCoreOf, value, &TBox::FCore); }

    std::vector<TBox*> Items() const { return List(FItems); }
    std::vector<TBox*> Parts() const { return List(FParts); }
    std::vector<TBox*> Spares() const { return List(FSpares); }
    std::vector<TBox*> Likes() const { return List(FLikes); }
    std::vector<TBox*> LikedBy() const { return List(FLikedBy); }
    // The framework's single list behind all three composite ends: what is in Parts, Spares or
    // Core shows up here too. The cast relies on boxes owning nothing but boxes.
    std::vector<TBox*> OwnedModels() const
    {
        std::vector<TBox*> result;
        for (int i = 0; i < GetOwnedModelCount(); ++i)
            result.push_back(static_cast<TBox*>(GetOwnedModelAt(i)));
        return result;
    }

    PElement* MOF_GetReference(std::string_view name) const override
    {
        if (TBox* const* field = Reference(name))
            return *field;
        return PModel::MOF_GetReference(name);
    }
    // Calls the typed setters instead of writing the fields, so that a change by name updates the
    // opposite end as well. Names not declared by TBox go on to PModel with the uncast value.
    void MOF_SetReference(std::string_view name, PElement* value) override
    {
        TBox* box = ElementCast<TBox>(value);
        if (name == "Holder")
            SetHolder(box);
        else if (name == "Whole")
            SetWhole(box);
        else if (name == "SpareOf")
            SetSpareOf(box);
        else if (name == "Left")
            SetLeft(box);
        else if (name == "Right")
            SetRight(box);
        else if (name == "Core")
            SetCore(box);
        else if (name == "CoreOf")
            SetCoreOf(box);
        else
            PModel::MOF_SetReference(name, value);
    }
    // Uses the typed removals for the same reason as MOF_SetReference; MOF_ClearCollection relies
    // on this for every item it takes out.
    void MOF_RemoveCollectionItem(std::string_view name, PElement* item) override
    {
        TBox* box = ElementCast<TBox>(item);
        if (name == "Items")
            RemoveItem(box);
        else if (name == "Parts")
            RemovePart(box);
        else if (name == "Spares")
            RemoveSpare(box);
        else if (name == "Likes")
            RemoveLike(box);
        else if (name == "LikedBy")
            RemoveLikedBy(box);
        else
            PModel::MOF_RemoveCollectionItem(name, item);
    }
    void MOF_ClearCollection(std::string_view name) override
    {
        if (const POrderedSet* set = Collection(name)) {
            // From the last item down, since each removal shortens the very set being read. The
            // items are released, not freed.
            for (int i = Count(*set) - 1; i >= 0; --i)
                MOF_RemoveCollectionItem(name, At(*set, i));
        } else {
            PModel::MOF_ClearCollection(name);
        }
    }
    PElement* MOF_GetCollectionItem(std::string_view name, int index) const override
    {
        if (const POrderedSet* set = Collection(name))
            return At(*set, index);
        return PModel::MOF_GetCollectionItem(name, index);
    }
    int MOF_GetCollectionCount(std::string_view name) const override
    {
        if (const POrderedSet* set = Collection(name))
            return Count(*set);
        return PModel::MOF_GetCollectionCount(name);
    }

protected:
    void BeforeDestruction() override
    {
        // A freed box passes here once, owned boxes included, so freeing an owner of three parts
        // adds 4.
        ++Freed;
        PModel::BeforeDestruction();
    }

private:
    static int Count(const POrderedSet& set) { return set.GetCount(); }
    static TBox* At(const POrderedSet& set, int index) { return static_cast<TBox*>(set.GetAt(index)); }
    static std::vector<TBox*> List(const POrderedSet& set)
    {
        std::vector<TBox*> result;
        for (PObject* item : set)
            result.push_back(static_cast<TBox*>(item));
        return result;
    }
    // Answers the address of the field, not its value, so the caller can tell an empty end (a null
    // field) from a name that is not declared here (a null address).
    TBox* const* Reference(std::string_view name) const
    {
        // Only the first entry spells out std::pair; the element type is deduced from it and the
        // others follow. Comparing a string_view with slot compares the characters, not the
        // pointers.
        for (auto [slot, field] :
            { std::pair { "Holder", &FHolder }, { "Whole", &FWhole }, { "SpareOf", &FSpareOf },
                { "Left", &FLeft }, { "Right", &FRight }, { "Core", &FCore }, { "CoreOf", &FCoreOf } })
            if (name == slot)
                return field;
        return nullptr;
    }
    const POrderedSet* Collection(std::string_view name) const
    {
        for (auto [slot, set] : { std::pair { "Items", &FItems }, { "Parts", &FParts },
                 { "Spares", &FSpares }, { "Likes", &FLikes }, { "LikedBy", &FLikedBy } })
            if (name == slot)
                return set;
        return nullptr;
    }

    // After construction these fields change only through Upkeep, by way of the member pointers
    // above. Writing one directly would leave the opposite end pointing to the old partner.
    TBox* FHolder = nullptr;
    POrderedSet FItems;
    TBox* FWhole = nullptr;
    POrderedSet FParts;
    TBox* FSpareOf = nullptr;
    POrderedSet FSpares;
    POrderedSet FLikes;
    POrderedSet FLikedBy;
    TBox* FLeft = nullptr;
    TBox* FRight = nullptr;
    // The composite side of the pair: the box in FCore is freed with this one, while FCoreOf
    // merely points back.
    TBox* FCore = nullptr;
    TBox* FCoreOf = nullptr;
};

MORVANE_DEFINE_CLASS(TBox, PModel)

int TBox::Freed = 0;

using Boxes = std::vector<TBox*>;

class AssociationUpkeepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, because "Model", the superclass that Box gets below, is one of the core
        // classes.
        DeclareCoreMetaModel(*FMetaModel);
        PMetaClass* box = FMetaModel->AddMetaClass(TBox::ClassInfo, "Box", false);
        auto end = [&](bool collection, const char* name, const char* other, MetaAggregateKind aggregate,
                       MetaAssociationEndKind otherKind) {
            if (collection)
                FMetaModel->AddMetaCollection(box, name, "Box", false, false, aggregate, other, otherKind);
            else
                FMetaModel->AddMetaReference(box, name, "Box", false, false, aggregate, other, otherKind);
        };
        // Each association is declared twice, once from either end, and each entry names the
        // other. The composite mark stands on the owner's side: Parts, Spares and Core have it,
        // while Whole, SpareOf and CoreOf do not.
        end(false, "Holder", "Items", makNone, maeCollection);
        end(true, "Items", "Holder", makNone, maeReference);
        end(false, "Whole", "Parts", makNone, maeCollection);
        end(true, "Parts", "Whole", makComposite, maeReference);
        end(false, "SpareOf", "Spares", makNone, maeCollection);
        end(true, "Spares", "SpareOf", makComposite, maeReference);
        end(true, "Likes", "LikedBy", makNone, maeCollection);
        end(true, "LikedBy", "Likes", makNone, maeCollection);
        end(false, "Left", "Right", makNone, maeReference);
        end(false, "Right", "Left", makNone, maeReference);
        end(false, "Core", "CoreOf", makComposite, maeReference);
        end(false, "CoreOf", "Core", makNone, maeReference);
        FMetaModel->SetSuperclass("Model", "Box");
        // The clean-up of the test before has counted its boxes too, so each test starts again
        // from 0.
        TBox::Freed = 0;
    }

    // Only the top boxes: freeing them frees what they own.
    void TearDown() override
    {
        // Every owner is asked before the first box is freed; asked inside the freeing loop, a box
        // that had just gone with its owner would be read. FBoxes holds plain pointers, so a test
        // that frees boxes itself must first take them off that list.
        std::vector<TBox*> top;
        for (TBox* box : FBoxes)
            if (!box->GetOwner())
                top.push_back(box);
        for (TBox* box : top)
            FreeObject(box);
    }

    // A free box; freed after the test unless something owns it then.
    TBox* NewBox()
    {
        auto* box = static_cast<TBox*>(FMetaModel->FindMetaClass("Box")->CreateInstance());
        FBoxes.push_back(box);
        return box;
    }

    // Filled while the fixture is constructed, so the primitive types are there before SetUp
    // declares the core classes. As a member it outlives TearDown, and the boxes are freed while
    // their meta-model still exists.
    PObjectPtr<PMetaModel> FMetaModel { &CreateMetaModel() };
    std::vector<TBox*> FBoxes;

private:
    static PMetaModel& CreateMetaModel()
    {
        auto* model = new PMetaModel("Test");
        for (const char* type : { "Integer", "Real", "Boolean", "String" })
            model->AddMetaPrimitiveType(type);
        return *model;
    }
};

// One-to-many.

TEST_F(AssociationUpkeepTest, OneToManyAddMovesTheItemFromItsOwnerAndToTheEnd)
{
    TBox* a = NewBox();
    TBox* b = NewBox();
    TBox* x = NewBox();
    TBox* y = NewBox();
    a->AddItem(x);
    a->AddItem(y);
    // x is still held by a, so this one call has to change three places: a's items, b's items and
    // the holder of x.
    b->AddItem(x);
    EXPECT_EQ(a->Items(), Boxes { y });
    EXPECT_EQ(b->Items(), Boxes { x });
    EXPECT_EQ(x->GetHolder(), b);

    // b now holds { x, y }; adding x once more moves it behind y.
    b->AddItem(y);
    b->AddItem(x);
    EXPECT_EQ(b->Items(), (Boxes { y, x }));
    // Null is ignored: no error and no empty entry.
    b->AddItem(nullptr);
    EXPECT_EQ(b->Items(), (Boxes { y, x }));
}

TEST_F(AssociationUpkeepTest, OneToManyInsertMovesWithinAndChecksTheIndexFirst)
{
    TBox* a = NewBox();
    TBox* b = NewBox();
    TBox* x = NewBox();
    TBox* y = NewBox();
    TBox* z = NewBox();
    a->AddItem(x);
    a->AddItem(y);
    a->AddItem(z);
    a->InsertItem(0, z);
    EXPECT_EQ(a->Items(), (Boxes { z, x, y }));
    // Without z the collection has two items, so 3 is past the end.
    EXPECT_THROW(a->InsertItem(3, z), EListError);
    // b is empty, so 0 is the only index it takes. The index has to be tested before z leaves a,
    // or a failed insert would leave z without a holder.
    EXPECT_THROW(b->InsertItem(-1, z), EListError);
    EXPECT_THROW(b->InsertItem(1, z), EListError);
    EXPECT_EQ(a->Items(), (Boxes { z, x, y }));
    EXPECT_EQ(z->GetHolder(), a);
    b->InsertItem(0, z);
    EXPECT_EQ(b->Items(), Boxes { z });
    EXPECT_EQ(a->Items(), (Boxes { x, y }));
}

TEST_F(AssociationUpkeepTest, OneToManyRemoveOfAnAbsentItemChangesNothing)
{
    TBox* a = NewBox();
    TBox* b = NewBox();
    TBox* x = NewBox();
    b->AddItem(x);
    // x is in b, not in a: clearing its holder without looking would cut the link to b.
    a->RemoveItem(x);
    a->RemoveItem(nullptr);
    EXPECT_EQ(x->GetHolder(), b);
    EXPECT_EQ(b->Items(), Boxes { x });
    b->RemoveItem(x);
    EXPECT_EQ(x->GetHolder(), nullptr);
    EXPECT_TRUE(b->Items().empty());
}

TEST_F(AssociationUpkeepTest, ManyToOneSetKeepsTheOldAndNewCollections)
{
    TBox* a = NewBox();
    TBox* b = NewBox();
    TBox* x = NewBox();
    x->SetHolder(a);
    // Setting the same holder again must not enter x twice.
    x->SetHolder(a);
    EXPECT_EQ(a->Items(), Boxes { x });
    x->SetHolder(b);
    EXPECT_TRUE(a->Items().empty());
    EXPECT_EQ(b->Items(), Boxes { x });
    x->SetHolder(nullptr);
    EXPECT_TRUE(b->Items().empty());
    EXPECT_EQ(x->GetHolder(), nullptr);
}

// Containment, one-to-many.

TEST_F(AssociationUpkeepTest, ContainmentKeepsTheOwnedModelsAndTheOwner)
{
    TBox* a = NewBox();
    TBox* b = NewBox();
    TBox* x = NewBox();
    TBox* y = NewBox();
    a->AddPart(x);
    a->AddPart(y);
    EXPECT_EQ(a->OwnedModels(), (Boxes { x, y }));
    EXPECT_EQ(x->GetOwner(), a);

    // Adding to b is a move: x leaves both the parts and the owned models of a, and its whole and
    // its owner turn to b together.
    b->AddPart(x);
    EXPECT_EQ(a->Parts(), Boxes { y });
    EXPECT_EQ(a->OwnedModels(), Boxes { y });
    EXPECT_EQ(b->OwnedModels(), Boxes { x });
    EXPECT_EQ(x->GetWhole(), b);
    EXPECT_EQ(x->GetOwner(), b);

    // The same move from the part's side; y lands at the end of both lists of b.
    y->SetWhole(b);
    EXPECT_EQ(b->Parts(), (Boxes { x, y }));
    EXPECT_EQ(b->OwnedModels(), (Boxes { x, y }));
    EXPECT_TRUE(a->OwnedModels().empty());
    y->SetWhole(nullptr);
    EXPECT_EQ(y->GetOwner(), nullptr);
    EXPECT_EQ(b->OwnedModels(), Boxes { x });
}

TEST_F(AssociationUpkeepTest, ContainmentInsertPlacesThePartInTheOwnedModelsToo)
{
    TBox* a = NewBox();
    TBox* b = NewBox();
    TBox* x = NewBox();
    TBox* y = NewBox();
    TBox* z = NewBox();
    for (TBox* part : { x, y, z })
        a->AddPart(part);
    // The new position holds in both lists: { x, y, z } becomes { z, x, y } in the parts and in
    // the owned models.
    a->InsertPart(0, z);
    EXPECT_EQ(a->Parts(), (Boxes { z, x, y }));
    EXPECT_EQ(a->OwnedModels(), (Boxes { z, x, y }));

    // b has no parts, so 1 is past the end, and z must keep its place in a's two lists.
    EXPECT_THROW(b->InsertPart(1, z), EListError);
    EXPECT_EQ(z->GetOwner(), a);
    EXPECT_EQ(a->Parts(), (Boxes { z, x, y }));
    EXPECT_EQ(a->OwnedModels(), (Boxes { z, x, y }));
}

TEST_F(AssociationUpkeepTest, APartSitsInOneCompositeEndAtATime)
{
    TBox* a = NewBox();
    TBox* b = NewBox();
    TBox* x = NewBox();
    a->AddSpare(x);
    // The new end is of another association than the old one, so the old back pointer, SpareOf,
    // has to be found and cleared too.
    b->AddPart(x);
    EXPECT_TRUE(a->Spares().empty());
    EXPECT_EQ(x->GetSpareOf(), nullptr);
    EXPECT_EQ(b->Parts(), Boxes { x });

    // From a collection end into a one-to-one end of the same owner, and back.
    b->SetCore(x);
    EXPECT_TRUE(b->Parts().empty());
    EXPECT_EQ(x->GetWhole(), nullptr);
    // The owner stays b while the end changes, so x must be listed exactly once, neither lost nor
    // doubled.
    EXPECT_EQ(b->OwnedModels(), Boxes { x });
    // Started from the part, this has to empty the single-valued Core of b as well as the owned
    // models there.
    x->SetSpareOf(a);
    EXPECT_EQ(b->GetCore(), nullptr);
    EXPECT_TRUE(b->OwnedModels().empty());
    EXPECT_EQ(a->Spares(), Boxes { x });
    EXPECT_EQ(x->GetOwner(), a);
}

TEST_F(AssociationUpkeepTest, ContainmentRefusesCyclesAndChangesNothing)
{
    TBox* a = NewBox();
    TBox* b = NewBox();
    TBox* c = NewBox();
    a->AddPart(b);
    b->AddSpare(c);
    // a owns b through Parts and b owns c through Spares, so a is above c only by way of two
    // different ends. Putting a under c would close the circle, whichever function tries it.
    EXPECT_THROW(c->AddPart(a), EContainmentCycle);
    EXPECT_THROW(a->SetWhole(c), EContainmentCycle);
    EXPECT_THROW(c->SetCore(a), EContainmentCycle);
    // The shortest cycle: a box as its own part.
    EXPECT_THROW(a->AddPart(a), EContainmentCycle);
    EXPECT_THROW(a->InsertPart(0, a), EContainmentCycle);
    EXPECT_EQ(a->GetOwner(), nullptr);
    EXPECT_EQ(a->Parts(), Boxes { b });
    EXPECT_EQ(b->Spares(), Boxes { c });
    EXPECT_EQ(c->GetCore(), nullptr);
}

TEST_F(AssociationUpkeepTest, ClearingFreesNothingAndFreeingTheOwnerFreesEveryPart)
{
    TBox* a = NewBox();
    TBox* x = NewBox();
    TBox* y = NewBox();
    TBox* core = NewBox();
    a->AddPart(x);
    a->AddPart(y);
    a->ClearParts();
    EXPECT_EQ(TBox::Freed, 0);
    EXPECT_TRUE(a->OwnedModels().empty());
    EXPECT_EQ(x->GetWhole(), nullptr);

    TBox* owner = NewBox();
    TBox* survivor = NewBox();
    owner->AddPart(x);
    owner->AddSpare(y);
    owner->SetCore(core);
    // The survivor points to each of the three parts through a different end, none of them
    // composite. Freeing the owner must clear all three, or the survivor would keep pointers to
    // freed boxes.
    survivor->AddLike(x);
    survivor->SetLeft(core);
    survivor->AddItem(y);
    // The owner and its three parts are about to go, so only boxes that TearDown may still read
    // stay on the list.
    FBoxes = { a, survivor };
    FreeObject(owner);
    // The owner, x, y and core.
    EXPECT_EQ(TBox::Freed, 4);
    EXPECT_TRUE(survivor->Likes().empty());
    EXPECT_EQ(survivor->GetLeft(), nullptr);
    EXPECT_TRUE(survivor->Items().empty());
}

// Many-to-many.

TEST_F(AssociationUpkeepTest, ManyToManyKeepsBothCollections)
{
    TBox* a = NewBox();
    TBox* x = NewBox();
    TBox* y = NewBox();
    a->AddLike(x);
    a->AddLike(y);
    a->AddLike(x);
    EXPECT_EQ(a->Likes(), (Boxes { x, y }));
    EXPECT_EQ(x->LikedBy(), Boxes { a });

    // y is linked already, so the index has no effect and the order stays { x, y }; only a new
    // link, as x further down, is placed by it.
    a->InsertLike(0, y);
    EXPECT_EQ(a->Likes(), (Boxes { x, y }));
    a->RemoveLike(x);
    EXPECT_EQ(a->Likes(), Boxes { y });
    EXPECT_TRUE(x->LikedBy().empty());
    a->InsertLike(0, x);
    EXPECT_EQ(a->Likes(), (Boxes { x, y }));
    EXPECT_EQ(x->LikedBy(), Boxes { a });

    // y does not like x, so there is no link to remove and the one from a must stay.
    x->RemoveLikedBy(y);
    EXPECT_EQ(x->LikedBy(), Boxes { a });
    x->RemoveLikedBy(a);
    EXPECT_EQ(a->Likes(), Boxes { y });
}

TEST_F(AssociationUpkeepTest, ManyToManyInsertChecksTheIndexBeforeLinking)
{
    TBox* a = NewBox();
    TBox* x = NewBox();
    // a is empty, so 1 is past the end. Neither side may be linked by then, or x would be liked by
    // a box that does not list it.
    EXPECT_THROW(a->InsertLike(1, x), EListError);
    EXPECT_TRUE(a->Likes().empty());
    EXPECT_TRUE(x->LikedBy().empty());
}

// One-to-one.

TEST_F(AssociationUpkeepTest, OneToOneStealsThePartnerFromItsOldPartner)
{
    TBox* a = NewBox();
    TBox* b = NewBox();
    TBox* c = NewBox();
    TBox* d = NewBox();
    b->SetLeft(c);
    a->SetLeft(d);
    // Both partners are taken: a has d and c belongs to b. The new pair breaks both old ones,
    // leaving b without a left and d without a right.
    a->SetLeft(c);
    EXPECT_EQ(b->GetLeft(), nullptr);
    EXPECT_EQ(c->GetRight(), a);
    EXPECT_EQ(a->GetLeft(), c);
    EXPECT_EQ(d->GetRight(), nullptr);

    c->SetRight(nullptr);
    EXPECT_EQ(a->GetLeft(), nullptr);
    EXPECT_EQ(c->GetRight(), nullptr);
}

// Containment, one-to-one.

TEST_F(AssociationUpkeepTest, OwnedPartMovesBetweenOwnersWithTheirOwnedModels)
{
    TBox* m1 = NewBox();
    TBox* m2 = NewBox();
    TBox* s = NewBox();
    TBox* old = NewBox();
    m1->SetCore(old);
    m2->SetCore(s);
    // s comes over from m2 while m1 still holds old, so one call empties m2, puts old out and
    // leaves s as the only owned model of m1.
    m1->SetCore(s);
    EXPECT_EQ(m2->GetCore(), nullptr);
    EXPECT_TRUE(m2->OwnedModels().empty());
    EXPECT_EQ(m1->OwnedModels(), Boxes { s });
    EXPECT_EQ(s->GetOwner(), m1);
    EXPECT_EQ(s->GetCoreOf(), m1);
    // The part it replaced is released, not freed.
    EXPECT_EQ(old->GetCoreOf(), nullptr);
    EXPECT_EQ(old->GetOwner(), nullptr);
    EXPECT_EQ(TBox::Freed, 0);

    // From the part's side the owner's current part is displaced the same way.
    old->SetCoreOf(m1);
    EXPECT_EQ(m1->GetCore(), old);
    EXPECT_EQ(m1->OwnedModels(), Boxes { old });
    EXPECT_EQ(s->GetCoreOf(), nullptr);
    EXPECT_EQ(s->GetOwner(), nullptr);
    // Released from the part's side, it must vanish from the owner's Core and owned models too.
    old->SetCoreOf(nullptr);
    EXPECT_EQ(m1->GetCore(), nullptr);
    EXPECT_TRUE(m1->OwnedModels().empty());
}

} // namespace
