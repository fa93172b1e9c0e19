#pragma once

#include "framework/drawing/zoom.h"
#include "shell/printing/page_frame.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class TDeviceCanvas;
class TMetafile;
class TMetafileCanvas;

// The print preview: the pages the print dialog would print, recorded in screen pixels, one
// page or two side by side, shrunk to fit the window (never enlarged), with navigation by
// buttons, the page list and the keys Home, Page Up, Page Down and End. It owns its pages
// from one preview to the next. Every showing starts with one page, the first.
class TPrintPreviewForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintPreviewForm(QWidget* parent = nullptr);
    ~TPrintPreviewForm() override;

    // The sheet and its margins in screen pixels, set before pages are added.
    const TPageFrame& GetPageFrame() const { return FFrame; }
    void SetPageFrame(const TPageFrame& frame) { FFrame = frame; }

    void ClearPages();
    // A new white page of the frame's size; its canvas records until the next AddPage,
    // EndPage or ClearPages.
    TDeviceCanvas& AddPage();
    void EndPage();
    int GetPageCount() const { return static_cast<int>(FPages.size()); }
    const TMetafile& GetPage(int index) const { return *FPages.at(static_cast<size_t>(index)); }

    // The print request, handed back to the print dialog; without one the print button stays
    // disabled.
    std::function<void()> OnPrint;

    int GetCurrentPage() const { return FCurrentPage; }
    int GetPagesShown() const { return FPagesShown; }
    ZoomFactor GetZoom() const { return FZoom; }

    void SetPagesShown(int pages);
    void ShowPage(int index);
    void FirstPage();
    void PreviousPage();
    void NextPage();
    void LastPage();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ResetControls();
    void SetupPageList();
    // Selects the page in the list and shows it, fitted afresh.
    void GoToPage(int index);
    bool HandleNavigationKey(int key);
    void PlacePage(QLabel& image, int index, int left);
    void ClearPictures();

    TPageFrame FFrame;
    std::vector<std::unique_ptr<TMetafile>> FPages;
    std::unique_ptr<TMetafileCanvas> FPageCanvas;
    int FPagesShown = 1;
    int FCurrentPage = 0;
    ZoomFactor FZoom;

    QPushButton* FPrintButton;
    QPushButton* FOnePageButton;
    QPushButton* FTwoPagesButton;
    QPushButton* FFirstPageButton;
    QPushButton* FPrevPageButton;
    QPushButton* FNextPageButton;
    QPushButton* FLastPageButton;
    QComboBox* FPageNumberCombo;
    QLabel* FTotalPageNumLabel;
    QPushButton* FCloseButton;
    QPushButton* FHelpButton;
    QScrollArea* FPreviewScrollBox;
    QWidget* FPageArea;
    QLabel* FLeftImage;
    QLabel* FRightImage;
};
