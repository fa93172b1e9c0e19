// The writer's cache of what it asked of each model element, against real model elements.
#include "addins/xmi/export/xmi_answer_cache.h"
#include "addins/xmi/tests/xmi_export_support.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace MC = MORVANE::Client;
using hulvern::PXMIAnswerCache;

namespace {

class XmiAnswerCacheTest : public XmiExportTest {
protected:
    // `count` classes in one package, in the order made.
    std::vector<MC::Element> MakeClasses(int count)
    {
        const MC::UMLModel logical = Factory.CreateModel(Project);
        const MC::UMLPackage package = Factory.CreatePackage(logical);
        std::vector<MC::Element> classes;
        for (int i = 0; i < count; ++i) {
            const MC::UMLClass made = Factory.CreateClass(package);
            made.SetName("C" + std::to_string(i));
            classes.push_back(made);
        }
        return classes;
    }
};

TEST_F(XmiAnswerCacheTest, AnswersAreFoundByKeyWhileTheIndexGrows)
{
    // More than the first index holds at most half full, so that it grows on the way.
    const std::vector<MC::Element> classes = MakeClasses(700);
    PXMIAnswerCache cache;
    std::vector<PXMIAnswerCache::TAnswers*> first;
    for (size_t i = 0; i < classes.size(); ++i) {
        PXMIAnswerCache::TAnswers& answers = cache.AnswersOf(classes[i]);
        EXPECT_EQ(answers.Handle.GetInterface(), classes[i].GetInterface());
        EXPECT_EQ(answers.Position, i);
        answers.Guid = cache.Keep(classes[i].GetGuid());
        answers.HasGuid = true;
        first.push_back(&answers);
    }
    EXPECT_EQ(cache.GetCount(), classes.size());
    EXPECT_GT(cache.GetIndexSize(), size_t(1024));
    EXPECT_GE(cache.GetIndexSize(), 2 * classes.size());

    // In order (the recent places), in steps (the index), and the same element twice in a row.
    for (const size_t step : { size_t(1), size_t(7), size_t(0) }) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (size_t n = 0, i = 0; n < classes.size(); ++n, i = (i + (step ? step : n % 2)) % classes.size()) {
            PXMIAnswerCache::TAnswers& answers = cache.AnswersOf(classes[i]);
            ASSERT_EQ(&answers, first[i]) << i;
            EXPECT_EQ(answers.Guid, classes[i].GetGuid());
        }
    }
    EXPECT_EQ(cache.GetCount(), classes.size());

    // An empty handle is answered for, and not kept.
    EXPECT_EQ(cache.AnswersOf(MC::Element()).Handle.GetInterface(), nullptr);
    EXPECT_EQ(cache.GetCount(), classes.size());
}

TEST_F(XmiAnswerCacheTest, TheIndexTakesNoMoreThanTwiceTheLengthItNeeds)
{
    // At most half full, and no longer than twice the least length that is: the index of a large
    // export is fresh memory, probed at random.
    const std::vector<MC::Element> classes = MakeClasses(2100);
    for (const size_t count : { size_t(700), size_t(2100) }) {
        SCOPED_TRACE(std::to_string(count) + " answers");
        PXMIAnswerCache cache;
        for (size_t i = 0; i < count; ++i)
            cache.AnswersOf(classes[i]);
        EXPECT_EQ(cache.GetCount(), count);
        EXPECT_GE(cache.GetIndexSize(), 2 * count);
        EXPECT_LE(cache.GetIndexSize(), 4 * count);
    }
}

TEST_F(XmiAnswerCacheTest, ForgettingLetsGoOfEveryAnswer)
{
    const std::vector<MC::Element> classes = MakeClasses(3);
    PXMIAnswerCache cache;
    for (const MC::Element& element : classes) {
        PXMIAnswerCache::TAnswers& answers = cache.AnswersOf(element);
        answers.Guid = cache.Keep(element.GetGuid());
        answers.HasGuid = true;
    }
    cache.Forget();
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_EQ(cache.GetIndexSize(), 0u);

    // Asked again, the last asked first: made anew, nothing of before found.
    PXMIAnswerCache::TAnswers& again = cache.AnswersOf(classes[2]);
    EXPECT_EQ(again.Position, 0u);
    EXPECT_FALSE(again.HasGuid);
    EXPECT_TRUE(again.Guid.empty());
    EXPECT_EQ(cache.AnswersOf(classes[0]).Position, 1u);
    EXPECT_EQ(cache.GetCount(), 2u);
}

