#pragma once

#include "shell/dialogs/program_dialog.h"

#include <functional>
#include <string>
#include <vector>

class PMorvaneApplication;
class PProfile;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class TIconViewButtons;

// "프로파일": the available profiles beside those the project includes. Including and
// excluding leave through the events; the lists are then filled again from what the project
// includes. Excluding asks first, and says that the undo history goes with it when there is
// one. At most one profile is selected, in either list. A read-only project (or none)
// includes and excludes nothing.
class TProfileManagerForm : public TProgramDialog {
    Q_OBJECT
public:
    static constexpr const char* SettingsKey = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profile Manager";

    explicit TProfileManagerForm(QWidget* parent = nullptr);

    // The application whose project the lists show; not owned.
    void SetApplication(PMorvaneApplication* application) { FApplication = application; }

    // Fills both lists and shows the dialog modally.
    void Execute();
    // Both lists from the program's extension manager.
    void LoadProfiles();
    // The selected profile's include or exclude, as the buttons and double clicks do it.
    void IncludeSelected();
    void ExcludeSelected();

    QListWidget* GetAllProfilesListView() const { return FAllProfilesListView; }
    QListWidget* GetIncludedProfilesListView() const { return FIncludedProfilesListView; }
    QPushButton* GetIncludeButton() const { return FIncludeButton; }
    QPushButton* GetExcludeButton() const { return FExcludeButton; }
    QPlainTextEdit* GetDescMemo() const { return FDescMemo; }
    TIconViewButtons& GetIconView() const { return *FIconView; }

    std::function<void(TProfileManagerForm& sender, const std::string& profileName)> OnIncludeProfile;
    std::function<void(TProfileManagerForm& sender, const std::string& profileName)> OnExcludeProfile;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AddProfileItem(QListWidget* list, PProfile* profile);
    void UpdateControls();
    // A click in one list leaves the other without selection.
    void ListClicked(QListWidget* clicked);
    PProfile* SelectedProfile(QListWidget* list) const;
    bool IsProjectReadOnly() const;
    // Raises the event, then shows the lists as they are afterwards, whatever happened.
    void RaiseAndReload(const std::function<void(TProfileManagerForm&, const std::string&)>& event,
        const std::string& profileName);

    PMorvaneApplication* FApplication = nullptr;
    QListWidget* FAllProfilesListView;
    QListWidget* FIncludedProfilesListView;
    QPushButton* FIncludeButton;
    QPushButton* FExcludeButton;
    QPlainTextEdit* FDescMemo;
    TIconViewButtons* FIconView;
    // The profile of each item, per list, in item order.
    std::vector<PProfile*> FAvailable;
    std::vector<PProfile*> FIncluded;
};
