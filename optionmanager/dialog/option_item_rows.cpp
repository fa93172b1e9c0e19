/*
 * Gives each kind of option its editor, its cell text and its way back into the item.
 * CreateOptionItemRow picks the class by the item's type; MakeRow then sets up the editor, with
 * callbacks that capture this, so a row object must live as long as its grid row does. Typed text
 * returns through CommitEdit; picks, toggles, popups and button clicks return through their
 * callbacks. Both ways end in Assign, which stores the value and redraws the cell from the item.
 * Input that is cancelled or cannot be parsed leaves the item as it was.
 */
#include "optionmanager/dialog/option_item_rows.h"

#include "optionmanager/dialog/option_row_rules.h"
#include "optionmanager/schema/gavrum_messages.h"
#include "optionmanager/schema/option_colors.h"
#include "optionmanager/schema/option_items.h"
#include "optionmanager/schema/option_value_checks.h"
#include "platform/qt/controls/dx_inspector.h"
#include "platform/qt/device/qt_colors.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>

namespace {

// A row not created yet reads as empty text.
std::string RowText(const TdxInspectorRow* row)
{
    return row ? row->GetText().toStdString() : std::string();
}

QIcon Swatch(int32_t color)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(ToQColor(static_cast<TColor>(color)));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // A one-pixel outline extends one pixel beyond the given size, so 11 by 11 runs along the edge
    // of the 12 by 12 picture.
    painter.drawRect(0, 0, 11, 11);
    return QIcon(pixmap);
}

} // namespace

// ---- numbers ----------------------------------------------------------------------------------

TdxInspectorRow* PIntegerOptionItemRow::MakeRow(TdxInspectorRow* heading)
{
    TdxInspectorRow* row = Grid().AddRow(heading, TdxRowKind::Text);
    // FilterKey is virtual, so a derived row's own rule decides which characters pass.
    row->KeyFilter = [this](QChar c) { return FilterKey(c.unicode()); };
    return row;
}

bool PIntegerOptionItemRow::FilterKey(char32_t c)
{
    return AcceptsIntegerKey(c);
}

// Text that does not parse brings a message, and the refresh then puts the item's unchanged value
// back in the cell. Key filtering alone is not enough, since permitted characters can still form
// no valid number.
void PIntegerOptionItemRow::CommitEdit()
{
    int32_t value = 0;
    if (ParseIntegerRowText(RowText(GetRow()), value))
        Assign(TOptionValue::Integer(value));
    else {
        ShowInvalidValueMessage(GetItem().GetCaption());
        RefreshRow();
    }
}

bool PRealOptionItemRow::FilterKey(char32_t c)
{
    return AcceptsRealKey(c);
}

// Works as the integer commit does, with the real number parser.
void PRealOptionItemRow::CommitEdit()
{
    double value = 0;
    if (ParseRealRowText(RowText(GetRow()), value))
        Assign(TOptionValue::Real(value));
    else {
        ShowInvalidValueMessage(GetItem().GetCaption());
        RefreshRow();
    }
}

// ---- texts ------------------------------------------------------------------------------------

TdxInspectorRow* PStringOptionItemRow::MakeRow(TdxInspectorRow* heading)
{
    return Grid().AddRow(heading, TdxRowKind::Text);
}

void PStringOptionItemRow::CommitEdit()
{
    Assign(TOptionValue::Text(RowText(GetRow())));
}

TdxInspectorRow* PTextOptionItemRow::MakeRow(TdxInspectorRow* heading)
{
    TdxInspectorRow* row = Grid().AddRow(heading, TdxRowKind::Popup);
    row->SetPopupSize({ 300, 200 });
    row->SetPopupFontFamily(QStringLiteral("굴림체"));
    row->SetPopupCaption(QString::fromStdString(GavrumText(TGavrumMessage::TXT_EDIT_VALUE)));
    row->OnPopup = [this](TdxInspectorRow&, QString& text) {
        text = QString::fromStdString(OptionValueToString(GetItem().GetValue()));
    };
    row->OnPopupClose
        = [this](TdxInspectorRow&, const QString& text) { Assign(TOptionValue::Text(text.toStdString())); };
    return row;
}

