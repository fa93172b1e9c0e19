#pragma once

#include "addins/kit/forms/kit_images.h"

#include <QTreeWidget>
#include <initializer_list>
#include <string>

namespace kit {

// The report list of a run page: one row per element or file, columns given at creation, a
// state image in the first column and the state text in the last.
class TReportList : public QTreeWidget {
public:
    TReportList(const QString& name, std::initializer_list<std::pair<QString, int>> columns,
        QWidget* parent = nullptr);

    // Appends a row per entry (its cells, the last the state) with the state image, all in one
    // insertion: a run's rows, made before it starts.
    void AddRows(const QList<QStringList>& rows, TRowState state);
    // The state image and text of a row. An index outside the rows changes nothing.
    void SetRowState(int index, TRowState state, const QString& text);
    // Selects a row and scrolls it into view (the row a run is at). An index outside the rows
    // changes nothing.
    void ShowRow(int index);
    QString GetCell(int row, int column) const;
    TRowState GetRowState(int row) const;
};

} // namespace kit
