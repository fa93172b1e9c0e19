/*
 * Leads the user from choosing source files and a target package through the options to a reverse
 * engineering run. Execute calls Prepare, which needs an open project, and then shows the wizard;
 * the run starts when its page becomes active. Run, CancelRun and the option methods are called
 * from here at fixed points, while this code handles the lists, buttons, messages and failures
 * around them. FAdding marks a folder scan or an adding of files, FRunning a run; both are cleared
 * to ask for a stop.
 */
#include "addins/kit/forms/rev_engine_wizard.h"

#include "addins/kit/client/open_project.h"
#include "addins/kit/forms/modal_run.h"
#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/kit/forms/report_list.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "automation/generated/client/uml_project.h"
#include "platform/rtl/format.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace kit {

namespace MC = MORVANE::Client;

namespace {

// Holds the full path in an item of either file list, whose visible texts are only the name and,
// in the chosen list, the folder.
constexpr int kPathRole = Qt::UserRole;

QLabel* Caption(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// Calls back when a watched widget gets the focus.
class TFocusWatcher : public QObject {
public:
    TFocusWatcher(QObject* parent, std::function<void(QWidget*)> focused)
        : QObject(parent)
        , FFocused(std::move(focused))
    {
    }
    // Only listens: false lets the event go on to the widget. The cast holds because the filter is
    // installed on widgets alone.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            FFocused(static_cast<QWidget*>(watched));
        return false;
    }

private:
    std::function<void(QWidget*)> FFocused;
};

} // namespace

TRevEngineWizard::TRevEngineWizard(TRevEngineWizardStyle style, TRevEngineWizardTexts texts, QWidget* parent)
    : TKitWizard(parent)
    , FStyle(std::move(style))
    , FTexts(std::move(texts))
    , FOwnBoxes(std::make_unique<TQtMessageBoxes>(this))
    , FBoxes(FOwnBoxes.get())
{
    setObjectName(QStringLiteral("RevEngineForm"));
    setWindowTitle(FTexts.Caption);
    resize(640, 480);
    BuildPages();
}

TRevEngineWizard::~TRevEngineWizard() = default;

