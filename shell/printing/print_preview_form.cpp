/*
 * Shows recorded print pages on screen, one or two side by side, scaled down to fit the scroll
 * area. A caller records each page as a metafile through the canvas from AddPage, ends the last
 * one with EndPage and then shows the dialog. Showing it resets the controls, fills the page list
 * and draws the first page. Buttons, the combo box and keys all end in ShowPage, which fits the
 * zoom to the viewport and has PlacePage replay the metafiles into images. FFrame gives the page
 * size for both recording and replay, so it must stay the same between them.
 */
#include "shell/printing/print_preview_form.h"

#include "diagrams/views/diagram_pictures.h"
#include "framework/core/html_help.h"
#include "nls/messages/message_table.h"
#include "nls/nls_startup.h"
#include "platform/metafile/metafile.h"
#include "platform/qt/controls/help_topic.h"
#include "platform/qt/device/painter_canvas.h"
#include "shell/printing/form_helpers.h"
#include "shell/printing/print_paging.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Pixels around and between the pages. FitPreviewZoom takes the same 10 off the viewport, so the
// two values must change together or fitted pages would no longer match the area.
constexpr int Gap = 10;

} // namespace

// Both image labels are created as children of FPageArea, so that member must be initialised
// before them. FPageArea itself starts without a parent and is owned by the scroll area once
// setWidget has taken it.
TPrintPreviewForm::TPrintPreviewForm(QWidget* parent)
    : QDialog(parent)
    , FPrintButton(Named(new QPushButton(QStringLiteral("인쇄(&P)"), this), "PrintButton"))
    , FOnePageButton(Named(new QPushButton(QStringLiteral("1 페이지(&O)"), this), "OnePageButton"))
    , FTwoPagesButton(Named(new QPushButton(QStringLiteral("2 페이지(&T)"), this), "TwoPagesButton"))
    , FFirstPageButton(Named(new QPushButton(QStringLiteral("<<"), this), "FirstPageButton"))
    , FPrevPageButton(Named(new QPushButton(QStringLiteral("<"), this), "PrevPageButton"))
    , FNextPageButton(Named(new QPushButton(QStringLiteral(">"), this), "NextPageButton"))
    , FLastPageButton(Named(new QPushButton(QStringLiteral(">>"), this), "LastPageButton"))
    , FPageNumberCombo(Named(new QComboBox(this), "PageNumberCombo"))
    , FTotalPageNumLabel(Named(new QLabel(QStringLiteral("/ 0 "), this), "TotalPageNumLabel"))
    , FCloseButton(Named(new QPushButton(QStringLiteral("닫기"), this), "CloseButton"))
    , FHelpButton(Named(new QPushButton(QStringLiteral("도움말(&H)"), this), "HelpButton"))
    , FPreviewScrollBox(Named(new QScrollArea(this), "PreviewScrollBox"))
    , FPageArea(new QWidget)
    , FLeftImage(Named(new QLabel(FPageArea), "LeftImage"))
    , FRightImage(Named(new QLabel(FPageArea), "RightImage"))
{
    setObjectName(QStringLiteral("PrintPreviewForm"));
    setWindowTitle(QStringLiteral("인쇄 미리보기"));
    setModal(true);
    setSizeGripEnabled(true);
    setMinimumSize(800, 600);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* menus = Named(new QWidget(this), "MenusPanel");
    auto* bar = new QHBoxLayout(menus);
    bar->setContentsMargins(4, 4, 4, 4);
    for (QPushButton* button : { FPrintButton, FOnePageButton, FTwoPagesButton }) {
        bar->addWidget(button);
    }
    bar->addSpacing(12);
    bar->addWidget(Named(new QLabel(QStringLiteral("페이지: "), menus), "PageLabel"));
    for (QPushButton* button : { FFirstPageButton, FPrevPageButton }) {
        button->setFixedWidth(32);
        bar->addWidget(button);
    }
    FPageNumberCombo->setMinimumWidth(60);
    bar->addWidget(FPageNumberCombo);
    bar->addWidget(FTotalPageNumLabel);
    for (QPushButton* button : { FNextPageButton, FLastPageButton }) {
        button->setFixedWidth(32);
        bar->addWidget(button);
    }
    bar->addStretch(1);
    bar->addWidget(FCloseButton);
    bar->addWidget(FHelpButton);
    FCloseButton->setDefault(true);

    FPageArea->setObjectName(QStringLiteral("PageArea"));
    FPageArea->setAutoFillBackground(true);
    QPalette workspace = FPageArea->palette();
    workspace.setColor(QPalette::Window, palette().color(QPalette::Dark));
    FPageArea->setPalette(workspace);
    FPreviewScrollBox->setWidget(FPageArea);
    // The page area keeps the size ShowPage gives it, and the scroll area offers scroll bars when
    // that exceeds the viewport.
    FPreviewScrollBox->setWidgetResizable(false);
    FPreviewScrollBox->setPalette(workspace);
    FPreviewScrollBox->setBackgroundRole(QPalette::Window);
    FLeftImage->setAlignment(Qt::AlignCenter);
    // Wrapping matters for the message an empty preview shows in this label; pages are pixmaps.
    FLeftImage->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(menus);
    layout->addWidget(FPreviewScrollBox, 1);

    connect(FPrintButton, &QPushButton::clicked, this, [this] {
        if (OnPrint) {
            Guarded(OnPrint);
        }
        close();
    });
    connect(FOnePageButton, &QPushButton::clicked, this, [this] { SetPagesShown(1); });
    connect(FTwoPagesButton, &QPushButton::clicked, this, [this] { SetPagesShown(2); });
    connect(FFirstPageButton, &QPushButton::clicked, this, [this] { FirstPage(); });
    connect(FPrevPageButton, &QPushButton::clicked, this, [this] { PreviousPage(); });
    connect(FNextPageButton, &QPushButton::clicked, this, [this] { NextPage(); });
    connect(FLastPageButton, &QPushButton::clicked, this, [this] { LastPage(); });
    // The signal comes only from a user's choice, so the setCurrentIndex calls in GoToPage and
    // SetupPageList do not draw the page a second time. Items are added in page order, which makes
    // the combo index the 0-based page index.
    connect(FPageNumberCombo, &QComboBox::activated, this, [this](int index) {
        FZoom = ZoomFactor();
        ShowPage(index);
    });
    connect(FCloseButton, &QPushButton::clicked, this, &QDialog::close);
    SetHelpTopic(this, "ref_dialog_printpreview.htm");
    connect(FHelpButton, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpTopicOf(this)); });
    // The page keys work wherever the focus is, also on controls that would take them.
    for (QWidget* control : std::initializer_list<QWidget*> { FPrintButton, FOnePageButton, FTwoPagesButton,
             FCloseButton, FPageNumberCombo, FPreviewScrollBox }) {
        control->installEventFilter(this);
    }

    LocalizeForm(this, "NLS\\PREVIEW.LNG");
    ResetControls();
}

