/*
 * Sets a tree widget up as a flat list whose column captions are the texts of the header item.
 */
#include "platform/qt/controls/list_view.h"

TListView::TListView(QWidget* parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    // A new QTreeWidget has one column; starting from none lets the first AddColumn fill column 0.
    setColumnCount(0);
}

QString TListView::ColumnCaption(int index) const
{
    return headerItem()->text(index);
}

void TListView::SetColumnCaption(int index, const QString& caption)
{
    headerItem()->setText(index, caption);
}

void TListView::AddColumn(const QString& caption)
{
    int index = columnCount();
    setColumnCount(index + 1);
    headerItem()->setText(index, caption);
}
