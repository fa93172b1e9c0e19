#pragma once

#include "shell/printing/page_settings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TLabeledEdit;
class TPrinterPort;

// The page setup dialog: the one holder of the page settings for the run of the program
// (nothing is kept between runs). Apply and OK take the controls over into the settings;
// Cancel, and closing the window, put the settings back into the controls, so the settings
// and the controls agree whenever the dialog is closed. It measures the current printer
// whenever the settings are taken over, so printing always works in that printer's pixels.
class TPageSetupForm : public QDialog {
    Q_OBJECT
public:
    // The port is not owned; its current printer is the one measured.
    explicit TPageSetupForm(TPrinterPort& port, QWidget* parent = nullptr);

    const PPageSettings& GetSettings() const { return FSettings; }
    // False when the printer could not be opened: the settings then hold the default
    // geometry and only Cancel and Help are offered.
    bool HasPrinter() const { return FHasPrinter; }

    // Another printer was chosen: measured, given the orientation, and the margins taken over
    // again (the default margins when they leave no drawing area there).
    void PrinterChanged();
    // What Apply and OK do.
    void ApplyControls();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ReadPrinterGeometry();
    // Orientation of the printer (when it differs), the radio buttons and the settings.
    void SetOrientation(TPageOrientation orientation);
    // The settings' margins, drawing area and, on failure, ERR_MARGIN_OVERFLOW and the defaults.
    void TakeMargins();
    void ShowMarginTexts(const TMarginTexts& texts);
    // Every control from the settings.
    void ShowSettings();
    void UpdateTextChecks();
    void EnablePageControls(bool enabled);

    TPrinterPort& FPort;
    PPageSettings FSettings;
    bool FHasPrinter = true;
    // The localised caption, shown again once a printer can be opened.
    QString FCaption;

    QGroupBox* FOptionGroupBox;
    QRadioButton* FHeaderRButton;
    QRadioButton* FFooterRButton;
    QRadioButton* FOptionNoneRButton;
    QCheckBox* FDiagramNameCheckBox;
    QCheckBox* FProjectNameCheckBox;
    QCheckBox* FTypeNameCheckBox;
    QCheckBox* FDateTimeCheckBox;
    QCheckBox* FPageNumberCheckBox;
    QGroupBox* FMarginGroupBox;
    std::array<TLabeledEdit*, 4> FMarginEdits {};
    QGroupBox* FDirectionGroupBox;
    QRadioButton* FPortraitRButton;
    QRadioButton* FLandscapeRButton;
    QGroupBox* FBordersGroupBox;
    std::array<QCheckBox*, 4> FBorderCheckBoxes {};
    QComboBox* FBorderWidthCombo;
    QPushButton* FApplyButton;
    QPushButton* FOKButton;
    QPushButton* FCancelButton;
    QPushButton* FHelpButton;
};