TPrintPreviewForm::~TPrintPreviewForm() = default;

// The canvas draws into the last metafile, so it goes before the pages are freed.
void TPrintPreviewForm::ClearPages()
{
    FPageCanvas.reset();
    FPages.clear();
}

// Starts a new page and returns its canvas, which stays valid until the next AddPage, EndPage or
// ClearPages. The previous canvas is dropped first, so that only one page is being recorded at a
// time. Metafiles are held by pointer, so growing the list does not move the one a canvas refers
// to.
TDeviceCanvas& TPrintPreviewForm::AddPage()
{
    FPageCanvas.reset();
    FPages.push_back(std::make_unique<TMetafile>(FFrame.Width, FFrame.Height, true));
    FPageCanvas = std::make_unique<TMetafileCanvas>(*FPages.back(), &DiagramTextMetrics());
    FPageCanvas->Brush() = TBrush { clWhite, bsSolid };
    FPageCanvas->FillRect({ 0, 0, FFrame.Width, FFrame.Height });
    return *FPageCanvas;
}

void TPrintPreviewForm::EndPage()
{
    FPageCanvas.reset();
}

// ResetControls must run before SetupPageList, which only appends to the combo box: without the
// clearing, a second showing would list the page numbers twice.
void TPrintPreviewForm::showEvent(QShowEvent* event)
{
    ResetControls();
    if (!FPages.empty()) {
        SetupPageList();
        ShowPage(FCurrentPage);
    }
    CentreOnScreen(*this);
    QDialog::showEvent(event);
}

void TPrintPreviewForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Opened maximised, the window has its size only after it is shown: fit again.
    if (isVisible() && !FPages.empty()) {
        FZoom = ZoomFactor();
        ShowPage(FCurrentPage);
    }
}

void TPrintPreviewForm::ResetControls()
{
    for (QWidget* control : std::initializer_list<QWidget*> { FPrintButton, FOnePageButton, FTwoPagesButton,
             FFirstPageButton, FPrevPageButton, FNextPageButton, FLastPageButton, FPageNumberCombo }) {
        control->setEnabled(false);
    }
    FPageNumberCombo->clear();
    // One page is the starting mode, so its button stays disabled; SetupPageList enables only the
    // button for two pages.
    FPagesShown = 1;
    FCurrentPage = 0;
    FTotalPageNumLabel->setText(QStringLiteral("/ 0 "));
    ClearPictures();
    if (FPages.empty()) {
        // An empty preview says why instead of showing a grey area.
        FLeftImage->setText(QText(MessageText(TMessageKey::ERR_PRINT_NOTHING_TO_PRINT)));
        FLeftImage->setGeometry(Gap, Gap, 480, 80);
        // With the gap on both sides the message of 480 by 80 gives an area of 500 by 100.
        FPageArea->resize(480 + 2 * Gap, 80 + 2 * Gap);
        FLeftImage->show();
    }
}

void TPrintPreviewForm::SetupPageList()
{
    const int count = GetPageCount();
    FZoom = ZoomFactor();
    FPrintButton->setEnabled(static_cast<bool>(OnPrint));
    FCurrentPage = 0;
    for (int page = 1; page <= count; ++page) {
        FPageNumberCombo->addItem(QString::number(page));
    }
    FPageNumberCombo->setCurrentIndex(0);
    FTotalPageNumLabel->setText(QStringLiteral("/ %1 ").arg(count));
    // A single page leaves nothing to move to, so the navigation stays disabled.
    if (count > 1) {
        for (QWidget* control : std::initializer_list<QWidget*> { FPageNumberCombo, FTwoPagesButton,
                 FFirstPageButton, FPrevPageButton, FNextPageButton, FLastPageButton }) {
            control->setEnabled(true);
        }
    }
}

// Clearing a label removes its text as well as its pixmap, so the message of an empty preview does
// not linger. Hiding both keeps the right one out of sight unless ShowPage places a second page.
void TPrintPreviewForm::ClearPictures()
{
    for (QLabel* image : { FLeftImage, FRightImage }) {
        image->clear();
        image->hide();
    }
}

// Makes index the left page and draws it, with the following page beside it in two-page mode. An
// index out of range leaves the current picture as it is. On the last page the right side stays
// empty, yet the zoom still allows for two pages, so the page size does not jump.
void TPrintPreviewForm::ShowPage(int index)
{
    if (index < 0 || index >= GetPageCount()) {
        return;
    }
    Guarded([&] {
        ClearPictures();
        FCurrentPage = index;
        const QSize area = FPreviewScrollBox->viewport()->size();
        FZoom = FitPreviewZoom(FFrame.Width, FFrame.Height, area.width(), area.height(), FPagesShown);
        PlacePage(*FLeftImage, index, Gap);
        // QRect::right() is the last pixel inside, hence the 1. For pages 333 wide the left one
        // covers 10 to 342, the right one starts at 353 and ends before 686, and the area becomes
        // 696 wide.
        int right = FLeftImage->geometry().right() + 1;
        if (FPagesShown == 2 && index + 1 < GetPageCount()) {
            PlacePage(*FRightImage, index + 1, right + Gap);
            right = FRightImage->geometry().right() + 1;
        }
        FPageArea->resize(right + Gap, FLeftImage->height() + 2 * Gap);
    });
}

