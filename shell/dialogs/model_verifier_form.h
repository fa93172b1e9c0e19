#pragma once

#include "shell/dialogs/program_dialog.h"

#include <QElapsedTimer>
#include <string>

class PElement;
class PUMLVerifier;
class QLabel;
class QProgressBar;
class QPushButton;

// "모델 검사": runs the model verifier and shows how far it got. The verifier's events reach
// the main controller, which shows them here through the Show... functions; between two of
// them the window is repainted at most every few tens of milliseconds, so a long run keeps it
// drawn and moving. A run cannot be cancelled: while it lasts the dialog does not close.
class TModelVerifierForm : public TProgramDialog {
    Q_OBJECT
public:
    explicit TModelVerifierForm(QWidget* parent = nullptr);

    // The verifier the Verify button runs; not owned; null runs nothing.
    void SetVerifier(PUMLVerifier* verifier) { FVerifier = verifier; }
    // The Verify button's work: one run of the verifier, with a busy cursor; a failure is
    // shown in an error box.
    void Verify();
    bool IsVerifying() const { return FVerifying; }

    void ShowRule(const std::string& ruleText);
    // The element's path name is worked out only when the window is next drawn.
    void ShowPassedElement(const PElement* element);
    void ShowFailedCount(int failedCount);
    void ShowProgress(int percent);
    // The rule and element fields emptied.
    void ClearNames();
    // The run's end as the user sees it: names emptied, progress back to 0, the busy cursor
    // gone and the buttons usable again (before the result is told in a box).
    void ShowVerificationEnded();

    QLabel* GetVerifyingRuleNameLabel() const { return FVerifyingRuleNameLabel; }
    QLabel* GetVerifyingElementNameLabel() const { return FVerifyingElementNameLabel; }
    QLabel* GetVerificationFailedCountLabel() const { return FVerificationFailedCountLabel; }
    QProgressBar* GetVerificationProgressBar() const { return FVerificationProgressBar; }
    QPushButton* GetVerifyButton() const { return FVerifyButton; }
    QPushButton* GetCloseButton() const { return FCloseButton; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetBusy(bool busy);
    // Draws what changed when the last drawing is long enough ago.
    void KeepDrawn();
    void ShowPendingElement();

    PUMLVerifier* FVerifier = nullptr;
    QLabel* FVerifyingRuleNameLabel;
    QLabel* FVerifyingElementNameLabel;
    QProgressBar* FVerificationProgressBar;
    QLabel* FVerificationFailedCountLabel;
    QPushButton* FVerifyButton;
    QPushButton* FCloseButton;
    bool FVerifying = false;
    const PElement* FPendingElement = nullptr;
    QElapsedTimer FSinceDrawn;
};
