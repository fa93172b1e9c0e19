/*
 * Shows header sections without a table by giving the view a private model that has columns but no
 * rows. Each column is one section, so the count and the texts live in the model alone.
 */
#include "platform/qt/controls/header_control.h"

#include <QStandardItemModel>

THeaderControl::THeaderControl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , FSections(new QStandardItemModel(0, 0, this))
{
    setModel(FSections);
    setSectionsClickable(true);
}

int THeaderControl::SectionCount() const
{
    return FSections->columnCount();
}

QString THeaderControl::SectionText(int index) const
{
    return FSections->headerData(index, Qt::Horizontal).toString();
}

void THeaderControl::SetSectionText(int index, const QString& text)
{
    FSections->setHeaderData(index, Qt::Horizontal, text);
}

void THeaderControl::AddSection(const QString& text)
{
    int index = FSections->columnCount();
    // The column must exist first: the model refuses header data for a section past its last
    // column.
    FSections->setColumnCount(index + 1);
    FSections->setHeaderData(index, Qt::Horizontal, text);
}
