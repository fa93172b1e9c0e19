/*
 * Keeps the rows of a report list in a flat table model and shows them in a tree view. TReportList
 * checks indexes and passes each call on to TReportRows, whose cell and state accessors rely on
 * those checks. FCells and FStates change together: every row has one state and as many cells as
 * there are labels. The model's notifications around each change keep the view in step, so the
 * arrays must not be altered without them.
 */
#include "addins/kit/forms/report_list.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <algorithm>
#include <vector>

namespace kit {

// The rows' cells in one array, row after row, and each row's state.
class TReportRows : public QAbstractTableModel {
public:
    TReportRows(QStringList labels, QObject* parent)
        : QAbstractTableModel(parent)
        , FLabels(std::move(labels))
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The table is flat: only the invisible root has rows, and a valid parent has no children.
        return parent.isValid() ? 0 : static_cast<int>(FStates.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(FLabels.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return Cell(index.row(), index.column());
        // The image is worked out from the row's state on each request, so a change of state needs
        // no icon to be stored.
        if (role == Qt::DecorationRole && index.column() == 0)
            return StateImage(State(index.row()));
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
            && section < FLabels.size())
            return FLabels[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
            || section >= FLabels.size())
            return false;
        FLabels[section] = value.toString();
        emit headerDataChanged(orientation, section, section);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    void Append(const QList<QStringList>& rows, TRowState state)
    {
        // An empty list must not get further: the last row would be first - 1, a range
        // beginInsertRows does not accept.
        if (rows.isEmpty())
            return;
        const int first = rowCount();
        const auto columns = static_cast<size_t>(FLabels.size());
        beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
        FCells.reserve(FCells.size() + columns * static_cast<size_t>(rows.size()));
        // Each row takes exactly one cell per label. Missing cells become empty and surplus ones
        // are dropped, since a row of another length would shift all later rows in Place.
        for (const QStringList& cells : rows)
            for (size_t column = 0; column < columns; ++column)
                FCells.push_back(column < static_cast<size_t>(cells.size()) ? cells[column] : QString());
        FStates.insert(FStates.end(), static_cast<size_t>(rows.size()), state);
        endInsertRows();
    }

    void Clear()
    {
        beginResetModel();
        FCells.clear();
        FStates.clear();
        endResetModel();
    }

    bool Has(int row) const { return row >= 0 && row < rowCount(); }
    const QString& Cell(int row, int column) const { return FCells[Place(row, column)]; }
    TRowState State(int row) const { return FStates[static_cast<size_t>(row)]; }
    const std::vector<TRowState>& States() const { return FStates; }

    // The last column holds the state text. The signal spans the whole row, because the image in
    // column 0 changes along with that text. The row must exist.
    void SetState(int row, TRowState state, const QString& text)
    {
        FStates[static_cast<size_t>(row)] = state;
        const int last = columnCount() - 1;
        FCells[Place(row, last)] = text;
        emit dataChanged(index(row, 0), index(row, last));
    }

private:
    size_t Place(int row, int column) const
    {
        // With three columns, row 2 and column 1 give 2 * 3 + 1 = 7.
        return static_cast<size_t>(row) * static_cast<size_t>(FLabels.size()) + static_cast<size_t>(column);
    }

    QStringList FLabels;
    std::vector<QString> FCells;
    std::vector<TRowState> FStates;
};

TReportList::TReportList(
    const QString& name, std::initializer_list<std::pair<QString, int>> columns, QWidget* parent)
    : QTreeView(parent)
{
    setObjectName(name);
    setRootIsDecorated(false);
    // Equal heights let the view place rows by calculation instead of measuring each one, which
    // counts with thousands of rows.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    QStringList labels;
    for (const auto& column : columns)
        labels << column.first;
    // The list is the model's parent and so deletes it; setModel alone would not take ownership.
    FRows = new TReportRows(labels, this);
    setModel(FRows);
    int i = 0;
    // The header has sections only once the model is set, so the widths come after setModel.
    for (const auto& column : columns)
        header()->resizeSection(i++, column.second);
}

void TReportList::AddRows(const QList<QStringList>& rows, TRowState state)
{
    FRows->Append(rows, state);
}

void TReportList::Clear()
{
    FRows->Clear();
}

int TReportList::RowCount() const
{
    return FRows->rowCount();
}

void TReportList::SetRowState(int index, TRowState state, const QString& text)
{
    // The index is checked here because SetState writes to the arrays without a check.
    if (FRows->Has(index))
        FRows->SetState(index, state, text);
}

void TReportList::ShowRow(int index)
{
    if (!FRows->Has(index))
        return;
    const QModelIndex row = FRows->index(index, 0);
    // Making the row current also selects it under the list's single selection, and CurrentRow
    // then reports it.
    setCurrentIndex(row);
    scrollTo(row);
}

int TReportList::CurrentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

QString TReportList::GetCell(int row, int column) const
{
    return FRows->Has(row) && column >= 0 && column < FRows->columnCount() ? FRows->Cell(row, column)
                                                                           : QString();
}

TRowState TReportList::GetRowState(int row) const
{
    // A row that does not exist reads as Waiting, so the answer alone does not prove that the row
    // is there.
    return FRows->Has(row) ? FRows->State(row) : TRowState::Waiting;
}

int TReportList::CountRowsIn(TRowState state) const
{
    return static_cast<int>(std::ranges::count(FRows->States(), state));
}

int TReportList::FirstRowIn(TRowState state) const
{
    // A linear search from the top, so the result is the lowest row number in that state.
    const std::vector<TRowState>& states = FRows->States();
    const auto found = std::ranges::find(states, state);
    return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

QString TReportList::GetHeaderText(int column) const
{
    return FRows->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void TReportList::SetHeaderText(int column, const QString& text)
{
    FRows->setHeaderData(column, Qt::Horizontal, text, Qt::DisplayRole);
}

} // namespace kit
