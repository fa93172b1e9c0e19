/*
 * Builds and runs a fixed-size modal dialog with three tabs, whose OK button is enabled while the
 * tab in front has a selection. Execute refills the approach list, centres the window and runs it;
 * selection and tab signals lead to UpdateControls, which derives the buttons and the description
 * from the current state. accept turns the front tab's selection into a result kind and, for the
 * two file tabs, a file name. A ticked default approach stays pending until accept commits it on
 * the approach tab, and the destructor writes the committed one to the registry.
 */
#include "shell/dialogs/new_project_form.h"
#include "platform/qt/controls/named_widget.h"

#include "appcore/project/approach_manager.h"
#include "framework/core/html_help.h"
#include "nls/messages/message_table.h"
#include "nls/nls_startup.h"
#include "platform/files/paths.h"
#include "platform/qt/controls/help_topic.h"
#include "platform/qt/images/image_list.h"
#include "platform/registry/registry.h"
#include "platform/rtl/strings.h"

#include <QCheckBox>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A label whose access key moves to its control.
QLabel* Label(const char* text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}

// The blank project's item carries no approach.
constexpr int kApproachRole = Qt::UserRole;

// Uses the overload with an error code, which returns false instead of throwing. A path that
// cannot be queried therefore counts as not being a file, just like an empty name.
bool IsRegularFile(const std::string& fileName)
{
    std::error_code error;
    return !fileName.empty() && fs::is_regular_file(fileName, error);
}

} // namespace

// The controls are made in the initialiser list because BuildFileOpenPage already runs
// UpdateControls, which needs the accept button and the approach controls. They start as children
// of the dialog and move to their page when its layout takes them.
TNewProjectForm::TNewProjectForm(QWidget* parent)
    : QDialog(parent)
    , FPageControl(Named(new QTabWidget(this), "PageControl"))
    , FApproachesList(Named(new QListWidget(this), "ApproachesListView"))
    , FLargeIconButton(Named(new QToolButton(this), "LargeIconButton"))
    , FSmallIconButton(Named(new QToolButton(this), "SmallIconButton"))
    , FDescriptionMemo(Named(new QPlainTextEdit(this), "DescriptionMemo"))
    , FSelectApproachCheckBox(
          Named(new QCheckBox(QStringLiteral("선택한 접근법을 기본 접근법으로 사용"), this),
              "SelectApproachCheckBox"))
    , FShellTreeView(Named(new QTreeView(this), "ShellTreeView"))
    , FShellListView(Named(new QTreeView(this), "ShellListView"))
    , FFolders(new QFileSystemModel(this))
    , FFiles(new QFileSystemModel(this))
    , FRecentListView(Named(new QTreeWidget(this), "RecentListView"))
    , FAcceptButton(Named(new QPushButton(QStringLiteral("확인"), this), "AcceptButton"))
    , FCancelButton(Named(new QPushButton(QStringLiteral("취소"), this), "CancelButton"))
    , FHelpButton(Named(new QPushButton(QStringLiteral("도움말(&H)"), this), "HelpButton"))
{
    setObjectName(QStringLiteral("NewProjectForm"));
    setWindowTitle(QStringLiteral("새 프로젝트 선택"));
    setFixedSize(483, 317);
    // The order of these three calls is the order of the tabs and has to match TPage, because
    // currentIndex() is compared with its values throughout.
    BuildApproachesPage();
    BuildFileOpenPage();
    BuildRecentPage();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPageControl, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FAcceptButton);
    buttons->addWidget(FCancelButton);
    buttons->addWidget(FHelpButton);
    layout->addLayout(buttons);
    FAcceptButton->setDefault(true);
    connect(FAcceptButton, &QPushButton::clicked, this, &TNewProjectForm::accept);
    connect(FCancelButton, &QPushButton::clicked, this, &TNewProjectForm::reject);
    SetHelpTopic(this, "ref_dialog_newproject.htm");
    connect(FHelpButton, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpTopicOf(this)); });
    connect(FPageControl, &QTabWidget::currentChanged, this, &TNewProjectForm::PageChanged);

    LocalizeForm(this, "NLS\\NEWPRJ.LNG");
    SetDefaultApproach({});
    LoadSettings();
    // currentChanged was connected after the tabs were added, so no signal has set up the first
    // tab. Coming after LocalizeForm, this call also makes the message table's caption the one
    // that stays on the accept button.
    PageChanged(FPageControl->currentIndex());
}

