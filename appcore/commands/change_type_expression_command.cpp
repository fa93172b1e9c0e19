/*
 * Sets the type of a structural feature or a parameter, which consists of a text and a reference
 * to a classifier. Initialize settles both, BeforeExecute records the places around the old
 * reference, and Reexecute and Unexecute write text and reference together. The two element kinds
 * are reached through separate casts, so each access tries the feature first and takes the
 * parameter otherwise.
 */
#include "appcore/commands/change_type_expression_command.h"

#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_parameter.h"
#include "umlmodel/generated/uml_structural_feature.h"
#include "umlmodel/uml_name_lookup.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeTypeExpressionCommand, PAbstractChangeModelsCommand)

namespace {

// Must name the reference that SetType_ writes, because Restore puts back what was recorded under
// this name.
constexpr const char* TypeReference = "Type_";

} // namespace

PChangeTypeExpressionCommand::~PChangeTypeExpressionCommand() = default;

void PChangeTypeExpressionCommand::Initialize(
    PModel* element, const std::string& typeText, PUMLClassifier* type)
{
    FElement = element;
    Models().Clear();
    Models().Add(element);
    // The old type is taken with its place, when the command first runs.
    if (auto* feature = dynamic_cast<PUMLStructuralFeature*>(element))
        FOldTypeExpression = feature->GetTypeExpression();
    else if (auto* parameter = dynamic_cast<PUMLParameter*>(element))
        FOldTypeExpression = parameter->GetTypeExpression();
    FNewTypeExpression = typeText;
    FNewType = type;
    // A given classifier wins over the text. An empty text is not looked up, so it leaves the new
    // text empty and the new type null, and running the command clears both.
    if (type)
        FNewTypeExpression = type->GetName();
    else if (!typeText.empty() && element) {
        FNewType = dynamic_cast<PUMLClassifier*>(ResolveElementByName(element, typeText, "UMLClassifier"));
        if (FNewType)
            FNewTypeExpression = FNewType->GetName();
    }
    AddModelViews(element);
}

bool PChangeTypeExpressionCommand::CanExecute()
{
    // The other methods cast to PUMLParameter unchecked once the feature cast fails, and this test
    // is what they rely on. A null element fails both casts and is refused.
    return dynamic_cast<PUMLStructuralFeature*>(FElement) || dynamic_cast<PUMLParameter*>(FElement);
}

void PChangeTypeExpressionCommand::BeforeExecute()
{
    FTypePlaces.Record(FElement, TypeReference, FNewType);
    RememberSizes();
}

void PChangeTypeExpressionCommand::SetTypeExpression(const std::string& text)
{
    if (auto* feature = dynamic_cast<PUMLStructuralFeature*>(FElement))
        feature->SetTypeExpression(text);
    else
        static_cast<PUMLParameter*>(FElement)->SetTypeExpression(text);
}

void PChangeTypeExpressionCommand::Reexecute()
{
    SetTypeExpression(FNewTypeExpression);
    if (auto* feature = dynamic_cast<PUMLStructuralFeature*>(FElement))
        feature->SetType_(FNewType);
    else
        static_cast<PUMLParameter*>(FElement)->SetType_(FNewType);
    NotifyModelsChanged();
}

void PChangeTypeExpressionCommand::Unexecute()
{
    SetTypeExpression(FOldTypeExpression);
    // The old reference comes back through the record, as the command keeps no pointer to the old
    // type itself.
    FTypePlaces.Restore();
    RestoreSizes();
    NotifyModelsChanged();
}
