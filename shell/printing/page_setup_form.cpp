/*
 * Shows the page settings in a dialog and moves values both ways between its controls and one
 * PPageSettings. Applying first gives the printer its orientation, then copies the plain choices,
 * and last measures the sheet and reads the margins, because the drawing area depends on what was
 * set before it. Rejecting goes the other way and refills the controls from the settings. Port
 * failures while the dialog is built lead to the default geometry or to portrait, and margins that
 * do not fit are replaced by the defaults.
 */
#include "shell/printing/page_setup_form.h"

#include "framework/core/html_help.h"
#include "nls/messages/message_table.h"
#include "nls/nls_startup.h"
#include "platform/device/drawing_tools.h"
#include "platform/qt/controls/help_topic.h"
#include "platform/qt/controls/labeled_edit.h"
#include "platform/qt/device/qt_text_metrics.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"
#include "shell/printing/form_helpers.h"
#include "shell/printing/printer_port.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Height of the header line's text at 96 dots per inch, as the canvas measures it.
int32_t MeasureHeaderTextHeight()
{
    // HeaderHeight multiplies this by the printer ratio, so it has to be a screen measure; a
    // height already in printer pixels would be scaled twice.
    TFont font;
    font.SetName("Verdana");
    font.SetSize(8);
    return TQtTextMetrics().TextHeight(font, "^_");
}

} // namespace

TPageSetupForm::TPageSetupForm(TPrinterPort& port, QWidget* parent)
    : QDialog(parent)
    , FPort(port)
{
    setObjectName(QStringLiteral("PageSetupForm"));
    setWindowTitle(QStringLiteral("페이지 설정"));
    setModal(true);
    BuildControls();

    FSettings.SetHeaderTextHeight(MeasureHeaderTextHeight());
    try {
        // Listing is asked for only while the port has no current printer. When it fails, the rest
        // of the constructor runs with FHasPrinter false and asks the port for neither geometry
        // nor orientation.
        if (FPort.GetPrinterIndex() < 0) {
            FPort.ListPrinters();
        }
    } catch (const Exception&) {
        FHasPrinter = false;
    }
    ReadPrinterGeometry();
    FSettings.ComputePrinterRatio();
    ShowMarginTexts(FSettings.SetDefaultMargins());
    FSettings.ComputeDrawArea();
    try {
        // The port's own orientation is passed back to it, so the comparison in SetOrientation
        // finds no difference and the printer is left as it is.
        SetOrientation(FHasPrinter ? FPort.GetOrientation() : poPortrait);
    } catch (const Exception&) {
        // Only the settings are changed here; ShowSettings below brings the radio buttons in line.
        FSettings.SetOrientation(poPortrait);
    }
    FSettings.SetBorderWidth(1);
    FSettings.SetHeaderFooterPlace(hfNone);
    ShowSettings();
    LocalizeForm(this, "NLS\\PAGESET.LNG");
    // Taken after LocalizeForm and before the title can become the error text, since
    // PrinterChanged puts this caption back.
    FCaption = windowTitle();
    if (!FHasPrinter) {
        EnablePageControls(false);
        setWindowTitle(QText(MessageText(TMessageKey::ERR_CANNOT_READ_PRINTINFO)));
    }
}

