#pragma once

#include "framework/undo/undo_engine.h"
#include "platform/rtl/colors.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class PAbstractChangeCreateDeleteElementsCommand;
class PAbstractChangeCreateElementsCommand;
class PAbstractChangeModelsCommand;
class PAbstractChangeViewsCommand;
class PAbstractCreateDeleteElementsCommand;
class PCommand;
class PConstraint;
class PExtensibleModel;
class PDiagramView;
class PEdgeView;
class PElement;
class PModel;
class PNodeView;
class POrderedSet;
class PParasiticView;
class PPoints;
class PUMLClassifier;
class PUMLDiagram;
class PView;
class TFont;
struct TRect;
enum LineStyleKind : uint8_t;

// The one gate through which every change of a model element or a view runs as an
// undoable command: each typed operation builds its command, connects the command's hooks
// to the executor's events, and hands it to the undo engine, which owns it from then on.
// It decides nothing about the model: whether a change is wanted and allowed is settled
// before the call and by the command's CanExecute.
//
// - A command is held by an owner from its creation, so one that raises while it is set up
//   or first run is freed and leaves nothing half-made; the exception passes unchanged.
// - A refused command is freed by the engine and reported through OnError; the operation
//   then answers false or nil.
// - Element sets passed to the events belong to the command and are valid during the call
//   only.
class PCommandExecutor {
public:
    using ElementsEvent
        = std::function<void(PCommandExecutor& sender, const POrderedSet& models, const POrderedSet& views)>;
    using NotifyEvent = std::function<void(PCommandExecutor& sender)>;
    using ModelsEvent = std::function<void(PCommandExecutor& sender, const POrderedSet& models)>;
    using ViewsEvent = std::function<void(PCommandExecutor& sender, const POrderedSet& views)>;
    using ErrorEvent = std::function<void(PCommandExecutor& sender, const std::string& message)>;
    using CommandEvent = std::function<void(PCommandExecutor& sender, PCommand* command)>;

    static constexpr int DefaultHistoryLimit = 100;

    PCommandExecutor();
    ~PCommandExecutor();
    PCommandExecutor(const PCommandExecutor&) = delete;
    PCommandExecutor& operator=(const PCommandExecutor&) = delete;

    ElementsEvent OnElementsCreated;
    ElementsEvent OnElementsDeleting;
    NotifyEvent OnElementsDeleted;
    ModelsEvent OnModelsChanged;
    ViewsEvent OnViewsChanged;
    // The engine refused a command; the text may be empty.
    ErrorEvent OnError;
    // A command ran (also inside a group, and the group itself) or was redone; then
    // OnHistoryChanged.
    CommandEvent OnExecuted;
    // A command was undone; then OnHistoryChanged.
    CommandEvent OnUndone;
    // Also when the history was emptied, and only when it held something.
    NotifyEvent OnHistoryChanged;
    // The history was emptied from outside the executor (a profile's tagged values freed), so
    // the user can be told why undo has nothing left; then OnHistoryChanged.
    NotifyEvent OnHistoryDiscarded;

    PEngine& GetEngine() { return FEngine; }
    const PEngine& GetEngine() const { return FEngine; }

    // Who asks for the changes: 0 the program itself (its window and the add-ins in it), any
    // other number one client of another process. Each command and each group bracket is the
    // caller's that was current when it began.
    using TCaller = uint64_t;
    TCaller GetCaller() const { return FCaller; }
    void SetCaller(TCaller caller) { FCaller = caller; }

    // History and grouping.
    int GetHistoryLimit() const { return FEngine.GetLimit(); }
    // Nothing when the limit is unchanged; a lower one frees the oldest entries of both stacks.
    void SetHistoryLimit(int limit);
    // Brackets nest, also those of different callers: every command run while one is open
    // (whoever runs it) joins the one group, which becomes one undo entry (also when empty,
    // unless `dropEmpty` and no command runs) when the last bracket ends. EndGroup and
    // CancelGroup act on the current caller's last bracket, and do nothing when it has none
    // open.
    void BeginGroup();
    void EndGroup(bool dropEmpty = false);
    // Takes back what ran since the caller's last BeginGroup, the last first, and frees it:
    // the history stays as it was before (the redo history too). When that was the last
    // bracket open it also ends the group, an undo entry only when something is left. True
    // when nothing of the group is left and its history was never emptied meanwhile. When an
    // undo raises, the bracket ends keeping what was not taken back (as EndGroup would) and
    // the exception passes.
    //
    // Raises EOthersChangesInGroup, changing nothing and leaving the bracket open, when a
    // command of another caller ran since the bracket began: a command is only undone from
    // the state it left, so taking back one's own commands from under another's could leave
    // those working on elements that are gone. Raises EHistoryEmptiedInGroup the same way
    // when the history was emptied (a save, ClearHistory) while it held a command the caller
    // ran since the bracket began: that command is gone and cannot be taken back.
    bool CancelGroup();
    bool IsGroupOpen() const { return !FGroupMarks.empty(); }
    // Brackets open, of every caller.
    int GetGroupDepth() const { return static_cast<int>(FGroupMarks.size()); }
    bool HasGroupOf(TCaller caller) const;
    bool IsUndoGroup() const { return FEngine.IsUndoGroup(); }
    bool IsRedoGroup() const { return FEngine.IsRedoGroup(); }
    // Also the commands of an open group, which stays open.
    void ClearHistory();
    void Undo();
    void Redo();
    // False while a group is open.
    bool CanUndo() const { return FEngine.CanUndo(); }
    bool CanRedo() const { return FEngine.CanRedo(); }

