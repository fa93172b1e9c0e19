/*
 * Checks the queries that collect supertypes, the items of a named collection, inherited items and
 * attached relationships. Each query adds to a POrderedSet supplied by the caller, which keeps the
 * order of adding and holds an object once. What the set held before therefore stays in front, and
 * the tests compare whole ordered lists. Small graphs of classes and relationships are built for
 * each test, often in an order unlike the expected one, so that the result cannot simply be the
 * order of creation.
 */
#include "framework/core/ordered_set.h"
#include "framework/model/meta_exceptions.h"
#include "platform/rtl/exceptions.h"
#include "umlmodel/testing/uml_model_fixture.h"
#include "umlmodel/uml_query.h"

#include <string>
#include <vector>

namespace {

class UMLQueryTest : public UMLModelTest {
protected:
    template <class T> T* Named(const std::string& metaClassName, const std::string& name)
    {
        T* element = New<T>(metaClassName);
        element->SetName(name);
        return element;
    }
    PUMLGeneralization* Generalize(PUMLGeneralizableElement* child, PUMLGeneralizableElement* parent)
    {
        auto* generalization = New<PUMLGeneralization>("UMLGeneralization");
        generalization->SetChild(child);
        generalization->SetParent(parent);
        return generalization;
    }
    PUMLRealization* Realize(PUMLModelElement* client, PUMLModelElement* supplier)
    {
        auto* realization = New<PUMLRealization>("UMLRealization");
        realization->SetClient(client);
        realization->SetSupplier(supplier);
        return realization;
    }
    // C specializes B, B specializes A, and C realizes interface I. The realization comes
    // first, so orders show that generalizations are taken before realizations.
    struct Hierarchy {
        PUMLClass *A, *B, *C;
        PUMLInterface* I;
    };
    Hierarchy MakeHierarchy()
    {
        Hierarchy h { Named<PUMLClass>("UMLClass", "A"), Named<PUMLClass>("UMLClass", "B"),
            Named<PUMLClass>("UMLClass", "C"), Named<PUMLInterface>("UMLInterface", "I") };
        Realize(h.C, h.I);
        Generalize(h.C, h.B);
        Generalize(h.B, h.A);
        return h;
    }
    // Gives the objects themselves, for results such as relationships that were never given a
    // name.
    static std::vector<PObject*> Items(const POrderedSet& set) { return { set.begin(), set.end() }; }
    // Works only for sets whose objects are all PModel, as the result of the cast is used
    // directly.
    static std::vector<std::string> Names(const POrderedSet& set)
    {
        std::vector<std::string> names;
        for (PObject* object : set)
            names.push_back(dynamic_cast<PModel*>(object)->GetName());
        return names;
    }
};

TEST_F(UMLQueryTest, SupertypesComeLevelByLevelGeneralizationsBeforeRealizations)
{
    const auto [a, b, c, i] = MakeHierarchy();
    // A realization of something that is not generalizable adds nothing.
    Realize(c, Named<PUMLAttribute>("UMLAttribute", "x"));

    const struct {
        PUMLGeneralizableElement* Start;
        std::vector<std::string> Expected;
    } cases[] = { { c, { "C", "B", "I", "A" } }, { b, { "B", "A" } }, { a, { "A" } }, { i, { "I" } } };
    for (const auto& row : cases) {
        POrderedSet set;
        CollectAllSupertypes(row.Start, set);
        EXPECT_EQ(Names(set), row.Expected) << row.Expected.front();
    }
}

TEST_F(UMLQueryTest, SupertypesEndOnGeneralizationCycles)
{
    auto* a = Named<PUMLClass>("UMLClass", "A");
    auto* b = Named<PUMLClass>("UMLClass", "B");
    auto* self = Named<PUMLClass>("UMLClass", "S");
    // Starting from A, B is added, and B leads back to A, which the set already holds, so the walk
    // ends. S, its own parent, ends in the same way after one element.
    Generalize(a, b);
    Generalize(b, a);
    Generalize(self, self);
    POrderedSet set;
    CollectAllSupertypes(a, set);
    EXPECT_EQ(Names(set), (std::vector<std::string> { "A", "B" }));
    POrderedSet selfSet;
    CollectAllSupertypes(self, selfSet);
    EXPECT_EQ(Names(selfSet), std::vector<std::string> { "S" });
}

TEST_F(UMLQueryTest, SupertypesExpandWhatTheSetHeldAndRefuseOtherElements)
{
    auto* a = Named<PUMLClass>("UMLClass", "A");
    auto* b = Named<PUMLClass>("UMLClass", "B");
    auto* c = Named<PUMLClass>("UMLClass", "C");
    Generalize(b, a);
    POrderedSet set;
    // B is in the set before the call and C has no supertypes. C is added behind B, then B is
    // expanded too, which brings in A: hence B, C, A.
    set.Add(b);
    CollectAllSupertypes(c, set);
    EXPECT_EQ(Names(set), (std::vector<std::string> { "B", "C", "A" }));

    POrderedSet mixed;
    mixed.Add(Named<PUMLAttribute>("UMLAttribute", "x"));
    // An attribute cannot be generalized, so the set is refused as a whole, and b must not remain
    // in it after the exception.
    EXPECT_THROW(CollectAllSupertypes(b, mixed), EInvalidCast);
    EXPECT_EQ(Names(mixed), (std::vector<std::string> { "x" })); // unchanged

    POrderedSet none;
    CollectAllSupertypes(nullptr, none);
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(UMLQueryTest, CollectionItemsByName)
{
    auto* c = Named<PUMLClass>("UMLClass", "C");
    auto* f = Named<PUMLOperation>("UMLOperation", "f");
    auto* g = Named<PUMLOperation>("UMLOperation", "g");
    f->SetOwner(c);
    g->SetOwner(c);
    POrderedSet set;
    // Already in the set, g keeps its place in front, and collecting f and g then adds only f.
    set.Add(g);
    CollectCollectionItems(c, "Operations", set);
    EXPECT_EQ(Items(set), (std::vector<PObject*> { g, f }));
    // Collection names are matched with letter case, so "operations" is unknown. An unknown name
    // raises an error and does not count as an empty collection.
    EXPECT_THROW(CollectCollectionItems(c, "operations", set), EMetaCollectionNotExist);
    EXPECT_THROW(CollectCollectionItems(c, "NoSuchCollection", set), EMetaCollectionNotExist);
}

TEST_F(UMLQueryTest, InheritedCollectionItemsFollowTheSupertypes)
{
    const auto [a, b, c, i] = MakeHierarchy();
    for (auto [owner, name] : { std::pair<PUMLClassifier*, const char*> { a, "a" }, { b, "b1" }, { b, "b2" },
             { c, "c" }, { i, "i" } })
        Named<PUMLOperation>("UMLOperation", name)->SetOwner(owner);
    POrderedSet set;
    CollectInheritedCollectionItems(c, "Operations", set);
    // Follows the supertype order C, B, I, A, with the two operations of B in the order in which
    // they were added.
    EXPECT_EQ(Names(set), (std::vector<std::string> { "c", "b1", "b2", "i", "a" }));

    // A supertype whose class lacks the collection is passed over.
    auto* e = Named<PUMLEnumeration>("UMLEnumeration", "E");
    // E inherits from a class that has no "Literals". Asking that class directly would raise
    // EMetaCollectionNotExist, but the inherited query goes on and returns E's own literal.
    Generalize(e, a);
    auto* literal = Named<PUMLEnumerationLiteral>("UMLEnumerationLiteral", "red");
    literal->SetEnumeration(e);
    POrderedSet literals;
    CollectInheritedCollectionItems(e, "Literals", literals);
    EXPECT_EQ(Names(literals), std::vector<std::string> { "red" });
}

TEST_F(UMLQueryTest, AttachedRelationshipsOfAClassInGroupOrder)
{
    auto* c = Named<PUMLClass>("UMLClass", "C");
    auto* other = Named<PUMLClass>("UMLClass", "O");
    // Made before the dependency in which C is the client, yet expected after it: the order
    // follows the groups, not creation. The specialization and the generalization below are made
    // in reverse for the same reason.
    auto* supplied = New<PUMLDependency>("UMLDependency");
    supplied->SetClient(other);
    supplied->SetSupplier(c);
    auto* uses = New<PUMLDependency>("UMLDependency");
    uses->SetClient(c);
    uses->SetSupplier(other);
    PUMLGeneralization* specialization = Generalize(other, c);
    PUMLGeneralization* generalization = Generalize(c, other);
    auto* association = New<PUMLAssociation>("UMLAssociation");
    auto* end = New<PUMLAssociationEnd>("UMLAssociationEnd");
    // The class meets the association only through this end; the result holds the association and
    // not the end.
    end->SetParticipant(c);
    end->SetAssociation(association);
    auto* associationClass = New<PUMLAssociationClass>("UMLAssociationClass");
    associationClass->SetClassSide(c);

    POrderedSet set;
    EXPECT_TRUE(CollectAttachedRelationships(c, set));
    EXPECT_EQ(Items(set),
        (std::vector<PObject*> {
            uses, supplied, generalization, specialization, association, associationClass }));
    // The result tells whether anything was added. A second run finds all six already in the set,
    // returns false and leaves the count alone.
    EXPECT_FALSE(CollectAttachedRelationships(c, set));
    EXPECT_EQ(set.GetCount(), 6);

    // The next step of the closure: the association brings its association class.
    associationClass->SetAssociationSide(association);
    // Neither the association asked about nor its participant C is added, only the association
    // class.
    POrderedSet fromAssociation;
    EXPECT_TRUE(CollectAttachedRelationships(association, fromAssociation));
    EXPECT_EQ(Items(fromAssociation), std::vector<PObject*> { associationClass });
    EXPECT_FALSE(CollectAttachedRelationships(nullptr, fromAssociation));
}

TEST_F(UMLQueryTest, AttachedRelationshipsOfOtherKinds)
{
    auto* role = New<PUMLClassifierRole>("UMLClassifierRole");
    auto* sent = New<PUMLMessage>("UMLMessage");
    auto* received = New<PUMLMessage>("UMLMessage");
    // The received message is linked first, but the sent one is expected first, so the order of
    // linking does not decide.
    received->SetReceiver(role);
    sent->SetSender(role);

    auto* instance = New<PUMLObject>("UMLObject");
    auto* link = New<PUMLLink>("UMLLink");
    auto* linkEnd = New<PUMLLinkEnd>("UMLLinkEnd");
    linkEnd->SetLink(link);
    // As with associations, the link is reached through its end and is what the result holds.
    linkEnd->SetInstance(instance);
    auto* sending = New<PUMLStimulus>("UMLStimulus");
    auto* receiving = New<PUMLStimulus>("UMLStimulus");
    receiving->SetReceiver(instance);
    sending->SetSender(instance);

    auto* useCase = New<PUMLUseCase>("UMLUseCase");
    auto* includes = New<PUMLInclude>("UMLInclude");
    // The use case is the base here, so it is the one that includes; in the next relationship it
    // is the addition and is included by another.
    includes->SetBase(useCase);
    auto* includer = New<PUMLInclude>("UMLInclude");
    includer->SetAddition(useCase);
    auto* extend = New<PUMLExtend>("UMLExtend");
    extend->SetExtension(useCase);
    auto* extender = New<PUMLExtend>("UMLExtend");
    extender->SetBase(useCase);

    auto* state = New<PUMLSimpleState>("UMLSimpleState");
    auto* outgoing = New<PUMLTransition>("UMLTransition");
    outgoing->SetSource(state);
    auto* incoming = New<PUMLTransition>("UMLTransition");
    incoming->SetTarget(state);

    // For the use case the expected groups run: extended by, extends, included by, includes. For
    // the state, incoming comes before outgoing, although the outgoing transition was made and
    // linked first.
    const struct {
        PUMLModelElement* Element;
        std::vector<PObject*> Expected;
    } cases[] = {
        { role, { sent, received } },
        { instance, { link, sending, receiving } },
        { useCase, { extender, extend, includer, includes } },
        { state, { incoming, outgoing } },
    };
    for (const auto& row : cases) {
        // The elements have no names, so the class name tells which row failed.
        SCOPED_TRACE(row.Element->GetClassName());
        POrderedSet set;
        EXPECT_TRUE(CollectAttachedRelationships(row.Element, set));
        EXPECT_EQ(Items(set), row.Expected);
        EXPECT_FALSE(CollectAttachedRelationships(row.Element, set));
    }
}

} // namespace