void TPageSetupForm::BuildControls()
{
    FOptionGroupBox = Named(new QGroupBox(QStringLiteral("옵션"), this), "OptionGroupBox");
    FHeaderRButton
        = Named(new QRadioButton(QStringLiteral("머릿 부분에 출력(&H)"), FOptionGroupBox), "HeaderRButton");
    FFooterRButton
        = Named(new QRadioButton(QStringLiteral("바닥 부분에 출력(&I)"), FOptionGroupBox), "FooterRButton");
    FOptionNoneRButton
        = Named(new QRadioButton(QStringLiteral("없음(&M)"), FOptionGroupBox), "OptionNoneRButton");
    FDiagramNameCheckBox
        = Named(new QCheckBox(QStringLiteral("다이어그램 이름(&D)"), FOptionGroupBox), "DiagramNameCheckBox");
    FProjectNameCheckBox
        = Named(new QCheckBox(QStringLiteral("프로젝트 이름(&J)"), FOptionGroupBox), "ProjectNameCheckBox");
    FTypeNameCheckBox
        = Named(new QCheckBox(QStringLiteral("다이어그램 종류(&K)"), FOptionGroupBox), "TypeNameCheckBox");
    FDateTimeCheckBox
        = Named(new QCheckBox(QStringLiteral("날짜/시간(&E)"), FOptionGroupBox), "DateTimeCheckBox");
    FPageNumberCheckBox
        = Named(new QCheckBox(QStringLiteral("페이지 번호(&N)"), FOptionGroupBox), "PageNumberCheckBox");
    auto* places = new QButtonGroup(FOptionGroupBox);
    auto* options = new QVBoxLayout(FOptionGroupBox);
    for (QRadioButton* button : { FHeaderRButton, FFooterRButton, FOptionNoneRButton }) {
        places->addButton(button);
        options->addWidget(button);
        // Unlike clicked, toggled also fires when setChecked changes a button from code. A new
        // choice fires it twice, for the button going on and the one going off, which does no harm
        // as the state is read afresh each time.
        connect(button, &QRadioButton::toggled, this, [this] { UpdateTextChecks(); });
    }
    for (QCheckBox* box : { FDiagramNameCheckBox, FProjectNameCheckBox, FTypeNameCheckBox, FDateTimeCheckBox,
             FPageNumberCheckBox }) {
        options->addWidget(box);
    }
    options->addStretch(1);

    // The edits carry their captions above them, so they sit at fixed places.
    FMarginGroupBox = Named(new QGroupBox(QStringLiteral("여백(단위:밀리미터[mm])"), this), "MarginGroupBox");
    FMarginGroupBox->setMinimumSize(206, 112);
    const struct {
        TPageSide Side;
        const char* Name;
        const char* Caption;
        int X, Y;
    } margins[] = {
        { sdLeft, "LeftMarginEdit", "왼쪽(&L):", 12, 42 },
        { sdRight, "RightMarginEdit", "오른쪽(&R):", 108, 42 },
        { sdTop, "TopMarginEdit", "위쪽(&T):", 12, 84 },
        { sdBottom, "BottomMarginEdit", "아래쪽(&B):", 108, 84 },
    };
    // Stored by side, not by position in the table: other methods index FMarginEdits by TPageSide
    // and use the pointers untested, so each side needs its row here. The border check boxes below
    // follow the same rule.
    for (const auto& margin : margins) {
        auto* edit = Named(new TLabeledEdit(FMarginGroupBox), margin.Name);
        edit->EditLabel()->setText(QString::fromUtf8(margin.Caption));
        edit->setGeometry(margin.X, margin.Y, 86, 22);
        FMarginEdits[margin.Side] = edit;
    }

    FDirectionGroupBox = Named(new QGroupBox(QStringLiteral("용지방향"), this), "DirectionGroupBox");
    FPortraitRButton
        = Named(new QRadioButton(QStringLiteral("세로(&V)"), FDirectionGroupBox), "PortraitRButton");
    FLandscapeRButton
        = Named(new QRadioButton(QStringLiteral("가로(&O)"), FDirectionGroupBox), "LandscapeRButton");
    auto* direction = new QHBoxLayout(FDirectionGroupBox);
    direction->addWidget(FPortraitRButton);
    direction->addWidget(FLandscapeRButton);

    FBordersGroupBox = Named(new QGroupBox(QStringLiteral("테두리"), this), "BordersGroupBox");
    auto* borders = new QGridLayout(FBordersGroupBox);
    const struct {
        TPageSide Side;
        const char* Name;
        const char* Caption;
        int Row, Column;
    } sides[] = {
        { sdTop, "TopBorderCheckBox", "상(&1)", 0, 0 },
        { sdBottom, "BottomBorderCheckBox", "하(&2)", 0, 1 },
        { sdLeft, "LeftBorderCheckBox", "좌(&3)", 1, 0 },
        { sdRight, "RightBorderCheckBox", "우(&4)", 1, 1 },
    };
    for (const auto& side : sides) {
        auto* box = Named(new QCheckBox(QString::fromUtf8(side.Caption), FBordersGroupBox), side.Name);
        borders->addWidget(box, side.Row, side.Column);
        FBorderCheckBoxes[side.Side] = box;
    }
    auto* widthLabel = Named(new QLabel(QStringLiteral("굵기(&W):"), FBordersGroupBox), "BorderWidthLabel");
    FBorderWidthCombo = Named(new QComboBox(FBordersGroupBox), "BorderWidthCombo");
    // Width n stands at index n - 1. ApplyControls adds the 1 and ShowSettings takes it off, so
    // the entries must stay consecutive and within the 1 to 5 that SetBorderWidth allows.
    FBorderWidthCombo->addItems({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5") });
    widthLabel->setBuddy(FBorderWidthCombo);
    borders->addWidget(widthLabel, 0, 2);
    borders->addWidget(FBorderWidthCombo, 1, 2);

    FApplyButton = Named(new QPushButton(QStringLiteral("적용(&A)"), this), "ApplyButton");
    FOKButton = Named(new QPushButton(QStringLiteral("확인"), this), "OKButton");
    FCancelButton = Named(new QPushButton(QStringLiteral("취소"), this), "CancelButton");
    FHelpButton = Named(new QPushButton(QStringLiteral("도움말(&H)"), this), "HelpButton");
    FOKButton->setDefault(true);

    auto* right = new QVBoxLayout;
    right->addWidget(FMarginGroupBox);
    right->addWidget(FDirectionGroupBox);
    right->addWidget(FBordersGroupBox);
    auto* groups = new QHBoxLayout;
    groups->addWidget(FOptionGroupBox);
    groups->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : { FApplyButton, FOKButton, FCancelButton, FHelpButton }) {
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups, 1);
    layout->addLayout(buttons);
    resize(409, 298);

    connect(FApplyButton, &QPushButton::clicked, this, [this] { Guarded([this] { ApplyControls(); }); });
    // The accept() stands outside the guarded call and looks at no result, so OK closes the dialog
    // whenever Guarded returns. Margins that were refused have by then been replaced by the
    // defaults.
    connect(FOKButton, &QPushButton::clicked, this, [this] {
        Guarded([this] { ApplyControls(); });
        accept();
    });
    connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    SetHelpTopic(this, "ref_dialog_pagesetup.htm");
    connect(FHelpButton, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpTopicOf(this)); });
}

