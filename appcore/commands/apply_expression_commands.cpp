#include "appcore/commands/apply_expression_commands.h"

#include "appcore/notation/attribute_expression_parser.h"
#include "appcore/notation/classifier_role_expression_parser.h"
#include "appcore/notation/general_name_expression_parser.h"
#include "appcore/notation/object_expression_parser.h"
#include "framework/model/model.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_classifier_role.h"
#include "umlmodel/generated/uml_object.h"
#include "umlmodel/uml_name_conflict.h"
#include "umlmodel/uml_name_lookup.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PAbstractApplyExpressionCommand, PAbstractChangeModelsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PApplyGeneralNameExpressionCommand, PAbstractApplyExpressionCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PApplyClassifierRoleExpressionCommand, PAbstractApplyExpressionCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PApplyObjectExpressionCommand, PAbstractApplyExpressionCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PApplyAttributeExpressionCommand, PAbstractApplyExpressionCommand)

// Base.

PAbstractApplyExpressionCommand::~PAbstractApplyExpressionCommand() = default;

void PAbstractApplyExpressionCommand::Initialize(const POrderedSet& elements, const std::string& text)
{
    (void)text;
    Models().Clear();
    FElement = elements.GetCount() == 1 ? dynamic_cast<PUMLModelElement*>(elements.GetAt(0)) : nullptr;
    if (!FElement) {
        Refuse(InternalErrorText);
        return;
    }
    Models().Add(FElement);
    AddModelViews(FElement);
    FParts.Read(*FElement);
}

void PAbstractApplyExpressionCommand::Refuse(const std::string& errorText)
{
    Models().Clear();
    SetErrorText(errorText);
}

bool PAbstractApplyExpressionCommand::ParseText(PExpressionParser& parser, const std::string& text)
{
    if (parser.Parse(text) > PExpressionParser::prInvalid)
        return true;
    Refuse(MessageText(TMessageKey::ERR_CMD_EXPRESSION_PARSING));
    return false;
}

void PAbstractApplyExpressionCommand::Guarded(const std::function<void()>& step)
{
    try {
        step();
    } catch (const Exception& e) {
        Refuse(e.Message());
    }
}

void PAbstractApplyExpressionCommand::TakeNameParts(const PExpressionParser& parser)
{
    FParts.Take(parser);
    CheckElementName(FParts.NewStereotype);
    FParts.NewProfile = StereotypeProfileOf(*FElement, FParts.NewStereotype);
    if (FParts.NewName != FParts.OldName) {
        CheckElementName(FParts.NewName);
        CheckClassifierNameConflict(FElement, FParts.NewName);
    }
}

PUMLClassifier* PAbstractApplyExpressionCommand::ResolveClassifier(
    const std::string& name, PUMLClassifier* old, TMessageKey missing)
{
    if (name.empty())
        return nullptr;
    CheckElementName(name);
    if (old && old->GetName() == name)
        return old;
    auto* found = dynamic_cast<PUMLClassifier*>(ResolveElementByName(FElement, name, "UMLClassifier"));
    if (!found)
        throw Exception(MessageText(missing));
    return found;
}

bool PAbstractApplyExpressionCommand::CanExecute()
{
    return !Models().IsEmpty() && (FParts.Changed() || OwnValuesChanged());
}

void PAbstractApplyExpressionCommand::BeforeExecute()
{
    FReferencePlaces.Clear();
    RecordOwnPlaces();
    RememberSizes();
}

void PAbstractApplyExpressionCommand::Reexecute()
{
    FParts.Write(*FElement, true);
    WriteOwnValues(true);
    NotifyModelsChanged();
}

void PAbstractApplyExpressionCommand::Unexecute()
{
    FParts.Write(*FElement, false);
    WriteOwnValues(false);
    RestoreSizes();
    NotifyModelsChanged();
}

// General name.

PApplyGeneralNameExpressionCommand::~PApplyGeneralNameExpressionCommand() = default;

void PApplyGeneralNameExpressionCommand::Initialize(const POrderedSet& elements, const std::string& text)
{
    PAbstractApplyExpressionCommand::Initialize(elements, text);
    if (Models().IsEmpty())
        return;
    PGeneralNameExpressionParser parser;
    if (!ParseText(parser, text))
        return;
    Guarded([&] {
        FParts.Take(parser);
        CheckElementName(FParts.NewStereotype);
        FParts.NewProfile = StereotypeProfileOf(*FElement, FParts.NewStereotype);
        if (FParts.NewName != FParts.OldName)
            CheckClassifierNameConflict(FElement, FParts.NewName);
        CheckElementName(FParts.NewName);
    });
}

// Classifier role.

PApplyClassifierRoleExpressionCommand::~PApplyClassifierRoleExpressionCommand() = default;

void PApplyClassifierRoleExpressionCommand::Initialize(const POrderedSet& elements, const std::string& text)
{
    PAbstractApplyExpressionCommand::Initialize(elements, text);
    auto* role = dynamic_cast<PUMLClassifierRole*>(FElement);
    if (Models().IsEmpty() || !role) {
        Refuse(InternalErrorText);
        return;
    }
    FOldBase = FNewBase = role->GetBase();
    PClassifierRoleExpressionParser parser;
    if (!ParseText(parser, text))
        return;
    Guarded([&] {
        TakeNameParts(parser);
        FNewBase = ResolveClassifier(
            parser.GetClassifierText(), FOldBase, TMessageKey::ERR_CMD_CANNOT_FIND_BASEELEMENT);
    });
}