void TRevEngineWizard::BuildPages()
{
    // Source files.
    auto* sourcePage = new TWizardPage(QStringLiteral("SourceFileSelectionPage"),
        QString::fromUtf8("소스 코드 선택"), QString::fromUtf8("역공학을 위한 소스 코드들을 선택합니다."));
    FShellTree = new TFolderTree;
    FShellTree->setObjectName(QStringLiteral("ShellTreeView"));
    FShellModel = FShellTree->GetModel();
    FShellList = new QListWidget;
    FShellList->setObjectName(QStringLiteral("ShellListView"));
    FShellList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FShellList->setSortingEnabled(true);
    FChosenList = new QTreeWidget;
    FChosenList->setObjectName(QStringLiteral("SourceFileListView"));
    FChosenList->setRootIsDecorated(false);
    FChosenList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FChosenList->setHeaderLabels({ QString::fromUtf8("파일명"), QString::fromUtf8("위치") });
    FChosenList->header()->resizeSection(0, 180);
    FAddButton = new QPushButton(QString::fromUtf8("추가(&A)"));
    FAddButton->setObjectName(QStringLiteral("AddButton"));
    FRemoveButton = new QPushButton(QString::fromUtf8("제거(&R)"));
    FRemoveButton->setObjectName(QStringLiteral("RemoveButton"));
    FAddAllButton = new QPushButton(QString::fromUtf8("모두 추가(&L)"));
    FAddAllButton->setObjectName(QStringLiteral("AddAllButton"));
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FAddButton);
    buttons->addWidget(FRemoveButton);
    buttons->addWidget(FAddAllButton);
    buttons->addStretch();
    // The buttons stand between the two upper lists only: a cell of their own in each row, so
    // that the caption of the lower list never covers them.
    auto* grid = new QGridLayout(sourcePage);
    grid->addWidget(Caption(QString::fromUtf8("디렉토리(&D):"), FShellTree), 0, 0);
    grid->addWidget(Caption(FTexts.FileListCaption, FShellList), 0, 2);
    grid->addWidget(FShellTree, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(FShellList, 1, 2);
    grid->addWidget(Caption(QString::fromUtf8("역공학할 소스 파일(&S):"), FChosenList), 2, 0, 1, 3);
    grid->addWidget(FChosenList, 3, 0, 1, 3);
    grid->setRowStretch(1, 3);
    grid->setRowStretch(3, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    // Remembers the last of the three lists to have the focus. A click on a button moves the focus
    // away from the list, but the buttons are not watched, so FFocusedList still tells which list
    // the click is about.
    auto* watcher = new TFocusWatcher(this, [this](QWidget* list) {
        FFocusedList = list;
        UpdateSourceButtons();
    });
    for (QWidget* list : { static_cast<QWidget*>(FShellTree), static_cast<QWidget*>(FShellList),
             static_cast<QWidget*>(FChosenList) })
        list->installEventFilter(watcher);
    connect(FShellTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this] { FolderChanged(); });
    connect(FShellList, &QListWidget::itemSelectionChanged, this, [this] { UpdateSourceButtons(); });
    connect(FChosenList, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateSourceButtons(); });
    // A double click acts on the whole selection, not just on the item under the pointer.
    connect(FShellList, &QListWidget::itemDoubleClicked, this, [this] {
        if (!FShellList->selectedItems().isEmpty())
            AddSelectedFiles();
    });
    connect(FChosenList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!FChosenList->selectedItems().isEmpty())
            RemoveSelectedFiles();
    });
    connect(FAddButton, &QPushButton::clicked, this, [this] { AddSelectedFiles(); });
    connect(FRemoveButton, &QPushButton::clicked, this, [this] { RemoveSelectedFiles(); });
    connect(FAddAllButton, &QPushButton::clicked, this, [this] {
        const QModelIndex current = FShellTree->currentIndex();
        if (current.isValid() && FShellModel->isDir(current))
            AddFolderFiles(FShellModel->filePath(current).toStdString());
    });
    // The home folder is chosen only if there is no current folder, so coming back to the page
    // keeps the user's place.
    sourcePage->OnEnterPage = [this] {
        if (!FShellTree->currentIndex().isValid())
            SelectFolder(QDir::homePath());
        UpdateSourceButtons();
    };
    // Cancel stays available while AddFolderFiles processes events. Clearing FAdding on Yes makes
    // its loop end before the next folder; on No the scan goes on.
    sourcePage->OnCancelButtonClick = [this] {
        const bool yes = ConfirmCancel();
        if (yes)
            FAdding = false;
        return yes;
    };

    // Target package.
    auto* packagePage
        = new TWizardPage(QStringLiteral("PackageSelectionPage"), QString::fromUtf8("결과 포함 패키지 선택"),
            QString::fromUtf8("역공학의 결과를 포함할 패키지를 선택합니다."));
    FPackageFrame = new TSelectTreeFrame(packagePage, FStyle.TreeVariant);
    FPackageFrame->setObjectName(QStringLiteral("SelectTreeFrame"));
    auto* packageLayout = new QVBoxLayout(packagePage);
    QLabel* packageCaption = Caption(QString::fromUtf8("프로젝트 구조(&P):"), FPackageFrame->GetSelectTree());
    packageCaption->setObjectName(QStringLiteral("SelectTreeLabel"));
    packageLayout->addWidget(packageCaption);
    packageLayout->addWidget(FPackageFrame, 1);
    // The frame calls this from an event handler, outside the wizard's own hooks, so it needs its
    // own Guarded: asking an element for its kind can fail.
    FPackageFrame->OnSelectionChange
        = [this](QObject*, QTreeWidgetItem*) { Guarded([this] { UpdatePackageButtons(); }); };
    packagePage->OnEnterPage = [this] {
        FPackageFrame->ExpandAll();
        UpdatePackageButtons();
    };
    packagePage->OnCancelButtonClick = [this] { return ConfirmCancel(); };

    // Options: the add-in's controls.
    auto* optionPage = new TWizardPage(QStringLiteral("SetupOptionPage"), QString::fromUtf8("옵션 설정"),
        QString::fromUtf8("역공학을 위한 옵션 사항들을 선택합니다."));
    FOptionPage = optionPage;
    // The step after this page is the run, so the style may have Next say so. The button is
    // shared, hence OnExitPage restores the caption whichever way the page is left.
    optionPage->OnEnterPage = [this] {
        if (FStyle.ExecuteCaptionOnOptionPage)
            SetButtonCaption(TWizardButton::Next, QString::fromStdString(FTexts.Execute + "(&R)"));
        UpdateOptionControls();
    };
    optionPage->OnExitPage = [this] {
        if (FStyle.ExecuteCaptionOnOptionPage)
            SetButtonCaption(TWizardButton::Next, QString::fromStdString(FTexts.Next + "(&N)"));
    };
    optionPage->OnCancelButtonClick = [this] { return ConfirmCancel(); };

    // The run.
    auto* runPage = new TWizardPage(QStringLiteral("RunPage"), QString::fromUtf8("역공학"),
        QString::fromUtf8("소스 코드를 역공학합니다."));
    runPage->SetButtons({ TWizardButton::Finish });
    FReportList = new TReportList(QStringLiteral("ReverseReportListView"),
        { { QString::fromUtf8("파일명"), 180 }, { QString::fromUtf8("위치"), 265 },
            { QString::fromUtf8("상태"), 90 } });
    FFileNumInfoLabel = new QLabel;
    FFileNumInfoLabel->setObjectName(QStringLiteral("FileNumInfoLabel"));
    FFileNumInfoLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FMessageLabel = new QLabel;
    FMessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    FMessageSubLabel = new QLabel;
    FMessageSubLabel->setObjectName(QStringLiteral("MessageSubLabel"));
    // Long texts (file paths, element names) are cut at the page's edge, not widen the wizard.
    for (QLabel* label : { FMessageLabel, FMessageSubLabel })
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FProgressBar = new QProgressBar;
    FProgressBar->setObjectName(QStringLiteral("ReverseProgressbar"));
    FProgressBar->setRange(0, 100);
    FProgressBar->setValue(0);
    auto* runHead = new QHBoxLayout;
    runHead->addWidget(Caption(QString::fromUtf8("소스 파일(&S):"), FReportList));
    runHead->addWidget(FFileNumInfoLabel, 1);
    auto* runLayout = new QVBoxLayout(runPage);
    runLayout->addLayout(runHead);
    runLayout->addWidget(FReportList, 1);
    runLayout->addWidget(FMessageLabel);
    runLayout->addWidget(FMessageSubLabel);
    runLayout->addWidget(FProgressBar);
    // The display works on the widgets made above, and the boxes work on the display, so the three
    // are created in this order.
    FDisplay = std::make_unique<TRunPageDisplay>(
        FReportList, FMessageLabel, FMessageSubLabel, FFileNumInfoLabel, FProgressBar);
    FPageBoxes = std::make_unique<TRunPageBoxes>(*FDisplay, FBoxes);
    runPage->OnPage = [this] { RunPage(); };
    // While a run is on, the button means Stop. The click arrives from within Run, with RunPage
    // still on the call stack, so even after a Yes the answer is false: the run is told to stop
    // and the wizard stays open. Once FRunning is false, the same button closes it.
    runPage->OnFinishButtonClick = [this] {
        if (!FRunning)
            return true;
        if (ConfirmCancel()) {
            CancelRun();
            FRunning = false;
        }
        return false;
    };

    // The order fixes the indexes used elsewhere: 0 for the source files, 1 for the package, 2 for
    // the options, 3 for the run. UpdateSourceButtons and UpdatePackageButtons compare with 0 and
    // 1, and HandlerFailed takes the last page for the run.
    for (TWizardPage* page : { sourcePage, packagePage, optionPage, runPage })
        AddPage(page);
}

