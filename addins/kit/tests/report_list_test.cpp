/*
 * Fills a report list of three columns and reads it back through its own calls and through its Qt
 * model. Rows go in by batches, each with one state for all its rows, and are then addressed by an
 * index from 0. The test shares one list from start to end, so later checks depend on the rows
 * added earlier.
 */
#include "addins/kit/forms/report_list.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <gtest/gtest.h>

namespace {

using kit::TRowState;

// The report list's own table of rows: appended in order, states and texts per row, nothing
// outside its rows, emptied whole.
TEST(ReportListTest, RowsKeepTheirCellsAndStatesAndIgnoreIndicesOutside)
{
    kit::TReportList list { QStringLiteral("Report"),
        { { QStringLiteral("name"), 100 }, { QStringLiteral("where"), 100 },
            { QStringLiteral("state"), 80 } } };
    int insertions = 0;
    QObject::connect(list.model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    list.AddRows({ { "a", "/x", "wait" }, { "b", "/y", "wait" } }, TRowState::Waiting);
    // A row given fewer cells than columns has empty ones.
    list.AddRows({ { "c" } }, TRowState::Working);
    list.AddRows({}, TRowState::Waiting);
    // One signal for each batch that has rows: two rows together count once, and the empty batch
    // sends none.
    EXPECT_EQ(insertions, 2);
    ASSERT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.GetCell(1, 0), QStringLiteral("b"));
    EXPECT_EQ(list.GetCell(1, 1), QStringLiteral("/y"));
    EXPECT_EQ(list.GetCell(2, 1), QString());
    EXPECT_EQ(list.GetRowState(2), TRowState::Working);
    // QIcon has no equality operator, so the cache keys are compared. The state image belongs to
    // the first column only.
    EXPECT_EQ(list.model()->data(list.model()->index(2, 0), Qt::DecorationRole).value<QIcon>().cacheKey(),
        kit::StateImage(TRowState::Working).cacheKey());
    EXPECT_FALSE(list.model()->data(list.model()->index(2, 1), Qt::DecorationRole).isValid());

    // The text goes to the state column, index 2, and leaves the name as it was.
    list.SetRowState(0, TRowState::Failed, QStringLiteral("실패"));
    EXPECT_EQ(list.GetRowState(0), TRowState::Failed);
    EXPECT_EQ(list.GetCell(0, 2), QStringLiteral("실패"));
    EXPECT_EQ(list.GetCell(0, 0), QStringLiteral("a"));
    // These indices lie just outside the valid 0 to 2. Reading there answers Waiting, which is
    // also a real state, so the answer alone does not show that a row exists.
    for (int outside : { -1, 3 }) {
        list.SetRowState(outside, TRowState::Done, QStringLiteral("done"));
        list.ShowRow(outside);
        EXPECT_EQ(list.GetCell(outside, 0), QString());
        EXPECT_EQ(list.GetRowState(outside), TRowState::Waiting);
    }
    EXPECT_EQ(list.GetCell(0, 3), QString());
    EXPECT_EQ(list.CurrentRow(), -1);
    list.ShowRow(1);
    EXPECT_EQ(list.CurrentRow(), 1);

    EXPECT_EQ(list.GetHeaderText(1), QStringLiteral("where"));
    list.SetHeaderText(1, QStringLiteral("위치"));
    EXPECT_EQ(list.GetHeaderText(1), QStringLiteral("위치"));

    list.Clear();
    EXPECT_EQ(list.RowCount(), 0);
    // Clearing drops the current row too, and the next row added is row 0 again.
    EXPECT_EQ(list.CurrentRow(), -1);
    list.AddRows({ { "d", "/z", "wait" } }, TRowState::Waiting);
    EXPECT_EQ(list.GetCell(0, 0), QStringLiteral("d"));
}

} // namespace