TEST_F(XmiAnswerCacheTest, ListsAndReferencesAreReadOnce)
{
    const std::vector<MC::Element> classes = MakeClasses(3);
    struct TCase {
        uint32_t Name; // below 64 an empty slot is a bit, from 64 an entry
        size_t Items;
    };
    for (const TCase& row : { TCase { 3, 0 }, TCase { 5, 2 }, TCase { 70, 0 }, TCase { 71, 2 } }) {
        SCOPED_TRACE("slot " + std::to_string(row.Name));
        PXMIAnswerCache cache;
        PXMIAnswerCache::TAnswers& answers = cache.AnswersOf(classes[0]);
        int reads = 0;
        const auto count = [&] {
            ++reads;
            return row.Items;
        };
        const auto item = [&](int32_t index) { return classes[static_cast<size_t>(index) + 1]; };
        const auto read = [&]() -> MC::Element {
            ++reads;
            return row.Items ? classes[1] : MC::Element();
        };
        for (int ask = 0; ask < 2; ++ask) {
            const std::span<const MC::Element> items = cache.ListOf(answers, row.Name, count, item);
            ASSERT_EQ(items.size(), row.Items);
            for (size_t i = 0; i < items.size(); ++i)
                EXPECT_EQ(items[i].GetInterface(), classes[i + 1].GetInterface());
            const MC::Element& target = cache.ReferenceOf(answers, row.Name, read);
            EXPECT_EQ(target.GetInterface(), row.Items ? classes[1].GetInterface() : nullptr);
        }
        EXPECT_EQ(reads, 2); // once for the list, once for the reference
    }
}

TEST_F(XmiAnswerCacheTest, ItemsOfWalkedListsAreFoundWithoutTheIndex)
{
    // Ten classes listed under the first, and each of them listing the rest, walked as the
    // passes walk containment: an item is asked again after its subtree asked others, and a
    // child asks for its owner through a handle of its own.
    const std::vector<MC::Element> classes = MakeClasses(700);
    const auto outerCount = [] { return size_t(10); };
    const auto outerItem = [&](int32_t index) { return classes[static_cast<size_t>(index) + 1]; };
    const auto innerCount = [&] { return classes.size() - 11; };
    const auto innerItem = [&](int32_t index) { return classes[static_cast<size_t>(index) + 11]; };
    PXMIAnswerCache cache;
    PXMIAnswerCache::TAnswers& top = cache.AnswersOf(classes[0]);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        const size_t before = cache.GetIndexLookups();
        const PXMIAnswerCache::TListWalk outer(cache, cache.ListOf(top, 3, outerCount, outerItem));
        ASSERT_EQ(outer.size(), 10u);
        for (const MC::Element& owned : outer) {
            PXMIAnswerCache::TAnswers& ownedAnswers = cache.AnswersOf(owned);
            EXPECT_EQ(ownedAnswers.Handle.GetInterface(), owned.GetInterface());
            {
                const PXMIAnswerCache::TListWalk inner(
                    cache, cache.ListOf(ownedAnswers, 4, innerCount, innerItem));
                ASSERT_EQ(inner.size(), classes.size() - 11);
                for (const MC::Element& item : inner) {
                    PXMIAnswerCache::TAnswers& answers = cache.AnswersOf(item);
                    EXPECT_EQ(answers.Handle.GetInterface(), item.GetInterface());
                    EXPECT_EQ(
                        cache.AnswersOf(*inner.begin()).Handle.GetInterface(), classes[11].GetInterface());
                    EXPECT_EQ(&cache.AnswersOf(item), &answers);
                    const MC::Element owner = owned;
                    EXPECT_EQ(&cache.AnswersOf(owner), &ownedAnswers);
                }
            }
            EXPECT_EQ(cache.AnswersOf(*outer.begin()).Handle.GetInterface(), classes[1].GetInterface());
            EXPECT_EQ(&cache.AnswersOf(owned), &ownedAnswers);
        }
        // The first walk finds each item's answers through the index once per list; the second
        // finds all of them from their places.
        if (pass == 1)
            EXPECT_EQ(cache.GetIndexLookups(), before);
        else
            EXPECT_GE(cache.GetIndexLookups() - before, classes.size() - 1);
    }
    EXPECT_EQ(cache.GetCount(), classes.size());

    // Past its walk, an item is found through the index, as any other element.
    const size_t before = cache.GetIndexLookups();
    const std::span<const MC::Element> listed = cache.ListOf(top, 3, outerCount, outerItem);
    EXPECT_EQ(&cache.AnswersOf(listed[5]), &cache.AnswersOf(classes[6]));
    EXPECT_EQ(cache.GetIndexLookups() - before, 1u);
}

} // namespace
