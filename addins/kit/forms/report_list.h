#pragma once

#include "addins/kit/forms/kit_images.h"

#include <QTreeView>
#include <initializer_list>
#include <string>

namespace kit {

class TReportRows;

// The report list of a run page: one row per element or file, columns given at creation, a
// state image in the first column and the state text in the last. The rows live in a table of
// the list's own rather than in items: a run lists thousands before it starts and changes one
// at each step.
class TReportList : public QTreeView {
public:
    TReportList(const QString& name, std::initializer_list<std::pair<QString, int>> columns,
        QWidget* parent = nullptr);

    // Appends a row per entry (its cells, the last the state) with the state image, all in one
    // insertion: a run's rows, made before it starts.
    void AddRows(const QList<QStringList>& rows, TRowState state);
    void Clear();
    int RowCount() const;
    // The state image and text of a row. An index outside the rows changes nothing.
    void SetRowState(int index, TRowState state, const QString& text);
    // Selects a row and scrolls it into view (the row a run is at). An index outside the rows
    // changes nothing.
    void ShowRow(int index);
    // The current row (the one a run is at), -1 for none.
    int CurrentRow() const;
    QString GetCell(int row, int column) const;
    TRowState GetRowState(int row) const;
    // The rows in a state: how many, and the first of them (-1 for none).
    int CountRowsIn(TRowState state) const;
    int FirstRowIn(TRowState state) const;
    QString GetHeaderText(int column) const;
    void SetHeaderText(int column, const QString& text);

private:
    TReportRows* FRows;
};

} // namespace kit
