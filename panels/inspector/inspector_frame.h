#pragma once

#include "platform/qt/controls/frame.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class PElement;
class PModel;
class POrderedSet;
class PUMLClassifier;
class PUMLProject;
class PUMLPropertyAdaptor;
class QAction;
class QLabel;
class QMenu;
class TAreaTitleBar;
class TAttachmentEditor;
class TCollectionEditorForm;
class TConstraintEditorForm;
class TDocumentationEditor;
class TElementListForm;
class TElementSelectorForm;
class TStereotypeSelectorForm;
class TTaggedValueEditorForm;
class TPropertyEditor;
class TdxPageControl;

// The inspector panel: the selection strip and three tabs (the property grid, the
// documentation and the attachments of the inspected element). It changes nothing itself:
// the requests of all its editors leave as its own events, which the host turns into
// operations of the application object. The host says what to inspect and when to refresh.
// It owns the UML adaptor of the grid, the pickers its rows open (element selector, element
// list, stereotype selector) and the floating editors that follow the inspected element
// (collection, constraint and tagged-value editors); each of those is one instance for the
// program's life.
class TInspectorFrame : public TFrame {
    Q_OBJECT
public:
    explicit TInspectorFrame(QWidget* parent = nullptr);
    ~TInspectorFrame() override;

    // Once, at start-up: the events of every editor.
    void ConnectEditorEvents();
    // The open project, for the element selector.
    void SetProject(PUMLProject* project);
    // The host's six attachment commands (open, add, edit, delete, move up, move down) and
    // its attachments menu; each may be null.
    void SetAttachmentCommands(const std::array<QAction*, 6>& commands, QMenu* menu);

    void ClearInspection();
    void AddInspectedElement(PElement* element);
    void Rebuild();
    void RefreshValues();
    // Commits the edits in progress in the grid and the documentation.
    void PostEdits();
    void UpdateState();
    // With exactly one inspected element of the right kind; otherwise nothing.
    void OpenCollectionEditor();
    void OpenConstraintEditor();
    void OpenTaggedValueEditor();
    void DetachCollectionEditor();

    int GetSelectionState() const { return FSelectionState; }
    bool GetReadOnly() const { return FReadOnly; }
    int GetInspectedCount() const;
    PElement* GetInspectedAt(int index) const;

    TAreaTitleBar* GetTitleBar() const { return FTitleBar; }
    QLabel* GetSelectionText() const { return FSelectionText; }
    TdxPageControl* GetPageControl() const { return FPageControl; }
    TPropertyEditor* GetPropertyEditor() const { return FPropertyEditor; }
    TDocumentationEditor* GetDocumentationEditor() const { return FDocumentationEditor; }
    TAttachmentEditor* GetAttachmentEditor() const { return FAttachmentEditor; }
    PUMLPropertyAdaptor& GetAdaptor() const { return *FAdaptor; }
    TElementSelectorForm* GetElementSelector() const { return FElementSelector; }
    TElementListForm* GetElementList() const { return FElementList; }
    TStereotypeSelectorForm* GetStereotypeSelector() const { return FStereotypeSelector; }
    TCollectionEditorForm* GetCollectionEditor() const { return FCollectionEditor; }
    TConstraintEditorForm* GetConstraintEditor() const { return FConstraintEditor; }
    TTaggedValueEditorForm* GetTaggedValueEditor() const { return FTaggedValueEditor; }

