/*
 * Runs the print dialog: the user picks a printer, a size mode and a range of diagrams, and the
 * planned pages go to a print job or to the preview. Both ways pass through PlanRange, then
 * ConfirmPageCount, then DrawDiagramPages with a page sink. Row n of the list and FRows[n] stand
 * for the same view, and the methods that add or remove rows keep the two in step. Views and the
 * project are not owned; free notifications tell the form when one goes away. The page settings
 * are read from the setup dialog at the start of a print or preview, so changes made there count
 * from the next one.
 */
#include "shell/printing/print_form.h"

#include "framework/core/html_help.h"
#include "framework/model/diagram.h"
#include "framework/views/diagram_view.h"
#include "nls/messages/message_table.h"
#include "nls/nls_startup.h"
#include "nls/save_dialog_ex.h"
#include "platform/qt/controls/help_topic.h"
#include "platform/qt/controls/list_view.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"
#include "shell/printing/form_helpers.h"
#include "shell/printing/page_frame.h"
#include "shell/printing/page_setup_form.h"
#include "shell/printing/print_preview_form.h"
#include "shell/printing/print_texts.h"
#include "shell/printing/printer_port.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>

namespace {

// The preview's pages as a place to print to.
class TPreviewPageSink : public PPageSink {
public:
    // Keeps a reference, so the preview must outlive the sink; ShowPreview creates the sink on the
    // stack for the time of drawing only.
    explicit TPreviewPageSink(TPrintPreviewForm& preview)
        : FPreview(preview)
    {
    }
    TDeviceCanvas& BeginPage() override { return FPreview.AddPage(); }
    void EndPage() override { FPreview.EndPage(); }

private:
    TPrintPreviewForm& FPreview;
};

QComboBox* PageCountCombo(QWidget* parent, const char* name)
{
    auto* combo = Named(new QComboBox(parent), name);
    // Count n stands at index n - 1; PlanRange adds the 1 again, so the entries must start at 1
    // and leave no gap.
    for (int count = 1; count <= TileCountMax; ++count) {
        combo->addItem(QString::number(count));
    }
    return combo;
}

std::string LocalDateTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    // Writes into the caller's own tm, where localtime would hand out a buffer shared by the whole
    // process.
    localtime_r(&now, &local);
    return FormatPrintDateTime(local);
}

} // namespace

TPrintForm::TPrintForm(
    TPrinterPort& port, TPageSetupForm& pageSetup, TPrintPreviewForm& preview, QWidget* parent)
    : QDialog(parent)
    , FPort(port)
    , FPageSetup(pageSetup)
    , FPreview(preview)
{
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(QStringLiteral("인쇄"));
    setModal(true);
    BuildControls();
    LocalizeForm(this, "NLS\\PRTFRM.LNG");
    Reset();
    // This test has to follow Reset, because filling the printer list is what sets FNoPrinter.
    // Without a usable printer the preview gets no print callback, and the dialog's title tells
    // why.
    if (FPort.GetPrinterIndex() >= 0 && !FNoPrinter) {
        FPreview.OnPrint = [this] { PrintFromPreview(); };
    } else {
        FPreview.OnPrint = nullptr;
        setWindowTitle(QText(MessageText(TMessageKey::ERR_CANNOT_READ_PRINTINFO)));
    }
}

// Views and project may live longer than the form, and the preview's callback captures this. All
// of these links are cut here; a view freed later, or a print started from the preview, would
// otherwise call into a destroyed form.
TPrintForm::~TPrintForm()
{
    ClearDiagrams();
    SetProject(nullptr);
    FPreview.OnPrint = nullptr;
}

