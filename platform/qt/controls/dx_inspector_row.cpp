/*
 * Holds the state of one inspector row and passes a change of what it shows to the grid. A setter
 * that affects the display stores its value first and then calls Changed, which hands the row to
 * the grid's UpdateRow, so the new value is already readable there. SetRange merely stores its
 * three numbers. ItemImage and ItemDescription turn an item index into what is shown for it, with
 * fallbacks for lists that are too short.
 */
#include "platform/qt/controls/dx_inspector_row.h"

#include "platform/qt/controls/dx_inspector.h"

TdxInspectorRow::TdxInspectorRow(
    TdxInspector& grid, TdxRowKind kind, TdxInspectorRow* category, QTreeWidgetItem* item)
    : FGrid(grid)
    , FKind(kind)
    , FCategory(category)
    , FItem(item)
{
}

void TdxInspectorRow::SetCaption(const QString& caption)
{
    FCaption = caption;
    Changed();
}

void TdxInspectorRow::SetText(const QString& text)
{
    // Setting the same text again ends here, without a call to the grid.
    if (FText == text)
        return;
    FText = text;
    Changed();
}

void TdxInspectorRow::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    Changed();
}

void TdxInspectorRow::SetImageIndex(int index)
{
    FImageIndex = index;
    Changed();
}

void TdxInspectorRow::SetBoldCaption(bool bold)
{
    if (FBoldCaption == bold)
        return;
    FBoldCaption = bold;
    Changed();
}

void TdxInspectorRow::SetGray(bool gray)
{
    if (FGray == gray)
        return;
    FGray = gray;
    Changed();
}

void TdxInspectorRow::SetItems(const QStringList& items)
{
    FItems = items;
    Changed();
}

void TdxInspectorRow::SetDescriptions(const QStringList& descriptions)
{
    FDescriptions = descriptions;
    Changed();
}

void TdxInspectorRow::SetImages(const QList<QIcon>& images)
{
    FImages = images;
    Changed();
}

void TdxInspectorRow::SetImageIndexes(const QList<int>& indexes)
{
    FImageIndexes = indexes;
    Changed();
}

QIcon TdxInspectorRow::ItemImage(int itemIndex) const
{
    if (itemIndex < 0)
        return {};
    // With indexes { 2 } and three pictures, item 0 shows picture 2 and item 1, which has no
    // entry, shows picture 1.
    int picture = itemIndex < FImageIndexes.size() ? FImageIndexes[itemIndex] : itemIndex;
    return picture >= 0 && picture < FImages.size() ? FImages[picture] : QIcon();
}

QString TdxInspectorRow::ItemDescription(int itemIndex) const
{
    if (itemIndex >= 0 && itemIndex < FDescriptions.size())
        return FDescriptions[itemIndex];
    return itemIndex >= 0 && itemIndex < FItems.size() ? FItems[itemIndex] : QString();
}

void TdxInspectorRow::SetRange(int minValue, int maxValue, int step)
{
    FMinValue = minValue;
    FMaxValue = maxValue;
    FStep = step;
}

void TdxInspectorRow::Changed()
{
    FGrid.UpdateRow(*this);
}