// Must succeed before the wizard is shown. Without an application or an open project it raises
// ENotInitialized before anything is changed.
void TRevEngineWizard::Prepare()
{
    MC::UMLProject project;
    if (FApplication)
        project = FApplication.GetProject();
    if (!project)
        throw ENotInitialized(FTexts.NotInitialized);
    FProject = project;
    // Prepare may be called again for another showing; the option controls are built just once,
    // while the tree and the options are read anew each time.
    if (!FPrepared) {
        BuildOptionPage(FOptionPage);
        FPrepared = true;
    }
    FPackageFrame->SetImages(KindImages());
    FPackageFrame->SetShowRootItem(true);
    FPackageFrame->SetShowCheckboxes(false);
    if (FPackageFrame->GetKinds().size() == 1)
        FPackageFrame->AddKinds({ "UMLPackage", "UMLSubsystem", "UMLModel" });
    FPackageFrame->SetRoot(project);
    // The tree is built after its images, kinds and root have been set.
    FPackageFrame->BuildTree();
    ReadOptions();
}

int TRevEngineWizard::Execute()
{
    Prepare();
    return RunModal(*this);
}

bool TRevEngineWizard::IsSourceFile(const QString& fileName) const
{
    // Only the file name is lowered, so the extensions in the style must be in lower case: "A.TXT"
    // matches ".txt" but would not match ".TXT".
    const QString lower = fileName.toLower();
    for (const std::string& extension : FStyle.Extensions)
        if (lower.endsWith(QString::fromStdString(extension)))
            return true;
    return false;
}