void TPrintForm::BuildControls()
{
    auto* printerGroup = Named(new QGroupBox(QStringLiteral("프린터"), this), "PrinterGroupBox");
    auto* nameLabel = Named(new QLabel(QStringLiteral("이름(&N):"), printerGroup), "PrinterNameLabel");
    FPrinterComboBox = Named(new QComboBox(printerGroup), "PrinterComboBox");
    nameLabel->setBuddy(FPrinterComboBox);
    FPrinterStatusLabel = Named(new QLabel(QStringLiteral("상태:"), printerGroup), "PrinterStatusLabel");
    FPrinterStatusMsgLabel = Named(new QLabel(printerGroup), "PrinterStatusMsgLabel");
    FPrinterWhereLabel = Named(new QLabel(QStringLiteral("위치:"), printerGroup), "PrinterWhereLabel");
    FPrinterWhereMsgLabel = Named(new QLabel(printerGroup), "PrinterWhereMsgLabel");
    FPageSetupButton
        = Named(new QPushButton(QStringLiteral("페이지 설정..."), printerGroup), "PageSetupButton");
    auto* printer = new QGridLayout(printerGroup);
    printer->addWidget(nameLabel, 0, 0);
    printer->addWidget(FPrinterComboBox, 0, 1);
    printer->addWidget(FPageSetupButton, 0, 2);
    printer->addWidget(FPrinterStatusLabel, 1, 0);
    printer->addWidget(FPrinterStatusMsgLabel, 1, 1, 1, 2);
    printer->addWidget(FPrinterWhereLabel, 2, 0);
    printer->addWidget(FPrinterWhereMsgLabel, 2, 1, 1, 2);
    printer->setColumnStretch(1, 1);

    auto* sizeGroup = Named(new QGroupBox(QStringLiteral("크기"), this), "SizeGroupBox");
    FAsInDiagramRButton = Named(
        new QRadioButton(QStringLiteral("다이어그램 크기 그대로(&D)"), sizeGroup), "AsInDiagramRButton");
    FFitToPageRButton
        = Named(new QRadioButton(QStringLiteral("페이지에 맞춤(&F)"), sizeGroup), "FitToPageRButton");
    FTileRButton = Named(new QRadioButton(QStringLiteral("여러 장으로 나눔(&I)"), sizeGroup), "TileRButton");
    auto* wideLabel = Named(new QLabel(QStringLiteral("가로(장):"), sizeGroup), "SizeWideLabel");
    FSizeWideCombo = PageCountCombo(sizeGroup, "SizeWideCombo");
    auto* tallLabel = Named(new QLabel(QStringLiteral("세로(장):"), sizeGroup), "SizeTallLabel");
    FSizeTallCombo = PageCountCombo(sizeGroup, "SizeTallCombo");
    auto* size = new QGridLayout(sizeGroup);
    size->addWidget(FAsInDiagramRButton, 0, 0, 1, 5);
    size->addWidget(FFitToPageRButton, 1, 0, 1, 5);
    size->addWidget(FTileRButton, 2, 0);
    size->addWidget(wideLabel, 2, 1);
    size->addWidget(FSizeWideCombo, 2, 2);
    size->addWidget(tallLabel, 2, 3);
    size->addWidget(FSizeTallCombo, 2, 4);
    size->setColumnStretch(0, 1);
    auto* sizeModes = new QButtonGroup(sizeGroup);
    for (auto [button, mode] : { std::pair { FAsInDiagramRButton, smAsInDiagram },
             std::pair { FFitToPageRButton, smFitToPage }, std::pair { FTileRButton, smTile } }) {
        sizeModes->addButton(button);
        // setChecked does not emit clicked, so SetSizeMode can check the button itself without
        // being called again. The mode is captured by copy because the loop variable is gone when
        // the click comes. The range buttons below work the same way.
        connect(button, &QRadioButton::clicked, this, [this, mode = mode] { SetSizeMode(mode); });
    }

    auto* rangeGroup = Named(new QGroupBox(QStringLiteral("인쇄 범위"), this), "RangeGroupBox");
    FCurrentDiagramRButton
        = Named(new QRadioButton(QStringLiteral("현재 다이어그램(&E)"), rangeGroup), "CurrentDiagramRButton");
    FAllDiagramsRButton
        = Named(new QRadioButton(QStringLiteral("모든 다이어그램(&A)"), rangeGroup), "AllDiagramsRButton");
    FSelectedDiagramsRButton = Named(
        new QRadioButton(QStringLiteral("선택된 다이어그램(&G)"), rangeGroup), "SelectedDiagramsRButton");
    FDiagramsListView = Named(new TListView(rangeGroup), "DiagramsListView");
    FDiagramsListView->AddColumn(QStringLiteral("Name"));
    FDiagramsListView->AddColumn(QStringLiteral("Path"));
    FDiagramsListView->setRootIsDecorated(false);
    FDiagramsListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FDiagramsListView->header()->setSectionResizeMode(QHeaderView::Interactive);
    FDiagramsListView->header()->resizeSection(0, 180);
    FSelectAllButton = Named(new QPushButton(QStringLiteral("모두 선택"), rangeGroup), "SelectAllButton");
    FDeselectAllButton = Named(new QPushButton(QStringLiteral("선택 취소"), rangeGroup), "DeselectAllButton");
    auto* range = new QGridLayout(rangeGroup);
    range->addWidget(FCurrentDiagramRButton, 0, 0);
    range->addWidget(FAllDiagramsRButton, 0, 1);
    range->addWidget(FSelectedDiagramsRButton, 0, 2);
    range->addWidget(FDiagramsListView, 1, 0, 1, 3);
    auto* selection = new QHBoxLayout;
    selection->addStretch(1);
    selection->addWidget(FSelectAllButton);
    selection->addWidget(FDeselectAllButton);
    range->addLayout(selection, 2, 0, 1, 3);
    auto* ranges = new QButtonGroup(rangeGroup);
    for (auto [button, value] : { std::pair { FCurrentDiagramRButton, prCurrent },
             std::pair { FAllDiagramsRButton, prAll }, std::pair { FSelectedDiagramsRButton, prSelected } }) {
        ranges->addButton(button);
        connect(button, &QRadioButton::clicked, this, [this, value = value] { SetRange(value); });
    }
    // Captures only this, so the copies held by the two connections stay valid after BuildControls
    // returns. It changes nothing but the check marks, which RangeDiagrams reads when a print or
    // preview starts.
    const auto checkAll = [this](Qt::CheckState state) {
        for (int row = 0; row < FDiagramsListView->topLevelItemCount(); ++row) {
            FDiagramsListView->topLevelItem(row)->setCheckState(0, state);
        }
    };
    connect(FSelectAllButton, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Checked); });
    connect(FDeselectAllButton, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Unchecked); });

    FPrintPreviewButton
        = Named(new QPushButton(QStringLiteral("미리보기(&R)..."), this), "PrintPreviewButton");
    FPrintButton = Named(new QPushButton(QStringLiteral("인쇄"), this), "PrintButton");
    FCancelButton = Named(new QPushButton(QStringLiteral("취소"), this), "CancelButton");
    FHelpButton = Named(new QPushButton(QStringLiteral("도움말(&H)"), this), "HelpButton");
    FPrintButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FPrintPreviewButton);
    buttons->addStretch(1);
    for (QPushButton* button : { FPrintButton, FCancelButton, FHelpButton }) {
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerGroup);
    layout->addWidget(sizeGroup);
    layout->addWidget(rangeGroup, 1);
    layout->addLayout(buttons);
    resize(523, 483);

    // The activated signal reports a choice by the user only, so filling the box and setting its
    // index in FillPrinters do not select a printer in the port.
    connect(FPrinterComboBox, &QComboBox::activated, this, [this](int index) { PrinterSelected(index); });
    // The result of exec() is not needed: the settings live in that dialog and are fetched from it
    // when pages are planned.
    connect(FPageSetupButton, &QPushButton::clicked, this, [this] { FPageSetup.exec(); });
    connect(FPrintPreviewButton, &QPushButton::clicked, this, [this] { Guarded([this] { ShowPreview(); }); });
    connect(FPrintButton, &QPushButton::clicked, this, [this] {
        // Stays false when PrintRange is left by an exception, so the dialog closes only after a
        // reported success and otherwise remains open for another try.
        bool printed = false;
        Guarded([&] { printed = PrintRange(); });
        if (printed) {
            accept();
        }
    });
    connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    SetHelpTopic(this, "ref_dialog_print.htm");
    connect(FHelpButton, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpTopicOf(this)); });
}

