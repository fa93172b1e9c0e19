/*
 * Runs the element selection as a modal dialog that is reused from call to call. Callers first set
 * the filter, the selectable kinds and perhaps a current element; Execute then goes through
 * Prepare, the modal loop and Finish, after which the choice can be read. Clicks in the tree, the
 * data type box and the check box end in ChooseElement, ChooseDataType and SetNotSpecified. Each
 * of these rewrites the same three fields (model, text and data type flag) so that at most one
 * choice stands, then calls UpdateControls, which derives the state of the widgets from them.
 */
#include "panels/selectors/element_selector_form.h"

#include "framework/core/html_help.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "nls/nls_startup.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/selectors/element_selection.h"
#include "platform/qt/controls/help_topic.h"
#include "platform/qt/controls/static_text.h"
#include "platform/qt/images/image_list.h"
#include "umlmodel/generated/uml_project.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TElementSelectorForm::TElementSelectorForm(QWidget* parent)
    : QDialog(parent)
    , FExplorerPanel(new QWidget(this))
    , FExplorer(new TModelExplorerPanel(FExplorerPanel))
    , FDataTypeLabel(new QLabel(QStringLiteral("데이터타입 목록(&D):"), this))
    , FDataTypeBox(new QComboBox(this))
    , FNotSpecifiedBox(new QCheckBox(QStringLiteral("지정하지 않음(&N)"), this))
    , FStatusText(new TStaticText(this))
    , FOKButton(new QPushButton(QStringLiteral("확인"), this))
    , FCancelButton(new QPushButton(QStringLiteral("취소"), this))
    , FHelpButton(new QPushButton(QStringLiteral("도움말(&H)"), this))
{
    setObjectName("ElementSelectorForm");
    setWindowTitle(QStringLiteral("요소 선택"));
    setFixedSize(406, 365);
    FExplorerPanel->setObjectName("ExplorerPanel");
    FExplorerPanel->setFixedSize(389, 217);
    auto* explorerLayout = new QVBoxLayout(FExplorerPanel);
    explorerLayout->setContentsMargins(0, 0, 0, 0);
    explorerLayout->addWidget(FExplorer);
    FDataTypeLabel->setObjectName("DataTypeLabel");
    FDataTypeLabel->setBuddy(FDataTypeBox);
    FDataTypeBox->setObjectName("DataTypeComboBox");
    FNotSpecifiedBox->setObjectName("NotSpecifiedCheckBox");
    FStatusText->setObjectName("StatusText");
    FStatusText->setFrameShape(QFrame::Panel);
    FStatusText->setFrameShadow(QFrame::Plain);
    FOKButton->setObjectName("OKButton");
    FOKButton->setDefault(true);
    // Nothing is chosen yet. From here on UpdateControls is the one place in this class that
    // switches the button.
    FOKButton->setEnabled(false);
    FCancelButton->setObjectName("CancelButton");
    FHelpButton->setObjectName("HelpButton");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FNotSpecifiedBox);
    buttons->addStretch(1);
    buttons->addWidget(FOKButton);
    buttons->addWidget(FCancelButton);
    buttons->addWidget(FHelpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FExplorerPanel);
    layout->addWidget(FDataTypeLabel);
    layout->addWidget(FDataTypeBox);
    layout->addWidget(FStatusText);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The pictures of the program's explorer, unless the host gives others.
    FExplorer->SetImages(&SharedImageList());
    // The tree shows the project and its models, subsystems, packages and classes at first.
    PModelExplorer& explorer = FExplorer->GetExplorer();
    // This filter decides only what the tree shows. What OK accepts is kept apart in
    // FSelectableKinds, so a package can be shown to reach its classes and still be refused.
    explorer.HideAllKindsButFirst();
    explorer.ShowKinds({ "UMLModel", "UMLSubsystem", "UMLPackage", "UMLClass" });
    explorer.OnElementSelect = [this](PModelExplorer&, PModel* element) {
        if (element)
            ChooseElement(element);
    };
    // activated is emitted for a user's choice only, so setting the index from code, as Prepare
    // and UpdateControls do, does not come back as a chosen data type.
    connect(FDataTypeBox, &QComboBox::activated, this, [this](int index) { ChooseDataType(index); });
    // toggled, unlike activated, also fires when code changes the box, which is why the setChecked
    // calls below are made with signals blocked.
    connect(FNotSpecifiedBox, &QCheckBox::toggled, this, [this](bool ticked) { SetNotSpecified(ticked); });
    connect(FOKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    SetHelpTopic(this, "ref_dialog_elemsel.htm");
    connect(FHelpButton, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpTopicOf(this)); });
    LocalizeForm(this, "NLS\\ELEMSEL.LNG");
}

TElementSelectorForm::~TElementSelectorForm()
{
    // The callback captures this form, while the explorer is a child widget that is deleted later,
    // in the base class destructor. Clearing it here keeps a late selection event from reaching a
    // form whose members are gone.
    FExplorer->GetExplorer().OnElementSelect = nullptr;
}

void TElementSelectorForm::SetProject(PUMLProject* project)
{
    if (FExplorer->GetExplorer().GetProject() != project)
        FExplorer->GetExplorer().SetProject(project);
}

void TElementSelectorForm::SetImages(const TImageList* images)
{
    FExplorer->SetImages(images);
}

void TElementSelectorForm::Filter(const std::vector<std::string>& metaClassNames)
{
    FExplorer->GetExplorer().HideAllKindsButFirst();
    FExplorer->GetExplorer().ShowKinds(metaClassNames);
}

void TElementSelectorForm::AddSelectableModels(const std::vector<std::string>& metaClassNames)
{
    FSelectableKinds.insert(FSelectableKinds.end(), metaClassNames.begin(), metaClassNames.end());
}

