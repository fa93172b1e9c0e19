#include "addins/kit/forms/report_list.h"

#include <QHeaderView>

namespace kit {

namespace {

constexpr int kStateRole = Qt::UserRole;

} // namespace

TReportList::TReportList(
    const QString& name, std::initializer_list<std::pair<QString, int>> columns, QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(name);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    QStringList labels;
    for (const auto& column : columns)
        labels << column.first;
    setHeaderLabels(labels);
    int i = 0;
    for (const auto& column : columns)
        header()->resizeSection(i++, column.second);
}

void TReportList::AddRows(const QList<QStringList>& rows, TRowState state)
{
    // Items filled before they join the list tell its view nothing of each cell, and the
    // list announces them once rather than per row.
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    const QIcon image = StateImage(state);
    for (const QStringList& cells : rows) {
        auto* item = new QTreeWidgetItem(cells);
        item->setIcon(0, image);
        item->setData(0, kStateRole, static_cast<int>(state));
        items.append(item);
    }
    addTopLevelItems(items);
}

void TReportList::SetRowState(int index, TRowState state, const QString& text)
{
    QTreeWidgetItem* item = topLevelItem(index);
    if (!item)
        return;
    item->setIcon(0, StateImage(state));
    item->setData(0, kStateRole, static_cast<int>(state));
    item->setText(columnCount() - 1, text);
}

void TReportList::ShowRow(int index)
{
    QTreeWidgetItem* item = topLevelItem(index);
    if (!item)
        return;
    setCurrentItem(item);
    scrollToItem(item);
}

QString TReportList::GetCell(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

TRowState TReportList::GetRowState(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return static_cast<TRowState>(item ? item->data(0, kStateRole).toInt() : 0);
}

} // namespace kit
