#pragma once

#include "shell/dialogs/new_project_recent_list.h"

#include <QDialog>
#include <functional>
#include <string>

class PApproach;
class QCheckBox;
class QFileSystemModel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeView;
class QTreeWidget;

// "새 프로젝트 선택": a new project from an approach, an existing project file, or one of the
// recent files. It opens nothing itself: the caller reads the result kind and the name. It
// keeps the default approach (for new projects made without it) and its icon view in the
// user's registry: read when made, written when freed.
class TNewProjectForm : public QDialog {
    Q_OBJECT
public:
    enum TResultKind { rkNewProject = 0, rkExistingFile = 1, rkRecentFile = 2 };
    enum TPage { pgApproaches = 0, pgFileOpen = 1, pgRecentFiles = 2 };

    static constexpr const char* DialogKey = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\New Project Dialog";
    static constexpr const char* ProjectKey = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\New Project";

    explicit TNewProjectForm(QWidget* parent = nullptr);
    ~TNewProjectForm() override;

    // Fills the approaches and shows the dialog modally; true for OK.
    bool Execute();
    // The registered approaches, then the blank project; the default approach selected.
    void LoadApproaches();

    // The registry name of the selected approach; "" for the blank project or none.
    std::string GetSelectedApproachName() const;
    const std::string& GetDefaultApproach() const { return FDefaultApproach; }
    const std::string& GetPendingDefaultApproach() const { return FPendingDefaultApproach; }
    void SetDefaultApproach(const std::string& name);
    int GetResultKind() const { return FResultKind; }
    const std::string& GetSelectedFileName() const { return FSelectedFileName; }

    void SetRecentLimit(int limit);
    void AddRecentFile(const std::string& fullName);
    const TNewProjectRecentList& GetRecentList() const { return FRecentList; }
    // The two buttons of the recent page: each removed file is reported first.
    void RemoveMissingRecentFiles();
    void RemoveAllRecentFiles();

    bool IsSmallIconView() const;
    void LoadSettings();
    void SaveSettings();

    // The controls, for the program's own code and tests.
    QTabWidget* GetPageControl() const { return FPageControl; }
    QListWidget* GetApproachesList() const { return FApproachesList; }
    QCheckBox* GetSelectApproachCheckBox() const { return FSelectApproachCheckBox; }
    QTreeWidget* GetRecentListView() const { return FRecentListView; }
    QPushButton* GetAcceptButton() const { return FAcceptButton; }
    QPlainTextEdit* GetDescriptionMemo() const { return FDescriptionMemo; }
    // The file-open page's folder and file.
    void SelectFile(const std::string& fullName);

    // (sender, full file name): an entry left the recent list.
    std::function<void(TNewProjectForm& sender, const std::string& fileName)> OnRecentFileRemoved;

public slots:
    void accept() override;
    void reject() override;

private:
    void BuildApproachesPage();
    void BuildFileOpenPage();
    void BuildRecentPage();
    void PageChanged(int page);
    void UpdateControls();
    void SelectApproachClicked(bool checked);
    void SetIconView(bool small);
    void RebuildRecentListView();
    void AcceptIfEnabled();
    // The selected approach item's approach; nil for the blank project or none.
    const PApproach* SelectedApproach() const;
    bool HasSelection() const;
    std::string SelectedShellFile() const;

    QTabWidget* FPageControl;
    QListWidget* FApproachesList;
    QToolButton* FLargeIconButton;
    QToolButton* FSmallIconButton;
    QPlainTextEdit* FDescriptionMemo;
    QCheckBox* FSelectApproachCheckBox;
    QTreeView* FShellTreeView;
    QTreeView* FShellListView;
    QFileSystemModel* FFolders;
    QFileSystemModel* FFiles;
    QTreeWidget* FRecentListView;
    QPushButton* FAcceptButton;
    QPushButton* FCancelButton;
    QPushButton* FHelpButton;

    std::string FDefaultApproach;
    std::string FPendingDefaultApproach;
    int FResultKind = rkNewProject;
    std::string FSelectedFileName;
    TNewProjectRecentList FRecentList;
};
