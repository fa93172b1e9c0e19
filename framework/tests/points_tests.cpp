/*
 * Exercises a point list of fixed capacity, its clean-up and elbow-making passes, and its text
 * form of "x,y" items separated by semicolons. The list keeps a count apart from its slots:
 * editing moves the count, while slots beyond it stay readable and writable by index. Reading text
 * fills the list item by item, so an error leaves the points read before it in place. The two
 * helpers build a list from literals and copy its counted points out for comparison.
 */
#include "framework/drawing/points.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// The result of Add is dropped, so a literal longer than the capacity would be cut short silently.
std::unique_ptr<PPoints> Make(std::initializer_list<TPoint> points)
{
    auto list = std::make_unique<PPoints>();
    for (const TPoint p : points)
        list->Add(p);
    return list;
}

// Copies the counted points alone, so leftovers in slots past the count do not affect a
// comparison.
std::vector<TPoint> Of(const PPoints& points)
{
    return { points.Items().begin(), points.Items().end() };
}

TEST(PPoints, StartsEmptyWithZeroSlots)
{
    const auto list = std::make_unique<PPoints>();
    EXPECT_EQ(list->Count(), 0);
    // Starts at a value other than zero, so the test can see that the last slot was really read.
    TPoint p { 7, 7 };
    list->GetPoint(1023, p);
    EXPECT_EQ(p, (TPoint { 0, 0 }));
}

TEST(PPoints, InsertAndDelete)
{
    auto list = Make({ { 1, 1 }, { 2, 2 }, { 3, 3 } });
    EXPECT_TRUE(list->Insert(0, { 9, 9 }));
    EXPECT_EQ(Of(*list), (std::vector<TPoint> { { 9, 9 }, { 1, 1 }, { 2, 2 }, { 3, 3 } }));
    list->Delete(list->Count() - 1);
    EXPECT_EQ(Of(*list), (std::vector<TPoint> { { 9, 9 }, { 1, 1 }, { 2, 2 } }));
    // Valid insert positions run from 0 to the count. The count is 3 here, so 4 would leave a gap
    // and is refused, while 3 further down appends.
    EXPECT_FALSE(list->Insert(4, { 5, 5 }));
    EXPECT_FALSE(list->Insert(-1, { 5, 5 }));
    // A delete outside 0..2 is ignored and leaves the count alone.
    list->Delete(3);
    list->Delete(-1);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_TRUE(list->Insert(3, { 4, 4 }));
    EXPECT_EQ(list->Point(3), (TPoint { 4, 4 }));
}

TEST(PPoints, SlotsBeyondCountKeepTheirValues)
{
    auto list = Make({ { 1, 1 }, { 2, 2 } });
    // Clearing resets the count and leaves the slots as they were.
    list->Clear();
    TPoint p;
    list->GetPoint(1, p);
    EXPECT_EQ(p, (TPoint { 2, 2 }));
    // Writing a slot past the count does not extend the list.
    list->SetPoint(5, { 6, 6 });
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(list->Point(5), (TPoint { 6, 6 }));
    // Indexes outside 0..1023 are ignored on writing. Point answers (0, 0) for them, whereas
    // GetPoint leaves its output untouched, as the next test shows.
    list->SetPoint(1024, { 1, 1 });
    list->SetPoint(-1, { 1, 1 });
    EXPECT_EQ(list->Point(1024), (TPoint { 0, 0 }));
}

TEST(PPoints, FullListRefusesMore)
{
    auto list = std::make_unique<PPoints>();
    for (int32_t i = 0; i < PPoints::Capacity; ++i)
        ASSERT_TRUE(list->Add({ i, -i }));
    EXPECT_FALSE(list->Add({ 5, 5 }));
    // A full list has no room to shift into, so inserting must fail without pushing the last point
    // out or moving the first.
    EXPECT_FALSE(list->Insert(0, { 5, 5 }));
    EXPECT_EQ(list->Count(), 1024);
    EXPECT_EQ(list->Point(0), (TPoint { 0, 0 }));
    TPoint p { 7, 7 };
    list->GetPoint(1024, p);
    EXPECT_EQ(p, (TPoint { 7, 7 }));
}

TEST(PPoints, AssignAndEquals)
{
    auto a = Make({ { 1, 2 }, { 3, 4 } });
    auto b = Make({ { 1, 2 }, { 3, 4 }, { 5, 6 } });
    b->Delete(2); // a stale slot that a lacks
    // Equality looks at the count and the points within it, so the leftover (5, 6) does not
    // matter.
    EXPECT_TRUE(a->Equals(*b));
    b->SetPoint(1, { 3, 5 });
    EXPECT_FALSE(a->Equals(*b));
    auto c = Make({ { 1, 2 } });
    EXPECT_FALSE(a->Equals(*c));
    c->Assign(a.get());
    EXPECT_TRUE(c->Equals(*a));
    // Assigning null changes nothing; it does not empty the list.
    c->Assign(nullptr);
    EXPECT_TRUE(c->Equals(*a));
}

