/*
 * Sets the documentation text of one model and puts the old text back on undo.
 */
#include "appcore/commands/documentation_command.h"

#include "framework/model/model.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeDocumentationCommand, PAbstractChangeModelsCommand)

PChangeDocumentationCommand::~PChangeDocumentationCommand() = default;

void PChangeDocumentationCommand::Initialize(PModel* model, const std::string& text)
{
    FModel = model;
    Models().Clear();
    Models().Add(model);
    FNewText = text;
    // Read here, before Reexecute overwrites it.
    FOldText = model ? model->GetDocumentation() : std::string();
}

bool PChangeDocumentationCommand::CanExecute()
{
    // Reexecute and Unexecute use FModel without a test, so a null model has to be refused here.
    return FModel != nullptr;
}

void PChangeDocumentationCommand::Reexecute()
{
    FModel->SetDocumentation(FNewText);
    NotifyModelsChanged();
}

void PChangeDocumentationCommand::Unexecute()
{
    FModel->SetDocumentation(FOldText);
    NotifyModelsChanged();
}
