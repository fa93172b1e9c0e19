/*
 * Runs a five-page wizard that takes the user from a base package over its elements, an output
 * folder and the options to the generation itself. BuildPages wires the pages' events to methods
 * here; Prepare must come before the wizard is shown, because it fetches the project, fills the
 * first tree and has the option controls built. The pages hand their choices on through
 * FRootPackage, FElements and FTargetDirectory. RunPage then calls Generate, and the Report
 * methods show progress in FDisplay. Since a script may close the project meanwhile, the run
 * checks it before and after.
 */
#include "addins/kit/forms/code_gen_wizard.h"

#include "addins/kit/client/open_project.h"
#include "addins/kit/forms/kit_images.h"
#include "addins/kit/forms/modal_run.h"
#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/kit/forms/report_list.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "automation/generated/client/meta_class.h"
#include "automation/generated/client/selection_manager.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_project.h"
#include "platform/rtl/format.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kit {

namespace MC = MORVANE::Client;

namespace {

// A named caption is one the language file can translate.
QLabel* Caption(const char* text, QWidget* buddy, const char* name = nullptr)
{
    auto* label = new QLabel(QString::fromUtf8(text));
    // The buddy gets the focus when the caption's Alt letter is pressed, such as P for "(&P)".
    label->setBuddy(buddy);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// The three state captions are converted once here, because the report methods set them again for
// each element. Members are initialised in the order the class declares them, so FTexts and
// FOwnBoxes must be declared ahead of what is made from them.
TCodeGenWizard::TCodeGenWizard(TCodeGenWizardStyle style, TCodeGenWizardTexts texts, QWidget* parent)
    : TKitWizard(parent)
    , FStyle(style)
    , FTexts(std::move(texts))
    , FOwnBoxes(std::make_unique<TQtMessageBoxes>(this))
    , FBoxes(FOwnBoxes.get())
    , FGeneratingText(QString::fromStdString(FTexts.Generating))
    , FCompleteText(QString::fromStdString(FTexts.Complete))
    , FFailedText(QString::fromStdString(FTexts.Failed))
{
    // The language file finds this form's section by its object name, so a changed name loses the
    // translations.
    setObjectName(QStringLiteral("CodeGenForm"));
    setWindowTitle(FTexts.Caption);
    // Wide enough that the run page's list shows its columns (535 pixels) whole inside the
    // page's margins, without a scroll bar across the rows.
    resize(597, 456);
    BuildPages();
}

TCodeGenWizard::~TCodeGenWizard() = default;

// Creates the pages with their layouts and handlers. A page's position in the AddPage loop is its
// index, and other methods rely on it: the folder page is 2 and the run page, as the last, is 4.
void TCodeGenWizard::BuildPages()
{
    // Base package.
    auto* rootPage = new TWizardPage(QStringLiteral("SelectRootElemPage"),
        QString::fromUtf8("패키지 시작 위치 선택"), FTexts.RootPageSubtitle);
    rootPage->SetButtons({ TWizardButton::Next, TWizardButton::Cancel });
    FRootFrame = new TSelectTreeFrame(rootPage, FStyle.TreeVariant);
    FRootFrame->setObjectName(QStringLiteral("SelectRootElemFrame"));
    auto* rootLayout = new QVBoxLayout(rootPage);
    rootLayout->addWidget(
        Caption("기준 패키지 선택(&P):", FRootFrame->GetSelectTree(), "SelectRootElemLabel"));
    rootLayout->addWidget(FRootFrame, 1);
    FRootFrame->OnSelectionChange = [this](QObject*, QTreeWidgetItem*) { RootPageNextRule(); };
    rootPage->OnEnterPage = [this] { RootPageNextRule(); };
    rootPage->OnNextButtonClick = [this] {
        const PMetaTreeNode* node = FRootFrame->NodeOf(FRootFrame->SelectedItem());
        // Without a selected node FRootPackage becomes empty rather than keeping an earlier
        // choice.
        FRootPackage = node ? node->GetElement().As<MC::UMLPackage>() : MC::UMLPackage();
        RootPackageChosen();
        return true;
    };

    // Elements.
    auto* elementPage = new TWizardPage(QStringLiteral("SelectElemPage"),
        QString::fromUtf8("코드 생성 요소 선택"), FTexts.ElementPageSubtitle);
    FElementFrame = new TSelectTreeFrame(elementPage, FStyle.TreeVariant);
    FElementFrame->setObjectName(QStringLiteral("SelectElemFrame"));
    auto* selectAll = new QPushButton(QString::fromUtf8("모두 선택(&A)"));
    selectAll->setObjectName(QStringLiteral("SelectAllButton"));
    auto* deselectAll = new QPushButton(QString::fromUtf8("모두 취소(&U)"));
    deselectAll->setObjectName(QStringLiteral("DeselectAllButton"));
    auto* elementButtons = new QHBoxLayout;
    elementButtons->addStretch();
    elementButtons->addWidget(selectAll);
    elementButtons->addWidget(deselectAll);
    auto* elementLayout = new QVBoxLayout(elementPage);
    elementLayout->addWidget(
        Caption("코드 생성 요소(&E):", FElementFrame->GetSelectTree(), "SelectElemLabel"));
    elementLayout->addWidget(FElementFrame, 1);
    elementLayout->addLayout(elementButtons);
    connect(selectAll, &QPushButton::clicked, this, [this] {
        FElementFrame->CheckAll();
        ElementPageNextRule();
    });
    connect(deselectAll, &QPushButton::clicked, this, [this] {
        FElementFrame->UncheckAll();
        ElementPageNextRule();
    });
    FElementFrame->OnItemChecked = [this](QTreeWidgetItem* item) { ElementTicked(item); };
    elementPage->OnEnterPage = [this] { EnterElementPage(); };
    elementPage->OnNextButtonClick = [this] {
        // Filled afresh at each Next, so going back and changing the ticks leaves no earlier
        // element behind.
        FElements.clear();
        for (QTreeWidgetItem* item : FElementFrame->Items()) {
            const PMetaTreeNode* node = FElementFrame->NodeOf(item);
            if (!node || !TSelectTreeFrame::IsChecked(item))
                continue;
            const MC::UMLModelElement& element = node->GetElement();
            bool taken = true;
            // Ticked packages are among the items too, as a tick spreads to parents and children;
            // the style decides what of it is generated.
            switch (FStyle.Selection) {
            case TCodeGenSelection::Classifiers: {
                const std::string kind = element.GetClassName();
                // The exact class name is compared, so an element of a derived kind is not taken,
                // unlike with IsKindOf below.
                taken = kind == "UMLClass" || kind == "UMLInterface" || kind == "UMLEnumeration";
                break;
            }
            case TCodeGenSelection::EveryTicked:
                break;
            case TCodeGenSelection::ClassesAndInterfaces:
                taken = element.IsKindOf("UMLClass") || element.IsKindOf("UMLInterface")
                    || (FStyle.ShowEnumerations && element.IsKindOf("UMLEnumeration"));
                break;
            }
            if (taken)
                FElements.push_back(element);
        }
        ElementsChosen();
        return true;
    };

    // Output folder.
    auto* folderPage
        = new TWizardPage(QStringLiteral("SelectTargetDirPage"), QString::fromUtf8("출력 디렉토리 설정"),
            QString::fromUtf8("생성된 코드들을 저장할 디렉토리를 지정합니다."));
    FFolderTree = new TFolderTree;
    FFolderTree->setObjectName(QStringLiteral("SelectTargetDirTreeView"));
    FFolderModel = FFolderTree->GetModel();
    auto* folderLayout = new QVBoxLayout(folderPage);
    folderLayout->addWidget(Caption("출력 디렉토리(&D):", FFolderTree));
    folderLayout->addWidget(FFolderTree, 1);
    connect(FFolderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this] { FolderPageNextRule(); });
    folderPage->OnEnterPage = [this] {
        // The home folder is only a first suggestion: a folder already chosen stays when the user
        // comes back.
        if (!FFolderTree->currentIndex().isValid())
            SelectTargetFolder(QDir::homePath());
        FolderPageNextRule();
    };
    folderPage->OnNextButtonClick = [this] {
        FTargetDirectory = FFolderModel->filePath(FFolderTree->currentIndex()).toStdString();
        return true;
    };

    // Options: the add-in's controls.
    auto* optionPage = new TWizardPage(QStringLiteral("SetOptionPage"), QString::fromUtf8("옵션 선택"),
        QString::fromUtf8("코드 생성을 위한 옵션들을 선택합니다."));
    FOptionPage = optionPage;
    // Read again at every entry unless the style had Prepare read them already; then changes made
    // on the page survive going back.
    optionPage->OnEnterPage = [this] {
        if (!FStyle.ReadOptionsOnShow)
            ReadOptions();
    };
    optionPage->OnNextButtonClick = [this] {
        // Otherwise RunPage applies them, inside its try, so a failure there ends as a failed run.
        if (!FStyle.ApplyOptionsAtRun)
            ApplyOptions();
        return true;
    };

    // The run.
    auto* runPage = new TWizardPage(QStringLiteral("ExecuteActionPage"), QString::fromUtf8("코드 생성"),
        QString::fromUtf8("코드를 생성합니다."));
    runPage->SetButtons({ TWizardButton::Finish });
    // The widths add up to 180 + 265 + 90 = 535 pixels, which the window's width in the
    // constructor is made for; change them together.
    FReportList = new TReportList(QStringLiteral("CodeGenReportListView"),
        { { QString::fromUtf8("요소명"), 180 }, { QString::fromUtf8("위치"), 265 },
            { QString::fromUtf8("상태"), 90 } });
    FFileNumInfoLabel = new QLabel;
    FFileNumInfoLabel->setObjectName(QStringLiteral("FileNumInfoLabel"));
    FFileNumInfoLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FCodeGenLabel = new QLabel;
    FCodeGenLabel->setObjectName(QStringLiteral("CodeGenLabel"));
    FMessageSubLabel = new QLabel;
    FMessageSubLabel->setObjectName(QStringLiteral("MessageSubLabel"));
    FProgressBar = new QProgressBar;
    FProgressBar->setObjectName(QStringLiteral("CodeGenProgressbar"));
    FProgressBar->setRange(0, 100);
    FProgressBar->setValue(0);
    auto* runHead = new QHBoxLayout;
    runHead->addWidget(Caption("코드 생성 요소(&E):", FReportList));
    runHead->addWidget(FFileNumInfoLabel, 1);
    auto* runLayout = new QVBoxLayout(runPage);
    runLayout->addLayout(runHead);
    runLayout->addWidget(FReportList, 1);
    runLayout->addWidget(FCodeGenLabel);
    runLayout->addWidget(FMessageSubLabel);
    runLayout->addWidget(FProgressBar);
    FDisplay = std::make_unique<TRunPageDisplay>(
        FReportList, FCodeGenLabel, FMessageSubLabel, FFileNumInfoLabel, FProgressBar);
    FPageBoxes = std::make_unique<TRunPageBoxes>(*FDisplay, FBoxes);
    runPage->OnPage = [this] { RunPage(); };

    // The run page is left out: it has no Cancel button to answer.
    for (TWizardPage* page : { rootPage, elementPage, folderPage, optionPage })
        page->OnCancelButtonClick = [this] { return ConfirmCancel(); };
    for (TWizardPage* page : { rootPage, elementPage, folderPage, optionPage, runPage })
        AddPage(page);
}

// Binds the wizard to the open project and fills the first page. Throws ENotInitialized, before
// anything is changed, when there is no application or no open project.
void TCodeGenWizard::Prepare()
{
    MC::UMLProject project;
    if (FApplication)
        project = FApplication.GetProject();
    if (!project)
        throw ENotInitialized(FTexts.NotInitialized);
    FProject = project;
    if (!FPrepared) {
        BuildOptionPage(FOptionPage);
        // Set only after the build succeeded; a later Prepare then does not add the controls a
        // second time.
        FPrepared = true;
    }
    FRootFrame->SetImages(KindImages());
    FRootFrame->SetShowRootItem(false);
    FRootFrame->SetShowCheckboxes(false);
    FRootFrame->AddKinds({ "UMLModel", "UMLSubsystem", "UMLPackage" });
    FRootFrame->SetRoot(project);
    FRootFrame->BuildTree();
    FRootFrame->ExpandAll();

    MC::Model preselected = project;
    const MC::SelectionManager selection = FApplication.GetSelectionManager();
    if (selection.GetSelectedModelCount() == 1)
        preselected = selection.GetSelectedModelAt(0);
    // Followed by one step up when the tree has no such node: for a class directly in a package
    // that package is tried, but nothing further out.
    FRootFrame->SelectElement(preselected);
    if (!FRootFrame->SelectedItem() && !preselected.IsKindOf("UMLProject"))
        if (const MC::UMLModelElement element = preselected.As<MC::UMLModelElement>())
            FRootFrame->SelectElement(element.GetNamespace());
    if (FStyle.ReadOptionsOnShow)
        ReadOptions();
}

int TCodeGenWizard::Execute()
{
    Prepare();
    return RunModal(*this);
}

void TCodeGenWizard::RootPageNextRule()
{
    // Also before the first page shows: the preselection decides the button's first state.
    if (GetActivePageIndex() <= 0)
        SetButtonEnabled(TWizardButton::Next, FRootFrame->SelectedItem() != nullptr);
}

void TCodeGenWizard::ElementPageNextRule()
{
    SetButtonEnabled(TWizardButton::Next, FElementFrame->CheckedCount() > 0);
}

// Allows Next only for an existing folder that can be written to. The page index is tested because
// SelectTargetFolder may be called while another page is up, whose Next must not change.
void TCodeGenWizard::FolderPageNextRule()
{
    const QModelIndex current = FFolderTree->currentIndex();
    const QFileInfo folder(FFolderModel->filePath(current));
    if (GetActivePageIndex() == 2)
        SetButtonEnabled(TWizardButton::Next, current.isValid() && folder.isDir() && folder.isWritable());
}

void TCodeGenWizard::SelectTargetFolder(const QString& path)
{
    FFolderTree->SelectFolder(path);
    FolderPageNextRule();
}

// Rebuilds the element tree under the package selected on the first page, at each entry, since the
// user may have gone back and chosen another. Ticks from an earlier visit are therefore dropped
// and set again from the program's selection.
void TCodeGenWizard::EnterElementPage()
{
    const PMetaTreeNode* base = FRootFrame->NodeOf(FRootFrame->SelectedItem());
    FElementFrame->ClearTree();
    FElementFrame->SetImages(KindImages());
    FElementFrame->SetShowCheckboxes(true);
    FElementFrame->SetShowRootItem(false);
    // Adding the kinds makes the list longer than one, so a later entry skips this and adds no
    // duplicates.
    if (FElementFrame->GetKinds().size() == 1) {
        FElementFrame->AddKinds({ "UMLModel", "UMLSubsystem", "UMLPackage", "UMLClass", "UMLInterface" });
        if (FStyle.ShowEnumerations)
            FElementFrame->AddKind("UMLEnumeration");
    }
    if (base) {
        FElementFrame->SetRoot(base->GetElement());
        FElementFrame->BuildTree();
    }
    for (const MC::Model& model : FApplication.GetSelectionManager().SelectedModels())
        FElementFrame->SelectElement(model);
    // When nothing selected in the program lies under this package, everything starts ticked.
    if (FElementFrame->CheckedCount() == 0)
        FElementFrame->CheckAll();
    FElementFrame->ExpandAll();
    ElementPageNextRule();
}

void TCodeGenWizard::ElementTicked(QTreeWidgetItem* item)
{
    if (TSelectTreeFrame::IsChecked(item)) {
        FElementFrame->CheckChildren(item);
        FElementFrame->CheckParents(item);
    } else {
        FElementFrame->UncheckChildren(item);
        FElementFrame->UncheckParents(item);
    }
    ElementPageNextRule();
}

bool TCodeGenWizard::ConfirmCancel()
{
    // The answer is stored as well as returned; a no clears an earlier yes.
    FCancelRequested = FPageBoxes->Show(TMessageKind::Question, FTexts.QueryCancel);
    return FCancelRequested;
}

void TCodeGenWizard::Log(const std::string& text) const
{
    if (FApplication)
        FApplication.Log(text);
}

void TCodeGenWizard::ShowElementLabels(const MC::UMLModelElement& element)
{
    // Two questions to the program per element: asked only when the page shows.
    if (!FDisplay->IsRefreshDue())
        return;
    FDisplay->SetMessage(QString::fromStdString(FTexts.OnGeneratingCode));
    std::string metaClass, name;
    // A failing call leaves the part not yet read empty: without the name, the label still gives
    // the kind.
    try {
        metaClass = element.GetMetaClass().GetName();
        name = element.GetName();
    } catch (const Exception&) {
        // A label is no reason to stop the run.
    }
    FDisplay->SetSubMessage(
        QString::fromStdString(FormatChecked(FTexts.ElementCodeGenerating, "(%s) %s", { metaClass, name })));
}

// The index counts from 1 and the rows from 0: element 1 is row 0, in the order RunPage added
// FElements.
void TCodeGenWizard::ReportGenerating(const MC::UMLModelElement& element, int, int index)
{
    FDisplay->SetRowState(index - 1, TRowState::Working, FGeneratingText);
    ShowElementLabels(element);
    FDisplay->Refresh();
}

void TCodeGenWizard::ReportGenerated(const MC::UMLModelElement& element, bool succeeded, int total, int index)
{
    FDisplay->SetProgress(index, total);
    // Kept for every element but shown only when a refresh is due; RunPage shows the last pair at
    // the end, so a count such as (57 / 60) does not stay behind after 60.
    FGeneratedCount = { index, total };
    if (FDisplay->IsRefreshDue())
        ShowGeneratedCount();
    FDisplay->SetRowState(
        index - 1, succeeded ? TRowState::Done : TRowState::Failed, succeeded ? FCompleteText : FFailedText);
    ShowElementLabels(element);
    FDisplay->Refresh();
}

void TCodeGenWizard::ReportFlushing()
{
    FDisplay->Refresh();
}

void TCodeGenWizard::ShowGeneratedCount()
{
    // A total of 0 means no element was reported, so the label is left alone instead of showing (0
    // / 0).
    if (FGeneratedCount.second > 0)
        FDisplay->SetCount(
            QStringLiteral("(%1 / %2)").arg(FGeneratedCount.first).arg(FGeneratedCount.second));
}

bool TCodeGenWizard::IsProjectOpen() const
{
    // Until Next on the first page has set FRootPackage, only the project is compared.
    return IsOpenProject(FApplication, FProject, FRootPackage);
}

bool TCodeGenWizard::HandlerFailed(const std::exception& error)
{
    const bool gone = !IsProjectOpen();
    // The last page has no Next; on the pages before it, going on without the project would lead
    // nowhere.
    if (gone && GetActivePageIndex() < GetPageCount() - 1)
        SetButtonEnabled(TWizardButton::Next, false);
    FPageBoxes->Show(TMessageKind::Error,
        FormatChecked(FTexts.DialogError, "%s", { gone ? FTexts.ProjectGone : std::string(error.what()) }));
    return true;
}

// Runs the generation from start to end and returns only when it is over and the result box was
// shown. Errors of type Exception end as a failed run, so that the steps after the try, which
// restore the folder model and enable Finish, still happen.
void TCodeGenWizard::RunPage()
{
    SetButtonEnabled(TWizardButton::Finish, false);
    FReportList->Clear();
    // The elements of a project gone can tell nothing of themselves: no rows then.
    const bool projectOpen = IsProjectOpen();
    const QString waiting = QString::fromStdString(FTexts.Waiting);
    QList<QStringList> rows;
    rows.reserve(static_cast<qsizetype>(FElements.size()));
    if (projectOpen)
        for (const MC::UMLModelElement& element : FElements)
            rows.append({ QString::fromStdString(element.GetName()),
                QString::fromStdString(element.GetPathname()), waiting });
    FReportList->AddRows(rows, TRowState::Waiting);
    // Reset so that a run failing before its first element does not show the count of an earlier
    // one.
    FGeneratedCount = {};
    FDisplay->BeginRun();
    // The folder page's tree would otherwise read the output folder again after every file
    // written, in the window's thread, at each showing of the page: most of a run's time.
    const bool watched = !FFolderModel->testOption(QFileSystemModel::DontWatchForChanges);
    FFolderModel->setOption(QFileSystemModel::DontWatchForChanges);
    std::string failure;
    bool failed = false;
    try {
        if (!projectOpen)
            throw Exception(FTexts.ProjectGone);
        if (FStyle.ApplyOptionsAtRun)
            ApplyOptions();
        Generate();
    } catch (const Exception& error) {
        failed = true;
        failure = error.Message();
    }
    // A script may close the project while the page serves its events: whatever the
    // generator made of the elements then, the run did not do what was asked.
    if (projectOpen && !IsProjectOpen()) {
        // Counts as failed even when Generate returned normally, and replaces its error text
        // otherwise.
        failed = true;
        failure = FTexts.ProjectGone;
    }
    // Puts back the former setting rather than switching watching on: if it was off before,
    // watched is false and the option stays set.
    FFolderModel->setOption(QFileSystemModel::DontWatchForChanges, !watched);
    ShowGeneratedCount();
    FDisplay->EndRun();
    FDisplay->SetMessage(QString::fromStdString(failed ? FTexts.CodeGenError : FTexts.CodeGenComplete));
    FDisplay->SetSubMessage({});
    // Three outcomes, worst first: a run that broke off, one that finished with failed rows, and
    // one without either.
    if (failed) {
        FPageBoxes->Show(TMessageKind::Error, FormatChecked(FTexts.DialogError, "%s", { failure }));
    } else if (const int firstFailed = FReportList->FirstRowIn(TRowState::Failed); firstFailed >= 0) {
        // The full bar and count would pass for a clean run: the box tells otherwise and the
        // list shows where.
        FReportList->ShowRow(firstFailed);
        FPageBoxes->Show(TMessageKind::Warning,
            FormatChecked(FTexts.DialogFailedRows, "%d", { FReportList->CountRowsIn(TRowState::Failed) }));
    } else {
        FPageBoxes->Show(TMessageKind::Information, FTexts.DialogComplete);
    }
    SetButtonEnabled(TWizardButton::Finish, true);
}

} // namespace kit
