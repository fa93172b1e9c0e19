#pragma once

#include "panels/common/element_handle.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PElementListSelector;
class PExtensibleModel;
class PModel;
class PProfile;
class PTagDefinitionSet;
class PTagDefinitionSetInspector;
class QComboBox;
class QPushButton;
class QTabBar;
class TTaggedValueCollectionEditorForm;
class TdxInspector;

// The tagged-value editor: a tool window of the main window (above it, under the program's
// modal dialogs), first centred on the screen, with a tab per included profile that
// has tag definition sets for the element, the profile's applicable sets and a grid of the
// chosen set's tags. Changes are the set inspector's events, relayed. Closing hides it.
class TTaggedValueEditorForm : public QWidget {
    Q_OBJECT
public:
    explicit TTaggedValueEditorForm(QWidget* parent = nullptr);
    ~TTaggedValueEditorForm() override;

    // The element, shown, rebuilt.
    void Open(PExtensibleModel* element);
    // The element (nil allowed) without rebuilding.
    void SetElement(PExtensibleModel* element);
    PExtensibleModel* GetElement() const;
    void SetReadOnly(bool readOnly);
    // Both only while shown (tests may force them with `always`).
    void Rebuild(bool always = false);
    void RefreshValues(bool always = false);
    void SetPicker(PElementListSelector* list);

    QTabBar* GetTabs() const { return FTabs; }
    QComboBox* GetSetBox() const { return FSetBox; }
    TdxInspector* GetInspector() const { return FInspector; }
    QPushButton* GetDefaultButton() const { return FDefaultButton; }
    PTagDefinitionSetInspector& GetSetInspector() const { return *FSetInspector; }
    TTaggedValueCollectionEditorForm& GetCollectionDialog() const { return *FCollectionDialog; }

    std::function<void(
        PExtensibleModel*, const std::string&, const std::string&, const std::string&, const std::string&)>
        OnTaggedValueChange;
    std::function<void(
        PExtensibleModel*, const std::string&, const std::string&, const std::string&, PModel*)>
        OnTaggedValueReferenceChange;
    std::function<void(
        PExtensibleModel*, const std::string&, const std::string&, const std::string&, PModel*)>
        OnTaggedValueItemAdd;
    std::function<void(
        PExtensibleModel*, const std::string&, const std::string&, const std::string&, PModel*)>
        OnTaggedValueItemRemove;
    std::function<void(
        PExtensibleModel*, const std::string&, const std::string&, const std::string&, PModel*, int)>
        OnTaggedValueItemMove;
    std::function<void(PExtensibleModel*, const std::string&, const std::string&, const std::string&)>
        OnTaggedValueDefault;

private:
    void FillSets(PTagDefinitionSet* preferred);
    void ChooseSet(int index);
    void UpdateCaption();
    void UpdateDefaultButton();

    QTabBar* FTabs;
    QComboBox* FSetBox;
    TdxInspector* FInspector;
    QPushButton* FDefaultButton;
    QPushButton* FCloseButton;
    QPushButton* FHelpButton;
    TTaggedValueCollectionEditorForm* FCollectionDialog;
    std::unique_ptr<PTagDefinitionSetInspector> FSetInspector;
    TElementHandle FElement;
    std::vector<PProfile*> FProfiles;
    std::vector<PTagDefinitionSet*> FSets;
    bool FReadOnly = false;
};