void TRevEngineWizard::SelectFolder(const QString& path)
{
    FShellTree->SelectFolder(path);
    // Called directly as well, because currentChanged is not sent when the folder is already the
    // current one.
    FolderChanged();
}

void TRevEngineWizard::FolderChanged()
{
    // Clearing the list also drops its selection, so the buttons are updated at the end even when
    // no folder is current.
    FShellList->clear();
    const QModelIndex current = FShellTree->currentIndex();
    if (current.isValid()) {
        const QDir folder(FShellModel->filePath(current));
        for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name))
            if (IsSourceFile(file.fileName())) {
                auto* item = new QListWidgetItem(file.fileName(), FShellList);
                item->setData(kPathRole, file.absoluteFilePath());
            }
    }
    UpdateSourceButtons();
}

std::vector<std::string> TRevEngineWizard::GetSourceFiles() const
{
    std::vector<std::string> files;
    // The paths come in the order of the chosen list, which is also the order of the rows in the
    // run's report.
    for (int i = 0; i < FChosenList->topLevelItemCount(); ++i)
        files.push_back(FChosenList->topLevelItem(i)->data(0, kPathRole).toString().toStdString());
    return files;
}

void TRevEngineWizard::AddSourceFile(const std::string& path)
{
    const QString full = QString::fromStdString(path);
    // A path already in the list is skipped. The comparison is exact, so the same file written in
    // another letter case counts as a different one.
    for (int i = 0; i < FChosenList->topLevelItemCount(); ++i)
        if (FChosenList->topLevelItem(i)->data(0, kPathRole).toString() == full)
            return;
    const QFileInfo info(full);
    auto* item = new QTreeWidgetItem(
        FChosenList, { info.fileName(), QDir::toNativeSeparators(info.absolutePath()) });
    item->setData(0, kPathRole, full);
    UpdateSourceButtons();
}

void TRevEngineWizard::AddSelectedFiles()
{
    // While FAdding is set, the buttons stay disabled, although each change of selection below
    // calls UpdateSourceButtons again.
    FAdding = true;
    UpdateSourceButtons();
    for (int i = 0; i < FShellList->count() && FAdding; ++i) {
        QListWidgetItem* item = FShellList->item(i);
        if (!item->isSelected())
            continue;
        AddSourceFile(item->data(kPathRole).toString().toStdString());
        // An added file loses its selection, so after a full pass nothing is left selected.
        item->setSelected(false);
    }
    FAdding = false;
    UpdateSourceButtons();
}

void TRevEngineWizard::AddFolderFiles(const std::string& folder)
{
    FAdding = true;
    UpdateSourceButtons();
    // Depth first without recursion: a folder's files, then its sub-folders in name order.
    std::vector<QString> pending { QString::fromStdString(folder) };
    while (!pending.empty() && FAdding) {
        const QDir dir(pending.back());
        pending.pop_back();
        const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
        // The outer loop runs over the extensions, so a folder's files are grouped by extension
        // and sorted by name within each group. A name that matches two extensions is offered
        // twice, and AddSourceFile drops the second.
        for (const std::string& extension : FStyle.Extensions)
            for (const QFileInfo& file : files)
                if (file.fileName().toLower().endsWith(QString::fromStdString(extension)))
                    AddSourceFile(file.absoluteFilePath().toStdString());
        const QFileInfoList folders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // Pushed in reverse, because the last entry is taken first: for sub-folders A and B, B
        // goes in before A, so A and everything below it comes before B. Symbolic links are left
        // out, as one that points upwards would make the scan endless.
        for (auto it = folders.rbegin(); it != folders.rend(); ++it)
            if (!it->isSymLink())
                pending.push_back(it->absoluteFilePath());
        // Once per folder the window may repaint and take a click on Cancel, which clears FAdding
        // and so ends the loop.
        ProcessPendingEvents();
    }
    FAdding = false;
    UpdateSourceButtons();
}