TEST(PPoints, RemoveRedundantRectilinearPoints)
{
    auto a = Make({ { 0, 0 }, { 0, 0 }, { 0, 10 }, { 5, 10 } });
    a->RemoveRedundantRectilinearPoints();
    EXPECT_EQ(Of(*a), (std::vector<TPoint> { { 0, 0 }, { 0, 10 }, { 5, 10 } }));
    // (0, 5) shares its x with both neighbours, so the straight run needs its two ends alone.
    auto b = Make({ { 0, 0 }, { 0, 5 }, { 0, 10 } });
    b->RemoveRedundantRectilinearPoints();
    EXPECT_EQ(Of(*b), (std::vector<TPoint> { { 0, 0 }, { 0, 10 } }));
    auto c = Make({ { 0, 0 }, { 0, 0 } }); // the last pair is never compared
    c->RemoveRedundantRectilinearPoints();
    EXPECT_EQ(c->Count(), 2);
}

TEST(PPoints, RemoveRedundantPoints)
{
    auto a = Make({ { 0, 0 }, { 3, 2 }, { 50, 40 }, { 100, 0 } });
    a->RemoveRedundantPoints(); // (0,0) lies close to (3,2): the earlier one goes
    EXPECT_EQ(Of(*a), (std::vector<TPoint> { { 3, 2 }, { 50, 40 }, { 100, 0 } }));
    // (50, 2) lies 2 off the line between its neighbours, which is within the tolerance, so it
    // goes. The right angle at (100, 0) stays.
    auto b = Make({ { 0, 0 }, { 50, 2 }, { 100, 0 }, { 100, 100 } });
    b->RemoveRedundantPoints();
    EXPECT_EQ(Of(*b), (std::vector<TPoint> { { 0, 0 }, { 100, 0 }, { 100, 100 } }));
    // These points are all close together, yet two remain, so the result can still be drawn as a
    // segment.
    auto c = Make({ { 0, 0 }, { 1, 1 }, { 2, 2 } });
    c->RemoveRedundantPoints();
    EXPECT_EQ(c->Count(), 2);
}

TEST(PPoints, MakeRectilinear)
{
    // The elbow takes the greater y of the two ends, as RectilinearCorner does.
    auto a = Make({ { 0, 0 }, { 10, 20 } });
    a->MakeRectilinear();
    EXPECT_EQ(Of(*a), (std::vector<TPoint> { { 0, 0 }, { 0, 20 }, { 10, 20 } }));
    auto b = Make({ { 0, 20 }, { 10, 0 } });
    b->MakeRectilinear();
    EXPECT_EQ(Of(*b), (std::vector<TPoint> { { 0, 20 }, { 10, 20 }, { 10, 0 } }));
    // On a straight segment the elbow equals its second end, hence the doubled points. A list of n
    // points becomes 2n - 1, here 5.
    auto c = Make({ { 0, 0 }, { 10, 0 }, { 10, 10 } }); // straight segments get an elbow too
    c->MakeRectilinear();
    EXPECT_EQ(Of(*c), (std::vector<TPoint> { { 0, 0 }, { 10, 0 }, { 10, 0 }, { 10, 10 }, { 10, 10 } }));
}

TEST(PPoints, MakeRectilinearElbowsWhatFits)
{
    auto list = std::make_unique<PPoints>();
    for (int32_t i = 0; i < 600; ++i)
        list->Add({ i, i });
    list->MakeRectilinear();
    // 424 elbows fill the list: the first 424 segments have one, the last 175 none.
    ASSERT_EQ(list->Count(), PPoints::Capacity);
    // Segment k runs from (k, k) to (k + 1, k + 1) with its elbow at (k, k + 1), so point k moves
    // to index 2k while elbows last. The last elbow is at 2 * 423 + 1 = 847. From there on points
    // follow directly, and point 599 ends at 848 + 175 = 1023.
    EXPECT_EQ(list->Point(1), (TPoint { 0, 1 }));
    EXPECT_EQ(list->Point(846), (TPoint { 423, 423 }));
    EXPECT_EQ(list->Point(847), (TPoint { 423, 424 }));
    EXPECT_EQ(list->Point(848), (TPoint { 424, 424 }));
    EXPECT_EQ(list->Point(849), (TPoint { 425, 425 }));
    EXPECT_EQ(list->Point(1023), (TPoint { 599, 599 }));

    auto fits = std::make_unique<PPoints>();
    // 512 is the largest count whose segments can all get an elbow: 512 + 511 = 1023.
    for (int32_t i = 0; i < 512; ++i)
        fits->Add({ i, i });
    fits->MakeRectilinear();
    EXPECT_EQ(fits->Count(), 1023);
}