void TPrintForm::Reset()
{
    // Cleared first, since FillPrinters at the end sets it again on failure. The project is kept,
    // but the list and the current diagram are emptied, so callers add their diagrams after Reset.
    FNoPrinter = false;
    ClearDiagrams();
    SetSizeMode(smAsInDiagram);
    SetRange(prCurrent);
    FillPrinters();
}

void TPrintForm::FillPrinters()
{
    FPrinterComboBox->clear();
    try {
        // The names keep the port's order because the index in the box goes straight to
        // SetPrinterIndex; sorting them or adding an entry in front would select a different
        // printer.
        for (const std::string& name : FPort.ListPrinters()) {
            FPrinterComboBox->addItem(QText(name));
        }
    } catch (const Exception&) {
        // The preview button is not among these, as pages can be laid out from the page settings
        // without a printer. The failure is only noted here; showEvent tells the user.
        for (QWidget* control :
            std::initializer_list<QWidget*> { FPrinterComboBox, FPageSetupButton, FPrintButton }) {
            control->setEnabled(false);
        }
        FNoPrinter = true;
        return;
    }
    ShowPrinterStatus(false);
    FPrinterComboBox->setCurrentIndex(FPort.GetPrinterIndex());
}

void TPrintForm::ShowPrinterStatus(bool onSelection)
{
    // Emptied first because a printer without a location writes nothing here, and the previous
    // printer's location would remain.
    FPrinterWhereMsgLabel->clear();
    try {
        const TPrinterState state = FPort.ReadState();
        FPrinterStatusLabel->setText(QText(MessageText(TMessageKey::TXT_PRINT_STATUS)));
        FPrinterStatusMsgLabel->setText(QText(PrinterStatusText(state.Status)));
        if (!state.Location.empty()) {
            std::string location = state.Location;
            // One colon at the end is dropped, so LPT1: is shown as LPT1.
            if (location.back() == ':') {
                location.pop_back();
            }
            FPrinterWhereLabel->setText(QText(MessageText(TMessageKey::TXT_PRINT_LOCATION)));
            FPrinterWhereMsgLabel->setText(QText(location));
        }
    } catch (const Exception&) {
        using K = TMessageKey;
        FPrinterStatusLabel->setText(QText(MessageText(K::TXT_PRINT_STATUS)));
        // The same failure reads as unknown after the user picked a printer, and as an error while
        // the list is being filled.
        FPrinterStatusMsgLabel->setText(
            QText(MessageText(onSelection ? K::TXT_PRINT_STATUS_UNKNOWN : K::TXT_PRINT_STATUS_ERROR)));
        FPrinterWhereLabel->setText(QText(MessageText(K::TXT_PRINT_LOCATION)));
        FPrinterWhereMsgLabel->setText(
            QText(MessageText(onSelection ? K::TXT_PRINT_LOCATION_UNKNOWN : K::TXT_PRINT_LOCATION_ERROR)));
    }
}

