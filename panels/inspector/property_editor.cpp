/*
 * Turns the merged properties of an inspection into grid rows and carries edits back. Rebuild
 * collects the properties, builds the rows and then reads their values; an edit runs the other
 * way, from a row callback through ApplyRowValue to the inspection, and ends by rereading the
 * rows. A row's hint holds the property key, which is how a callback finds its property. FRows and
 * FShownTexts run in parallel and must be filled and cleared together.
 */
#include "panels/inspector/property_editor.h"

#include "nls/flat_panel.h"
#include "platform/qt/controls/dx_inspector.h"

#include <QApplication>
#include <QLayout>
#include <QVBoxLayout>

namespace {

TdxRowKind RowKindOf(uint8_t kind)
{
    switch (kind) {
    case pkText:
        return TdxRowKind::Text;
    case pkTextButton:
        return TdxRowKind::ButtonText;
    case pkImage:
        return TdxRowKind::ImagePick;
    case pkCheck:
        return TdxRowKind::Check;
    case pkPick:
        return TdxRowKind::Pick;
    // Category stands for "no value row" here: BuildRows skips a property with this result.
    default:
        return TdxRowKind::Category;
    }
}

QStringList ToStringList(const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& item : items)
        list << QString::fromStdString(item);
    return list;
}

} // namespace

TPropertyEditor::TPropertyEditor(QWidget* parent)
    : TFrame(parent)
    , FClientPanel(new TFlatPanel(this))
    , FInspector(new TdxInspector(FClientPanel))
{
    setObjectName("PropertyEditor");
    FClientPanel->setObjectName("ClientPanel");
    FInspector->setObjectName("Inspector");
    FInspector->setFrameShape(QFrame::NoFrame);
    FInspector->SetDividerPos(144);
    FClientPanel->layout()->addWidget(FInspector);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FClientPanel);

    FInspector->OnEdited = [this](TdxInspectorRow& row) { ApplyRowValue(row); };
    FInspector->OnEnter = [this] {
        if (OnEnter)
            OnEnter(*this);
    };
    // Moves to no row or to a category row are not reported.
    FInspector->OnChangeNode = [this](TdxInspectorRow*, TdxInspectorRow* row) {
        if (row && !row->IsCategory() && OnPropertySelect)
            OnPropertySelect(*this, row->GetCaption().toStdString());
    };
}

// The grid is a child widget, which Qt deletes only in the base class destructor, when the members
// its callbacks use are already gone. So the callbacks are taken off first.
TPropertyEditor::~TPropertyEditor()
{
    FInspector->OnEdited = nullptr;
    FInspector->OnEnter = nullptr;
    FInspector->OnChangeNode = nullptr;
}

void TPropertyEditor::SetReadOnly(bool readOnly)
{
    FInspection.SetReadOnly(readOnly);
    Rebuild();
}

void TPropertyEditor::Rebuild()
{
    // The order matters: BuildRows needs the collected properties, and RefreshValues needs the
    // rows. Collecting also clears the outdated flag; if it stayed set, RefreshValues would call
    // Rebuild again.
    FInspection.CollectProperties();
    BuildRows();
    RefreshValues();
}

