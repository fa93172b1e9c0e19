#pragma once

#include "appcore/events/event_argument_source.h"
#include "framework/core/free_notification.h"
#include "framework/core/object.h"
#include "framework/core/object_handle.h"
#include "framework/core/ordered_set.h"
#include "platform/rtl/colors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PClipboardManager;
class PClipboardPort;
class PCommandExecutor;
class PConstraint;
class PDiagram;
class PDiagramView;
class PEdgeView;
class PElement;
class PExtensibleModel;
class PNodeView;
class PParasiticView;
class PPoints;
class PProjectManager;
class PSelectionManager;
class PUMLClassifier;
class PUMLDiagram;
class PUMLPackage;
class PUMLProject;
class PUMLProjectDocument;
class TFont;
struct PClassInfo;
enum LineStyleKind : uint8_t;

// The application object: every change of a project, a model element or a view that the
// user interface or automation makes is one of its operations. It owns the application
// core's services (the project manager, the command executor, the selection manager and the
// clipboard manager, freed in that order) and turns their notifications into its own
// events, which are dropped while an update is open. It keeps the arguments of the latest
// notification for the event publisher; an element or document that is freed leaves them.
// Close the project before freeing it: the project manager does not free an open project.
//
// Edit operations follow one pattern: when nothing would change they return at once; then
// they check that the documents concerned are writable and their own rules (raising before
// anything changes); then they run exactly one executor operation (one undo step); then
// they mark the touched documents modified. A command that its CanExecute refuses changes
// nothing and is reported nowhere, except for notation text.
//
// Modal questions and message boxes go through the message port.
class PMorvaneApplication : public PEventArgumentSource, private PFreeNotificationListener {
public:
    using NotifyEvent = std::function<void(PMorvaneApplication& sender)>;
    using ElementsEvent = std::function<void(
        PMorvaneApplication& sender, const POrderedSet& models, const POrderedSet& views)>;
    using ModelsEvent = std::function<void(PMorvaneApplication& sender, const POrderedSet& models)>;
    using ViewsEvent = std::function<void(PMorvaneApplication& sender, const POrderedSet& views)>;
    using DocumentEvent = std::function<void(PMorvaneApplication& sender, PDocument& document)>;
    using CloseQueryEvent = std::function<void(PMorvaneApplication& sender, bool& canClose)>;
    using PackageEvent = std::function<void(PMorvaneApplication& sender, PUMLPackage& package)>;
    using ProgressEvent
        = std::function<void(PMorvaneApplication& sender, const std::string& text, int position, int total)>;
    using DiagramEvent = std::function<void(PMorvaneApplication& sender, PDiagram* diagram)>;
    using ModelEvent = std::function<void(PMorvaneApplication& sender, PModel* model)>;
    using ClipboardEvent = std::function<void(int contentKind)>;
    using EndUpdateEvent
        = std::function<void(PMorvaneApplication& sender, bool completelyRebuild, bool useUpdateLock)>;

    PMorvaneApplication();
    ~PMorvaneApplication();
    PMorvaneApplication(const PMorvaneApplication&) = delete;
    PMorvaneApplication& operator=(const PMorvaneApplication&) = delete;

    PProjectManager& GetProjectManager() { return *FProjectManager; }
    PCommandExecutor& GetCommandExecutor() { return *FCommandExecutor; }
    PSelectionManager& GetSelectionManager() { return *FSelectionManager; }
    PClipboardManager& GetClipboardManager() { return *FClipboardManager; }

