#pragma once

#include "platform/rtl/exceptions.h"

#include <string>
#include <string_view>
#include <vector>

class PObject;

// A name that is not a column of the table; the message is the name.
class EColumnNotExist : public Exception {
public:
    using Exception::Exception;
};

// One row: a text cell and an object cell per column.
struct PTableRow {
    std::vector<std::string> Values;
    std::vector<PObject*> Objects;
};

// Rows of named text columns with an object per cell. The table owns its rows, never
// the objects in them. Column names compare exactly.
class PTable {
public:
    explicit PTable(std::vector<std::string> columns);

    void Clear() { FRows.clear(); }
    int GetRowCount() const { return static_cast<int>(FRows.size()); }
    int GetColumnCount() const { return static_cast<int>(FColumns.size()); }

    bool HasColumn(std::string_view name) const { return IndexOfColumn(name) != -1; }
    int IndexOfColumn(std::string_view name) const;

    // One value per column; missing values are empty texts, extra ones raise EListError.
    // Object cells are nil. Answers the new row's index.
    int AddRow(const std::vector<std::string>& values);
    int AddRowWithObjects(const std::vector<std::string>& values, const std::vector<PObject*>& objects);

    // A row out of range raises the list-index error, an unknown column EColumnNotExist.
    const std::string& GetValue(int row, std::string_view column) const;
    PObject* GetObject(int row, std::string_view column) const;

    // Ascending by the column; numeric compares the cells as integers (a cell that is no
    // integer raises the conversion error before any row moves). Not stable.
    void Sort(std::string_view column, bool numeric);

private:
    const PTableRow& Row(int row) const;
    int ColumnOrRaise(std::string_view name) const;

    std::vector<std::string> FColumns;
    std::vector<PTableRow> FRows;
};