// Settings are written after OK and Cancel alike. The icon buttons that SaveSettings reads still
// exist here, because the QWidget base destructor deletes the children later.
TNewProjectForm::~TNewProjectForm()
{
    SaveSettings();
}

void TNewProjectForm::BuildApproachesPage()
{
    auto* page = Named(new QWidget(FPageControl), "ApproachesPage");
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(Label("접근법 목록(&A):", FApproachesList, page), 1);
    FLargeIconButton->setText(QStringLiteral("큰 아이콘"));
    FSmallIconButton->setText(QStringLiteral("작은 아이콘"));
    for (QToolButton* button : { FLargeIconButton, FSmallIconButton }) {
        // Checkable and auto-exclusive siblings act as a pair: checking one unchecks the other, so
        // the small button's state alone tells which view is on.
        button->setCheckable(true);
        button->setAutoExclusive(true);
        top->addWidget(button);
    }
    FLargeIconButton->setChecked(true);
    layout->addLayout(top);
    FApproachesList->setSelectionMode(QAbstractItemView::SingleSelection);
    FApproachesList->setMovement(QListView::Static);
    FApproachesList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(FApproachesList, 1);
    layout->addWidget(Label("설명(&D):", FDescriptionMemo, page));
    FDescriptionMemo->setReadOnly(true);
    FDescriptionMemo->setMaximumHeight(60);
    layout->addWidget(FDescriptionMemo);
    layout->addWidget(FSelectApproachCheckBox);
    FPageControl->addTab(page, QStringLiteral("접근법 선택"));
    SetIconView(false);

    connect(FLargeIconButton, &QToolButton::clicked, this, [this] { SetIconView(false); });
    connect(FSmallIconButton, &QToolButton::clicked, this, [this] { SetIconView(true); });
    connect(FApproachesList, &QListWidget::itemSelectionChanged, this, &TNewProjectForm::UpdateControls);
    connect(FApproachesList, &QListWidget::itemDoubleClicked, this, &TNewProjectForm::AcceptIfEnabled);
    // clicked comes from the user only, unlike toggled, which setChecked also raises.
    // UpdateControls can therefore set the box for another approach without changing the pending
    // default.
    connect(FSelectApproachCheckBox, &QCheckBox::clicked, this, &TNewProjectForm::SelectApproachClicked);
}

void TNewProjectForm::BuildFileOpenPage()
{
    auto* page = Named(new QWidget(FPageControl), "FileOpenPage");
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(Label("폴더(&F):", FShellTreeView, page));
    left->addWidget(FShellTreeView, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Label("선택한 폴더내의 파일 목록(&P):", FShellListView, page));
    right->addWidget(FShellListView, 1);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    FPageControl->addTab(page, QStringLiteral("기존 파일 열기"));

    FFolders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    FFolders->setRootPath(QString());
    FShellTreeView->setModel(FFolders);
    // Column 0 is the name; size, type and date have no use in the folder tree.
    for (int column = 1; column < FFolders->columnCount(); ++column) {
        FShellTreeView->hideColumn(column);
    }
    FShellTreeView->setHeaderHidden(true);
    // Project files only; the extension in any letter case.
    FFiles->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    FFiles->setNameFilters({ QStringLiteral("*.mvj") });
    // Files that do not match the filter are hidden; with the default setting they would stay in
    // the list, greyed out.
    FFiles->setNameFilterDisables(false);
    FShellListView->setModel(FFiles);
    FShellListView->setRootIsDecorated(false);
    FShellListView->setSortingEnabled(true);
    FShellListView->sortByColumn(0, Qt::AscendingOrder);

    // setRootPath returns the folder's index in the file model, which becomes the root of the
    // list. The lambda is copied into the connection below, so it outlives this function.
    const auto showFolder = [this](const QString& folder) {
        FShellListView->setRootIndex(FFiles->setRootPath(folder));
        UpdateControls();
    };
    // setModel gives a view a new selection model, so the selection signals can only be connected
    // after the models are set; connected earlier, they would belong to a model no longer in use.
    connect(FShellTreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this, showFolder](const QModelIndex& current) { showFolder(FFolders->filePath(current)); });
    connect(FShellListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TNewProjectForm::UpdateControls);
    connect(FShellListView, &QTreeView::doubleClicked, this, &TNewProjectForm::AcceptIfEnabled);
    const QString home = QDir::homePath();
    FShellTreeView->setCurrentIndex(FFolders->index(home));
    // Called directly as well, so that the list gets its folder even when the tree reports no
    // change of its current index.
    showFolder(home);
}

