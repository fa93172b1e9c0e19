#pragma once

#include "framework/core/ordered_set.h"
#include "framework/undo/command.h"

#include <cstdint>
#include <vector>

class PModel;
class PNodeView;
class PView;

// Base of the application's commands: it remembers the sizes of the top-level node views a
// command affects, so that undo gives each its exact earlier size after the view has
// recomputed itself from the restored model.
class PAbstractCommand : public PCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAbstractCommand)
public:
    // The view, and the first view up its parent chain that an owner diagram view holds.
    void AddView(PView* view);
    // AddView of each view of the model; a model without views stands for its owner's.
    void AddModelViews(PModel* model);
    void AddModelsViews(const POrderedSet& models);
    void AddViews(const POrderedSet& views);
    // AddModelViews of each element linked to the model by an end that neither owns nor is
    // owned (the type of a parameter or an attribute, the classifier of an object): their
    // texts show the model's name, so a new name redraws them, maybe larger.
    void AddViewsShowingName(PModel* model);

    // Keeps only the node views held by an owner diagram view and records their sizes.
    void RememberSizes();
    // Each recorded view recomputes itself (Update, and Arrange where its diagram view has a
    // canvas), then takes its recorded size; without a canvas through GiveBackSize.
    void RestoreSizes();
    // Gives a node view the size a command recorded, whatever minimum it kept: without a fresh
    // arrangement that minimum is the one of its last drawing, maybe of a text an undo has
    // since taken back. The next drawing measures again.
    static void GiveBackSize(PNodeView& node, int32_t width, int32_t height);

    const POrderedSet& GetAffectedViews() const { return FAffectedViews; }

protected:
    ~PAbstractCommand() override;

private:
    POrderedSet FAffectedViews;
    std::vector<int32_t> FSavedWidths;
    std::vector<int32_t> FSavedHeights;
};
