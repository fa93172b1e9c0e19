#pragma once

#include <QDialog>
#include <exception>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace kit {

enum class TWizardButton { Back, Next, Finish, Cancel };

// One page of a wizard: a widget with a header title and subtitle, the buttons it shows and
// the hooks the wizard calls. The page's objectName is its form name, so that language files
// reach its controls.
class TWizardPage : public QWidget {
public:
    TWizardPage(const QString& name, const QString& title, const QString& subtitle);

    QString GetTitle() const { return FTitle; }
    void SetTitle(const QString& title) { FTitle = title; }
    QString GetSubtitle() const { return FSubtitle; }
    void SetSubtitle(const QString& subtitle) { FSubtitle = subtitle; }
    // Buttons shown while the page is active (Back, Next and Cancel unless set).
    void SetButtons(std::initializer_list<TWizardButton> buttons) { FButtons = buttons; }
    bool ShowsButton(TWizardButton button) const;

    // Each time the page becomes active, before it shows.
    std::function<void()> OnEnterPage;
    // Once the page shows (the run pages start their work here).
    std::function<void()> OnPage;
    // When the page is left, in either direction.
    std::function<void()> OnExitPage;
    // Next: false keeps the wizard on the page.
    std::function<bool()> OnNextButtonClick;
    // Cancel (and closing the window): true lets the wizard close.
    std::function<bool()> OnCancelButtonClick;
    // Finish: true lets the wizard close.
    std::function<bool()> OnFinishButtonClick;

private:
    QString FTitle;
    QString FSubtitle;
    std::vector<TWizardButton> FButtons { TWizardButton::Back, TWizardButton::Next, TWizardButton::Cancel };
};

// A modal wizard: a header with the active page's title and subtitle, the pages, and the
// buttons Back, Next, Finish and Cancel (objectNames ButtonBack ... ButtonCancel). Pages
// follow in the order they were added.
class TKitWizard : public QDialog {
public:
    explicit TKitWizard(QWidget* parent = nullptr);

    // The wizard takes the page.
    void AddPage(TWizardPage* page);
    int GetPageCount() const { return static_cast<int>(FPages.size()); }
    TWizardPage* GetPageAt(int index) const { return FPages[static_cast<size_t>(index)]; }
    TWizardPage* GetActivePage() const;
    int GetActivePageIndex() const { return FActive; }

    // Makes the page active (its enter hook first); the first page becomes active on show.
    void SetActivePage(int index);
    // What the buttons do, also for tests.
    void Next();
    void Back();
    void Finish();
    void Cancel();

    QPushButton* GetButton(TWizardButton button) const;
    void SetButtonEnabled(TWizardButton button, bool enabled);
    bool IsButtonEnabled(TWizardButton button) const;
    void SetButtonCaption(TWizardButton button, const QString& caption);

protected:
    // Runs a handler of a page or control. What it raises ends in HandlerFailed, never in
    // Qt's event loop; false when it failed.
    bool Guarded(const std::function<void()>& handler);
    // A handler's failure: true when the wizard told the user. A wizard that tells nothing
    // lets the failure pass on.
    virtual bool HandlerFailed(const std::exception& error);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void ShowButtons();

    QLabel* FTitleLabel;
    QLabel* FSubtitleLabel;
    QStackedWidget* FStack;
    std::vector<TWizardPage*> FPages;
    QPushButton* FButtons[4];
    int FActive = -1;
    bool FClosingAllowed = false;
};

} // namespace kit