void TNewProjectForm::BuildRecentPage()
{
    auto* page = Named(new QWidget(FPageControl), "RFileOpenPage");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label("최근에 편집한 파일 목록(&F):", FRecentListView, page));
    auto* missing = Named(new QToolButton(page), "FileNoExitDeleteButton");
    missing->setText(QStringLiteral("존재하지 않는 파일을 목록에서 삭제"));
    auto* all = Named(new QToolButton(page), "FileRecentAllDeleteButton");
    all->setText(QStringLiteral("최근 파일 목록을 모두 삭제"));
    // Under the list: beside the label, in the dialog's fixed width, they were cut.
    auto* buttons = new QHBoxLayout;
    for (QToolButton* button : { missing, all }) {
        button->setAutoRaise(true);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    FRecentListView->setColumnCount(2);
    FRecentListView->setHeaderLabels({ QStringLiteral("파일명"), QStringLiteral("경로") });
    // The folder column fills the rest: a stretched column set wider than the list scrolled
    // the list sideways.
    FRecentListView->setColumnWidth(0, 150);
    // No sorting is turned on for this list: accept uses a row's position as the index into the
    // recent list.
    FRecentListView->setRootIsDecorated(false);
    FRecentListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(FRecentListView, 1);
    layout->addLayout(buttons);
    FPageControl->addTab(page, QStringLiteral("최근 파일 열기"));

    connect(missing, &QToolButton::clicked, this, &TNewProjectForm::RemoveMissingRecentFiles);
    connect(all, &QToolButton::clicked, this, &TNewProjectForm::RemoveAllRecentFiles);
    connect(FRecentListView, &QTreeWidget::itemSelectionChanged, this, &TNewProjectForm::UpdateControls);
    connect(FRecentListView, &QTreeWidget::itemDoubleClicked, this, &TNewProjectForm::AcceptIfEnabled);
}

// Can be called again on the same dialog, since the approaches are reloaded each time. The result
// kind starts as rkNewProject, so it means something only after true is returned.
bool TNewProjectForm::Execute()
{
    LoadApproaches();
    UpdateControls();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // rect().center() is half the dialog's size. With an available area of 1920 x 1040 at the
        // origin, the centres are (959, 519) and (241, 158), so the dialog moves to (718, 361).
        move(screen->availableGeometry().center() - rect().center());
    }
    return exec() == QDialog::Accepted;
}