    // Events, each with one listener. All but OnProjectCloseQuery, OnBeginUpdate and
    // OnEndUpdate are dropped (not queued) while an update is open; the arguments kept for
    // the publisher stay as they were then.
    NotifyEvent OnSelectionChanged;
    NotifyEvent OnActiveDiagramChanged;
    ElementsEvent OnElementsCreated;
    // Before anything is unlinked.
    ElementsEvent OnElementsDeleting;
    NotifyEvent OnElementsDeleted;
    ModelsEvent OnModelsChanged;
    ViewsEvent OnViewsChanged;
    DocumentEvent OnDocumentModified;
    DocumentEvent OnDocumentSaved;
    NotifyEvent OnProjectOpened;
    NotifyEvent OnProjectSaved;
    NotifyEvent OnProjectClosing;
    NotifyEvent OnProjectClosed;
    // canClose is true on entry; the listener sets it false to keep the project open. Asked
    // also during an update, so unsaved changes are never dropped unasked.
    CloseQueryEvent OnProjectCloseQuery;
    PackageEvent OnUnitSeparated;
    PackageEvent OnUnitMerged;
    PackageEvent OnUnitOpened;
    ProgressEvent OnSavingProgress;
    ProgressEvent OnLoadingProgress;
    ProgressEvent OnResolvingProgress;
    DiagramEvent OnOpenDiagramRequest;
    ModelEvent OnShowInExplorerRequest;
    // 0 a model, 1 views, 2 nothing the program can paste.
    ClipboardEvent OnClipboardChanged;
    NotifyEvent OnHistoryChanged;
    // Undo and redo lost their history outside any command; also while an update is open.
    NotifyEvent OnHistoryDiscarded;
    NotifyEvent OnBeginUpdate;
    // The events of the whole update were dropped: every view of the model is to be refreshed.
    EndUpdateEvent OnEndUpdate;

    // Update nesting. Only the first BeginUpdate fires OnBeginUpdate and only the EndUpdate
    // that closes it fires OnEndUpdate; an EndUpdate without a BeginUpdate is ignored.
    void BeginUpdate();
    // The one that closes the update first drops from the selection, unheard, the models the
    // update took out of the model, and brings the views of every diagram up to date.
    void EndUpdate(bool completelyRebuild, bool useUpdateLock);
    bool IsUpdating() const { return FUpdating; }
    int GetUpdateCount() const { return FUpdateCount; }
    // Whose requests are served now (0 the program itself, else a client of another process):
    // the changes and group brackets made meanwhile are that caller's. See TScopedCaller.
    uint64_t GetCaller() const;
    void SetCaller(uint64_t caller);
    // An update and a command group: what runs between them is one undo step, none when
    // nothing ran. The bracket is the caller's: EndGroupAction and CancelGroupAction end the
    // caller's last one and do nothing (not even end an update) when it has none open. The
    // changes other callers make meanwhile join the group.
    void BeginGroupAction();
    void EndGroupAction();
    // While a change, an undo or a redo runs and tells its listeners. They may read the model
    // then, save, or clear the history; each operation that would change the model or the
    // project raises EEngineBusy before it changes anything.
    bool IsChanging() const;
    // Ends the caller's group taking back what ran since its BeginGroupAction, which leaves no
    // undo step and is freed: the history, redo included, is as it was. When nothing of the
    // group is left, the documents that were unmodified when it began are so again, unless the
    // history was emptied meanwhile. An undo that raises ends the group keeping what it could
    // not take back, and the exception passes. Raises, leaving the group open and changing
    // nothing, EEngineBusy while IsChanging, EOthersChangesInGroup when another caller changed
    // the model since the bracket began (what others did is never taken back), and
    // EHistoryEmptiedInGroup when the history was emptied (a save, ClearHistory) after the
    // caller changed something in the bracket (that is out of the history's reach).
    void CancelGroupAction();

    // The arguments of the latest event (nil or 0 out of range).
    int GetEventArgModelCount() const override { return FEventModels.GetCount(); }
    PModel* GetEventArgModelAt(int index) const override;
    int GetEventArgViewCount() const override { return FEventViews.GetCount(); }
    PView* GetEventArgViewAt(int index) const override;
    PDocument* GetEventArgDocument() const override;
    PUMLUnitDocument* GetEventArgUnit() const override;

