/*
 * Checks a table of cells addressed by row number and column name: sorting, column lookup, object
 * cells and the errors for bad access. The index values 10, 9 and 100 from MakeTable sort
 * differently as numbers and as text, so the result shows which comparison was used.
 */
#include "framework/core/table.h"

#include "framework/core/object.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Column(const PTable& table, const std::string& name)
{
    std::vector<std::string> values;
    for (int i = 0; i < table.GetRowCount(); ++i)
        values.push_back(table.GetValue(i, name));
    return values;
}

PTable MakeTable()
{
    PTable table({ "Index", "Name" });
    table.AddRow({ "10", "ten" });
    table.AddRow({ "9", "nine" });
    table.AddRow({ "100", "hundred" });
    return table;
}

} // namespace

TEST(Table, ColumnsCompareExactly)
{
    const PTable table({ "Index", "IDX" });
    EXPECT_EQ(table.IndexOfColumn("IDX"), 1);
    EXPECT_EQ(table.IndexOfColumn("idx"), -1);
    EXPECT_FALSE(table.HasColumn("index"));
}

TEST(Table, SortsNumericallyOrTextually)
{
    struct Case {
        bool Numeric;
        std::vector<std::string> Expected;
    };
    // As text "100" comes before "9", because the first characters decide. Each case needs a new
    // table, since Sort reorders the rows in place.
    for (const Case& c : { Case { true, { "9", "10", "100" } }, Case { false, { "10", "100", "9" } } }) {
        PTable table = MakeTable();
        table.Sort("Index", c.Numeric);
        EXPECT_EQ(Column(table, "Index"), c.Expected);
    }
    PTable table = MakeTable();
    table.Sort("Index", true);
    // Whole rows move, so the names must follow their index values.
    EXPECT_EQ(Column(table, "Name"), (std::vector<std::string> { "nine", "ten", "hundred" }));
}

TEST(Table, SortByUnknownColumnRaisesWithItsName)
{
    PTable table = MakeTable();
    try {
        table.Sort("OldIdx", true);
        FAIL() << "no exception";
    } catch (const EColumnNotExist& e) {
        EXPECT_EQ(e.Message(), "OldIdx");
    }
    // A failed sort must leave the rows in their earlier order.
    EXPECT_EQ(Column(table, "Index"), (std::vector<std::string> { "10", "9", "100" }));
}

TEST(Table, NumericSortOfNonNumberRaisesAndKeepsOrder)
{
    PTable table = MakeTable();
    table.AddRow({ "x", "bad" });
    EXPECT_THROW(table.Sort("Index", true), EConvertError);
    // The cell "x" cannot be converted, and the error must not leave the table half sorted.
    EXPECT_EQ(Column(table, "Index"), (std::vector<std::string> { "10", "9", "100", "x" }));
}

TEST(Table, ObjectCellsAndBadAccess)
{
    PObjectPtr<PObject> object(new PObject);
    PTable table({ "Index", "Name" });
    // The row has one cell for two columns. The missing one then reads as an empty text and a null
    // object, whereas a row with more cells than columns raises.
    EXPECT_EQ(table.AddRowWithObjects({ "1" }, { object.get() }), 0);
    EXPECT_EQ(table.GetObject(0, "Index"), object.get());
    EXPECT_EQ(table.GetObject(0, "Name"), nullptr);
    EXPECT_EQ(table.GetValue(0, "Name"), "");
    // A bad row number and an unknown column raise different exceptions, so a caller can tell them
    // apart.
    EXPECT_THROW(table.GetValue(1, "Index"), EListError);
    EXPECT_THROW(table.GetValue(0, "Other"), EColumnNotExist);
    EXPECT_THROW(table.AddRow({ "1", "2", "3" }), EListError);
    table.Clear();
    EXPECT_EQ(table.GetRowCount(), 0);
}
