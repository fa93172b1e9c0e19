/*
 * Turns one line of edited text into pending changes of a single element, then applies, undoes or
 * redoes them. Initialize reads the present values into old and new halves, parses the text and
 * overwrites the new ones; the later steps compare the halves to see what has to be written.
 * BeforeExecute must run ahead of Reexecute, because it records the reference's place and the view
 * sizes that Unexecute restores. A failed check during the setup ends in Refuse, whose empty model
 * set makes CanExecute false.
 */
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

// Loads equal old and new values, so a subclass starts from a state in which nothing changes. With
// no element, several, or one that is no UML model element, FElement is null; the casts in the
// role, object and attribute versions then give null too and refuse again with the same text.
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

// The empty model set is what marks a refusal: CanExecute tests it first, so new values that a
// failed step had already set do not get applied.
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

// Turns an Exception, such as the one ResolveClassifier throws, into a refusal; exceptions of
// unrelated types pass through to the caller.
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
    // The name is checked only when it changes, so a present name that would fail the checks does
    // not block an edit of the other values. The stereotype is checked each time.
    if (FParts.NewName != FParts.OldName) {
        CheckElementName(FParts.NewName);
        CheckClassifierNameConflict(FElement, FParts.NewName);
    }
}

// Old and new target start equal, so ReferenceChanged stays false until a subclass finds another
// target or clears this one.
void PAbstractApplyExpressionCommand::UseReference(
    PElement* holder, const std::string& slot, PElement* target)
{
    FReferenceHolder = holder;
    FReferenceSlot = slot;
    FOldTarget = FNewTarget = target;
}

void PAbstractApplyExpressionCommand::ResolveClassifier(const std::string& name, TMessageKey missing)
{
    FNewTarget = nullptr;
    if (name.empty())
        return;
    CheckElementName(name);
    // The old target is tried before the lookup because classifiers in different places can share
    // a name: a role whose base is called Order, given the classifier text Order, keeps that very
    // base even where the lookup would find another Order.
    if (auto* old = dynamic_cast<PModel*>(FOldTarget); old && old->GetName() == name) {
        FNewTarget = old;
        return;
    }
    FNewTarget = dynamic_cast<PUMLClassifier*>(ResolveElementByName(FElement, name, "UMLClassifier"));
    if (!FNewTarget)
        throw Exception(MessageText(missing));
}

// The classifier name comes through a callback because it can be read from the parser only after
// ParseText has run.
void PAbstractApplyExpressionCommand::ApplyClassifierText(PExpressionParser& parser, const std::string& text,
    const std::function<std::string()>& classifierText, TMessageKey missing)
{
    if (!ParseText(parser, text))
        return;
    Guarded([&] {
        TakeNameParts(parser);
        ResolveClassifier(classifierText(), missing);
    });
}

bool PAbstractApplyExpressionCommand::CanExecute()
{
    return !Models().IsEmpty() && (FParts.Changed() || OwnValuesChanged() || ReferenceChanged());
}

void PAbstractApplyExpressionCommand::BeforeExecute()
{
    FReferencePlaces.Clear();
    // Recorded while the old reference is still in place, since undo puts it back from what is
    // noted here.
    if (ReferenceChanged())
        FReferencePlaces.Record(FReferenceHolder, FReferenceSlot, FNewTarget);
    // These views must join the set before RememberSizes, which records the sizes of the views
    // gathered so far; one added later would have no size to go back to.
    if (FParts.NewName != FParts.OldName)
        AddViewsShowingName(FElement);
    RememberSizes();
}

void PAbstractApplyExpressionCommand::Reexecute()
{
    try {
        // The reference is written last, so the handler below has the name parts and the
        // subclass's own values to put back.
        FParts.Write(*FElement, true);
        WriteOwnValues(true);
        if (ReferenceChanged())
            FReferenceHolder->MOF_SetReference(FReferenceSlot, FNewTarget);
    } catch (...) {
        // A write refused halfway puts back what was written: a failed step changes nothing.
        FParts.Write(*FElement, false);
        WriteOwnValues(false);
        throw;
    }
    NotifyModelsChanged();
}