void TPrintForm::PrinterSelected(int index)
{
    try {
        FPort.SetPrinterIndex(index);
    } catch (const Exception&) {
        // The labels say the state is not known; the page settings stay with the last printer.
        ShowPrinterStatus(true);
        return;
    }
    ShowPrinterStatus(true);
    // Comes after SetPrinterIndex has succeeded, because the page setup measures whichever printer
    // is current in the port.
    Guarded([this] { FPageSetup.PrinterChanged(); });
}

void TPrintForm::showEvent(QShowEvent* event)
{
    CentreOnScreen(*this);
    QDialog::showEvent(event);
    // Repeated on each showing for as long as FNoPrinter is set, and placed after the base handler
    // has dealt with the event.
    if (FNoPrinter) {
        TMessageRequest request;
        request.Text = MessageText(TMessageKey::ERR_CANNOT_READ_PRINTINFO);
        request.Kind = TMessageKind::Information;
        ShowMessageBox(request);
    }
}

void TPrintForm::ClearDiagrams()
{
    for (PDiagramView* view : FRows) {
        RemoveFreeNotification(view, this);
    }
    // SetCurrentDiagram also takes a view that has no row, and the loop above would miss that
    // one's notification.
    if (FCurrentDiagram) {
        RemoveFreeNotification(FCurrentDiagram, this);
    }
    FRows.clear();
    FDiagramsListView->clear();
    FCurrentDiagram = nullptr;
}

// Adds a list row and an FRows entry at the same position, the pairing that RangeDiagrams and
// ObjectFreed depend on. The list widget owns the row; the view is only watched. A null view is
// ignored. A view added twice gets two rows and counts twice when all diagrams are printed.
void TPrintForm::AddDiagram(PDiagramView* diagramView)
{
    if (!diagramView) {
        return;
    }
    PDiagram* diagram = diagramView->GetDiagram();
    auto* row = new QTreeWidgetItem;
    row->setText(0, diagram ? QText(diagram->GetName()) : QString());
    row->setText(1, diagram ? QText(diagram->GetPathname()) : QString());
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setCheckState(0, Qt::Unchecked);
    FDiagramsListView->addTopLevelItem(row);
    FRows.push_back(diagramView);
    AddFreeNotification(diagramView, this);
}