void TPropertyEditor::BuildRows()
{
    FInspector->BeginUpdate();
    FInspector->ClearRows();
    FRows.clear();
    FShownTexts.clear();
    std::map<std::string, TdxInspectorRow*> categories;
    const bool readOnly = FInspection.GetReadOnly();
    for (int i = 0; i < FInspection.GetPropertyCount(); ++i) {
        const PProperty& property = FInspection.GetProperty(i);
        // Categories are told apart by exact text and appear in order of first use.
        TdxInspectorRow*& category = categories[property.Category];
        // A category new to the map gives a null pointer, so its first property creates the row.
        // This comes before the kind test, so a property that gets no row of its own still brings
        // in its category.
        if (!category)
            category = FInspector->AddCategory(QString::fromStdString(property.Category));
        const TdxRowKind kind = RowKindOf(property.Kind);
        if (kind == TdxRowKind::Category)
            continue;
        TdxInspectorRow* row = FInspector->AddRow(category, kind);
        row->SetHint(QString::fromStdString(property.Key));
        row->SetCaption(QString::fromStdString(property.Caption));
        row->SetImageIndex(property.ImageIndex);
        row->SetReadOnly(kind == TdxRowKind::ImagePick ? readOnly : !property.Editable || readOnly);
        row->SetGray(readOnly);
        row->SetItems(ToStringList(property.Items));
        if (kind == TdxRowKind::ImagePick) {
            row->SetImages(FImages[property.Images]);
            QList<int> indexes;
            for (int index : property.ImageIndexes)
                indexes << index;
            row->SetImageIndexes(indexes);
        }
        // The button works in a read-only grid too: the adaptor decides what it allows.
        if (kind == TdxRowKind::ButtonText)
            row->OnButtonClick
                = [this](TdxInspectorRow& r) { FInspection.ButtonClick(r.GetHint().toStdString()); };
        else if (kind == TdxRowKind::ImagePick || kind == TdxRowKind::Pick)
            row->OnCloseUp = [this](TdxInspectorRow& r) { ApplyRowValue(r); };
        else if (kind == TdxRowKind::Check)
            row->OnToggleClick = [this](TdxInspectorRow& r) { ApplyRowValue(r); };
        FRows.push_back(row);
        FShownTexts.emplace_back();
    }
    FInspector->FullExpand();
    FInspector->EndUpdate();
}

void TPropertyEditor::RefreshValues()
{
    // The rows of a freed element go with it.
    if (FInspection.GetRowsOutdated()) {
        Rebuild();
        return;
    }
    // Rows still in the grid keep their last texts when the elements were cleared without a
    // Rebuild.
    if (FInspection.GetElementCount() == 0)
        return;
    FInspector->BeginUpdate();
    for (size_t i = 0; i < FRows.size(); ++i) {
        FShownTexts[i] = FInspection.GetValue(FRows[i]->GetHint().toStdString());
        FRows[i]->SetText(QString::fromStdString(FShownTexts[i]));
    }
    FInspector->EndUpdate();
}

// Several row events lead here, yet an edit reported twice is sent once: after the first call has
// refreshed the rows, the row's text and FShownTexts agree, and the second call finds no
// difference.
void TPropertyEditor::ApplyRowValue(TdxInspectorRow& row)
{
    const int index = IndexOfRow(&row);
    if (index < 0)
        return;
    // A copy, because the change may rebuild the rows and clear FShownTexts while the call below
    // is still running.
    const std::string shown = FShownTexts[static_cast<size_t>(index)];
    if (!FInspection.ApplyRowValue(row.GetHint().toStdString(), shown, row.GetText().toStdString()))
        return;
    // A refused value leaves the element as it was: the rows show what it holds, not the text
    // typed. The rows may have been built anew meanwhile, so the row is not used again.
    RefreshValues();
}

int TPropertyEditor::IndexOfRow(const TdxInspectorRow* row) const
{
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i] == row)
            return static_cast<int>(i);
    return -1;
}

void TPropertyEditor::PostEdit()
{
    FInspector->PostEditor();
}

void TPropertyEditor::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    QPalette palette = FInspector->palette();
    // A disabled grid takes the button colour as its background; enabling brings the application's
    // base colour back.
    palette.setColor(
        QPalette::Base, QApplication::palette().color(enabled ? QPalette::Base : QPalette::Button));
    FInspector->setPalette(palette);
}

void TPropertyEditor::SetImages(TPropertyImages list, const QList<QIcon>& images)
{
    // BuildRows reads these lists, so they have to be set before the Rebuild that should show
    // them.
    FImages[list] = images;
}

void TPropertyEditor::SetRowImages(const QList<QIcon>& images)
{
    FInspector->SetRowImages(images);
}
