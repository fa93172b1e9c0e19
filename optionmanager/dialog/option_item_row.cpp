/*
 * Holds what the option rows have in common: CreateRow makes the grid row and fills it, and Assign
 * carries an edit into the item and redraws the cell.
 */
#include "optionmanager/dialog/option_item_row.h"

#include "optionmanager/schema/option_item.h"
#include "optionmanager/schema/option_value_checks.h"
#include "platform/qt/controls/dx_inspector.h"

POptionItemRow::POptionItemRow(
    TdxInspector& grid, std::shared_ptr<POptionItem> item, const TOptionRowChoosers& choosers)
    : FGrid(grid)
    , FItem(std::move(item))
    , FChoosers(choosers)
{
}

POptionItemRow::~POptionItemRow() = default;

void POptionItemRow::CreateRow(TdxInspectorRow* heading)
{
    FRow = MakeRow(heading);
    RefreshRow();
}

void POptionItemRow::RefreshRow()
{
    if (!FRow)
        return;
    FRow->SetCaption(QString::fromStdString(FItem->GetCaption()));
    FRow->SetText(ValueText());
    FRow->SetBoldCaption(FItem->GetChanged());
}

bool POptionItemRow::FilterKey(char32_t)
{
    return true;
}

void POptionItemRow::CommitEdit() { }

QString POptionItemRow::ValueText() const
{
    return QString::fromStdString(OptionValueToStoredText(FItem->GetValue()));
}

void POptionItemRow::Assign(const TOptionValue& value)
{
    // Compared after conversion, because a row may hand in text for an item of another type. The
    // refresh runs even for a refused value, so the cell drops it.
    if (FItem->ConvertValue(value) != FItem->GetValue())
        FItem->SetValue(value);
    RefreshRow();
}
