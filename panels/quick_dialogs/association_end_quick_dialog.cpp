/*
 * Edits one association end through controls on a single bar, where the model stays the source of
 * what is shown. Loading copies aggregation, navigability and multiplicity into the FCurrent
 * fields, and the handlers compare the controls with those fields, so an unchanged value never
 * reaches the manager. The role name goes through ApplyQuickDialog, which can refuse it, while the
 * multiplicity is handed to the manager with no answer to check. Handlers that can run late test
 * IsTargetAlive or GetElement first, since the end may be freed while the dialog is up.
 */
#include "panels/quick_dialogs/association_end_quick_dialog.h"

#include "panels/quick_dialogs/quick_dialog_manager.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_association_end.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

PAssociationEndQuickDialog::PAssociationEndQuickDialog(PQuickDialogManager& manager, QWidget* parent)
    : PGeneralQuickDialog(manager, parent)
{
}

void PAssociationEndQuickDialog::SetupControls()
{
    // The three panels stay hidden because LayoutBar puts the controls side by side on the bar
    // instead.
    RightPanel->hide();
    LeftPanel->hide();
    MiddlePanel->hide();
}

void PAssociationEndQuickDialog::PlaceControls()
{
    // The width limits come before resize, which Qt clamps to them: an older, larger minimum would
    // otherwise keep the edit wider than BarEditWidth.
    NameEdit->setMinimumWidth(0);
    NameEdit->setMaximumWidth(MaxEditWidth);
    NameEdit->resize(BarEditWidth, ButtonSize);
    NameEdit->setFixedHeight(ButtonSize);
    LayoutBar({ LeftButton1, LeftButton2, NameEdit, ComboBox });
    PlaceAt(GetOrigin().x + GetClickPoint().x, GetOrigin().y + GetClickPoint().y);
}

void PAssociationEndQuickDialog::ResetControls()
{
    PGeneralQuickDialog::ResetControls();
    ComboBox->setEditText({});
    LeftButton1->setIcon({});
    LeftButton1->setToolTip(QStringLiteral("AggregationKind & Navigability"));
    ComboBox->setToolTip(QStringLiteral("Multiplicity"));
}

void PAssociationEndQuickDialog::LoadElement()
{
    PGeneralQuickDialog::LoadElement();
    ShowAggregationGlyph();
    ShowNavigable();
    ShowMultiplicity();
}

void PAssociationEndQuickDialog::ShowAggregationGlyph()
{
    const auto* end = dynamic_cast<const PUMLAssociationEnd*>(GetElement());
    // -1 stands for an element that is no association end; it gives an empty icon and leaves all
    // three menu items unchecked.
    FCurrentAggregation = end ? static_cast<int>(end->GetAggregation()) : -1;
    // The three images must follow each other in the order of the aggregation values, as must the
    // group's first three actions: value 2 takes imAssociation + 2 and checks kinds[2].
    LeftButton1->setIcon(FCurrentAggregation >= 0 && FCurrentAggregation <= 2
            ? Image(imAssociation + FCurrentAggregation)
            : QIcon());
    const QList<QAction*> kinds = AssociationGroup->actions();
    for (int i = 0; i < 3; ++i) {
        kinds[i]->setCheckable(true);
        kinds[i]->setChecked(i == FCurrentAggregation);
    }
}

void PAssociationEndQuickDialog::ShowNavigable()
{
    const auto* end = dynamic_cast<const PUMLAssociationEnd*>(GetElement());
    FCurrentNavigable = end && end->GetIsNavigable();
    Navigable->setChecked(FCurrentNavigable);
}

void PAssociationEndQuickDialog::ShowMultiplicity()
{
    const auto* end = dynamic_cast<const PUMLAssociationEnd*>(GetElement());
    FCurrentMultiplicity = end ? end->GetMultiplicity() : std::string();
    ComboBox->setEditText(QString::fromStdString(FCurrentMultiplicity));
}

void PAssociationEndQuickDialog::ApplyMultiplicity()
{
    PModel* end = GetElement();
    const std::string text = Trim(ComboBox->currentText().toStdString());
    // Both sides are trimmed, so blanks typed around an unchanged multiplicity cause no model
    // change.
    if (!end || text == Trim(FCurrentMultiplicity))
        return;
    GetManager().ChangeMultiplicity(end, text);
    // Remembering the applied text makes the next call, for example the one on Enter after a focus
    // change, do nothing.
    FCurrentMultiplicity = text;
}

void PAssociationEndQuickDialog::ApplyAndClose()
{
    // The name goes first: if it is refused, the dialog stays open and the multiplicity is not
    // applied by this call.
    if (!ApplyQuickDialog())
        return;
    ApplyMultiplicity();
    close();
}

void PAssociationEndQuickDialog::ApplyAndInsert()
{
    ApplyAndClose();
}

void PAssociationEndQuickDialog::LeftButton1Click()
{
    if (!IsTargetAlive() || !ApplyQuickDialog())
        return;
    ApplyMultiplicity();
    const QPoint at = PointUnder(LeftButton1);
    PopupGroup(AssociationGroup, at.x(), at.y());
}

void PAssociationEndQuickDialog::LeftButton2Click()
{
    if (!IsTargetAlive())
        return;
    ApplyMultiplicity();
    PGeneralQuickDialog::LeftButton2Click();
}

void PAssociationEndQuickDialog::NameEditEnter()
{
    if (IsTargetAlive())
        ApplyMultiplicity();
}

void PAssociationEndQuickDialog::ComboBoxEnter()
{
    if (IsTargetAlive())
        ApplyQuickDialog();
}

void PAssociationEndQuickDialog::ComboBoxClick()
{
    if (IsTargetAlive())
        ApplyMultiplicity();
}

void PAssociationEndQuickDialog::ComboBoxKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
        DispatchKey(key, shift);
}

void PAssociationEndQuickDialog::AssociationItemClick(int position)
{
    PModel* end = GetElement();
    if (!end || position == FCurrentAggregation)
        return;
    LeftButton1->setIcon({});
    GetManager().ChangeAggregation(end, position);
    // The glyph and check marks are read back from the end, so they show what the model holds
    // after the call rather than what was clicked.
    ShowAggregationGlyph();
}

void PAssociationEndQuickDialog::NavigableClick()
{
    PModel* end = GetElement();
    const bool pressed = Navigable->isChecked();
    if (!end || pressed == FCurrentNavigable)
        return;
    GetManager().ChangeNavigable(end, pressed);
    ShowNavigable();
}

bool PAssociationEndQuickDialog::IsDispatchedKey(int key) const
{
    // Up, Down, Insert and Delete are left out, although DispatchKey knows them.
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}