PDiagramView* TPrintForm::GetDiagramAt(int row) const
{
    // An index outside the list gives null instead of reading past the end, so callers may pass
    // -1.
    return row >= 0 && row < GetDiagramCount() ? FRows[static_cast<size_t>(row)] : nullptr;
}

void TPrintForm::SetCurrentDiagram(PDiagramView* diagramView)
{
    // The old view's notification is dropped only when no row holds that view; a row still needs
    // it to be removed when the view is freed.
    if (FCurrentDiagram && std::find(FRows.begin(), FRows.end(), FCurrentDiagram) == FRows.end()) {
        RemoveFreeNotification(FCurrentDiagram, this);
    }
    FCurrentDiagram = diagramView;
    AddFreeNotification(diagramView, this);
    // Checks the row of the new current view, so that changing to the selected range finds it
    // marked. The view must have been added before this call for its row to be found, and rows
    // checked earlier keep their marks.
    for (int row = 0; row < GetDiagramCount(); ++row) {
        if (FRows[static_cast<size_t>(row)] == diagramView && diagramView) {
            FDiagramsListView->topLevelItem(row)->setCheckState(0, Qt::Checked);
        }
    }
}

void TPrintForm::SetProject(PModel* project)
{
    // The old project is let go before the new one is watched, so only the project now held can be
    // reported through this link. Passing null leaves the form without a project.
    if (FProject) {
        RemoveFreeNotification(FProject, this);
    }
    FProject = project;
    AddFreeNotification(project, this);
}

void TPrintForm::ObjectFreed(PObject* object) noexcept
{
    // Goes from the last row to the first, so that removing one does not shift rows still to be
    // looked at. The object is on its way out, so its address is compared and nothing is read from
    // it. takeTopLevelItem hands the row back to the caller, which is why it is deleted here.
    for (int row = GetDiagramCount() - 1; row >= 0; --row) {
        if (FRows[static_cast<size_t>(row)] == object) {
            FRows.erase(FRows.begin() + row);
            delete FDiagramsListView->takeTopLevelItem(row);
        }
    }
    if (FCurrentDiagram == object) {
        FCurrentDiagram = nullptr;
    }
    if (FProject == object) {
        FProject = nullptr;
    }
}

void TPrintForm::SetRange(TPrintRange range)
{
    // Check marks survive a change of range, because the list is only disabled and not cleared;
    // returning to the selected range finds them as they were.
    FRange = range;
    (range == prAll               ? FAllDiagramsRButton
            : range == prSelected ? FSelectedDiagramsRButton
                                  : FCurrentDiagramRButton)
        ->setChecked(true);
    const bool selecting = range == prSelected;
    FDiagramsListView->setEnabled(selecting);
    QPalette colours = FDiagramsListView->palette();
    // The colour comes from the dialog's palette, not the list's own, which may still hold the
    // button colour from the last call and could not give the normal background back.
    colours.setColor(QPalette::Base, palette().color(selecting ? QPalette::Base : QPalette::Button));
    FDiagramsListView->setPalette(colours);
    FSelectAllButton->setEnabled(selecting);
    FDeselectAllButton->setEnabled(selecting);
}

void TPrintForm::SetSizeMode(TPrintSizeMode mode)
{
    FSizeMode = mode;
    (mode == smFitToPage     ? FFitToPageRButton
            : mode == smTile ? FTileRButton
                             : FAsInDiagramRButton)
        ->setChecked(true);
    for (QComboBox* combo : { FSizeWideCombo, FSizeTallCombo }) {
        combo->setEnabled(mode == smTile);
        // A box with nothing selected has index -1 and would make PlanRange ask for 0 pages across
        // or down, so it is moved to its first entry, one page.
        if (combo->currentIndex() < 0) {
            combo->setCurrentIndex(0);
        }
    }
}

// The current diagram is returned even if it has no row in the list. The other two ranges follow
// the order of the rows, and for the selected one the check marks are read at the moment of the
// call.
std::vector<PDiagramView*> TPrintForm::RangeDiagrams() const
{
    switch (FRange) {
    case prCurrent:
        return FCurrentDiagram ? std::vector<PDiagramView*> { FCurrentDiagram }
                               : std::vector<PDiagramView*> {};
    case prAll:
        return FRows;
    case prSelected:
        break;
    }
    std::vector<PDiagramView*> checked;
    for (int row = 0; row < GetDiagramCount(); ++row) {
        if (FDiagramsListView->topLevelItem(row)->checkState(0) == Qt::Checked) {
            checked.push_back(FRows[static_cast<size_t>(row)]);
        }
    }
    return checked;
}