void TElementSelectorForm::RemoveSelectableModel(const std::string& metaClassName)
{
    // Only the first match goes, and AddSelectableModels does not filter duplicates: a kind added
    // twice stays selectable until it is removed twice. A name that is not in the list is ignored.
    auto found = std::find(FSelectableKinds.begin(), FSelectableKinds.end(), metaClassName);
    if (found != FSelectableKinds.end())
        FSelectableKinds.erase(found);
}

void TElementSelectorForm::SetAllowNull(bool allowNull)
{
    FAllowNull = allowNull;
    FNotSpecifiedBox->setVisible(allowNull);
}

void TElementSelectorForm::SetCurrentElement(PModel* element)
{
    FCurrentElement.Reset(element);
}

PModel* TElementSelectorForm::GetSelectedModel() const
{
    return FSelectedModel.As<PModel>();
}

bool TElementSelectorForm::Execute(const std::string& title, bool showDataTypes)
{
    // Finish runs after cancelling too and leaves the choice untouched. A cancelled run can
    // therefore still hold the last clicked element, so callers must go by the returned value
    // before they read it.
    Prepare(title, showDataTypes);
    const bool confirmed = exec() == QDialog::Accepted;
    Finish();
    return confirmed;
}

void TElementSelectorForm::Prepare(const std::string& title, bool showDataTypes)
{
    // The old choice is dropped first, because ChooseElement further down may set a new one that
    // has to survive until the dialog is shown.
    FSelectedModel.Reset();
    FSelectedText.clear();
    FDataTypeChosen = false;
    FShowDataTypes = showDataTypes;
    FDataTypeLabel->setVisible(showDataTypes);
    FDataTypeBox->setVisible(showDataTypes);
    // Finish empties the tree, so it is built anew for each run, and before SelectElement needs a
    // node to select.
    FExplorer->RebuildTree(true, true);
    setWindowTitle(QString::fromStdString(
        title.empty() ? MessageText(TMessageKey::MSG_ELEMSELECTOR_DEFAULT_TITLE) : title));
    FDataTypeBox->clear();
    // The shown text carries the profile, while the item data keeps the bare type name: "Integer
    // (Base)" is listed, "Integer" becomes the selected text.
    if (showDataTypes)
        for (const auto& [type, profile] : IncludedDataTypes())
            FDataTypeBox->addItem(
                QString::fromStdString(DataTypeEntryText(type, profile)), QString::fromStdString(type));
    // A combo box selects its first entry by itself when an empty one is filled; -1 takes that
    // back, so no type looks chosen.
    FDataTypeBox->setCurrentIndex(-1);
    // Without the data type row the explorer gets 258 - 217 = 41 pixels more of the fixed dialog
    // height.
    FExplorerPanel->setFixedHeight(showDataTypes ? 217 : 258);
    {
        // Blocked, so that removing a tick left from the last run does not call SetNotSpecified in
        // the middle of the set-up.
        const QSignalBlocker blocker(FNotSpecifiedBox);
        FNotSpecifiedBox->setChecked(false);
    }
    if (PModel* current = FCurrentElement.As<PModel>()) {
        // ChooseElement is called directly, so the choice does not depend on the tree reporting
        // its own selection.
        FExplorer->SelectElement(current);
        ChooseElement(current);
    }
    // The preset serves one run only; the next one starts without it unless the caller sets it
    // again.
    FCurrentElement.Reset();
    UpdateControls();
}

void TElementSelectorForm::Finish()
{
    FExplorer->Clear();
}

void TElementSelectorForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FSelectedModel.Get())
        FExplorer->setFocus();
}

void TElementSelectorForm::ChooseElement(PModel* element)
{
    FSelectedModel.Reset(element);
    FSelectedText = element ? element->GetPathname() : std::string();
    FDataTypeChosen = false;
    UpdateControls();
}

void TElementSelectorForm::ChooseDataType(int index)
{
    // Also ignores the box while data types are not offered, so OK cannot be reached through a
    // hidden control.
    if (!FShowDataTypes || index < 0 || index >= FDataTypeBox->count())
        return;
    // The element must go before UpdateControls runs: if it stayed, the box would jump back to -1
    // and OK would be judged by the element.
    FSelectedModel.Reset();
    FSelectedText = FDataTypeBox->itemData(index).toString().toStdString();
    FDataTypeChosen = true;
    UpdateControls();
}

void TElementSelectorForm::SetNotSpecified(bool ticked)
{
    {
        // Code may call this directly, not only the toggled signal; without the blocker setChecked
        // would then enter this method a second time.
        const QSignalBlocker blocker(FNotSpecifiedBox);
        FNotSpecifiedBox->setChecked(ticked);
    }
    // Either way nothing stays chosen until the user chooses again.
    FSelectedModel.Reset();
    FSelectedText.clear();
    FDataTypeChosen = false;
    UpdateControls();
}

void TElementSelectorForm::UpdateControls()
{
    const bool notSpecified = FNotSpecifiedBox->isChecked();
    FExplorer->SetEnabled(!notSpecified);
    FDataTypeLabel->setEnabled(!notSpecified);
    FDataTypeBox->setEnabled(!notSpecified);
    FStatusText->setText(QString::fromStdString(FSelectedText));
    PModel* element = GetSelectedModel();
    // A chosen element takes the data type box back to no entry. The reverse case needs nothing
    // here, as ChooseDataType has already dropped the element.
    if (element) {
        const QSignalBlocker blocker(FDataTypeBox);
        FDataTypeBox->setCurrentIndex(-1);
    }
    FOKButton->setEnabled(CanAcceptSelection(notSpecified, element, FDataTypeChosen, FSelectableKinds));
}