    // Creating and deleting. Each answers the first created element, nil when refused.
    PModel* CreateModel(PModel* owner, const std::string& kind, int code, PModel* first, PModel* second,
        int index, PModel* context);
    PModel* CreateModelWithName(PModel* owner, const std::string& kind, const std::string& name);
    PView* CreateView(PDiagramView* diagramView, PModel* model, const std::string& viewKind, PView* tailSide,
        PView* headSide);
    PUMLDiagram* CreateDiagram(PModel* owner, const std::string& kind);
    PView* CreateElement(PDiagramView* diagramView, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
        const std::string& kind, int code);
    PView* CreateViewByDragDrop(PDiagramView* diagramView, PModel* model, int32_t x, int32_t y);
    // Views read from the clipboard, attached to nothing: they are the command's from here on,
    // also when it is refused or raises.
    bool PasteViews(std::vector<PObjectPtr<PView>> views, PDiagramView* diagramView);
    // A model read from the clipboard, attached to nothing: it is the command's from here on.
    bool PasteModel(PObjectPtr<PModel> model, PModel* owner);
    // The sets must be complete (see ComputeDeleteClosure).
    bool DeleteElements(const POrderedSet& models, const POrderedSet& views);
    bool RelocateModels(const POrderedSet& models, PModel* newOwner);
    // The element's reference set to a new model of the kind and name made in the owner.
    bool ChangeReferenceWithNamedModel(PElement* element, const std::string& referenceName, PModel* owner,
        const std::string& kind, const std::string& name);
    bool ReconnectEdge(PEdgeView* edgeView, const PPoints& points, PView* newEndView, bool tailEnd);
    // Into the container view, or out of every container for none.
    bool MoveViewsChangingContainer(
        PDiagramView* diagramView, const POrderedSet& views, int32_t dx, int32_t dy, PView* newContainer);

    // Changing models. Each answers whether the command ran.
    bool ChangeModelsAttribute(
        const POrderedSet& models, const std::string& attributeName, const std::string& value);
    bool ChangeModelsReference(const POrderedSet& models, const std::string& referenceName, PElement* target);
    bool AddCollectionItem(PElement* element, const std::string& collectionName, PElement* item);
    bool RemoveCollectionItem(PElement* element, const std::string& collectionName, PElement* item);
    bool InsertCollectionItem(
        PElement* element, const std::string& collectionName, int index, PElement* item);
    bool DeleteCollectionItem(PElement* element, const std::string& collectionName, int index);
    bool ChangeCollectionItemOrder(
        PElement* element, PElement* item, const std::string& collectionName, int newIndex);
    bool ChangeTypeExpression(PModel* feature, const std::string& typeText, PUMLClassifier* type);
    bool ChangeActionKind(PModel* element, const std::string& kindText);

    bool ChangeDocumentation(PModel* model, const std::string& text);
    bool ChangeModelsStereotype(
        const POrderedSet& models, const std::string& profileName, const std::string& stereotypeName);

    // Constraints. AddConstraint makes the new constraint and answers it, nil when refused.
    PConstraint* AddConstraint(PExtensibleModel* element, const std::string& name, const std::string& body);
    bool DeleteConstraint(PExtensibleModel* element, PConstraint* constraint);
    bool ChangeConstraint(
        PExtensibleModel* element, PConstraint* constraint, const std::string& name, const std::string& body);

    // Tagged values, by profile, tag definition set and tag name.
    bool SetDataTaggedValue(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, const std::string& value);
    bool SetReferenceTaggedValue(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag, PExtensibleModel* target);
    bool AddCollectionTaggedValue(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag, PExtensibleModel* item);
    bool RemoveCollectionTaggedValue(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag, PExtensibleModel* item);
    bool InsertCollectionTaggedValue(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag, int index, PExtensibleModel* item);
    bool DeleteCollectionTaggedValue(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag, int index);
    bool SetTaggedValueAsDefault(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag);
    bool ChangeCollectionTaggedValueOrder(PExtensibleModel* element, const std::string& profile,
        const std::string& set, const std::string& tag, PExtensibleModel* item, int newIndex);

