#pragma once

#include "framework/core/free_notification.h"
#include "shell/printing/print_paging.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class PDiagramView;
class PModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TListView;
class TPageSetupForm;
class TPrintPreviewForm;
class TPrinterPort;
struct TPageFrame;

enum TPrintRange { prCurrent = 0, prAll = 1, prSelected = 2 };

// The print dialog: the printer, the diagrams to print (the current one, all of the
// project's, or those checked in the list) and how a diagram is sized on paper (as drawn,
// shrunk to one page, or spread over up to five pages across and down). Each print command
// is one job titled with the program's name; the preview shows the same pages in screen
// pixels. The rows name diagram views it does not own and forgets each one that is freed.
class TPrintForm : public QDialog, private PFreeNotificationListener {
    Q_OBJECT
public:
    // None of them is owned; the page setup and the preview are used while printing.
    TPrintForm(
        TPrinterPort& port, TPageSetupForm& pageSetup, TPrintPreviewForm& preview, QWidget* parent = nullptr);
    ~TPrintForm() override;

    // The rows and the current diagram, made afresh for each print command.
    void ClearDiagrams();
    // A row for the view: its diagram's name and path name; none is ignored.
    void AddDiagram(PDiagramView* diagramView);
    // The diagram printed for the current range; its rows get their check boxes set.
    void SetCurrentDiagram(PDiagramView* diagramView);
    PDiagramView* GetCurrentDiagram() const { return FCurrentDiagram; }
    // The project whose name the text line may carry; not owned.
    void SetProject(PModel* project);
    PModel* GetProject() const { return FProject; }

    TPrintRange GetRange() const { return FRange; }
    void SetRange(TPrintRange range);
    TPrintSizeMode GetSizeMode() const { return FSizeMode; }
    void SetSizeMode(TPrintSizeMode mode);
    // No printer could be listed: printing and page setup are off, the preview still works.
    bool GetNoPrinter() const { return FNoPrinter; }
    int GetDiagramCount() const { return static_cast<int>(FRows.size()); }
    PDiagramView* GetDiagramAt(int row) const;
    TListView* GetDiagramsListView() const { return FDiagramsListView; }

    // Prints the range as one job; true when it printed (the dialog may then close). Says so
    // and starts no job when the range has nothing to print, asks before a great many pages.
    bool PrintRange();
    // Fills the preview with the range's pages and shows it.
    void ShowPreview();
    // The preview's print request: the range is printed, then the dialog closes.
    void PrintFromPreview();

    // Asks where the PDF writer writes; none when the user cancels. By default the program's
    // save dialog.
    std::function<std::optional<std::filesystem::path>()> OnChoosePdfFile;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TPlannedDiagram {
        PDiagramView* Diagram;
        TPagePlan Plan;
    };

    void ObjectFreed(PObject* object) noexcept override;
    void BuildControls();
    void Reset();
    void FillPrinters();
    void ShowPrinterStatus(bool onSelection);
    void PrinterSelected(int index);
    // The range's diagram views, in list order.
    std::vector<PDiagramView*> RangeDiagrams() const;
    // The range's diagrams that have something to print, with their pages; none when planning
    // one failed for the current diagram (its message was shown).
    std::optional<std::vector<TPlannedDiagram>> PlanRange(const TPageFrame& frame, ZoomFactor ratio);
    // The range as a whole may go ahead: something to print, not too many pages.
    bool ConfirmPageCount(const std::vector<TPlannedDiagram>& diagrams);
    std::function<std::string(int64_t)> PageTextOf(PDiagramView& diagramView) const;
    std::optional<std::filesystem::path> ChoosePdfFile();

    TPrinterPort& FPort;
    TPageSetupForm& FPageSetup;
    TPrintPreviewForm& FPreview;
    std::vector<PDiagramView*> FRows;
    PDiagramView* FCurrentDiagram = nullptr;
    PModel* FProject = nullptr;
    TPrintRange FRange = prCurrent;
    TPrintSizeMode FSizeMode = smAsInDiagram;
    bool FNoPrinter = false;

    QComboBox* FPrinterComboBox;
    QLabel* FPrinterStatusLabel;
    QLabel* FPrinterStatusMsgLabel;
    QLabel* FPrinterWhereLabel;
    QLabel* FPrinterWhereMsgLabel;
    QPushButton* FPageSetupButton;
    QRadioButton* FAsInDiagramRButton;
    QRadioButton* FFitToPageRButton;
    QRadioButton* FTileRButton;
    QComboBox* FSizeWideCombo;
    QComboBox* FSizeTallCombo;
    QRadioButton* FCurrentDiagramRButton;
    QRadioButton* FAllDiagramsRButton;
    QRadioButton* FSelectedDiagramsRButton;
    TListView* FDiagramsListView;
    QPushButton* FSelectAllButton;
    QPushButton* FDeselectAllButton;
    QPushButton* FPrintPreviewButton;
    QPushButton* FPrintButton;
    QPushButton* FCancelButton;
    QPushButton* FHelpButton;
};