void TNewProjectForm::LoadApproaches()
{
    FApproachesList->clear();
    const QIcon defaultIcon = CommandIcon("FileSelectProject");
    QListWidgetItem* selected = nullptr;
    if (const PApproachManager* approaches = GlobalApproachManager()) {
        for (int index = 0; index < approaches->GetAvailableApproachCount(); ++index) {
            const PApproach* approach = approaches->GetAvailableApproachAt(index);
            // A registered approach whose file is missing gets no item. If it was the default,
            // nothing is selected for it, and the default is cleared below as well.
            if (!IsRegularFile(approach->GetFileName())) {
                continue;
            }
            QIcon icon = defaultIcon;
            const std::string& iconFile = approach->GetIconFileName();
            // The extension is compared in upper case, so "a.ico" and "A.ICO" both pass. Anything
            // else, or an icon that loads as null, leaves the default icon in place.
            if (IsRegularFile(iconFile) && UpperCase(fs::path(iconFile).extension().string()) == ".ICO") {
                const QIcon loaded(QString::fromStdString(iconFile));
                if (!loaded.isNull()) {
                    icon = loaded;
                }
            }
            auto* item = new QListWidgetItem(
                icon, QString::fromStdString(approach->GetDisplayName()), FApproachesList);
            // The item holds the approach's bare address and does not own it, so the approach must
            // stay alive as long as the item can be selected.
            item->setData(kApproachRole, QVariant::fromValue(reinterpret_cast<quintptr>(approach)));
            if (!selected && approach->GetRegistryName() == FDefaultApproach) {
                selected = item;
            }
        }
    }
    auto* blank = new QListWidgetItem(CommandIcon("FileNew"),
        QString::fromStdString(MessageText(TMessageKey::TXT_BLANK_APPROACH)), FApproachesList);
    // Address 0 makes SelectedApproach return null for this item. HasSelection still counts it,
    // which is how the blank project is told from no selection.
    blank->setData(kApproachRole, QVariant::fromValue(quintptr(0)));
    if (selected) {
        FApproachesList->setCurrentItem(selected);
        FSelectApproachCheckBox->setChecked(true);
    } else {
        // A default that is no longer registered is forgotten at once.
        FApproachesList->setCurrentItem(blank);
        SetDefaultApproach({});
    }
    UpdateControls();
}

// Being current is not enough: an item can keep the focus after it has been deselected, so both
// are checked. Null has two meanings here, and callers that must tell them apart also ask
// HasSelection.
const PApproach* TNewProjectForm::SelectedApproach() const
{
    const QListWidgetItem* item = FApproachesList->currentItem();
    if (!item || !item->isSelected()) {
        return nullptr;
    }
    return reinterpret_cast<const PApproach*>(item->data(kApproachRole).value<quintptr>());
}

// Looks only at the tab in front, so a file chosen on one tab does not enable the accept button on
// another.
bool TNewProjectForm::HasSelection() const
{
    switch (FPageControl->currentIndex()) {
    case pgApproaches:
        return FApproachesList->currentItem() && FApproachesList->currentItem()->isSelected();
    case pgFileOpen:
        return !SelectedShellFile().empty();
    case pgRecentFiles:
        return FRecentListView->currentItem() && FRecentListView->currentItem()->isSelected();
    default:
        return false;
    }
}

std::string TNewProjectForm::GetSelectedApproachName() const
{
    const PApproach* approach = SelectedApproach();
    return approach ? approach->GetRegistryName() : std::string();
}

// Sets both copies, so no choice is left pending. Called with the pending name it commits that
// choice; called with an empty name it removes the default.
void TNewProjectForm::SetDefaultApproach(const std::string& name)
{
    FDefaultApproach = name;
    FPendingDefaultApproach = name;
}

// The approach tab says OK, the two file tabs say Open. The enabled state is worked out again
// because each tab has a selection of its own.
void TNewProjectForm::PageChanged(int page)
{
    FAcceptButton->setText(QString::fromStdString(
        MessageText(page == pgApproaches ? TMessageKey::TXT_OK : TMessageKey::TXT_OPEN)));
    UpdateControls();
}

// Recomputes everything from the current state, so it may be called at any time and any number of
// times once the controls exist. Away from the approach tab only the accept button is updated.
void TNewProjectForm::UpdateControls()
{
    FAcceptButton->setEnabled(HasSelection());
    if (FPageControl->currentIndex() != pgApproaches) {
        return;
    }
    const PApproach* approach = SelectedApproach();
    FSelectApproachCheckBox->setEnabled(approach != nullptr);
    // The box shows whether the selected approach is the pending default. With "A" pending,
    // selecting "B" unticks it; ticking it there makes "B" pending, and going back to "A" shows it
    // unticked.
    FSelectApproachCheckBox->setChecked(approach && approach->GetRegistryName() == FPendingDefaultApproach);
    if (approach) {
        FDescriptionMemo->setPlainText(QString::fromStdString(approach->GetDescription()));
    } else if (HasSelection()) {
        FDescriptionMemo->setPlainText(
            QString::fromStdString(MessageText(TMessageKey::TXT_BLANK_APPROACH_DESC)));
    } else {
        FDescriptionMemo->clear();
    }
}

