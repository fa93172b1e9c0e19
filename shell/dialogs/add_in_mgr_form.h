#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>
#include <string>
#include <vector>

class PAddIn;
class PAddInManager;
class QPushButton;
class TListView;

// The add-in manager dialog: one row with a check box per loaded add-in, its registry details
// as the row's tooltip; OK switches the add-ins to their check boxes. Nothing is kept between
// showings: every showing lists the add-ins' states afresh.
class TAddInMgrForm : public QDialog {
    Q_OBJECT
public:
    explicit TAddInMgrForm(QWidget* parent = nullptr);

    // The add-ins listed from the next showing on; null lists none. Not owned.
    void SetAddInManager(PAddInManager* manager) { FManager = manager; }

    // The seven lines of a row's tooltip, each "<field> - <value>", joined by a carriage return.
    static std::string AddInInfoTip(const PAddIn& addIn);

    TListView* GetAddInListView() const { return FAddInListView; }
    // The add-in a row shows; null for a row out of range.
    PAddIn* GetRowAddIn(int row) const;
    // Icons of the listed add-ins.
    int GetAddInImageCount() const { return static_cast<int>(FAddInImages.size()); }

    // Receives "Internal Error" for a row that could not be listed.
    std::function<void(const std::string& text)> OnLog;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RebuildList();
    void AddAddInRow(PAddIn& addIn);
    void OKButtonClick();
    void HelpButtonClick();

    TListView* FAddInListView;
    QPushButton* FOKButton;
    QPushButton* FCancelButton;
    QPushButton* FHelpButton;
    PAddInManager* FManager = nullptr;
    std::vector<PAddIn*> FRows;
    std::vector<QIcon> FAddInImages;
};