void PAbstractApplyExpressionCommand::Unexecute()
{
    FParts.Write(*FElement, false);
    WriteOwnValues(false);
    if (ReferenceChanged())
        FReferencePlaces.Restore();
    // Runs once the model holds its old values again, because each view recomputes itself from the
    // model before it takes its recorded size.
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
        // The conflict check runs before CheckElementName, so a name that fails both is refused
        // with the conflict's message; TakeNameParts has the reverse order. Here CheckElementName
        // also runs for an unchanged name.
        if (FParts.NewName != FParts.OldName)
            CheckClassifierNameConflict(FElement, FParts.NewName);
        CheckElementName(FParts.NewName);
    });
}

// Classifier role and object.

PApplyClassifierRoleExpressionCommand::~PApplyClassifierRoleExpressionCommand() = default;

void PApplyClassifierRoleExpressionCommand::Initialize(const POrderedSet& elements, const std::string& text)
{
    PAbstractApplyExpressionCommand::Initialize(elements, text);
    auto* role = dynamic_cast<PUMLClassifierRole*>(FElement);
    if (!role) {
        Refuse(InternalErrorText);
        return;
    }
    // Must come before ApplyClassifierText: ResolveClassifier compares the parsed name with the
    // old target stored here.
    UseReference(role, "Base", role->GetBase());
    PClassifierRoleExpressionParser parser;
    ApplyClassifierText(
        parser, text, [&] { return parser.GetClassifierText(); },
        TMessageKey::ERR_CMD_CANNOT_FIND_BASEELEMENT);
}

PApplyObjectExpressionCommand::~PApplyObjectExpressionCommand() = default;

void PApplyObjectExpressionCommand::Initialize(const POrderedSet& elements, const std::string& text)
{
    PAbstractApplyExpressionCommand::Initialize(elements, text);
    auto* object = dynamic_cast<PUMLObject*>(FElement);
    if (!object) {
        Refuse(InternalErrorText);
        return;
    }
    // When the text gives an empty classifier name, ResolveClassifier leaves the new target null,
    // and Reexecute then takes the classifier away from an object that had one.
    UseReference(object, "Classifier", object->GetClassifier());
    PObjectExpressionParser parser;
    ApplyClassifierText(
        parser, text, [&] { return parser.GetClassifierText(); },
        TMessageKey::ERR_CMD_CANNOT_FIND_CLASSIFIER);
}

// Attribute.

PApplyAttributeExpressionCommand::~PApplyAttributeExpressionCommand() = default;

void PApplyAttributeExpressionCommand::Initialize(const POrderedSet& elements, const std::string& text)
{
    PAbstractApplyExpressionCommand::Initialize(elements, text);
    auto* attribute = dynamic_cast<PUMLAttribute*>(FElement);
    if (!attribute) {
        Refuse(InternalErrorText);
        return;
    }
    UseReference(attribute, "Type_", attribute->GetType_());
    FOldTypeExpression = FNewTypeExpression = attribute->GetTypeExpression();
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
        // Compared in lower case, so Ordered and ORDERED match as well. Any other word, or none,
        // keeps the present ordering.
        const std::string ordering = LowerCase(parser.GetOrderingText());
        if (ordering == "ordered")
            FNewOrdering = okOrdered;
        else if (ordering == "unordered")
            FNewOrdering = okUnordered;
        const std::string& typeText = parser.GetTypeText();
        // The text shows the type's name when there is a type: that name keeps the type
        // rather than finding another classifier of the same name.
        const auto* oldType = static_cast<PUMLClassifier*>(FOldTarget);
        if (typeText == FOldTypeExpression || (oldType && typeText == oldType->GetName()))
            return;
        // From here the expression takes the new text and the reference starts from none. For an
        // attribute with the expression int and no type, the text Money is stored as the
        // expression; the reference points to a classifier Money if the lookup finds one, and
        // otherwise stays null without a refusal.
        FNewTypeExpression = typeText;
        FNewTarget = nullptr;
        if (typeText.empty())
            return;
        CheckElementName(typeText);
        // Only a classifier can be the type: a name that finds a package, a collaboration or
        // an object keeps the text alone, as one that finds nothing.
        FNewTarget = dynamic_cast<PUMLClassifier*>(ResolveElementByName(FElement, typeText, "UMLClassifier"));
    });
}

bool PApplyAttributeExpressionCommand::OwnValuesChanged() const
{
    return FNewTypeExpression != FOldTypeExpression || FNewMultiplicity != FOldMultiplicity
        || FNewOrdering != FOldOrdering || FNewInitialValue != FOldInitialValue;
}

// Each test compares old with new whichever way the values go, so undo writes back the same
// attributes that the run wrote and leaves the others alone.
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
}