// No value means that planning was stopped and the error already shown, so callers just return. An
// empty vector is a different result: no diagram in the range gave a plan. Printing passes the
// printer's frame and ratio, the preview its own frame and a default ZoomFactor, so each plans
// anew.
std::optional<std::vector<TPrintForm::TPlannedDiagram>> TPrintForm::PlanRange(
    const TPageFrame& frame, ZoomFactor ratio)
{
    std::vector<TPlannedDiagram> planned;
    for (PDiagramView* view : RangeDiagrams()) {
        try {
            // A diagram for which no plan comes back is left out without a message. The two combo
            // indexes become page counts by adding 1.
            if (const std::optional<TPagePlan> plan = PlanDiagramPages(*view, frame, ratio, FSizeMode,
                    FSizeWideCombo->currentIndex() + 1, FSizeTallCombo->currentIndex() + 1)) {
                planned.push_back({ view, *plan });
            }
        } catch (const Exception& error) {
            // For the current diagram alone the error's own text is shown and planning ends. In a
            // larger range the user sees a general message, this diagram drops out and the
            // remaining ones are still planned.
            if (FRange == prCurrent) {
                ShowErrorBox(error.what());
                return std::nullopt;
            }
            ShowErrorBox(MessageText(TMessageKey::ERR_INTERNAL_ERROR));
        }
    }
    return planned;
}

bool TPrintForm::ConfirmPageCount(const std::vector<TPlannedDiagram>& diagrams)
{
    // The limits apply to the whole run and not to a single diagram, so the counts are summed
    // first, in 64 bits.
    int64_t pages = 0;
    for (const TPlannedDiagram& diagram : diagrams) {
        pages += diagram.Plan.PageCount();
    }
    if (pages > PageCountHardLimit) {
        ShowErrorBox(
            FormatMessageText(TMessageKey::ERR_PRINT_TOO_MANY_PAGES, { static_cast<long long>(pages) }));
        return false;
    }
    // Up to the warning limit no question is asked; between it and the hard limit only Yes goes
    // on. The comparison with mrYes binds tighter than ||, so it concerns the answer alone.
    return pages <= PageCountWarningLimit
        || AskQuestion(
               FormatMessageText(TMessageKey::QUERY_PRINT_MANY_PAGES, { static_cast<long long>(pages) }))
        == TModalResult::mrYes;
}

std::function<std::string(int64_t)> TPrintForm::PageTextOf(PDiagramView& diagramView) const
{
    const PPageSettings& settings = FPageSetup.GetSettings();
    // An empty std::function stands for pages without such a text; it has to be tested before use,
    // as calling it throws.
    if (!settings.HasHeaderFooter()) {
        return nullptr;
    }
    THeaderFooterParts parts;
    parts.ProjectName = FProject ? FProject->GetName() : std::string();
    if (PDiagram* diagram = diagramView.GetDiagram()) {
        parts.DiagramPath = diagram->GetPathname();
        parts.DiagramKind = DiagramKindText(diagram);
    }
    // The names are copied into the lambda, so it does not go back to the project or the diagram.
    // The settings are held by reference and must outlive it. The time is taken anew for each
    // call, so pages of a long run can carry different times; changing the copied parts is what
    // needs mutable.
    return [&settings, parts](int64_t page) mutable {
        parts.DateTime = LocalDateTime();
        return HeaderFooterText(settings, parts, page);
    };
}

std::optional<std::filesystem::path> TPrintForm::ChoosePdfFile()
{
    // A handler set here replaces the save dialog altogether, and no value from it cancels the
    // print just as leaving the dialog does.
    if (OnChoosePdfFile) {
        return OnChoosePdfFile();
    }
    TSaveDialogEx dialog(this);
    dialog.SetTitle(QText(MessageText(TMessageKey::TXT_PRINT_PDF_TITLE)));
    dialog.SetFilter(QText(MessageText(TMessageKey::TXT_PRINT_PDF_FILTER)));
    dialog.SetDefaultExt(QStringLiteral("pdf"));
    // A project named Orders suggests Orders.pdf; without a project or a name no suggestion is
    // made.
    if (FProject && !FProject->GetName().empty()) {
        dialog.SetFileName(QText(FProject->GetName() + ".pdf"));
    }
    if (!dialog.Execute()) {
        return std::nullopt;
    }
    return std::filesystem::path(dialog.FileName().toStdString());
}