void TPageSetupForm::ReadPrinterGeometry()
{
    if (!FHasPrinter) {
        FSettings.SetGeometry(TPrinterGeometry {});
        return;
    }
    try {
        FSettings.SetGeometry(FPort.ReadGeometry());
    } catch (const Exception&) {
        // A failed reading gives the default sheet but leaves FHasPrinter true, so the page
        // controls stay usable and the next reading asks the port again.
        FSettings.SetGeometry(TPrinterGeometry {});
    }
}

void TPageSetupForm::SetOrientation(TPageOrientation orientation)
{
    // The port comes first: if it throws, the radio buttons and the settings keep the orientation
    // they had.
    if (FHasPrinter && FPort.GetOrientation() != orientation) {
        FPort.SetOrientation(orientation);
    }
    (orientation == poLandscape ? FLandscapeRButton : FPortraitRButton)->setChecked(true);
    FSettings.SetOrientation(orientation);
}

// One recovery serves two failures: a margin that ReadMargins refuses, and margins that fit singly
// but leave no area together, such as 150 mm left and right on a 210 mm sheet. In the second case
// FExtra already holds the new values, so the defaults must be set before the area is computed
// again. If even the defaults leave nothing, that exception goes on to the caller.
void TPageSetupForm::TakeMargins()
{
    try {
        // Measured again because the orientation may just have been changed, which can exchange
        // the sheet's width and height.
        ReadPrinterGeometry();
        TMarginTexts texts;
        for (TPageSide side : { sdLeft, sdRight, sdTop, sdBottom }) {
            texts[side] = FMarginEdits[side]->text().toStdString();
        }
        ShowMarginTexts(FSettings.ReadMargins(texts));
        FSettings.ComputeDrawArea();
    } catch (const Exception&) {
        ShowErrorBox(MessageText(TMessageKey::ERR_MARGIN_OVERFLOW));
        ShowMarginTexts(FSettings.SetDefaultMargins());
        FSettings.ComputeDrawArea();
    }
}

void TPageSetupForm::ApplyControls()
{
    // The orientation goes first so that TakeMargins measures the turned sheet; TakeMargins goes
    // last because the drawing area loses the header line chosen in between. If the port refuses
    // the orientation, none of the controls below is taken over.
    SetOrientation(FLandscapeRButton->isChecked() ? poLandscape : poPortrait);
    for (TPageSide side : { sdLeft, sdRight, sdTop, sdBottom }) {
        FSettings.SetBorder(side, FBorderCheckBoxes[side]->isChecked());
    }
    // With no entry selected the index is -1; the 0 this gives is raised to 1 by the setter.
    FSettings.SetBorderWidth(FBorderWidthCombo->currentIndex() + 1);
    FSettings.SetHeaderFooterPlace(FHeaderRButton->isChecked() ? hfHeader
            : FFooterRButton->isChecked()                      ? hfFooter
                                                               : hfNone);
    FSettings.SetShowDiagramName(FDiagramNameCheckBox->isChecked());
    FSettings.SetShowProjectName(FProjectNameCheckBox->isChecked());
    FSettings.SetShowDiagramKind(FTypeNameCheckBox->isChecked());
    FSettings.SetShowDateTime(FDateTimeCheckBox->isChecked());
    FSettings.SetShowPageNumber(FPageNumberCheckBox->isChecked());
    TakeMargins();
}