void TPrintPreviewForm::PlacePage(QLabel& image, int index, int left)
{
    // Multiplying before the integer division keeps the precision: a page of 1000 by 1400 at 1/3
    // becomes 333 by 466. At least 1 pixel remains, because a QImage without size cannot be
    // painted on.
    const int width = std::max(FFrame.Width * FZoom.Numerator / FZoom.Denominator, 1);
    const int height = std::max(FFrame.Height * FZoom.Numerator / FZoom.Denominator, 1);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The block ends the painter before the image is turned into a pixmap. The metafile is in
        // page pixels, so scaling the painter shrinks the whole page while the canvas keeps the
        // full frame as its bounds.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(FZoom.Scale(), FZoom.Scale());
        TPainterCanvas canvas(painter, { 0, 0, FFrame.Width, FFrame.Height });
        GetPage(index).Play(canvas);
    }
    image.setPixmap(QPixmap::fromImage(picture));
    image.setGeometry(left, Gap, width, height);
    image.show();
}

// Any value but 2 counts as one page. The button of the mode in use is disabled and the other
// enabled, and the current page stays on the left.
void TPrintPreviewForm::SetPagesShown(int pages)
{
    FOnePageButton->setEnabled(false);
    FTwoPagesButton->setEnabled(false);
    FPagesShown = pages == 2 ? 2 : 1;
    (FPagesShown == 2 ? FOnePageButton : FTwoPagesButton)->setEnabled(true);
    FZoom = ZoomFactor();
    ShowPage(FCurrentPage);
}

void TPrintPreviewForm::GoToPage(int index)
{
    FPageNumberCombo->setCurrentIndex(index);
    FZoom = ZoomFactor();
    ShowPage(index);
}

void TPrintPreviewForm::FirstPage()
{
    if (GetPageCount() > 0 && FCurrentPage != 0) {
        GoToPage(0);
    }
}

void TPrintPreviewForm::PreviousPage()
{
    if (FCurrentPage > 0) {
        GoToPage(FCurrentPage - 1);
    }
}

// Moves by one page in two-page mode too: pages 1 and 2 are followed by 2 and 3.
void TPrintPreviewForm::NextPage()
{
    if (FCurrentPage + 1 < GetPageCount()) {
        GoToPage(FCurrentPage + 1);
    }
}

void TPrintPreviewForm::LastPage()
{
    const int count = GetPageCount();
    if (count > 0 && FCurrentPage != count - 1) {
        // With two pages shown, the last pair is wanted: of 5 pages it goes to index 3 and shows
        // pages 4 and 5, while one-page mode goes to index 4.
        GoToPage(FPagesShown == 2 && count > 1 ? count - 2 : count - 1);
    }
}

// Returns true for a navigation key even when there is no page to move to, so at either end the
// key is still used up and does not scroll the area instead.
bool TPrintPreviewForm::HandleNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Home:
        FirstPage();
        return true;
    case Qt::Key_PageUp:
        PreviousPage();
        return true;
    case Qt::Key_PageDown:
        NextPage();
        return true;
    case Qt::Key_End:
        LastPage();
        return true;
    default:
        return false;
    }
}

void TPrintPreviewForm::keyPressEvent(QKeyEvent* event)
{
    if (!HandleNavigationKey(event->key())) {
        QDialog::keyPressEvent(event);
    }
}

bool TPrintPreviewForm::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, since other events are not QKeyEvent objects. Returning
    // true keeps the key from the watched control, such as the combo box, which would change its
    // own selection.
    if (event->type() == QEvent::KeyPress && HandleNavigationKey(static_cast<QKeyEvent*>(event)->key())) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
