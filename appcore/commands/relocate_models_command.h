#pragma once

#include "appcore/commands/abstract_create_delete_elements_command.h"
#include "framework/model/owned_places.h"

#include <string>
#include <vector>

class PModel;

// Model elements moved to another owner, each into the new owner's collection that holds its
// kind, named apart from the new owner's other elements and from one another ("_" appended).
// References to and from the moved elements stay. Undo gives each its old name and its old
// place, among its old owner's elements too. The user interface sees the elements leave
// and come back (the element hooks), not a change.
class PRelocateModelsCommand : public PAbstractCreateDeleteElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PRelocateModelsCommand)
public:
    struct TRow {
        PModel* Model;
        PModel* OldOwner;
        PModel* NewOwner;
        // The owner's collections that hold the model; empty when there is none.
        std::string OldCollection;
        std::string NewCollection;
        int OldIdx;
        std::string OldName;
        std::string NewName;
    };

    void Initialize(const POrderedSet& models, PModel* newOwner);

    // Something to move, and for every model a collection that holds it now and one of the
    // new owner that may take it: checked before anything moves, so a move never stops
    // half-way.
    bool CanExecute() override;
    // The sizes of the affected node views and the places among the owners' elements.
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

    // In ascending order of old indices.
    const std::vector<TRow>& GetRows() const { return FRows; }

protected:
    ~PRelocateModelsCommand() override;

    // The rows for the models and the new owner, and the node views they affect.
    void PrepareRelocation(const POrderedSet& models, PModel* newOwner);
    // Every row may move (none at all may).
    bool CanRelocate() const;

private:
    std::vector<TRow> FRows;
    POwnedPlaces FOwnedPlaces;
};