void TRevEngineWizard::RemoveSelectedFiles()
{
    // Deleting an item takes it out of the tree. The loop is not disturbed, since selectedItems
    // returns a list of its own.
    for (QTreeWidgetItem* item : FChosenList->selectedItems())
        delete item;
    UpdateSourceButtons();
}

void TRevEngineWizard::UpdateSourceButtons()
{
    const QModelIndex folder = FShellTree->currentIndex();
    // Each button needs its own list to be the one last focused, so at most one of the three is
    // enabled at a time.
    FAddButton->setEnabled(!FAdding && FFocusedList == FShellList && !FShellList->selectedItems().isEmpty());
    FRemoveButton->setEnabled(
        !FAdding && FFocusedList == FChosenList && !FChosenList->selectedItems().isEmpty());
    FAddAllButton->setEnabled(
        !FAdding && FFocusedList == FShellTree && folder.isValid() && FShellModel->isDir(folder));
    // Next is shared by the pages, so its state is touched only while the source page is active.
    if (GetActivePageIndex() == 0)
        SetButtonEnabled(TWizardButton::Next, !FAdding && FChosenList->topLevelItemCount() > 0);
}

MC::UMLPackage TRevEngineWizard::GetTargetPackage() const
{
    const PMetaTreeNode* node = FPackageFrame->NodeOf(FPackageFrame->SelectedItem());
    // Without a selected node the result is an empty package.
    return node ? node->GetElement().As<MC::UMLPackage>() : MC::UMLPackage();
}

bool TRevEngineWizard::IsProjectOpen() const
{
    MC::UMLPackage target;
    // Asking the selected element for its package can itself raise when its project has gone; that
    // counts as not open, so callers get an answer and no exception.
    try {
        target = GetTargetPackage();
    } catch (const Exception&) {
        return false;
    }
    return IsOpenProject(FApplication, FProject, target);
}

void TRevEngineWizard::UpdatePackageButtons()
{
    // The selection can change while another page is active, for instance when Prepare builds the
    // tree; Next is then not this page's to set.
    if (GetActivePageIndex() != 1)
        return;
    const PMetaTreeNode* node = FPackageFrame->NodeOf(FPackageFrame->SelectedItem());
    // The project itself cannot take the result: Next needs a selected node below it.
    SetButtonEnabled(TWizardButton::Next, node && !node->GetElement().IsKindOf("UMLProject"));
}

bool TRevEngineWizard::ConfirmCancel()
{
    return FPageBoxes->Show(TMessageKind::Question, FTexts.QueryCancel);
}

void TRevEngineWizard::SetFileState(int index, TRowState state, const std::string& text)
{
    FDisplay->SetRowState(index, state, QString::fromStdString(text));
}

void TRevEngineWizard::SetMessages(const std::string& main, const std::string& sub)
{
    FDisplay->SetMessage(QString::fromStdString(main));
    FDisplay->SetSubMessage(QString::fromStdString(sub));
}

void TRevEngineWizard::SetSubMessage(const std::string& sub)
{
    FDisplay->SetSubMessage(QString::fromStdString(sub));
}

void TRevEngineWizard::SetFileNumInfo(const std::string& text)
{
    FDisplay->SetCount(QString::fromStdString(text));
}

void TRevEngineWizard::SetProgress(int position, int maximum)
{
    FDisplay->SetProgress(position, maximum);
}

void TRevEngineWizard::ShowRunNotCompleted(bool failed)
{
    const int maximum = FDisplay->GetProgressMaximum();
    // The bar goes back to the start but keeps its scale; 100 is used when no maximum has been set
    // yet.
    FDisplay->SetProgress(0, maximum > 0 ? maximum : 100);
    if (!failed)
        return;
    // The rows as the run left them, changes not shown yet included.
    FDisplay->ShowPending();
    const QString text = QString::fromStdString(FTexts.RunFailedRow);
    // After a failed run no row may look finished, so Done rows become Failed too. Rows that had
    // already failed are passed over and keep their own text.
    for (int row = 0; row < FReportList->RowCount(); ++row)
        if (FReportList->GetRowState(row) != TRowState::Failed)
            FDisplay->SetRowState(row, TRowState::Failed, text);
}