TEST(PointText, Write)
{
    EXPECT_EQ(PointsToStr(*Make({ { 10, 20 }, { -5, 7 } })), "10,20;-5,7");
    EXPECT_EQ(PointsToStr(*Make({})), "");
    // The smallest int is written as a difference because 2147483648 does not fit int. Its
    // magnitude does not fit either, so the writer cannot simply negate it.
    EXPECT_EQ(PointToStr({ -2147483647 - 1, 0 }), "-2147483648,0");
}

// Expected is checked for failing texts too: it then holds the points read before the bad item.
struct ReadCase {
    const char* Text;
    std::vector<TPoint> Expected;
    bool Fails;
};

TEST(PointText, Read)
{
    // Blanks may precede a number but not follow one within an item. A semicolon at the end, with
    // or without blanks after it, adds no item, while an empty item before further text is an
    // error.
    const ReadCase cases[] = {
        { "", {}, false },
        { "   ", {}, false },
        { "\t \r\n", {}, false },
        { "1,2;", { { 1, 2 } }, false },
        { "1,2; ", { { 1, 2 } }, false },
        { " 1,2", { { 1, 2 } }, false },
        { "10,20;-5,7", { { 10, 20 }, { -5, 7 } }, false },
        { "1, 2;3,+4", { { 1, 2 }, { 3, 4 } }, false },
        { "1,2;;3,4", { { 1, 2 } }, true }, // the empty item fails
        { "1 ,2", {}, true }, // trailing blank in the x part
        { "1,2 ;3,4", {}, true },
        { "12", {}, true }, // no comma: the x part is empty
        { ",5", {}, true },
        { "5,", {}, true },
        { "1,2;x,4;5,6", { { 1, 2 } }, true },
        { "1,2;3,99999999999", { { 1, 2 } }, true },
        { ";1,2", {}, true },
    };
    for (const ReadCase& c : cases) {
        auto list = Make({ { 100, 100 } }); // read replaces what was there
        if (c.Fails)
            EXPECT_THROW(StrToPoints(c.Text, *list), EConvertError) << c.Text;
        else
            EXPECT_NO_THROW(StrToPoints(c.Text, *list)) << c.Text;
        EXPECT_EQ(Of(*list), c.Expected) << c.Text;
    }
}

TEST(PointText, ConversionErrorNamesTheBadPart)
{
    try {
        StrToPoint("1 ,2");
        FAIL();
    } catch (const EConvertError& e) {
        // The message quotes the x part alone, with its trailing blank, and not the whole item.
        EXPECT_EQ(e.Message(), "'1 ' is not a valid integer value");
    }
}

TEST(PointText, AppendKeepsWhatIsThere)
{
    auto list = Make({ { 1, 1 } });
    AppendPointsFromStr("2,2;3,3", *list);
    EXPECT_EQ(Of(*list), (std::vector<TPoint> { { 1, 1 }, { 2, 2 }, { 3, 3 } }));
}

TEST(PointText, MoreThanTheCapacityIsReported)
{
    std::string text;
    // Builds 1025 items, one more than the list can hold.
    for (int i = 0; i < 1025; ++i)
        text += std::to_string(i) + ",0;";
    auto list = std::make_unique<PPoints>();
    EXPECT_THROW(StrToPoints(text, *list), EPointListFull);
    EXPECT_EQ(list->Count(), 1024);
    EXPECT_EQ(list->Point(1023), (TPoint { 1023, 0 }));

    // Cuts off the last item, leaving exactly 1024 and a closing semicolon.
    text.resize(text.rfind("1024,"));
    EXPECT_NO_THROW(StrToPoints(text, *list));
    EXPECT_EQ(list->Count(), 1024);
    const auto copy = std::make_unique<PPoints>(*list);
    StrToPoints(PointsToStr(*copy), *list);
    EXPECT_TRUE(list->Equals(*copy));
}

// Padding read from a file is not a point: a full list followed by a long run of
// blanks and control characters reads without complaint.
TEST(PointText, BlankTailAfterAFullList)
{
    std::string text;
    for (int i = 0; i < PPoints::Capacity; ++i)
        text += std::to_string(i) + ",1;";
    // The list is already full when these 262144 blanks begin, so fullness may be reported only
    // once another real item turns up.
    text += std::string(1 << 18, ' ') + "\t\r\n";
    auto list = std::make_unique<PPoints>();
    EXPECT_NO_THROW(StrToPoints(text, *list));
    EXPECT_EQ(list->Count(), PPoints::Capacity);
    EXPECT_EQ(list->Point(PPoints::Capacity - 1), (TPoint { PPoints::Capacity - 1, 1 }));
}

} // namespace
