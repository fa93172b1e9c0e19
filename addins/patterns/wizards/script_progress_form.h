#pragma once

#include "addins/patterns/patterns/pattern_script.h"

#include <QDialog>

#include <chrono>
#include <string>

class QLabel;
class QPushButton;

namespace sorvik {

// The window over a running pattern script: it shows that the pattern is being applied and
// lets the person stop it with Cancel, Escape or the close box. It appears when the run starts
// (how long a script will take is not known, and one that runs away must be stoppable from its
// first moment), and keeps the program's windows painted while the script runs by processing
// their messages when it is asked; being modal, it alone takes input meanwhile.
class TScriptProgressForm : public QDialog, public IScriptProgress {
public:
    explicit TScriptProgressForm(const std::string& patternName, QWidget* parent = nullptr);
    ~TScriptProgressForm() override;

    // Shows the window, painted before the script starts.
    void Started() override;
    bool StopRequested() override;
    // Says that the run is being taken back, with Cancel disabled and a busy cursor; painted
    // before the taking back begins.
    void TakingBack() override;
    void Finished() override;
    bool IsCancelled() const { return FCancelled; }
    QPushButton* GetCancelButton() const { return FCancelButton; }

protected:
    // Escape and the close box ask to stop; the window goes when the run has ended.
    void reject() override;

private:
    using Clock = std::chrono::steady_clock;

    QLabel* FMessageLabel;
    QPushButton* FCancelButton;
    Clock::time_point FLastPump;
    bool FCancelled = false;
    bool FBusyCursor = false;
};

} // namespace sorvik
