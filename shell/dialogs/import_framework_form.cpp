/*
 * Lets the user pick one available framework and shows its description. Execute fills the list
 * through LoadFrameworks and runs the dialog; the caller then asks GetSelectedFrameworkName for
 * the choice. FFrameworks runs parallel to the list items, and SelectedFramework uses the selected
 * row as its index. Each selection change goes through UpdateControls, which sets the OK button
 * and the description.
 */
#include "shell/dialogs/import_framework_form.h"

#include "appcore/project/framework.h"
#include "appcore/project/framework_manager.h"
#include "platform/qt/images/image_list.h"
#include "shell/dialogs/icon_view_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

// The list is created before FIconView, whose constructor already sets up and switches the list it
// is given.
TImportFrameworkForm::TImportFrameworkForm(QWidget* parent)
    : TProgramDialog("ImportFrameworkForm", QStringLiteral("프레임워크 가져오기"), parent)
    , FFrameworksListView(TIconViewButtons::NewItemList(this, "FrameworksListView"))
    , FDescriptionMemo(Named(new QPlainTextEdit(this), "DescriptionMemo"))
    , FOKButton(Named(new QPushButton(QStringLiteral("확인"), this), "OKButton"))
    , FIconView(new TIconViewButtons(this, { FFrameworksListView }))
{
    auto* listLabel = Named(new QLabel(QStringLiteral("프레임워크 목록(&F):"), this), "FrameworksLabel");
    listLabel->setBuddy(FFrameworksListView);
    FFrameworksListView->setMinimumSize(380, 150);
    auto* descriptionLabel = Named(new QLabel(QStringLiteral("설명:"), this), "DescriptionLabel");
    QWidget* descPanel = NewMemoPanel(FDescriptionMemo, "DescPanel");
    auto* cancelButton = Named(new QPushButton(QStringLiteral("취소"), this), "CancelButton");
    FOKButton->setDefault(true);
    cancelButton->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(FIconView->GetLargeIconButton());
    bottom->addWidget(FIconView->GetSmallIconButton());
    bottom->addStretch(1);
    bottom->addWidget(FOKButton);
    bottom->addWidget(cancelButton);
    bottom->addWidget(NewHelpButton("ref_dialog_framework.htm"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(FFrameworksListView);
    layout->addWidget(descriptionLabel);
    layout->addWidget(descPanel);
    layout->addLayout(bottom);

    connect(FOKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(
        FFrameworksListView, &QListWidget::itemSelectionChanged, this, &TImportFrameworkForm::UpdateControls);
    // A double click counts as OK under the same condition as the button, a framework being
    // selected.
    connect(FFrameworksListView, &QListWidget::itemDoubleClicked, this, [this] {
        if (FOKButton->isEnabled()) {
            accept();
        }
    });
    // Nothing is selected yet, so the dialog starts with OK disabled and no description.
    UpdateControls();
    Finish("NLS\\IMPORTFW.LNG");
}

bool TImportFrameworkForm::Execute()
{
    LoadFrameworks();
    return exec() == QDialog::Accepted;
}

void TImportFrameworkForm::showEvent(QShowEvent* event)
{
    // The stored icon size is applied before the base class handles the showing.
    FIconView->LoadSetting(SettingsKey);
    TProgramDialog::showEvent(event);
}

void TImportFrameworkForm::done(int result)
{
    // OK and Cancel both end in done, so the icon size is kept whichever way the user leaves.
    FIconView->SaveSetting(SettingsKey);
    TProgramDialog::done(result);
}

void TImportFrameworkForm::LoadFrameworks()
{
    static const QIcon defaultIcon = CommandIcon("FileImport");
    FFrameworksListView->clear();
    // Emptied together with the list. The entries are pointers to the manager's frameworks, not
    // copies, and must stay valid until the next fill.
    FFrameworks.clear();
    if (const PFrameworkManager* manager = GlobalFrameworkManager()) {
        for (int index = 0; index < manager->GetAvailableFrameworkCount(); ++index) {
            const PFramework* framework = manager->GetAvailableFrameworkAt(index);
            // With an error code the check does not throw; a path that cannot be examined counts
            // as absent.
            std::error_code error;
            if (!std::filesystem::exists(framework->GetFileName(), error)) {
                continue;
            }
            new QListWidgetItem(TIconViewButtons::ItemIcon(framework->GetIconFileName(), defaultIcon),
                QText(framework->GetDisplayName()), FFrameworksListView);
            // Appended only for frameworks that got an item. If the second of three has no file,
            // item 1 is the manager's framework 2, which is why the manager's index cannot be used
            // for a row.
            FFrameworks.push_back(framework);
        }
    }
    UpdateControls();
}

const PFramework* TImportFrameworkForm::SelectedFramework() const
{
    const QList<QListWidgetItem*> selected = FFrameworksListView->selectedItems();
    // No selection gives row -1, which the range check below turns into null.
    const int row = selected.isEmpty() ? -1 : FFrameworksListView->row(selected.front());
    return row >= 0 && row < static_cast<int>(FFrameworks.size()) ? FFrameworks[static_cast<size_t>(row)]
                                                                  : nullptr;
}

std::string TImportFrameworkForm::GetSelectedFrameworkName() const
{
    const PFramework* framework = SelectedFramework();
    // The list keeps its selection after the dialog closes, so this still answers once Execute has
    // returned.
    return framework ? framework->GetRegistryName() : std::string();
}

void TImportFrameworkForm::UpdateControls()
{
    const PFramework* framework = SelectedFramework();
    FOKButton->setEnabled(framework != nullptr);
    FDescriptionMemo->setPlainText(framework ? QText(framework->GetDescription()) : QString());
}