void PApplyClassifierRoleExpressionCommand::RecordOwnPlaces()
{
    if (FNewBase != FOldBase)
        FReferencePlaces.Record(FElement, "Base", FNewBase);
}

void PApplyClassifierRoleExpressionCommand::WriteOwnValues(bool newValues)
{
    if (FNewBase == FOldBase)
        return;
    if (newValues)
        FElement->MOF_SetReference("Base", FNewBase);
    else
        FReferencePlaces.Restore();
}

// Object.

PApplyObjectExpressionCommand::~PApplyObjectExpressionCommand() = default;

void PApplyObjectExpressionCommand::Initialize(const POrderedSet& elements, const std::string& text)
{
    PAbstractApplyExpressionCommand::Initialize(elements, text);
    auto* object = dynamic_cast<PUMLObject*>(FElement);
    if (Models().IsEmpty() || !object) {
        Refuse(InternalErrorText);
        return;
    }
    FOldClassifier = FNewClassifier = object->GetClassifier();
    PObjectExpressionParser parser;
    if (!ParseText(parser, text))
        return;
    Guarded([&] {
        TakeNameParts(parser);
        FNewClassifier = ResolveClassifier(
            parser.GetClassifierText(), FOldClassifier, TMessageKey::ERR_CMD_CANNOT_FIND_CLASSIFIER);
    });
}

void PApplyObjectExpressionCommand::RecordOwnPlaces()
{
    if (FNewClassifier != FOldClassifier)
        FReferencePlaces.Record(FElement, "Classifier", FNewClassifier);
}

void PApplyObjectExpressionCommand::WriteOwnValues(bool newValues)
{
    if (FNewClassifier == FOldClassifier)
        return;
    if (newValues)
        FElement->MOF_SetReference("Classifier", FNewClassifier);
    else
        FReferencePlaces.Restore();
}

// Attribute.

PApplyAttributeExpressionCommand::~PApplyAttributeExpressionCommand() = default;

void PApplyAttributeExpressionCommand::Initialize(const POrderedSet& elements, const std::string& text)
{
    PAbstractApplyExpressionCommand::Initialize(elements, text);
    auto* attribute = dynamic_cast<PUMLAttribute*>(FElement);
    if (Models().IsEmpty() || !attribute) {
        Refuse(InternalErrorText);
        return;
    }
    FOldTypeExpression = FNewTypeExpression = attribute->GetTypeExpression();
    FOldType = FNewType = attribute->GetType_();
    FOldMultiplicity = FNewMultiplicity = attribute->GetMultiplicity();
    FOldOrdering = FNewOrdering = attribute->GetOrdering();
    FOldInitialValue = FNewInitialValue = attribute->GetInitialValue();
    PAttributeExpressionParser parser;
    if (!ParseText(parser, text))
        return;
    Guarded([&] {
        TakeNameParts(parser);
        FNewInitialValue = parser.GetInitialValueText();
        FNewMultiplicity = parser.GetMultiplicityText();
        const std::string ordering = LowerCase(parser.GetOrderingText());
        if (ordering == "ordered")
            FNewOrdering = okOrdered;
        else if (ordering == "unordered")
            FNewOrdering = okUnordered;
        const std::string& typeText = parser.GetTypeText();
        // The text shows the type's name when there is a type: that name keeps the type
        // rather than finding another classifier of the same name.
        if (typeText == FOldTypeExpression || (FOldType && typeText == FOldType->GetName()))
            return;
        if (typeText.empty()) {
            FNewTypeExpression.clear();
            FNewType = nullptr;
            return;
        }
        CheckElementName(typeText);
        FNewTypeExpression = typeText;
        FNewType = dynamic_cast<PUMLClassifier*>(ResolveElementByName(FElement, typeText, "UMLClassifier"));
    });
}

bool PApplyAttributeExpressionCommand::OwnValuesChanged() const
{
    return FNewTypeExpression != FOldTypeExpression || FNewType != FOldType
        || FNewMultiplicity != FOldMultiplicity || FNewOrdering != FOldOrdering
        || FNewInitialValue != FOldInitialValue;
}

void PApplyAttributeExpressionCommand::RecordOwnPlaces()
{
    if (FNewType != FOldType)
        FReferencePlaces.Record(FElement, "Type_", FNewType);
}

void PApplyAttributeExpressionCommand::WriteOwnValues(bool newValues)
{
    if (FNewMultiplicity != FOldMultiplicity)
        FElement->MOF_SetAttribute("Multiplicity", newValues ? FNewMultiplicity : FOldMultiplicity);
    if (FNewOrdering != FOldOrdering)
        FElement->MOF_SetAttribute("Ordering", OrderingKindToText(newValues ? FNewOrdering : FOldOrdering));
    if (FNewInitialValue != FOldInitialValue)
        FElement->MOF_SetAttribute("InitialValue", newValues ? FNewInitialValue : FOldInitialValue);
    if (FNewTypeExpression != FOldTypeExpression)
        FElement->MOF_SetAttribute("TypeExpression", newValues ? FNewTypeExpression : FOldTypeExpression);
    if (FNewType == FOldType)
        return;
    if (newValues)
        FElement->MOF_SetReference("Type_", FNewType);
    else
        FReferencePlaces.Restore();
}