// Whatever can stop the print is settled before BeginJob: planning, an empty range, the page count
// and the PDF file. Leaving at one of those points thus starts no job. True tells the callers that
// they may close the dialog.
bool TPrintForm::PrintRange()
{
    const PPageSettings& settings = FPageSetup.GetSettings();
    const TPageFrame frame = PrinterPageFrame(settings);
    const std::optional<std::vector<TPlannedDiagram>> diagrams
        = PlanRange(frame, settings.GetPrinterToScreenRatio());
    if (!diagrams) {
        return false;
    }
    if (diagrams->empty()) {
        TMessageRequest request;
        request.Text = MessageText(TMessageKey::ERR_PRINT_NOTHING_TO_PRINT);
        request.Kind = TMessageKind::Information;
        ShowMessageBox(request);
        return false;
    }
    if (!ConfirmPageCount(*diagrams)) {
        return false;
    }
    // Stays empty for a printer that is not the PDF one; BeginJob is given it in both cases.
    std::filesystem::path pdfFile;
    if (FPort.IsPdfPrinter()) {
        const std::optional<std::filesystem::path> chosen = ChoosePdfFile();
        if (!chosen) {
            return false;
        }
        pdfFile = *chosen;
    }
    // Begins after the questions and the file dialog, so the busy cursor does not appear while the
    // user still has to answer.
    TBusyCursorScope busy;
    const std::unique_ptr<TPrintJob> job
        = FPort.BeginJob(MessageText(TMessageKey::TXT_PROGRAM_NAME), pdfFile);
    bool printed = true;
    for (const TPlannedDiagram& diagram : *diagrams) {
        try {
            DrawDiagramPages(*diagram.Diagram, diagram.Plan, frame, PageTextOf(*diagram.Diagram), true, *job);
        } catch (const Exception& error) {
            // A failure of the current diagram makes the result false and keeps the dialog open.
            // In a larger range it is reported and the next diagram follows, and the result stays
            // true.
            if (FRange == prCurrent) {
                ShowErrorBox(error.what());
                printed = false;
            } else {
                ShowErrorBox(MessageText(TMessageKey::ERR_INTERNAL_ERROR));
            }
        }
    }
    // Ended also after a failure: what was printed goes out.
    job->Finish();
    return printed;
}

void TPrintForm::ShowPreview()
{
    // The old pages go before planning starts, so a preview that is stopped on the way leaves none
    // from an earlier range behind.
    FPreview.ClearPages();
    const TPageFrame frame = PreviewPageFrame(FPageSetup.GetSettings());
    FPreview.SetPageFrame(frame);
    const std::optional<std::vector<TPlannedDiagram>> diagrams = PlanRange(frame, ZoomFactor());
    if (!diagrams || !ConfirmPageCount(*diagrams)) {
        return;
    }
    {
        // The enclosing block ends before exec(), so the normal cursor is back while the user
        // looks at the preview.
        TBusyCursorScope busy;
        TPreviewPageSink sink(FPreview);
        for (const TPlannedDiagram& diagram : *diagrams) {
            try {
                DrawDiagramPages(
                    *diagram.Diagram, diagram.Plan, frame, PageTextOf(*diagram.Diagram), false, sink);
            } catch (const Exception& error) {
                // Drawing may have failed between BeginPage and EndPage, so the page is ended here
                // before the next diagram adds its own. Pages drawn before the failure stay in the
                // preview.
                FPreview.EndPage();
                if (FRange == prCurrent) {
                    ShowErrorBox(error.what());
                    return;
                }
                ShowErrorBox(MessageText(TMessageKey::ERR_INTERNAL_ERROR));
            }
        }
    }
    // The flag is added to the present state, so other window state flags are kept.
    FPreview.setWindowState(FPreview.windowState() | Qt::WindowMaximized);
    FPreview.exec();
}

void TPrintForm::PrintFromPreview()
{
    // Called from the preview's print command. On success this dialog is accepted too; a cancelled
    // or failed print leaves it open.
    if (PrintRange()) {
        accept();
    }
}
