/*
 * Builds and runs the dialog that edits the Visible flags of the explorer's node kinds. Rows and
 * kinds are matched by position alone: row r stands for kind r + 1, since kind 0, the project, is
 * left out. Execute fills the list and waits for the user; the marks reach the kinds only when the
 * caller then runs ApplyChecks. The relation and default buttons work the other way round, setting
 * the flags first and refilling the list from them.
 */
#include "panels/explorer/model_explorer_filter_form.h"

#include "framework/core/html_help.h"
#include "nls/nls_startup.h"
#include "panels/explorer/meta_node.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_panel.h"
#include "platform/qt/controls/help_topic.h"
#include "platform/qt/images/image_list.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

} // namespace

TModelExplorerFilterForm::TModelExplorerFilterForm(QWidget* parent)
    : QDialog(parent)
    , FList(new QListWidget(this))
{
    setObjectName(QStringLiteral("ModelExplorerFilterForm"));
    setWindowTitle(QString::fromUtf8("모델 걸러내기"));
    resize(419, 313);
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(QString::fromUtf8("나타낼 요소(&E):"), this);
    label->setObjectName(QStringLiteral("ElementsLabel"));
    // The label's Alt+E shortcut moves the focus to the list.
    label->setBuddy(FList);
    FList->setObjectName(QStringLiteral("ElementList"));
    FList->setViewMode(QListView::ListMode);
    // Lets the view measure one item and take its size for the others.
    FList->setUniformItemSizes(true);
    layout->addWidget(label, 0, 0);
    layout->addWidget(FList, 1, 0);
    // Must exist before the first AddButton call, which appends to it; the order of those calls is
    // the order on screen.
    FButtons = new QVBoxLayout;
    layout->addLayout(FButtons, 1, 1);
    connect(AddButton("SelectRelationsButton", QString::fromUtf8("관계류 선택(&R)")), &QPushButton::clicked,
        this, [this] { SetRelationKinds(true); });
    connect(AddButton("DeselectRelationsButton", QString::fromUtf8("관계류 취소(&C)")), &QPushButton::clicked,
        this, [this] { SetRelationKinds(false); });
    connect(AddButton("SelectAllButton", QString::fromUtf8("모두 선택(&A)")), &QPushButton::clicked, this,
        [this] { CheckAll(true); });
    connect(AddButton("DeselectAllButton", QString::fromUtf8("모두 취소(&U)")), &QPushButton::clicked, this,
        [this] { CheckAll(false); });
    connect(AddButton("DefaultButton", QString::fromUtf8("기본 설정(&D)")), &QPushButton::clicked, this,
        [this] { RestoreDefaults(); });
    // The stretch takes the spare height, which keeps OK, Cancel and Help at the bottom of the
    // column.
    FButtons->addStretch(1);
    QPushButton* ok = AddButton("OKButton", QString::fromUtf8("확인"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(
        AddButton("CancelButton", QString::fromUtf8("취소")), &QPushButton::clicked, this, &QDialog::reject);
    SetHelpTopic(this, "ref_dialog_filter.htm");
    connect(AddButton("HelpButton", QString::fromUtf8("도움말(&H)")), &QPushButton::clicked, this,
        [this] { ShowHelpTopic(HelpTopicOf(this)); });
    // Comes last, when every widget made above exists and has its object name.
    LocalizeForm(this, "NLS\\MDLFILT.LNG");
}

QPushButton* TModelExplorerFilterForm::AddButton(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press the
    // focused one; with this off, Enter goes to OK, the default button.
    button->setAutoDefault(false);
    FButtons->addWidget(button);
    return button;
}

void TModelExplorerFilterForm::SetExplorer(TModelExplorerPanel* explorer)
{
    FExplorer = explorer;
}

// Loading at each run drops marks left over from a cancelled one.
bool TModelExplorerFilterForm::Execute()
{
    LoadChecks();
    return exec() == QDialog::Accepted;
}

void TModelExplorerFilterForm::LoadChecks()
{
    // Cleared before the explorer is checked, so that without one the list is empty rather than
    // stale.
    FList->clear();
    if (!FExplorer)
        return;
    const PModelExplorer& explorer = FExplorer->GetExplorer();
    const TImageList* images = FExplorer->GetImages();
    // The project kind is never offered: the tree needs its root.
    for (int i = 1; i < explorer.GetNodeKindCount(); ++i) {
        const PMetaNode* kind = explorer.GetNodeKindAt(i);
        // Passing FList appends the item and gives the list ownership, so kind 1 lands in row 0
        // and clear() deletes it later.
        auto* item = new QListWidgetItem(QString::fromStdString(kind->GetCaption()), FList);
        if (images)
            item->setIcon(images->GetIcon(kind->GetImageIndex()));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(kind->IsVisible() ? Qt::Checked : Qt::Unchecked);
    }
}

void TModelExplorerFilterForm::ApplyChecks()
{
    if (!FExplorer)
        return;
    const PModelExplorer& explorer = FExplorer->GetExplorer();
    // With 67 kinds the list has 66 rows, and row 65 sets kind 66. The second limit keeps the
    // index within the kinds if the list is longer.
    for (int row = 0; row < FList->count() && row + 1 < explorer.GetNodeKindCount(); ++row)
        explorer.GetNodeKindAt(row + 1)->SetVisible(FList->item(row)->checkState() == Qt::Checked);
}

void TModelExplorerFilterForm::CheckAll(bool checked)
{
    for (int row = 0; row < FList->count(); ++row)
        FList->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TModelExplorerFilterForm::SetRelationKinds(bool visible)
{
    if (!FExplorer)
        return;
    FExplorer->GetExplorer().SetRelationKindsVisible(visible);
    // Marks not yet applied are lost here: a kind unticked by hand but still visible in the
    // explorer comes back ticked.
    LoadChecks();
}

void TModelExplorerFilterForm::RestoreDefaults()
{
    if (!FExplorer)
        return;
    FExplorer->GetExplorer().ShowDefaultKinds();
    LoadChecks();
}

void TModelExplorerFilterForm::showEvent(QShowEvent* event)
{
    // Centres the dialog at each show. On a free area of 1920 x 1040 at the origin the centre is
    // (959, 519); a 419 x 313 dialog has its own at (209, 156), so it moves to (750, 363).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