void TRevEngineWizard::ShowRunCompleted()
{
    // The search for failed rows reads the list, so held-back changes have to reach it first.
    FDisplay->ShowPending();
    const int firstFailed = FReportList->FirstRowIn(TRowState::Failed);
    if (firstFailed < 0) {
        FPageBoxes->Show(TMessageKind::Information, FTexts.DialogComplete);
        return;
    }
    // The first failed row is brought into view before the box opens, since the box blocks until
    // it is closed.
    FReportList->ShowRow(firstFailed);
    FPageBoxes->Show(TMessageKind::Warning,
        FormatChecked(FTexts.DialogFailedRows, "%d", { FReportList->CountRowsIn(TRowState::Failed) }));
}

void TRevEngineWizard::Log(const std::string& text) const
{
    if (FApplication)
        FApplication.Log(text);
}

void TRevEngineWizard::ListFiles(const std::vector<std::string>& paths)
{
    // One row per path in the same order, so the index given to SetFileState is the position of
    // the file in this list.
    FReportList->Clear();
    const QString waiting = QString::fromStdString(FTexts.Waiting);
    QList<QStringList> rows;
    rows.reserve(static_cast<qsizetype>(paths.size()));
    for (const std::string& path : paths) {
        const QFileInfo info(QString::fromStdString(path));
        rows.append({ info.fileName(), QDir::toNativeSeparators(info.absolutePath()), waiting });
    }
    FReportList->AddRows(rows, TRowState::Waiting);
}

// Runs to its end inside the page's OnPage hook, so SetActivePage returns only after the run.
// Whether Run returns, raises an Exception or is refused, the code after the try block ends the
// display's run and turns Stop back into Finish.
void TRevEngineWizard::RunPage()
{
    SetButtonCaption(TWizardButton::Finish, QString::fromStdString(FTexts.Stop + " (&S)"));
    // Set before any work, so that a click on the button from now on is taken as Stop and not as
    // closing the wizard.
    FRunning = true;
    ListFiles(GetSourceFiles());
    FDisplay->BeginRun();
    try {
        // The project may have been closed while the user went through the pages, so it is checked
        // again right before the run.
        if (IsProjectOpen())
            Run();
        else
            RefuseRun(FTexts.ProjectGone);
    } catch (const Exception& error) {
        // A call on the elements of a project gone fails with the program's words for an
        // ended object: the reason is the project.
        ShowRunNotCompleted(true);
        if (IsProjectOpen())
            FPageBoxes->Show(TMessageKind::Error, error.Message());
        else
            RefuseRun(FTexts.ProjectGone);
    }
    FDisplay->EndRun();
    FRunning = false;
    SetButtonCaption(TWizardButton::Finish, QString::fromStdString(FTexts.Finish + "(&F)"));
}

void TRevEngineWizard::RefuseRun(const std::string& reason)
{
    // The page's labels keep the outcome after the message box has been closed.
    SetMessages(FTexts.RunFailed, FTexts.ResultDirection);
    ReportFailure(reason);
}

void TRevEngineWizard::ReportFailure(const std::string& reason)
{
    // Logged before the box, which waits for the user. The reason is put in place of %s in both
    // texts.
    Log(FormatChecked(FTexts.LogError, "%s", { reason }));
    FPageBoxes->Show(TMessageKind::Error, FormatChecked(FTexts.DialogError, "%s", { reason }));
}

// Answers true in every case, so Guarded reports the failure as false and does not throw it again.
bool TRevEngineWizard::HandlerFailed(const std::exception& error)
{
    const bool gone = !IsProjectOpen();
    // With the project gone the earlier pages lead nowhere, so Next is disabled. With four pages
    // this covers indexes below 3; the run page has no Next.
    if (gone && !IsRunning() && GetActivePageIndex() < GetPageCount() - 1)
        SetButtonEnabled(TWizardButton::Next, false);
    // When the project is gone, the error's own words would only describe a consequence, so the
    // message names the project as the reason.
    ReportFailure(gone ? FTexts.ProjectGone : std::string(error.what()));
    return true;
}

} // namespace kit