    // Pass-throughs.
    void Log(const std::string& text);
    void SetHistoryLimit(int limit);
    void SetBackupEnabled(bool enabled);
    // Empty without a project.
    std::string GetFileName() const;
    bool IsModified() const;
    bool IsUnitsModified() const;
    PUMLProject* GetProject() const;
    PUMLProjectDocument* GetProjectDocument() const;
    int GetUnitDocumentCount() const;
    PUMLUnitDocument* GetUnitDocumentAt(int index) const;
    // 0 without a project, else the unit documents + 1.
    int GetDocumentCount() const;
    // The project at 0, else the package of unit document index - 1.
    PElement* GetDocumentRootAt(int index) const;
    void RequestOpenDiagram(PDiagram* diagram);
    void RequestShowInExplorer(PModel* model);

    // The selection, through the selection manager.
    void SetActiveDiagram(PDiagramView* diagramView);
    PDiagramView* GetActiveDiagramView() const;
    int GetSelectedModelCount() const;
    PModel* GetSelectedModelAt(int index) const;
    int GetSelectedViewCount() const;
    // Raises ERangeError without an active diagram view.
    PView* GetSelectedViewAt(int index) const;
    // An element out of the model (deleted, held for undo) is never selected: SelectModel
    // selects nothing for it, SelectAdditionalModel leaves it out.
    void SelectModel(PModel* model);
    void DeselectModel(PModel* model);
    void SelectView(PView* view);
    void DeselectView(PView* view);
    void SelectAdditionalView(PView* view);
    void SelectAdditionalModel(PModel* model);
    void SelectArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void SelectAdditionalArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void SelectAll();
    void DeselectAllViews();
    void DeselectAllModels();
    void DeselectAll();
    void DeselectElements(const POrderedSet& models, const POrderedSet& views);

    // Project operations. Each that ends, saves, opens or makes a project empties the undo
    // history after it succeeded.
    void NewProject(const std::string& approachName);
    // False when the open project stayed because closing it was refused; a file that is not
    // there or cannot be a project (PProjectManager::CheckProjectFile) is refused before
    // anything is closed.
    bool OpenProject(const std::string& fileName);
    // False when the user chose to write nothing.
    bool SaveProject();
    bool SaveProjectAs(const std::string& fileName);
    // False when the project stays open.
    bool CloseProject();
    void UpdateDocuments();
    void SaveAllUnits();

    // Unit, fragment, framework and profile operations.
    PUMLUnitDocument* SeparateUnit(PUMLPackage* package, const std::string& fileName);
    void MergeUnit(PUMLPackage* package);
    PUMLUnitDocument* OpenUnit(PUMLPackage* package, const std::string& fileName);
    void DeleteUnit(PUMLPackage* package);
    bool SaveUnit(PUMLPackage* package);
    bool SaveUnitAs(PUMLPackage* package, const std::string& fileName);
    void ExportModelFragment(PUMLPackage* package, const std::string& fileName);
    void ImportModelFragment(PUMLPackage* package, const std::string& fileName);
    void ImportFramework(PUMLPackage* package, const std::string& frameworkName);
    void IncludeProfile(const std::string& profileName);
    void ExcludeProfile(const std::string& profileName);

    // Raises EDirectoryNotFound when the folder part names no folder, EInvalidFileName for
    // an empty name part or a forbidden character (* ? " < > | anywhere; \ / : also in the
    // name part; CheckFileNameCharacters). The folder part ends at the last "/".
    static void ValidateFileName(const std::string& fileName);
    // Raises EInvalidFileName for a name holding a character below U+0020 or U+007F (a NUL
    // would name another file): every member that takes a file name, to read or to write,
    // checks it before anything else.
    static void CheckFileNameCharacters(const std::string& fileName);

    // History. A grouped entry is undone or redone inside an update, so only the update's
    // two events fire. Undo and Redo raise EEngineBusy while IsChanging.
    void ClearHistory();
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;

