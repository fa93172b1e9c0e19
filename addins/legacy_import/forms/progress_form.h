#pragma once

#include "addins/legacy_import/legacy/import_progress.h"

#include <QDialog>
#include <QString>

class QLabel;

namespace nuvrek {

class TProgressBarView;

// The progress window of one import: the reading bar and the converting bar with their status
// labels. It is application-modal and cannot be closed by the user, so the project cannot be
// closed or changed while an import runs; every change lets pending events run, so it repaints
// during the long reading and conversion.
class TProgressForm final : public QDialog, public IImportProgress {
    Q_OBJECT

public:
    explicit TProgressForm(QWidget* owner);

    void SetImportingText(const std::string& text) override;
    void ResetImporting() override;
    void SetImportingProgress(double done, double total, const std::string& text) override;
    void SetConvertingText(const std::string& text) override;
    void ResetConverting() override;
    void SetConvertingProgress(double done, double total, const std::string& text) override;

    // Shown modeless over the owner, but blocking input to every other window.
    void ShowModal();

    QString ImportingText() const;
    QString ConvertingText() const;
    int ImportingPosition() const;
    int ConvertingPosition() const;
    // The one text both bars show: the text given last to either bar.
    const QString& BarText() const { return FBarText; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void SetProgress(TProgressBarView& bar, double done, double total, const std::string& text);
    static void Pump();

    QLabel* FImportingLabel = nullptr;
    QLabel* FConvertingLabel = nullptr;
    TProgressBarView* FImportingBar = nullptr;
    TProgressBarView* FConvertingBar = nullptr;
    QString FBarText;
};

} // namespace nuvrek