// Only the pending name changes, and unticking empties it. With the blank project selected there
// is no approach to name, so nothing happens.
void TNewProjectForm::SelectApproachClicked(bool checked)
{
    if (const PApproach* approach = SelectedApproach()) {
        FPendingDefaultApproach = checked ? approach->GetRegistryName() : std::string();
    }
}

// Serves both the button clicks and the stored setting. setChecked raises no clicked signal, so
// the buttons' handlers are not entered again from here.
void TNewProjectForm::SetIconView(bool small)
{
    (small ? FSmallIconButton : FLargeIconButton)->setChecked(true);
    if (small) {
        FApproachesList->setViewMode(QListView::ListMode);
        FApproachesList->setIconSize(QSize(16, 16));
    } else {
        FApproachesList->setViewMode(QListView::IconMode);
        FApproachesList->setIconSize(QSize(32, 32));
        FApproachesList->setGridSize(QSize(96, 64));
        FApproachesList->setWordWrap(true);
    }
}

bool TNewProjectForm::IsSmallIconView() const
{
    return FSmallIconButton->isChecked();
}

// A double click acts as the accept button would, and does nothing while that button is disabled.
void TNewProjectForm::AcceptIfEnabled()
{
    if (FAcceptButton->isEnabled()) {
        accept();
    }
}

std::string TNewProjectForm::SelectedShellFile() const
{
    const QModelIndex index = FShellListView->currentIndex();
    if (!index.isValid() || !FShellListView->selectionModel()->isSelected(index)) {
        return {};
    }
    // The current cell may be in any column, so the row's name column is taken. Qt returns the
    // path with forward slashes, the separator that the recent list splits at.
    return FFiles->filePath(index.siblingAtColumn(0)).toStdString();
}

