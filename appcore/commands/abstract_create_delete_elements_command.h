#pragma once

#include "appcore/commands/abstract_command.h"
#include "framework/model/element_closure.h"

#include <functional>

// Base of the commands that take elements into or out of the model. The concrete command
// fills the model and view sets; the first execution collects everything they own (the
// model closure: the models and every element they own except views; the view closure: the
// diagram views of diagrams among the models and the views, each with its sub-views and
// owned views) and a snapshot of each, through which undo and redo unlink and relink them.
//
// Whichever state leaves the elements outside the model (undone for a creation, executed
// for a deletion) makes them the command's: the derived command frees both closures, the
// last element first, when it is freed in that state.
class PAbstractCreateDeleteElementsCommand : public PAbstractCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAbstractCreateDeleteElementsCommand)
public:
    using ElementsEvent = std::function<void(PCommand* command, POrderedSet& models, POrderedSet& views)>;
    using CommandEvent = std::function<void(PCommand* command)>;

    // Collects both closures and takes their snapshots.
    void BeforeExecute() override;

    const POrderedSet& GetModels() const { return FModels; }
    const POrderedSet& GetViews() const { return FViews; }
    const POrderedSet& GetModelClosure() const { return FModelClosure.GetElements(); }
    const POrderedSet& GetViewClosure() const { return FViewClosure.GetElements(); }

    ElementsEvent OnElementsCreated;
    ElementsEvent OnElementsDeleting;
    CommandEvent OnElementsDeleted;

protected:
    ~PAbstractCreateDeleteElementsCommand() override;

    POrderedSet& Models() { return FModels; }
    POrderedSet& Views() { return FViews; }
    PElementClosure& ModelClosure() { return FModelClosure; }
    PElementClosure& ViewClosure() { return FViewClosure; }

    // Frees both closures, the last element first. Elements still linked (made by a command
    // that never ran, or whose first run failed) are taken out of the model first.
    void FreeElements(bool stillLinked);

    void NotifyCreated();
    void NotifyDeleting();
    void NotifyDeleted();

    // Both closures, without their snapshots.
    void CollectClosures();

    // A first run that takes elements out of the model: BeforeExecute, then Reexecute. When
    // Reexecute fails, `putBack` relinks what it had unlinked (a failure there is dropped: the
    // first one is reported); either way the command is marked not executed, so the engine
    // frees it owning nothing.
    void ExecuteOrPutBack(const std::function<void()>& putBack);

private:
    POrderedSet FModels;
    POrderedSet FViews;
    PElementClosure FModelClosure;
    PElementClosure FViewClosure;
};
