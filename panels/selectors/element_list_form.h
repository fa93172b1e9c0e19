#pragma once

#include "panels/common/element_handle.h"
#include "panels/selectors/element_pickers.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;
class TImageList;

// The element list: a flat list of the candidates its caller filled (kept between runs until
// cleared) and "지정하지 않음". One instance for the program's life.
class TElementListForm : public QDialog, public PElementListSelector {
    Q_OBJECT
public:
    explicit TElementListForm(QWidget* parent = nullptr);

    void ClearListElements() override { FCandidates.clear(); }
    void AddListElement(PModel* element) override;
    void AddListElementsByCollection(
        PElement* element, const std::string& collectionName, bool showInherited) override;
    void AddListElementsByClass(const std::string& metaClassName, bool includeChildren) override;
    bool GetAllowNull() const override { return FAllowNull; }
    void SetAllowNull(bool allowNull) override;
    void SetImages(const TImageList* images) { FImages = images; }
    void SetCurrentElement(PModel* element) override;
    bool Execute(const std::string& title) override;
    PModel* GetSelectedModel() const override;

    // The candidates' texts, in order.
    std::vector<std::string> GetCandidateTexts() const;
    // Before the modal run: the list filled and the current element selected.
    void Prepare(const std::string& title);
    void SetNotSpecified(bool ticked);

    QListWidget* GetListView() const { return FListView; }
    QCheckBox* GetNotSpecifiedBox() const { return FNotSpecifiedBox; }
    QPushButton* GetOKButton() const { return FOKButton; }

private:
    struct TCandidate {
        std::string Text;
        TElementHandle Element;
    };
    void AddCandidate(PElement* element);
    void UpdateControls();

    QListWidget* FListView;
    QCheckBox* FNotSpecifiedBox;
    QPushButton* FOKButton;
    QPushButton* FCancelButton;
    QPushButton* FHelpButton;
    const TImageList* FImages = nullptr;
    std::vector<TCandidate> FCandidates;
    TElementHandle FCurrentElement;
    bool FAllowNull = true;
};