// Does not bring the file tab to the front, so the accept button follows this selection only if
// that tab is already shown.
void TNewProjectForm::SelectFile(const std::string& fullName)
{
    const QString folder = QString::fromStdString(fs::path(fullName).parent_path().string());
    FShellTreeView->setCurrentIndex(FFolders->index(folder));
    // Set here too, because the tree raises no signal when the folder is already its current one.
    // The list must show the folder before a file in it is selected.
    FShellListView->setRootIndex(FFiles->setRootPath(folder));
    const QModelIndex file = FFiles->index(QString::fromStdString(fullName));
    FShellListView->setCurrentIndex(file);
    FShellListView->selectionModel()->select(
        file, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    UpdateControls();
}

void TNewProjectForm::accept()
{
    // accept is a public slot and can be called without the button, so the selection is checked
    // again.
    if (!HasSelection()) {
        return;
    }
    switch (FPageControl->currentIndex()) {
    case pgApproaches:
        // The only place where a pending default is committed; accepting on a file tab leaves the
        // stored default as it was. The file name is not touched here, so callers should read the
        // result kind first.
        SetDefaultApproach(FPendingDefaultApproach);
        FResultKind = rkNewProject;
        break;
    case pgFileOpen:
        FSelectedFileName = SelectedShellFile();
        FResultKind = rkExistingFile;
        break;
    case pgRecentFiles: {
        // Rows and entries share their order, because RebuildRecentListView adds one row per
        // entry. The range check keeps the dialog open if there is no current row or the two
        // differ.
        const int row = FRecentListView->indexOfTopLevelItem(FRecentListView->currentItem());
        if (row < 0 || row >= FRecentList.GetCount()) {
            return;
        }
        FSelectedFileName = FRecentList.GetEntries()[static_cast<size_t>(row)].FullName();
        FResultKind = rkRecentFile;
        break;
    }
    default:
        return;
    }
    QDialog::accept();
}

void TNewProjectForm::reject()
{
    if (FPageControl->currentIndex() == pgFileOpen) {
        FPendingDefaultApproach = FDefaultApproach;
    }
    QDialog::reject();
}

void TNewProjectForm::SetRecentLimit(int limit)
{
    // Returning early keeps the user's selected row, which a rebuild would lose.
    if (limit == FRecentList.GetLimit()) {
        return;
    }
    FRecentList.SetLimit(limit);
    RebuildRecentListView();
}

void TNewProjectForm::AddRecentFile(const std::string& fullName)
{
    FRecentList.Add(fullName);
    RebuildRecentListView();
}

void TNewProjectForm::RemoveMissingRecentFiles()
{
    // Goes from the end so that a removal shifts only entries already checked. With entries 0 to
    // 2, removing 1 moves the old 2 down, and 0 is still next.
    for (int index = FRecentList.GetCount() - 1; index >= 0; --index) {
        // A copy, taken before the handler runs and the entry is erased.
        const std::string fullName = FRecentList.GetEntries()[static_cast<size_t>(index)].FullName();
        if (!IsRegularFile(fullName)) {
            if (OnRecentFileRemoved) {
                OnRecentFileRemoved(*this, fullName);
            }
            FRecentList.RemoveAt(index);
        }
    }
    RebuildRecentListView();
}

void TNewProjectForm::RemoveAllRecentFiles()
{
    for (int index = FRecentList.GetCount() - 1; index >= 0; --index) {
        if (OnRecentFileRemoved) {
            OnRecentFileRemoved(*this, FRecentList.GetEntries()[static_cast<size_t>(index)].FullName());
        }
    }
    // The entries stay in the list until the last one has been reported, oldest first.
    FRecentList.Clear();
    RebuildRecentListView();
}

// Has to follow every change to the recent list, or row numbers would point at the wrong entries.
// clear() deletes the old items and the selection with them, hence the final UpdateControls.
void TNewProjectForm::RebuildRecentListView()
{
    FRecentListView->clear();
    for (const TNewProjectRecentList::TEntry& entry : FRecentList.GetEntries()) {
        // The item adds itself to the tree, which then owns it.
        new QTreeWidgetItem(
            FRecentListView, { QString::fromStdString(entry.Name), QString::fromStdString(entry.Folder) });
    }
    UpdateControls();
}

// Also empties the recent list, so recent files have to be added after this call.
void TNewProjectForm::LoadSettings()
{
    FRecentList.Clear();
    RebuildRecentListView();
    TRegistry registry(HKEY_CURRENT_USER);
    bool small = false;
    if (registry.OpenKeyReadOnly(DialogKey)) {
        try {
            small = registry.ValueExists("SmallIcon") && registry.ReadBool("SmallIcon");
        } catch (const std::exception&) {
            // A value of another type keeps the design view.
        }
        // Outside the try block, so the key is closed after a failed read too, before the same
        // object opens the next one.
        registry.CloseKey();
    }
    SetIconView(small);
    if (registry.OpenKeyReadOnly(ProjectKey)) {
        try {
            if (registry.ValueExists("DefaultApproach")) {
                // Reached only if the value exists and can be read; otherwise the default stays as
                // it was.
                SetDefaultApproach(registry.ReadString("DefaultApproach"));
            }
        } catch (const std::exception&) {
        }
        registry.CloseKey();
    }
}

// Called from the destructor, where an escaping exception would end the program; hence the try
// block around everything, the registry object included.
void TNewProjectForm::SaveSettings()
{
    try {
        TRegistry registry(HKEY_CURRENT_USER);
        if (registry.OpenKey(DialogKey, true)) {
            registry.WriteBool("SmallIcon", IsSmallIconView());
            registry.CloseKey();
        }
        // Deleting the key first leaves DefaultApproach as its only value once it is made again.
        registry.DeleteKey(ProjectKey);
        if (registry.OpenKey(ProjectKey, true)) {
            registry.WriteString("DefaultApproach", FDefaultApproach);
            registry.CloseKey();
        }
    } catch (const std::exception&) {
        // Settings that cannot be written are lost; the program still ends properly.
    }
}