// A multiline value does not fit in one cell, so a fixed message text is shown for it. That text
// must not be read back as the value.
QString PTextOptionItemRow::ValueText() const
{
    const std::string value = OptionValueToString(GetItem().GetValue());
    return QString::fromStdString(IsMultilineText(value) ? GavrumText(TGavrumMessage::TXT_TEXT) : value);
}

TdxInspectorRow* PFileNameOptionItemRow::MakeRow(TdxInspectorRow* heading)
{
    TdxInspectorRow* row = Grid().AddRow(heading, TdxRowKind::ButtonText);
    row->OnButtonClick = [this](TdxInspectorRow&) {
        // A local copy, because the chooser may change it even when the user cancels. Only a true
        // answer takes it to the item.
        std::string text = OptionValueToString(GetItem().GetValue());
        if (Choose(text))
            Assign(TOptionValue::Text(text));
    };
    return row;
}

// A chooser that is not set counts as a cancel; calling an empty std::function would throw.
bool PFileNameOptionItemRow::Choose(std::string& text) const
{
    return Choosers().ChooseFile && Choosers().ChooseFile(text);
}

// Asks for a folder where the file row asks for a file; the chosen path is handled the same way.
bool PPathNameOptionItemRow::Choose(std::string& text) const
{
    return Choosers().ChooseFolder && Choosers().ChooseFolder(text);
}

// ---- choices ----------------------------------------------------------------------------------

TdxInspectorRow* PBooleanOptionItemRow::MakeRow(TdxInspectorRow* heading)
{
    TdxInspectorRow* row = Grid().AddRow(heading, TdxRowKind::Check);
    row->OnToggleClick = [this](TdxInspectorRow& r) { Assign(TOptionValue::Boolean(r.IsChecked())); };
    return row;
}

TdxInspectorRow* PEnumerationOptionItemRow::MakeRow(TdxInspectorRow* heading)
{
    TdxInspectorRow* row = Grid().AddRow(heading, TdxRowKind::Pick);
    // Restricts the cell to listed entries, since the choice is turned back into an index by its
    // text.
    row->SetDropDownOnly(true);
    QStringList texts;
    if (auto* item = dynamic_cast<PEnumerationOptionItem*>(&GetItem()))
        for (const std::string& text : item->Enumerations())
            texts << QString::fromStdString(text);
    row->SetItems(texts);
    row->OnCloseUp = [this](TdxInspectorRow& r) {
        // The item stores the position, not the text: with entries "Low" and "High", picking
        // "High" assigns 1, and ValueText turns 1 back into "High".
        if (auto* item = dynamic_cast<PEnumerationOptionItem*>(&GetItem()))
            Assign(TOptionValue::Integer(item->IndexOfEnumeration(r.GetText().toStdString())));
    };
    return row;
}

QString PEnumerationOptionItemRow::ValueText() const
{
    auto* item = dynamic_cast<PEnumerationOptionItem*>(&GetItem());
    const int32_t index = OptionValueToInteger(GetItem().GetValue());
    // A stored index may lie outside the list. With three entries, 0 to 2 have a text, while -1
    // and 3 show an empty cell.
    if (!item || index < 0 || index >= item->GetEnumerationCount())
        return {};
    return QString::fromStdString(item->GetEnumerationAt(index));
}

TdxInspectorRow* PFontNameOptionItemRow::MakeRow(TdxInspectorRow* heading)
{
    TdxInspectorRow* row = Grid().AddRow(heading, TdxRowKind::Pick);
    row->SetDropDownOnly(true);
    row->SetItems(QFontDatabase::families());
    row->OnCloseUp = [this](TdxInspectorRow& r) { Assign(TOptionValue::Text(r.GetText().toStdString())); };
    return row;
}

// Adds no entries here, because GetRow() is still null until MakeRow returns. CreateRow calls
// RefreshRow straight afterwards, and that fills them.
TdxInspectorRow* PColorOptionItemRow::MakeRow(TdxInspectorRow* heading)
{
    TdxInspectorRow* row = Grid().AddRow(heading, TdxRowKind::ImagePick);
    row->OnCloseUp = [this](TdxInspectorRow& r) { HandleChoice(r.GetText().toStdString()); };
    return row;
}

