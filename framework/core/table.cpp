/*
 * Stores each row as two arrays, texts and objects, both padded to the column count, so that one
 * column index fits both. Readers turn a column name into that index by linear search, and check
 * row and name before indexing. Sorting moves whole rows, so texts and objects stay together.
 */
#include "framework/core/table.h"

#include "platform/rtl/conversions.h"
#include "platform/rtl/strings.h"

#include <algorithm>

PTable::PTable(std::vector<std::string> columns)
    : FColumns(std::move(columns))
{
}

int PTable::IndexOfColumn(std::string_view name) const
{
    const auto it = std::find(FColumns.begin(), FColumns.end(), name);
    return it == FColumns.end() ? -1 : static_cast<int>(it - FColumns.begin());
}

int PTable::AddRow(const std::vector<std::string>& values)
{
    return AddRowWithObjects(values, {});
}

int PTable::AddRowWithObjects(const std::vector<std::string>& values, const std::vector<PObject*>& objects)
{
    // Both lists are checked before anything is stored; the resizes below would otherwise cut off
    // extra cells silently.
    if (values.size() > FColumns.size() || objects.size() > FColumns.size())
        throw EListError("More values than the table has columns");
    PTableRow row;
    row.Values = values;
    row.Values.resize(FColumns.size());
    row.Objects = objects;
    row.Objects.resize(FColumns.size(), nullptr);
    FRows.push_back(std::move(row));
    return GetRowCount() - 1;
}

const PTableRow& PTable::Row(int row) const
{
    if (row < 0 || row >= GetRowCount())
        RaiseListIndexError(row);
    return FRows[static_cast<size_t>(row)];
}

int PTable::ColumnOrRaise(std::string_view name) const
{
    const int column = IndexOfColumn(name);
    if (column < 0)
        throw EColumnNotExist(std::string(name));
    return column;
}

const std::string& PTable::GetValue(int row, std::string_view column) const
{
    // The row is checked before the column, so when both are wrong the caller gets the list-index
    // error.
    const PTableRow& r = Row(row);
    return r.Values[static_cast<size_t>(ColumnOrRaise(column))];
}

PObject* PTable::GetObject(int row, std::string_view column) const
{
    const PTableRow& r = Row(row);
    return r.Objects[static_cast<size_t>(ColumnOrRaise(column))];
}

void PTable::Sort(std::string_view column, bool numeric)
{
    const size_t c = static_cast<size_t>(ColumnOrRaise(column));
    if (!numeric) {
        std::sort(FRows.begin(), FRows.end(),
            [c](const PTableRow& a, const PTableRow& b) { return CompareStr(a.Values[c], b.Values[c]) < 0; });
        return;
    }
    // Convert every key first, so that a bad cell leaves the table as it was.
    std::vector<std::pair<int, size_t>> keys;
    keys.reserve(FRows.size());
    // Each key carries the row's old index: cells "10", "9", "2" give (10,0), (9,1), (2,2), which
    // sort to the old rows 2, 1, 0. Compared as text, "10" would come first.
    for (size_t i = 0; i < FRows.size(); ++i)
        keys.emplace_back(StrToInt(FRows[i].Values[c]), i);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PTableRow> sorted;
    sorted.reserve(FRows.size());
    // Each old index occurs once among the keys, so no row is moved from twice.
    for (const auto& key : keys)
        sorted.push_back(std::move(FRows[key.second]));
    FRows = std::move(sorted);
}