    // Deleting: each deletes the start elements with their delete closure as one command.
    // Views of read-only documents that the closure would take along stay. What is deleted
    // first leaves the selection; while listeners hear of that, the operations that raise
    // EEngineBusy during a change raise it too.
    void DeleteModel(PModel* model);
    void DeleteView(PView* view);
    void DeleteSelectedModels();
    void DeleteSelectedViews();
    void DeleteSelectedModelsAndViews();
    // EUndeletableElement for the first view that is neither a top-level view nor one placed
    // in a container and whose parent view is not in the set.
    static void CheckViewsDeletable(const POrderedSet& views);
    // True when no model is a unit package, or when the user agreed to merge them first
    // (which is done here).
    bool ConfirmDeleteUnits(const POrderedSet& models);

    // Creating elements. What is made is answered nil also when a subscriber told of the change
    // (of the documents it modified) took it back and freed it before the operation returned.
    PModel* CreateModel(PModel* owner, const std::string& kind, int code, PModel* first, PModel* second,
        int index, PModel* context);
    PModel* CreateModelWithName(PModel* owner, const std::string& kind, const std::string& name);
    PView* CreateView(PDiagramView* diagramView, PModel* model, const std::string& viewKind, PView* tailSide,
        PView* headSide);
    PUMLDiagram* CreateDiagram(PModel* owner, const std::string& kind, bool open);
    PView* CreateElement(PDiagramView* diagramView, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
        const std::string& kind, int code);
    PView* CreateViewOf(PDiagramView* diagramView, PModel* model, int32_t x, int32_t y);
    // Views read from the clipboard, attached to nothing: they are the paste's from here on.
    void PasteViews(std::vector<PObjectPtr<PView>> views, PDiagramView* diagramView);

    // The clipboard. InitializeClipboard starts following the port's clipboard (not owned;
    // it must outlive FinalizeClipboard).
    void InitializeClipboard(PClipboardPort* clipboard);
    void FinalizeClipboard();
    // 0 a model, 1 views, 2 nothing to paste.
    int GetClipboardKind() const;
    std::string GetClipboardElementKind() const;
    std::string GetClipboardCopyContext() const;
    // The one selected model, or the selected views of the active diagram; false when nothing
    // was copied (several selected models are told in a message box).
    bool Copy();
    // Copy, then the copied elements deleted.
    bool Cut();
    void CopyDiagram(PDiagramView* diagramView);
    // Every view of the active diagram, then all selected.
    void CopyActiveDiagram();
    // Views into the active diagram, or a model into the one selected model. Raises, pasting
    // nothing, when no diagram is open for views, when not exactly one model is selected for a
    // model, and EImproperElement when the selected model cannot hold the copy.
    void Paste();

    // Changing model elements.
    void RenameModel(PModel* model, const std::string& name);
    void ChangeModelAttribute(PElement* element, const std::string& attributeName, const std::string& value);
    void ChangeModelReference(PElement* element, const std::string& referenceName, PElement* target);
    void AddCollectionItem(PElement* element, const std::string& collectionName, PElement* item);
    void RemoveCollectionItem(PElement* element, const std::string& collectionName, PElement* item);
    void InsertCollectionItem(
        PElement* element, const std::string& collectionName, int index, PElement* item);
    void DeleteCollectionItem(PElement* element, const std::string& collectionName, int index);
    void ChangeCollectionItemOrder(
        PElement* element, PElement* item, const std::string& collectionName, int newIndex);
    void SetType(PModel* element, const std::string& typeText, PUMLClassifier* type);
    // "CALL", "SEND", "RETURN", "CREATE" or "DESTROY".
    void SetActionKind(PModel* element, const std::string& kindText);
    // Each selected model where it differs.
    void SetSelectedModelsAttribute(const std::string& attributeName, const std::string& value);
    void SetStereotype(PModel* model, const std::string& profileName, const std::string& stereotypeName);
    void SetSelectedStereotype(const std::string& profileName, const std::string& stereotypeName);
    // Nothing when equal but for line breaks.
    void SetDocumentation(PModel* model, const std::string& text);
    void RelocateModel(PModel* model, PModel* newOwner);
    // The element's reference set to a new model of the kind and name made in the namespace;
    // with checkName, a name the namespace's classifiers have, or one holding "::", raises.
    void SetReferenceWithNewModel(PElement* element, const std::string& referenceName, PModel* ns,
        const std::string& kind, bool checkName, const std::string& modelName);
    // A model read from the clipboard, attached to nothing: it is the paste's from here on.
    void PasteModel(PObjectPtr<PModel> model, PModel* owner);