void PColorOptionItemRow::RefreshRow()
{
    // A value that is no entry yet gets its swatch before the row shows it.
    const std::string value = OptionValueToString(GetItem().GetValue());
    // Each value is added once and none is removed, so a colour the item held earlier is still
    // passed to the entry list while this row lives.
    if (std::find(FExtraColors.begin(), FExtraColors.end(), value) == FExtraColors.end())
        FExtraColors.push_back(value);
    // The entries must include the value before the base class sets it as the row's text.
    FillEntries();
    POptionItemRow::RefreshRow();
}

void PColorOptionItemRow::FillEntries()
{
    TdxInspectorRow* row = GetRow();
    if (!row)
        return;
    QStringList values;
    QStringList captions;
    QList<QIcon> swatches;
    // Values, captions and swatches are matched by position, so each entry adds to all three
    // lists. The custom entry has no colour of its own and adds an empty icon to keep them in
    // step.
    for (const TColorRowEntry& entry :
        ColorRowEntries(FExtraColors, GavrumText(TGavrumMessage::TXT_COLOR_CUSTOM))) {
        values << QString::fromStdString(entry.Value);
        captions << QString::fromStdString(entry.Caption);
        swatches << (entry.Value == kCustomColorValue ? QIcon() : Swatch(entry.Color));
    }
    row->SetItems(values);
    row->SetDescriptions(captions);
    row->SetImages(swatches);
}

// A listed colour is assigned directly. The custom entry opens the colour dialog at the item's
// current colour, and the result is assigned as text, whose refresh adds it to the entries.
void PColorOptionItemRow::HandleChoice(const std::string& value)
{
    if (value != kCustomColorValue) {
        Assign(TOptionValue::Text(value));
        return;
    }
    int32_t color = ValueToColor(GetItem().GetValue());
    if (Choosers().ChooseColor && Choosers().ChooseColor(color))
        Assign(TOptionValue::Text(ColorToText(color)));
    else
        RefreshRow(); // the cell never keeps "Custom"
}

TdxInspectorRow* PRangeOptionItemRow::MakeRow(TdxInspectorRow* heading)
{
    TdxInspectorRow* row = Grid().AddRow(heading, TdxRowKind::Spin);
    // The editor gets its limits and step only from a range item; for another item type the grid
    // row's own defaults stay.
    if (auto* item = dynamic_cast<PRangeOptionItem*>(&GetItem()))
        row->SetRange(item->GetMinValue(), item->GetMaxValue(), item->GetStep());
    return row;
}

// Passes the text on unparsed and leaves conversion and the range check to the item.
void PRangeOptionItemRow::CommitEdit()
{
    // The item refuses a text outside its range; the row then shows the old value.
    Assign(TOptionValue::Text(RowText(GetRow())));
}

std::unique_ptr<POptionItemRow> CreateOptionItemRow(
    TdxInspector& grid, std::shared_ptr<POptionItem> item, const TOptionRowChoosers& choosers)
{
    // The type is read before any branch moves the item away. The row keeps choosers by reference,
    // so they must outlive it.
    switch (item->GetType()) {
    case otReal:
        return std::make_unique<PRealOptionItemRow>(grid, std::move(item), choosers);
    case otString:
        return std::make_unique<PStringOptionItemRow>(grid, std::move(item), choosers);
    case otBoolean:
        return std::make_unique<PBooleanOptionItemRow>(grid, std::move(item), choosers);
    case otText:
        return std::make_unique<PTextOptionItemRow>(grid, std::move(item), choosers);
    case otEnumeration:
        return std::make_unique<PEnumerationOptionItemRow>(grid, std::move(item), choosers);
    case otFileName:
        return std::make_unique<PFileNameOptionItemRow>(grid, std::move(item), choosers);
    case otPathName:
        return std::make_unique<PPathNameOptionItemRow>(grid, std::move(item), choosers);
    case otColor:
        return std::make_unique<PColorOptionItemRow>(grid, std::move(item), choosers);
    case otRange:
        return std::make_unique<PRangeOptionItemRow>(grid, std::move(item), choosers);
    case otFontName:
        return std::make_unique<PFontNameOptionItemRow>(grid, std::move(item), choosers);
    // Integer shares the return below with any type value that has no case here, so such an item
    // is edited as an integer.
    case otInteger:
        break;
    }
    return std::make_unique<PIntegerOptionItemRow>(grid, std::move(item), choosers);
}