    // Attachments (file names or addresses).
    bool ClearAttachments(PModel* model);
    bool AddAttachment(PModel* model, const std::string& text);
    bool InsertAttachment(PModel* model, const std::string& text, int index);
    bool DeleteAttachment(PModel* model, int index);
    bool ChangeAttachment(PModel* model, int index, const std::string& text);
    bool ChangeAttachmentOrder(PModel* model, int oldIndex, int newIndex);

    // Notation text; false with the refusal's text (possibly empty) in errorText.
    bool ApplyNameExpression(const POrderedSet& models, const std::string& text, std::string& errorText);
    bool ApplyClassifierRoleExpression(
        const POrderedSet& models, const std::string& text, std::string& errorText);
    bool ApplyObjectExpression(const POrderedSet& models, const std::string& text, std::string& errorText);
    bool ApplyAttributeExpression(const POrderedSet& models, const std::string& text, std::string& errorText);
    bool ApplyOperationExpression(const POrderedSet& models, const std::string& text, std::string& errorText);
    bool ApplyMessageExpression(const POrderedSet& models, const std::string& text, std::string& errorText);

    // Changing views. Each answers whether the command ran.
    bool MoveViews(PDiagramView* diagramView, const POrderedSet& views, int32_t dx, int32_t dy);
    bool MoveParasiticView(PParasiticView* view, double alpha, double distance);
    bool ResizeNode(PNodeView* nodeView, const TRect& rect);
    bool ReshapeEdge(PEdgeView* edgeView, const PPoints& points);
    bool ChangeViewsAttribute(
        const POrderedSet& views, const std::string& attributeName, const std::string& value);
    bool ChangeViewsLineColor(const POrderedSet& views, TColor color);
    bool ChangeViewsFillColor(const POrderedSet& views, TColor color);
    // Parts: 1 face, 2 size, 4 bold and italic, 8 underline and strike-out, 16 colour.
    bool ChangeViewsFont(const POrderedSet& views, const TFont& font, int parts);
    bool ChangeEdgesLineStyle(const POrderedSet& edgeViews, LineStyleKind lineStyle);
    bool ChangeNoteViewStrings(const POrderedSet& views, const std::string& text);
    bool SendToBack(const POrderedSet& views);
    bool BringToFront(const POrderedSet& views);
    // Modes 0 to 7: left, right, centre, top, bottom, middle, spread horizontally, vertically.
    bool AlignViews(const POrderedSet& views, int mode);
    bool LayoutDiagram(PDiagramView* diagramView);

private:
    // The hooks of each command base, relayed with the executor as sender.
    void Connect(PAbstractCreateDeleteElementsCommand& command);
    void Connect(PAbstractChangeModelsCommand& command);
    void Connect(PAbstractChangeViewsCommand& command);
    void Connect(PAbstractChangeCreateElementsCommand& command);
    void Connect(PAbstractChangeCreateDeleteElementsCommand& command);
    // The relays of a command's models or views hook, for commands that have one of their own.
    std::function<void(PCommand*, POrderedSet&)> ModelsRelay();
    std::function<void(PCommand*, POrderedSet&)> ViewsRelay();
    // Makes a command of class T, sets it up with the arguments, connects it and runs it
    // (defined in command_executor_run.h).
    template <class T, class... TArgs> bool RunNew(TArgs&&... arguments);
    // Hands the command to the engine; a refusal fires OnError with the text it leaves in
    // errorText.
    bool Run(PObjectPtr<PCommand> command);
    bool Run(PObjectPtr<PCommand> command, std::string& errorText);

    // Brings the callers of the open group's commands and the brackets' marks in line with
    // the group: commands it gained since are the newcomer's; a take-back or a clear lowers
    // the marks above what is left.
    void MatchGroup(TCaller newcomer);
    // The caller's last bracket in FGroupMarks; its size when there is none.
    size_t LastGroupOf(TCaller caller) const;
    // Before the history is emptied: marks the brackets whose caller loses a command by it.
    void NoteClear();

    PEngine FEngine;
    TCaller FCaller = 0;
    // Per open bracket, in the order they began: whose it is, and how many commands the group
    // held when it began (fewer after a take-back or a clear).
    struct TGroupMark {
        TCaller Caller;
        size_t Commands;
        // In the order brackets began, of all ever.
        unsigned Serial;
        // The history was emptied while it held a command of the caller's since then.
        bool LostToClear = false;
    };
    unsigned FNextSerial = 0;
    std::vector<TGroupMark> FGroupMarks;
    // The caller of each command of the open group, in the group's order.
    std::vector<TCaller> FGroupCallers;
    // The command being run, whose place in the group is still to come: its caller, and the
    // serial of the first bracket begun after it.
    struct TRun {
        TCaller Caller;
        unsigned Serial;
    };
    std::optional<TRun> FRun;
    // How often the history was emptied, and how often when the group began.
    unsigned FClears = 0;
    unsigned FGroupClears = 0;
};
