/*
 * Checks the answers an owner gives about the names and places of its parts: the first free number
 * after a word, whether a name is taken, who bears it, and at which index a part stands. The tests
 * rename, remove, add and move parts, then ask again, so stale bookkeeping would show as a wrong
 * answer. Sizes on both sides of the point where names begin to be counted are used, and the
 * results must be alike. For free numbers, a plain reading of all names serves as the reference.
 */
#include "framework/model/list_positions.h"
#include "framework/model/owned_names.h"
#include "framework/tests/model_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The first number from 1 that no owned model's name takes after the word, read from every
// name: what the counted names must always answer.
int FirstFreeByReading(const PModel& owner, const std::string& word)
{
    // With n parts at most n numbers are taken, so the first free one is at most n + 1. The n + 2
    // entries cover 0 to n + 1, so the search below always meets a free entry. Larger numbers
    // cannot affect the answer and are skipped: for Class1, Class2 and Class9 there are five
    // entries, 9 is ignored and the answer is 3.
    std::vector<bool> taken(static_cast<size_t>(owner.GetOwnedModelCount()) + 2, false);
    for (int i = 0; i < owner.GetOwnedModelCount(); ++i) {
        const int number = POwnedNames::NumberAfter(word, owner.GetOwnedModelAt(i)->GetName());
        if (number > 0 && static_cast<size_t>(number) < taken.size())
            taken[static_cast<size_t>(number)] = true;
    }
    size_t first = 1;
    while (taken[first])
        ++first;
    return static_cast<int>(first);
}

class OwnedNamesTest : public ModelTest { };

