#pragma once

#include "appcore/commands/abstract_change_models_command.h"
#include "appcore/commands/item_places.h"

#include <string>

class PModel;
class PUMLClassifier;

// Sets the type of an attribute, another structural feature or a parameter from a type text:
// a given classifier, else the classifier the text names, else no type and the text as it
// is. A found type's name becomes the text.
class PChangeTypeExpressionCommand : public PAbstractChangeModelsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeTypeExpressionCommand)
public:
    void Initialize(PModel* element, const std::string& typeText, PUMLClassifier* type);

    // The element is a structural feature or a parameter.
    bool CanExecute() override;
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

    const std::string& GetNewTypeExpression() const { return FNewTypeExpression; }
    PUMLClassifier* GetNewType() const { return FNewType; }

protected:
    ~PChangeTypeExpressionCommand() override;

private:
    void SetTypeExpression(const std::string& text);

    PModel* FElement = nullptr;
    std::string FOldTypeExpression;
    std::string FNewTypeExpression;
    PUMLClassifier* FNewType = nullptr;
    // The old type and the element's place among that type's typed features.
    TItemPlaces FTypePlaces;
};