    // ---- events (the sender is the frame) -----------------------------------------------
    std::function<void(TInspectorFrame&, PElement* element, const std::string& name)> OnNameChange;
    std::function<void(
        TInspectorFrame&, PElement* element, const std::string& attribute, const std::string& value)>
        OnAttributeChange;
    std::function<void(TInspectorFrame&, const POrderedSet& elements, const std::string& attribute,
        const std::string& value)>
        OnElementsAttributeChange;
    std::function<void(TInspectorFrame&, PElement* element, const std::string& reference, PElement* target)>
        OnReferenceChange;
    std::function<void(TInspectorFrame&, PElement* element, const std::string& key,
        const std::string& typeText, PUMLClassifier* classifier)>
        OnTypeChange;
    std::function<void(TInspectorFrame&, const POrderedSet& elements, const std::string& profile,
        const std::string& stereotype)>
        OnStereotypeChange;
    std::function<void(TInspectorFrame&, PElement* element, const std::string& kind)> OnActionKindChange;
    std::function<void(
        TInspectorFrame&, PModel* owner, const std::string& collection, const std::string& kind, int code)>
        OnCreateCollectionItem;
    std::function<void(TInspectorFrame&, PModel* owner, const std::string& collection, PModel* element)>
        OnDeleteElement;
    std::function<void(TInspectorFrame&, PModel* owner, const std::string& collection, PModel* element)>
        OnAddCollectionItem;
    std::function<void(TInspectorFrame&, PModel* owner, const std::string& collection, PModel* element)>
        OnRemoveCollectionItem;
    std::function<void(
        TInspectorFrame&, PModel* owner, const std::string& collection, PModel* element, int index)>
        OnMoveCollectionItem;
    std::function<void(TInspectorFrame&, PModel* owner, const std::string& collection, PModel* element)>
        OnSelectElement;
    std::function<void(TInspectorFrame&, PModel* element, const std::string& name, const std::string& body)>
        OnAddConstraint;
    std::function<void(TInspectorFrame&, PModel* element, PElement* constraint)> OnDeleteConstraint;
    std::function<void(TInspectorFrame&, PModel* element, PElement* constraint, const std::string& name,
        const std::string& body)>
        OnChangeConstraint;
    std::function<void(TInspectorFrame&, PModel* element, PElement* constraint, int index)> OnMoveConstraint;
    std::function<void(TInspectorFrame&, const std::string& location, bool isURL)> OnOpenAttachment;
    std::function<void(TInspectorFrame&, PModel* element, const std::string& location)> OnAddAttachment;
    std::function<void(TInspectorFrame&, PModel* element, int index)> OnDeleteAttachment;
    std::function<void(TInspectorFrame&, PModel* element, int index, const std::string& location)>
        OnChangeAttachment;
    std::function<void(TInspectorFrame&, PModel* element, int fromIndex, int toIndex)> OnMoveAttachment;
    std::function<void(TInspectorFrame&, PModel* element, const std::string& text)> OnDocumentationChange;
    using TagEvent = std::function<void(TInspectorFrame&, PModel* element, const std::string& profile,
        const std::string& set, const std::string& tag)>;
    std::function<void(TInspectorFrame&, PModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, const std::string& value)>
        OnTaggedValueChange;
    std::function<void(TInspectorFrame&, PModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, PModel* target)>
        OnTaggedValueReferenceChange;
    std::function<void(TInspectorFrame&, PModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, PModel* item)>
        OnTaggedValueItemAdd;
    std::function<void(TInspectorFrame&, PModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, PModel* item)>
        OnTaggedValueItemRemove;
    std::function<void(TInspectorFrame&, PModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, PModel* item, int index)>
        OnTaggedValueItemMove;
    TagEvent OnTaggedValueDefault;
    std::function<void(TInspectorFrame&, const std::string& caption)> OnPropertySelect;
    std::function<void(TInspectorFrame&)> OnActivate;
    std::function<void(TInspectorFrame&)> OnDeactivate;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ConnectAdaptor();
    void ConnectFloatingEditors();
    // The single inspected element when it is a UML model element (extensible); else nil.
    PModel* SingleInspected(const char* metaClass) const;
    void SetSelectionState(int state);
    void SetReadOnly(bool readOnly);
    void UpdateSelectionText();
    void UpdateAttachmentCommands();
    void HandleFocusChanged(QWidget* old, QWidget* now);

    QWidget* FClientPanel;
    TAreaTitleBar* FTitleBar;
    QLabel* FSelectionText;
    TdxPageControl* FPageControl;
    TPropertyEditor* FPropertyEditor;
    TDocumentationEditor* FDocumentationEditor;
    TAttachmentEditor* FAttachmentEditor;
    std::unique_ptr<PUMLPropertyAdaptor> FAdaptor;
    TElementSelectorForm* FElementSelector;
    TElementListForm* FElementList;
    TStereotypeSelectorForm* FStereotypeSelector;
    TCollectionEditorForm* FCollectionEditor;
    TConstraintEditorForm* FConstraintEditor;
    TTaggedValueEditorForm* FTaggedValueEditor;
    std::array<QAction*, 6> FAttachmentCommands {};
    int FSelectionState = 0;
    bool FReadOnly = false;
};