TEST(OwnedNames, ANumberCountsInItsShortestDecimalTextOfUpToNineDigits)
{
    struct Case {
        const char* Name;
        int Number;
    };
    // A result of 0 means the name does not count for the word. Leading zeros, signs, spaces and
    // trailing letters all give 0, as does a tenth digit, and the word itself is matched with
    // regard to case.
    const Case cases[] = { { "Class1", 1 }, { "Class12", 12 }, { "Class999999999", 999999999 },
        { "Class1000000000", 0 }, { "Class", 0 }, { "Class0", 0 }, { "Class01", 0 }, { "Class-1", 0 },
        { "Class+1", 0 }, { "Class1a", 0 }, { "class1", 0 }, { "Classes1", 0 }, { "Class 1", 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(POwnedNames::NumberAfter("Class", c.Name), c.Number) << c.Name;
}

TEST_F(OwnedNamesTest, TheFirstFreeNumberFollowsRenamesAndPartsLeavingAtAnySize)
{
    // Below and far above the size from which an owner keeps its names counted.
    for (const int size : { 5, 200 }) {
        TItem* owner = NewItem("Owner");
        std::vector<TItem*> parts;
        for (int i = 0; i < size; ++i)
            parts.push_back(NewItem("Class" + std::to_string(i + 1), owner));
        // The parts are named Class1 up to Class followed by size, without a gap, so the next
        // number is size + 1. A word that no part uses starts at 1.
        EXPECT_EQ(owner->GetFirstFreeNameNumber("Class"), size + 1);
        EXPECT_EQ(owner->GetFirstFreeNameNumber("Package"), 1);

        // The fixed seed makes every run take the same steps, so a failure reported with its size
        // and step can be reached again.
        std::mt19937 random(7);
        for (int step = 0; step < 400; ++step) {
            TItem* part = parts[random() % parts.size()];
            switch (random() % 4) {
            case 0:
                // A rename that frees its number, maybe a low one.
                part->SetName("Renamed" + std::to_string(step));
                break;
            case 1:
                // The numbers run from 0 to size + 2. This brings in Class0, which does not count,
                // names that other parts already bear, and numbers just above the initial range.
                part->SetName("Class" + std::to_string(random() % (size + 3)));
                break;
            case 2:
                // Toggles the part between inside and outside. Parts outside stay in the vector,
                // so later steps may rename them while they have no owner, and they then come back
                // under a name the owner has not yet seen.
                if (part->GetOwner())
                    owner->RemoveOwnedElement(part);
                else
                    owner->AddOwnedElement(part);
                break;
            default:
                // A new part named as a default name would be.
                parts.push_back(NewItem("", owner));
                parts.back()->SetName("Class" + std::to_string(owner->GetFirstFreeNameNumber("Class")));
                break;
            }
            // Compared after every step rather than once at the end, so that the first step that
            // upsets the count is the one reported.
            ASSERT_EQ(owner->GetFirstFreeNameNumber("Class"), FirstFreeByReading(*owner, "Class"))
                << "size " << size << ", step " << step;
            ASSERT_EQ(owner->GetFirstFreeNameNumber("Renamed"), FirstFreeByReading(*owner, "Renamed"));
        }
    }
}

TEST_F(OwnedNamesTest, ContainsNameAndFindByNameAgreeWithTheNamesAtAnySize)
{
    for (const int size : { 5, 100 }) {
        TItem* owner = NewItem("Owner");
        std::vector<TItem*> parts;
        for (int i = 0; i < size; ++i)
            parts.push_back(NewItem("N" + std::to_string(i % 10), owner));
        EXPECT_TRUE(owner->ContainsName("N3"));
        // Names are compared whole, so N10 is not found although N1 is there.
        EXPECT_FALSE(owner->ContainsName("N10"));
        // Several parts may share the name, and the one standing first in the owner is the answer.
        EXPECT_EQ(owner->FindByName("N3"), parts[3]);
        // A name several parts share stays taken until the last of them gives it up.
        TItem* last = nullptr;
        for (TItem* part : parts)
            if (part->GetName() == "N3") {
                // Renames the previous bearer each time another is found, so only the last one
                // keeps N3. With 100 parts, those at 3, 13 and so on up to 83 become Other and the
                // one at 93 remains. With 5 parts nothing is renamed.
                if (last)
                    last->SetName("Other");
                last = part;
            }
        EXPECT_TRUE(owner->ContainsName("N3"));
        EXPECT_EQ(owner->FindByName("N3"), last);
        owner->RemoveOwnedElement(last);
        EXPECT_FALSE(owner->ContainsName("N3"));
        EXPECT_EQ(owner->FindByName("N3"), nullptr);
        parts[0]->SetName("N3");
        EXPECT_TRUE(owner->ContainsName("N3"));
        EXPECT_EQ(owner->FindByName("N3"), parts[0]);
    }
}

TEST_F(OwnedNamesTest, APartThatMovesToAnotherOwnerTakesItsNameAlong)
{
    TItem* from = NewItem("From");
    TItem* to = NewItem("To");
    std::vector<TItem*> parts;
    for (int i = 0; i < 40; ++i) {
        parts.push_back(NewItem("Class" + std::to_string(i + 1), from));
        NewItem("Class" + std::to_string(i + 1), to);
    }
    EXPECT_EQ(from->GetFirstFreeNameNumber("Class"), 41);
    // Adding the part to another owner also takes it away from the first, with no separate
    // removal. Class5 becomes free in from, while to now has two parts of that name.
    to->AddOwnedElement(parts[4]);
    EXPECT_EQ(from->GetFirstFreeNameNumber("Class"), 5);
    EXPECT_FALSE(from->ContainsName("Class5"));
    // Only one of the two bearers leaves, so the name must be counted per part and not just marked
    // as present or absent.
    to->RemoveOwnedElement(parts[4]);
    EXPECT_TRUE(to->ContainsName("Class5")) << "the other part of that name is still there";
    from->AddOwnedElement(parts[4]);
    EXPECT_EQ(from->GetFirstFreeNameNumber("Class"), 41);
}

TEST_F(OwnedNamesTest, TheOwnedModelsStampChangesWithEveryPartThatComesOrGoes)
{
    TItem* owner = NewItem("Owner");
    TItem* part = NewItem("A", owner);
    // The tests compare the stamp only with an earlier reading, since its starting value has no
    // meaning of its own.
    const uint32_t first = owner->GetOwnedModelsStamp();
    part->SetName("B");
    EXPECT_EQ(owner->GetOwnedModelsStamp(), first) << "a name is no place";
    owner->RemoveOwnedElement(part);
    // The second removal finds nothing to remove and must leave the stamp alone, so the total
    // change is one and not two.
    owner->RemoveOwnedElement(part);
    EXPECT_EQ(owner->GetOwnedModelsStamp(), first + 1) << "what is not there cannot leave";
    owner->AddOwnedElement(part);
    EXPECT_EQ(owner->GetOwnedModelsStamp(), first + 2);
}

TEST_F(OwnedNamesTest, PlacesAreTheSameWhetherSearchedOrReadIntoATable)
{
    TItem* owner = NewItem("Owner");
    std::vector<TItem*> parts;
    for (int i = 0; i < 50; ++i)
        parts.push_back(NewItem("P" + std::to_string(i), owner));
    TItem* stranger = NewItem("Stranger");
    PListPositions positions;
    // The first look-ups search, the later ones read the table; all answer alike.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 50; i += 7)
            EXPECT_EQ(positions.IndexOfOwnedModel(owner, parts[static_cast<size_t>(i)]), i);
    EXPECT_EQ(positions.IndexOfOwnedModel(owner, stranger), -1);
}

} // namespace