    // Constraints. AddConstraint answers the new constraint, nil when refused
    // (or freed meanwhile, as a new element may be).
    PConstraint* AddConstraint(PExtensibleModel* element, const std::string& name, const std::string& body);
    void DeleteConstraint(PExtensibleModel* element, PConstraint* constraint);
    void ChangeConstraint(
        PExtensibleModel* element, PConstraint* constraint, const std::string& name, const std::string& body);
    void MoveConstraint(PExtensibleModel* element, PConstraint* constraint, int newIndex);

    // Tagged values, by profile, tag definition set and tag name.
    // Nothing when the text shown equals the value but for line breaks.
    void SetTaggedValue(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, const std::string& value);
    void SetTaggedValueAsReference(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag, PExtensibleModel* target);
    void AddReferenceToTaggedValue(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag, PExtensibleModel* item);
    void RemoveReferenceFromTaggedValue(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag, PExtensibleModel* item);
    void InsertReferenceToTaggedValue(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag, int index, PExtensibleModel* item);
    void DeleteReferenceFromTaggedValue(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag, int index);
    void ChangeTaggedValueReferenceOrder(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag, PExtensibleModel* item, int newIndex);
    void SetTaggedValueAsDefault(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag);

    // Attachments (file names or addresses).
    void ClearAttachments(PModel* model);
    void AddAttachment(PModel* model, const std::string& text);
    void InsertAttachment(PModel* model, const std::string& text, int index);
    void DeleteAttachment(PModel* model, int index);
    // Raises the list-index error for an index outside the list.
    void ChangeAttachment(PModel* model, int index, const std::string& text);
    void ChangeAttachmentOrder(PModel* model, int oldIndex, int newIndex);

    // Notation text. A refusal with a message raises EExpressionInvalid with it; one without
    // returns silently.
    void ApplyNameExpression(PModel* element, const std::string& text);
    void ApplyClassifierRoleExpression(PModel* element, const std::string& text);
    void ApplyObjectExpression(PModel* element, const std::string& text);
    void ApplyAttributeExpression(PModel* element, const std::string& text);
    void ApplyOperationExpression(PModel* element, const std::string& text);
    void ApplyMessageExpression(PModel* element, const std::string& text);

