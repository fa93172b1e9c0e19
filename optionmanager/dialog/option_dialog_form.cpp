/*
 * Builds the widgets of the options dialog and lays them out; it connects no signals and fills in
 * no data. Each control gets an object name, by which the language file's texts find it, so
 * renaming one cuts it off from its translation. The widgets hang in the form's parent tree and
 * are freed with it.
 */
#include "optionmanager/dialog/option_dialog_form.h"
#include "platform/qt/controls/named_widget.h"

#include "nls/flat_panel.h"
#include "platform/qt/controls/dx_inspector.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Caption and hint are read as UTF-8, which the Korean literals need. An ampersand in the caption
// sets the shortcut: "(&D)" answers to Alt+D.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint)
{
    auto* button = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
    button->setToolTip(QString::fromUtf8(hint));
    return button;
}

} // namespace

TOptionDialogForm::TOptionDialogForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("OptionDialogForm");
    setWindowTitle(QStringLiteral("옵션"));
    // Sizes are lower bounds: fonts differ between desktops, and a fixed frame let the
    // description overlap the lists.
    setMinimumSize(563, 367);
    resize(700, 470);

    FCategoryTreeLabel = Named(new QLabel(QStringLiteral("옵션 분류(&C)"), this), "CategoryTreeLabel");
    FOptionTreeView = Named(new QTreeWidget(this), "OptionTreeView");
    FOptionTreeView->setHeaderHidden(true);
    FOptionTreeView->setRootIsDecorated(false);
    // Without root decoration or expandable items the user cannot open or close a branch; whoever
    // fills the tree has to expand it.
    FOptionTreeView->setItemsExpandable(false);
    FOptionTreeView->setMinimumSize(187, 213);
    // A label cannot take focus, so its Alt+C goes to the buddy, the tree.
    FCategoryTreeLabel->setBuddy(FOptionTreeView);

    FOptionItemsLabel = Named(new QLabel(QStringLiteral("옵션 항목(&I)"), this), "OptionItemsLabel");
    FOptionInspector = Named(new TdxInspector(this), "OptionInspector");
    // With the tree's 187 this makes 541 of the form's minimum width of 563, leaving 22 for
    // margins and spacing.
    FOptionInspector->setMinimumSize(354, 213);
    FOptionInspector->SetDividerPos(235);
    FOptionItemsLabel->setBuddy(FOptionInspector);

    FDescLabel = Named(new QLabel(QStringLiteral("항목 설명"), this), "DescLabel");
    // The colon stands alone until the dialog sets a caption, which it writes with the same colon
    // in front.
    FDesciptionLabel = Named(new QLabel(QStringLiteral(":"), this), "DesciptionLabel");
    FDescFlatPanel = Named(new TFlatPanel(this), "DescFlatPanel");
    FDescriptionMemo = Named(new QPlainTextEdit(FDescFlatPanel), "DescriptionMemo");
    FDescriptionMemo->setReadOnly(true);
    FDescriptionMemo->setFrameShape(QFrame::NoFrame);
    // Depends on TFlatPanel having installed its own layout by now; layout() would be null
    // otherwise.
    FDescFlatPanel->layout()->addWidget(FDescriptionMemo);

    FBevel = Named(new QFrame(this), "Bevel");
    FBevel->setFrameShape(QFrame::HLine);
    FBevel->setFrameShadow(QFrame::Sunken);
    FLoadDefaultButton = Button(
        this, "LoadDefaultButton", "기본값으로 설정(&D)", "모든 옵션 항목들을 기본값으로 설정합니다.");
    FRestoreValueButton
        = Button(this, "RestoreValueButton", "이전값 복구(&R)", "선택된 항목을 이전값으로 복구합니다.");
    FAcceptButton = Button(this, "AcceptButton", "확인", "변경된 옵션을 반영하고 다이얼로그를 닫습니다.");
    FCancelButton = Button(this, "CancelButton", "취소", "옵션 변경을 취소하고 다이얼로그를 닫습니다.");
    // Enter presses OK unless another auto-default button has the focus.
    FAcceptButton->setDefault(true);
    FAcceptButton->setAutoDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(FCategoryTreeLabel, 0, 0);
    grid->addWidget(FOptionItemsLabel, 0, 1);
    grid->addWidget(FOptionTreeView, 1, 0);
    grid->addWidget(FOptionInspector, 1, 1);
    // Extra width goes to the grid of options, and the tree column stays narrow.
    grid->setColumnStretch(1, 1);
    auto* descTitle = new QHBoxLayout;
    descTitle->addWidget(FDescLabel);
    descTitle->addWidget(FDesciptionLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FLoadDefaultButton);
    buttons->addWidget(FRestoreValueButton);
    buttons->addStretch(1);
    buttons->addWidget(FAcceptButton);
    buttons->addWidget(FCancelButton);
    auto* layout = new QVBoxLayout(this);
    // Spare height is shared 2 to 1 between the lists and the description panel.
    layout->addLayout(grid, 2);
    layout->addLayout(descTitle);
    layout->addWidget(FDescFlatPanel, 1);
    layout->addWidget(FBevel);
    layout->addLayout(buttons);
}
