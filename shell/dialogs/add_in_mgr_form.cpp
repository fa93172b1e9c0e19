/*
 * Lists the manager's add-ins with a check box each and, on OK, writes every check box back to its
 * add-in. Each showing starts in showEvent, which has RebuildList walk FManager while AddAddInRow
 * turns an add-in into a tree row and an entry in FRows. A row's number is also its index in
 * FRows, and OKButtonClick relies on that, so the tree must not be sorted or edited without FRows.
 * The add-ins are plain pointers and must stay alive while they are listed.
 */
#include "shell/dialogs/add_in_mgr_form.h"
#include "platform/qt/controls/named_widget.h"

#include "framework/core/html_help.h"
#include "nls/nls_startup.h"
#include "platform/qt/controls/help_topic.h"
#include "platform/qt/controls/list_view.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/ui/message_port.h"
#include "shell/addins/add_in.h"
#include "shell/addins/add_in_manager.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QString Q(std::string_view text)
{
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The tooltip as the list shows it: one line per field at a fixed 10-point size, never
// wrapped however long the folder names are.
QString RowToolTip(const std::string& tip)
{
    // The carriage returns come from AddInInfoTip. Each part is escaped on its own, so a < or & in
    // a company or folder name shows as typed, and the line breaks are added after that.
    QStringList lines;
    for (const std::string& line : SplitString(tip, '\r')) {
        lines << Q(line).toHtmlEscaped();
    }
    return QStringLiteral("<p style=\"white-space:pre; font-size:10pt\">%1</p>")
        .arg(lines.join(QStringLiteral("<br>")));
}

} // namespace

TAddInMgrForm::TAddInMgrForm(QWidget* parent)
    : QDialog(parent)
    , FAddInListView(Named(new TListView(this), "AddInListView"))
    , FOKButton(Named(new QPushButton(QStringLiteral("확인"), this), "OKButton"))
    , FCancelButton(Named(new QPushButton(QStringLiteral("취소"), this), "CancelButton"))
    , FHelpButton(Named(new QPushButton(QStringLiteral("도움말(&H)"), this), "HelpButton"))
{
    setObjectName(QStringLiteral("AddInMgrForm"));
    setWindowTitle(QStringLiteral("Add-In 관리자"));
    setModal(true);
    resize(396, 220);

    FAddInListView->AddColumn(QStringLiteral("이름"));
    FAddInListView->AddColumn(QStringLiteral("버전"));
    FAddInListView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FAddInListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FAddInListView->setIconSize(QSize(16, 16));
    FOKButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Named(new QLabel(QStringLiteral("Add-Ins"), this), "DescLabel"));
    layout->addWidget(FAddInListView, 1);
    auto* bevel = Named(new QFrame(this), "SepBevel");
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bevel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FOKButton);
    buttons->addWidget(FCancelButton);
    buttons->addWidget(FHelpButton);
    layout->addLayout(buttons);

    connect(FOKButton, &QPushButton::clicked, this, &TAddInMgrForm::OKButtonClick);
    connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    SetHelpTopic(this, "ref_win_addinmgr.htm");
    connect(FHelpButton, &QPushButton::clicked, this, &TAddInMgrForm::HelpButtonClick);

    // Called last, when all the controls exist and carry their object names and built-in captions.
    LocalizeForm(this, "NLS\\ADDINMGR.LNG");
}

std::string TAddInMgrForm::AddInInfoTip(const PAddIn& addIn)
{
    return "Add-In Name - " + addIn.GetAddInName() + "\rDisplay Name - " + addIn.GetDisplayName()
        + "\rCompany - " + addIn.GetCompany() + "\rCopyright - " + addIn.GetCopyright() + "\rVersion - "
        + addIn.GetVersion() + "\rCOM Object - " + addIn.GetCOMObj() + "\rInstalled Dir - "
        + addIn.GetInstalledDir();
}

PAddIn* TAddInMgrForm::GetRowAddIn(int row) const
{
    // The lower bound is tested before the cast, since a negative row would turn into a huge
    // size_t.
    return row >= 0 && row < static_cast<int>(FRows.size()) ? FRows[static_cast<size_t>(row)] : nullptr;
}

void TAddInMgrForm::showEvent(QShowEvent* event)
{
    RebuildList();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the dialog in the area the desktop leaves free: with 1920 by 1040 at the origin
        // and a 396 by 220 dialog, (959, 519) minus (197, 109) puts the corner at (762, 410).
        move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

void TAddInMgrForm::RebuildList()
{
    FAddInListView->clear();
    FRows.clear();
    // The icons go with the rows: kept across showings they would pile up.
    FAddInImages.clear();
    const int count = FManager ? FManager->GetAddInCount() : 0;
    for (int index = 0; index < count; ++index) {
        // The try block sits inside the loop so that one failing add-in costs only its own row. A
        // null or failing entry leaves no gap, so row numbers can fall behind the manager's
        // indexes.
        try {
            if (PAddIn* addIn = FManager->GetAddInAt(index)) {
                AddAddInRow(*addIn);
            }
        } catch (const std::exception&) {
            if (OnLog) {
                OnLog("Internal Error");
            }
        }
    }
}

void TAddInMgrForm::AddAddInRow(PAddIn& addIn)
{
    auto* row = new QTreeWidgetItem;
    row->setText(0, Q(addIn.GetDisplayName()));
    row->setText(1, Q(addIn.GetVersion()));
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setCheckState(0, addIn.IsActive() ? Qt::Checked : Qt::Unchecked);
    // An add-in without an icon adds no image, so FAddInImages can be shorter than FRows and is
    // not indexed by row.
    if (!addIn.GetIcon().isNull()) {
        FAddInImages.push_back(addIn.GetIcon());
        row->setIcon(0, FAddInImages.back());
    }
    const QString tip = RowToolTip(AddInInfoTip(addIn));
    row->setToolTip(0, tip);
    row->setToolTip(1, tip);
    // The row and its FRows entry are added together, after every call on the add-in. If one of
    // those calls throws, neither has been added and the numbering still matches.
    FAddInListView->addTopLevelItem(row);
    FRows.push_back(&addIn);
}

void TAddInMgrForm::OKButtonClick()
{
    // If an add-in throws while being switched, the loop ends there, the message is shown and the
    // dialog stays open, because accept is not reached.
    try {
        for (int index = 0; index < FAddInListView->topLevelItemCount(); ++index) {
            if (PAddIn* addIn = GetRowAddIn(index)) {
                addIn->SetActive(FAddInListView->topLevelItem(index)->checkState(0) == Qt::Checked);
            }
        }
    } catch (const std::exception&) {
        TMessageRequest request;
        request.Text = "Internal Error";
        request.Kind = TMessageKind::Plain;
        ShowMessageBox(request);
        return;
    }
    accept();
}

void TAddInMgrForm::HelpButtonClick()
{
    ShowHelpTopic(HelpTopicOf(this));
}
