/*
 * Keeps two list widgets and two vectors of profile pointers in step, so that a row in a list is
 * the index of its profile in the matching vector. LoadProfiles fills all four, and UpdateControls
 * derives the buttons and the description from the selection. An include or exclude, by button or
 * double click, checks selection and project again, raises its event through RaiseAndReload and
 * has both lists rebuilt. SetApplication has to come before Execute: without an application the
 * project counts as read-only and both buttons are disabled.
 */
#include "shell/dialogs/profile_manager_form.h"

#include "appcore/application/morvane_application.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "nls/messages/message_table.h"
#include "platform/qt/images/image_list.h"
#include "platform/ui/message_port.h"
#include "shell/dialogs/icon_view_buttons.h"
#include "shell/dialogs/profile_lists.h"
#include "umlmodel/generated/uml_project.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Members are initialised in the order the class declares them, so FIconView has to stay declared
// after the two lists that are passed to it.
TProfileManagerForm::TProfileManagerForm(QWidget* parent)
    : TProgramDialog("ProfileManagerForm", QStringLiteral("프로파일"), parent)
    , FAllProfilesListView(TIconViewButtons::NewItemList(this, "AllProfilesListView"))
    , FIncludedProfilesListView(TIconViewButtons::NewItemList(this, "IncludedProfilesListView"))
    , FIncludeButton(Named(new QPushButton(QStringLiteral("포함(&I) >"), this), "IncludeButton"))
    , FExcludeButton(Named(new QPushButton(QStringLiteral("< 제외(&E)"), this), "ExcludeButton"))
    , FDescMemo(Named(new QPlainTextEdit(this), "DescMemo"))
    , FIconView(new TIconViewButtons(this, { FAllProfilesListView, FIncludedProfilesListView }))
{
    auto* allLabel = Named(new QLabel(QStringLiteral("사용 가능한 프로파일(&A):"), this), "AllProfilesLabel");
    // The buddy receives the focus when the label's Alt+A mnemonic is pressed; a label cannot take
    // it itself.
    allLabel->setBuddy(FAllProfilesListView);
    auto* includedLabel
        = Named(new QLabel(QStringLiteral("포함된 프로파일(&P):"), this), "IncludedProfilesLabel");
    includedLabel->setBuddy(FIncludedProfilesListView);
    auto* description = Named(new QLabel(QStringLiteral("프로파일 설명:"), this), "Description");
    QWidget* descPanel = NewMemoPanel(FDescMemo, "DescPanel");
    for (QListWidget* list : { FAllProfilesListView, FIncludedProfilesListView }) {
        list->setMinimumSize(180, 150);
    }
    for (QPushButton* button : { FIncludeButton, FExcludeButton }) {
        // Push buttons in a dialog are auto-default, so a focused move button would take Enter;
        // with this off, Enter goes to the default close button.
        button->setAutoDefault(false);
    }
    auto* closeButton = Named(new QPushButton(QStringLiteral("닫기"), this), "CloseButton");
    closeButton->setDefault(true);

    auto* moveButtons = new QVBoxLayout;
    moveButtons->addStretch(1);
    moveButtons->addWidget(FIncludeButton);
    moveButtons->addWidget(FExcludeButton);
    moveButtons->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(allLabel, 0, 0);
    lists->addWidget(includedLabel, 0, 2);
    lists->addWidget(FAllProfilesListView, 1, 0);
    lists->addLayout(moveButtons, 1, 1);
    lists->addWidget(FIncludedProfilesListView, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(FIconView->GetLargeIconButton());
    bottom->addWidget(FIconView->GetSmallIconButton());
    bottom->addStretch(1);
    bottom->addWidget(closeButton);
    bottom->addWidget(NewHelpButton("ref_win_profilemgr.htm"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(description);
    layout->addWidget(descPanel);
    layout->addLayout(bottom);

    connect(FIncludeButton, &QPushButton::clicked, this, &TProfileManagerForm::IncludeSelected);
    connect(FExcludeButton, &QPushButton::clicked, this, &TProfileManagerForm::ExcludeSelected);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // The selection signal does not say which list the user acted in, so itemPressed is connected
    // as well, and its handler clears the other list. The lambda captures the list by value
    // because the loop variable is gone by the time of the press.
    for (QListWidget* list : { FAllProfilesListView, FIncludedProfilesListView }) {
        connect(list, &QListWidget::itemSelectionChanged, this, &TProfileManagerForm::UpdateControls);
        connect(list, &QListWidget::itemPressed, this, [this, list] { ListClicked(list); });
    }
    connect(
        FAllProfilesListView, &QListWidget::itemDoubleClicked, this, &TProfileManagerForm::IncludeSelected);
    connect(FIncludedProfilesListView, &QListWidget::itemDoubleClicked, this,
        &TProfileManagerForm::ExcludeSelected);
    // Has to follow the naming of the controls and the building of the layout, since the captions
    // and the fixed size depend on them.
    Finish("NLS\\PROFMGR.LNG");
}

void TProfileManagerForm::Execute()
{
    LoadProfiles();
    exec();
}

void TProfileManagerForm::showEvent(QShowEvent* event)
{
    FIconView->LoadSetting(SettingsKey);
    TProgramDialog::showEvent(event);
}

// The close button, Escape and the window's own close box all get here through reject(), so the
// icon setting is saved whichever way the dialog ends.
void TProfileManagerForm::done(int result)
{
    FIconView->SaveSetting(SettingsKey);
    TProgramDialog::done(result);
}

// Rebuilding the items drops any selection, so the closing UpdateControls leaves both buttons
// disabled and the description empty. Without an extension manager the lists simply stay empty.
void TProfileManagerForm::LoadProfiles()
{
    FAllProfilesListView->clear();
    FIncludedProfilesListView->clear();
    FAvailable.clear();
    FIncluded.clear();
    if (const PExtensionManager* extensions = GlobalExtensionManager()) {
        const TProfileLists lists = ListProfiles(*extensions);
        for (PProfile* profile : lists.Available) {
            AddProfileItem(FAllProfilesListView, profile);
        }
        for (PProfile* profile : lists.Included) {
            AddProfileItem(FIncludedProfilesListView, profile);
        }
        // Items were added in the order of these vectors, and SelectedProfile relies on that:
        // sorting or filtering a widget alone would make a row point at the wrong profile.
        FAvailable = lists.Available;
        FIncluded = lists.Included;
    }
    UpdateControls();
}

// The default icon is fetched once, on the first call, and reused. Passing the list to the item's
// constructor appends the item and makes the list its owner.
void TProfileManagerForm::AddProfileItem(QListWidget* list, PProfile* profile)
{
    static const QIcon defaultIcon = CommandIcon("ModelProfiles");
    new QListWidgetItem(TIconViewButtons::ItemIcon(profile->GetIconFile(), defaultIcon),
        QText(profile->GetDisplayName()), list);
}

// Row 2 of the included list answers FIncluded[2]. No selection gives row -1 and so null, as does
// a row beyond the vector, which can occur while LoadProfiles has cleared the vectors but not yet
// refilled them.
PProfile* TProfileManagerForm::SelectedProfile(QListWidget* list) const
{
    const std::vector<PProfile*>& profiles = list == FAllProfilesListView ? FAvailable : FIncluded;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    const int row = selected.isEmpty() ? -1 : list->row(selected.front());
    return row >= 0 && row < static_cast<int>(profiles.size()) ? profiles[static_cast<size_t>(row)] : nullptr;
}

// A missing application or project answers true, so callers need only this one test before
// changing anything.
bool TProfileManagerForm::IsProjectReadOnly() const
{
    const PUMLProject* project = FApplication ? FApplication->GetProject() : nullptr;
    return !project || project->IsReadOnly();
}

void TProfileManagerForm::UpdateControls()
{
    const bool writable = !IsProjectReadOnly();
    PProfile* available = SelectedProfile(FAllProfilesListView);
    PProfile* included = SelectedProfile(FIncludedProfilesListView);
    FIncludeButton->setEnabled(available && writable);
    FExcludeButton->setEnabled(included && writable);
    // Should both lists have a selection, the description follows the available one.
    PProfile* shown = available ? available : included;
    FDescMemo->setPlainText(shown ? QText(shown->GetDescription()) : QString());
}

// clearSelection() signals only if something was selected, so UpdateControls is called here in any
// case.
void TProfileManagerForm::ListClicked(QListWidget* clicked)
{
    QListWidget* other = clicked == FAllProfilesListView ? FIncludedProfilesListView : FAllProfilesListView;
    other->clearSelection();
    UpdateControls();
}

// A double click arrives here even while the button is disabled, hence the second check of
// selection and project.
void TProfileManagerForm::IncludeSelected()
{
    PProfile* profile = SelectedProfile(FAllProfilesListView);
    if (profile && !IsProjectReadOnly()) {
        RaiseAndReload(OnIncludeProfile, profile->GetName());
    }
}

void TProfileManagerForm::ExcludeSelected()
{
    PProfile* profile = SelectedProfile(FIncludedProfilesListView);
    if (!profile || IsProjectReadOnly()) {
        return;
    }
    std::string question = MessageText(TMessageKey::QUERY_REMOVE_PROFILE);
    // Excluding frees the profile's tagged values outside the commands, so no step before it
    // can be undone or redone afterwards.
    if (FApplication && (FApplication->CanUndo() || FApplication->CanRedo())) {
        question += "\r\n\r\n" + MessageText(TMessageKey::MSG_PROFILE_EXCLUDE_CLEARS_HISTORY);
    }
    // Any answer but Yes, including a dismissed question, leaves the project and the lists as they
    // were.
    if (AskQuestion(question) == TModalResult::mrYes) {
        RaiseAndReload(OnExcludeProfile, profile->GetName());
    }
}

// An empty event still reloads the lists.
void TProfileManagerForm::RaiseAndReload(
    const std::function<void(TProfileManagerForm&, const std::string&)>& event,
    const std::string& profileName)
{
    try {
        if (event) {
            event(*this, profileName);
        }
    } catch (...) {
        // The handler may have failed after changing part of the project, so the lists are
        // refreshed before the exception goes on to the caller.
        LoadProfiles();
        throw;
    }
    LoadProfiles();
}