void TPageSetupForm::PrinterChanged()
{
    if (!FHasPrinter) {
        // Set before EnablePageControls, because UpdateTextChecks reads it and would otherwise
        // keep the text check boxes disabled.
        FHasPrinter = true;
        EnablePageControls(true);
        setWindowTitle(FCaption);
    }
    ReadPrinterGeometry();
    FSettings.ComputePrinterRatio();
    // The new printer is given the settings' orientation, while the margin edits keep their
    // millimetres and are converted anew: 6 mm is 142 px at 600 dpi but 71 px at 300 dpi.
    SetOrientation(FSettings.GetOrientation());
    TakeMargins();
}

void TPageSetupForm::done(int result)
{
    // Cancel and the window's close button alike: the controls show the settings again;
    // what Apply took over stays.
    if (result == QDialog::Rejected) {
        // This can reach the printer as well: ShowSettings goes through SetOrientation, which
        // turns the printer back if it differs from the settings.
        ShowSettings();
    }
    QDialog::done(result);
}

void TPageSetupForm::showEvent(QShowEvent* event)
{
    CentreOnScreen(*this);
    QDialog::showEvent(event);
}

void TPageSetupForm::ShowMarginTexts(const TMarginTexts& texts)
{
    for (TPageSide side : { sdLeft, sdRight, sdTop, sdBottom }) {
        FMarginEdits[side]->setText(QText(texts[side]));
    }
}

void TPageSetupForm::ShowSettings()
{
    // These texts are worked out from whole pixels, so a typed margin can come back slightly
    // changed: at 100 dpi 7.5 mm is 30 px, which is 7.62 mm and shows as about 7.6.
    ShowMarginTexts(FSettings.MarginTexts());
    try {
        SetOrientation(FSettings.GetOrientation());
    } catch (const Exception&) {
        // The printer keeps its own; the radio buttons show the settings all the same.
        (FSettings.GetOrientation() == poLandscape ? FLandscapeRButton : FPortraitRButton)->setChecked(true);
    }
    for (TPageSide side : { sdLeft, sdRight, sdTop, sdBottom }) {
        FBorderCheckBoxes[side]->setChecked(FSettings.GetBorder(side));
    }
    FBorderWidthCombo->setCurrentIndex(FSettings.GetBorderWidth() - 1);
    switch (FSettings.GetHeaderFooterPlace()) {
    case hfHeader:
        FHeaderRButton->setChecked(true);
        break;
    case hfFooter:
        FFooterRButton->setChecked(true);
        break;
    case hfNone:
        FOptionNoneRButton->setChecked(true);
        break;
    }
    FDiagramNameCheckBox->setChecked(FSettings.GetShowDiagramName());
    FProjectNameCheckBox->setChecked(FSettings.GetShowProjectName());
    FTypeNameCheckBox->setChecked(FSettings.GetShowDiagramKind());
    FDateTimeCheckBox->setChecked(FSettings.GetShowDateTime());
    FPageNumberCheckBox->setChecked(FSettings.GetShowPageNumber());
    // Called directly because setChecked on a button that is already checked emits no toggled
    // signal.
    UpdateTextChecks();
}

void TPageSetupForm::UpdateTextChecks()
{
    const bool enabled = FHasPrinter && (FHeaderRButton->isChecked() || FFooterRButton->isChecked());
    for (QCheckBox* box : { FDiagramNameCheckBox, FProjectNameCheckBox, FTypeNameCheckBox, FDateTimeCheckBox,
             FPageNumberCheckBox }) {
        box->setEnabled(enabled);
    }
}

void TPageSetupForm::EnablePageControls(bool enabled)
{
    // The text check boxes are not in this list since they also depend on the place chosen;
    // UpdateTextChecks settles them, using FHasPrinter rather than the argument, so the flag must
    // be right before this call.
    for (QWidget* control :
        std::initializer_list<QWidget*> { FHeaderRButton, FFooterRButton, FOptionNoneRButton, FMarginGroupBox,
            FDirectionGroupBox, FBordersGroupBox, FApplyButton, FOKButton }) {
        control->setEnabled(enabled);
    }
    UpdateTextChecks();
}