    // Changing views.
    void ChangeViewAttribute(PView* view, const std::string& attributeName, const std::string& value);
    // Nothing for an empty text, or one equal to the view's once line breaks are ignored.
    void SetNoteText(PView* view, const std::string& text);
    // On the view's own diagram.
    void MoveView(PView* view, int32_t dx, int32_t dy);
    // Into the container view (its element takes the view's), or out of every container.
    void MoveViewInto(PView* view, int32_t dx, int32_t dy, PView* container);
    // One end of the edge to another view; the relationship follows in the model.
    void ReconnectEdge(PEdgeView* edgeView, const PPoints& points, PView* newEndView, bool tailEnd);
    void MoveParasiticView(PParasiticView* view, double alpha, double distance);
    void ResizeNode(PNodeView* nodeView, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void ReshapeEdge(PEdgeView* edgeView, const PPoints& points);
    // Nothing without a diagram view.
    void LayoutDiagram(PDiagramView* diagramView);
    void LayoutActiveDiagram();

    // Changing the selected views, each where it differs.
    void SetSelectedViewsAttribute(const std::string& attributeName, const std::string& value);
    void SetSelectedLineColor(TColor color);
    void SetSelectedFillColor(TColor color);
    // Parts: 1 face, 2 size, 4 bold and italic, 8 underline and strike-out, 16 colour.
    void SetSelectedFont(const TFont& font, int parts);
    void SetSelectedFontFace(const std::string& faceName);
    void SetSelectedFontSize(int size);
    // Only the selected edge views.
    void SetSelectedLineStyle(LineStyleKind lineStyle);
    // A view inside another selected one moves with it, once.
    void MoveSelectedViews(int32_t dx, int32_t dy);
    void MoveSelectedViewsInto(int32_t dx, int32_t dy, PView* container);
    void SendToBack();
    void BringToFront();
    // The selected node views.
    void AlignLeft();
    void AlignRight();
    void AlignMiddle();
    void AlignTop();
    void AlignBottom();
    void AlignCenter();
    void SpaceEvenlyHorizontally();
    void SpaceEvenlyVertically();

    // Pictures of whole diagrams, no commands: false, with nothing written, for no diagram
    // view, one that owns no view, or an empty file name. A failed write raises and leaves an
    // existing file as it was. Bitmaps and JPEG go through the installed raster writer.
    bool ExportDiagramAsBitmap(PDiagramView* diagramView, const std::string& fileName);
    bool ExportDiagramAsJPEG(PDiagramView* diagramView, const std::string& fileName);
    bool ExportDiagramAsMetafile(PDiagramView* diagramView, const std::string& fileName, bool enhanced);

private:
    void UpdateAllDiagramViews();
    void ConnectProjectManager();
    void ConnectCommandExecutor();
    void ConnectSelectionManager();
    void ConnectClipboardManager();
    // The arguments kept for the publisher; each kept object is watched until it is freed
    // or no longer kept.
    void KeepModels(const POrderedSet& models);
    void KeepViews(const POrderedSet& views);
    void KeepDocument(PDocument* document);
    void KeepUnit(PUMLUnitDocument* unit);
    void KeepPackage(PUMLPackage& package, PUMLUnitDocument* unit);
    void Forget(PObject* object);
    void ObjectFreed(PObject* object) noexcept override;
    void AlignSelected(int mode);
    // The selected views, only those of the class when one is given.
    POrderedSet SelectedViews(const PClassInfo* viewClass = nullptr) const;
    // The delete sequence shared by the delete operations, from the start sets.
    enum class TDeleteStart { Models, Views, ModelsAndViews };
    void DeleteElements(POrderedSet& models, POrderedSet& views, TDeleteStart start);
    // Runs one of the executor's notation operations on {element}.
    void ApplyExpression(PModel* element, const std::string& text,
        bool (PCommandExecutor::*apply)(const POrderedSet&, const std::string&, std::string&));
    void IncludeAutoIncludeProfiles();
    // Raises EEngineBusy while IsChanging.
    void CheckNotChanging() const;

    // The documents that were not modified when the outermost group began.
    std::vector<std::unique_ptr<PObjectHandle<PDocument>>> FUnmodifiedAtGroup;
    std::unique_ptr<PProjectManager> FProjectManager;
    std::unique_ptr<PCommandExecutor> FCommandExecutor;
    std::unique_ptr<PSelectionManager> FSelectionManager;
    std::unique_ptr<PClipboardManager> FClipboardManager;
    bool FUpdating = false;
    int FUpdateCount = 0;
    // While a delete takes what it deletes out of the selection, before it runs.
    int FDeselectingForDelete = 0;
    POrderedSet FEventModels;
    POrderedSet FEventViews;
    PDocument* FEventDocument = nullptr;
    PUMLUnitDocument* FEventUnit = nullptr;
};

// Serves one caller's request while it lives (nothing without an application object): what is
// changed and bracketed meanwhile is that caller's. Scopes nest; each restores the caller before.
class TScopedCaller {
public:
    TScopedCaller(PMorvaneApplication* application, uint64_t caller);
    ~TScopedCaller();
    TScopedCaller(const TScopedCaller&) = delete;
    TScopedCaller& operator=(const TScopedCaller&) = delete;

private:
    PMorvaneApplication* FApplication;
    uint64_t FBefore = 0;
};

// The program's one application object; nil before CreateGlobalMorvaneApplication and after
// FreeGlobalMorvaneApplication.
PMorvaneApplication* GlobalMorvaneApplication();
PMorvaneApplication& CreateGlobalMorvaneApplication();
void FreeGlobalMorvaneApplication();
