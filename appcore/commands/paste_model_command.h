#pragma once

#include "appcore/commands/abstract_create_elements_command.h"

class PModel;

// A model element read from the clipboard (a copy with fresh identities, in no project yet)
// put into an owner, named apart from the owner's elements ("_" appended). The copy is the
// command's from the start: refused (an owner that cannot hold its kind) or undone and
// dropped from the history, it is freed with the command.
class PNewModelByCopyPasteCommand : public PAbstractCreateElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PNewModelByCopyPasteCommand)
public:
    void Initialize(PModel* model, PModel* owner);

    // The copy went into the owner.
    bool CanExecute() override;

protected:
    ~PNewModelByCopyPasteCommand() override;

private:
    bool FLinked = false;
};
