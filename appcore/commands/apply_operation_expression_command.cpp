/*
 * Applies the text of one operation as a single undoable edit. Initialize parses the text and
 * sorts the parameters into kept, removed and made ones without writing to the operation;
 * CanExecute then compares both sides. BeforeExecute records the type list places and the sizes
 * that undo needs, so it has to come before the first Reexecute. Reexecute and Unexecute run the
 * same two steps, name parts and then parameters, with a flag that picks the new or the old
 * values. A refusal empties the model set, which is what makes CanExecute answer false.
 */
#include "appcore/commands/apply_operation_expression_command.h"

#include "appcore/notation/operation_expression_parser.h"
#include "framework/model/meta_model.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_parameter.h"
#include "umlmodel/uml_name_conflict.h"
#include "umlmodel/uml_name_lookup.h"

#include <algorithm>

MORVANE_DEFINE_CLASS_NO_FACTORY(PApplyOperationExpressionCommnad, PAbstractCreateDeleteElementsCommand)

namespace {

UMLParameterDirectionKind DirectionOf(const std::string& kind)
{
    // The comparison ignores case, so "InOut" gives pdkInout. An empty or unknown kind falls
    // through to pdkIn.
    const std::string lower = LowerCase(kind);
    if (lower == "return")
        return pdkReturn;
    if (lower == "out")
        return pdkOut;
    if (lower == "inout")
        return pdkInout;
    return pdkIn;
}

PUMLClassifier* FindType(PModel* context, const std::string& typeText)
{
    // Gives null when nothing of that name is found as a classifier; the callers then keep the
    // text as a type expression.
    return dynamic_cast<PUMLClassifier*>(ResolveElementByName(context, typeText, "UMLClassifier"));
}

} // namespace

PApplyOperationExpressionCommnad::~PApplyOperationExpressionCommnad()
{
    // Only the side the state leaves outside: the other side may belong to a later command by
    // now. A run that failed half-way may have left some of them in the operation.
    const POrderedSet& outside = IsExecuted() ? FRemoved : FMade;
    // A parameter that still has a behavioral feature belongs to an operation and is skipped.
    // After a refusal the command was never executed, so the parameters made up to that point are
    // freed here from FMade.
    for (int i = outside.GetCount() - 1; i >= 0; --i)
        if (auto* parameter = static_cast<PUMLParameter*>(outside.GetAt(i));
            !parameter->GetBehavioralFeature())
            FreeObject(parameter);
}

void PApplyOperationExpressionCommnad::Refuse(const std::string& errorText)
{
    Models().Clear();
    SetErrorText(errorText);
}

void PApplyOperationExpressionCommnad::Initialize(const POrderedSet& elements, const std::string& text)
{
    Models().Clear();
    // A single element that is not an operation also ends as null and is refused.
    FOperation = elements.GetCount() == 1 ? dynamic_cast<PUMLOperation*>(elements.GetAt(0)) : nullptr;
    if (!FOperation) {
        Refuse(InternalErrorText);
        return;
    }
    Models().Add(FOperation);
    FParts.Read(*FOperation);
    for (int i = 0; i < FOperation->GetParameterCount(); ++i)
        FOldParameters.Add(FOperation->GetParameterAt(i));
    POperationExpressionParser parser;
    // Relies on the order of the result values: prInvalid and everything ranked below it count as
    // failure.
    if (parser.Parse(text) <= PExpressionParser::prInvalid) {
        Refuse(MessageText(TMessageKey::ERR_CMD_EXPRESSION_PARSING));
        return;
    }
    // The checks and lookups below report by throwing. Parameters made before the throw stay in
    // FMade, so the destructor still frees them.
    try {
        FParts.Take(parser);
        CheckElementName(FParts.NewStereotype);
        // An unchanged stereotype keeps its profile, whatever the included profiles say now.
        if (FParts.NewStereotype != FParts.OldStereotype)
            FParts.NewProfile = StereotypeProfileOf(*FOperation, FParts.NewStereotype);
        // An unchanged name is not checked, so a name that already conflicts does not block an
        // edit of the parameters.
        if (FParts.NewName != FParts.OldName) {
            CheckElementName(FParts.NewName);
            CheckClassifierNameConflict(FOperation, FParts.NewName);
        }
        // The return type is taken first and so heads the new order. Its empty name matches an old
        // nameless parameter whatever that one's kind; if the text gives no return type, such a
        // parameter stays unmatched and is removed.
        if (!parser.GetReturnTypeText().empty()) {
            CheckElementName(parser.GetReturnTypeText());
            TakeParameter({ "return", "", parser.GetReturnTypeText(), "" });
        }
        for (int i = 0; i < parser.GetParameterCount(); ++i) {
            CheckElementName(parser.GetParameterName(i));
            CheckElementName(parser.GetParameterType(i));
            TakeParameter({ parser.GetParameterKind(i), parser.GetParameterName(i),
                parser.GetParameterType(i), parser.GetParameterDefault(i) });
        }
        // Only valid once the whole text has been taken: old a, b, c with a text naming c and a
        // leaves b as the one removed.
        for (PObject* old : FOldParameters)
            if (!FNewParameters.Contains(old))
                FRemoved.Add(old);
        AddModelViews(FOperation);
    } catch (const Exception& e) {
        Refuse(e.Message());
    }
}

void PApplyOperationExpressionCommnad::TakeParameter(const TParameterText& text)
{
    // The Contains test lets duplicate names pair up in order: with two old parameters x, the
    // first x of the text takes the first, the second x takes the second, and a third x is made
    // new.
    for (PObject* item : FOldParameters) {
        auto* old = static_cast<PUMLParameter*>(item);
        if (old->GetName() != text.Name || FNewParameters.Contains(old))
            continue;
        // The new type and type expression start as the old ones and stay so unless the text shows
        // a different type.
        TKeptParameter kept { old, old->GetDirectionKind(), DirectionOf(text.Kind), old->GetTypeExpression(),
            old->GetTypeExpression(), old->GetType_(), old->GetType_(), old->GetDefaultValue(),
            text.Default };
        // The text shows the type's name when there is a type: that name keeps the type
        // rather than finding another classifier of the same name.
        const std::string shown = old->GetType_() ? old->GetType_()->GetName() : old->GetTypeExpression();
        // A changed type ends in one of three ways: a classifier that is found clears the
        // expression, one that is not found leaves its name as the expression, and an empty text
        // clears both.
        if (text.Type != shown) {
            kept.NewType = text.Type.empty() ? nullptr : FindType(FOperation, text.Type);
            kept.NewTypeExpression = kept.NewType ? std::string() : text.Type;
        }
        FKept.push_back(kept);
        FNewParameters.Add(old);
        return;
    }
    auto* made = dynamic_cast<PUMLParameter*>(GlobalMetaModel()->CreateInstance("UMLParameter"));
    // Entered in FMade before its values are set, so that a lookup that throws further down does
    // not leak it.
    FMade.Add(made);
    FNewParameters.Add(made);
    made->SetDirectionKind(DirectionOf(text.Kind));
    made->SetName(text.Name);
    // The type takes the parameter into its list only while the parameter is the operation's.
    PUMLClassifier* type = text.Type.empty() ? nullptr : FindType(FOperation, text.Type);
    if (!type)
        made->SetTypeExpression(text.Type);
    // Pushed even when null, because FMadeTypes is read by the same index as FMade.
    FMadeTypes.push_back(type);
    made->SetDefaultValue(text.Default);
}

bool PApplyOperationExpressionCommnad::ParametersChange() const
{
    // Equal counts with nothing removed or made mean both sides hold the same parameters, so only
    // order and values are left to compare.
    if (!FRemoved.IsEmpty() || !FMade.IsEmpty() || FOldParameters.GetCount() != FNewParameters.GetCount())
        return true;
    // Finds a pure reordering, such as a, b becoming b, a.
    for (int i = 0; i < FOldParameters.GetCount(); ++i)
        if (FOldParameters.GetAt(i) != FNewParameters.GetAt(i))
            return true;
    return std::any_of(FKept.begin(), FKept.end(), [](const TKeptParameter& kept) {
        return kept.OldKind != kept.NewKind || kept.OldTypeExpression != kept.NewTypeExpression
            || kept.OldType != kept.NewType || kept.OldDefault != kept.NewDefault;
    });
}

bool PApplyOperationExpressionCommnad::CanExecute()
{
    // The operation's own text again changes nothing: no empty step in the history.
    return !Models().IsEmpty() && (FParts.Changed() || ParametersChange());
}

void PApplyOperationExpressionCommnad::BeforeExecute()
{
    // No closures: the parameters that come and go are known, and the operation stays.
    FTypePlaces.Clear();
    // The places must be recorded while the old types are still set, since Reexecute takes the
    // parameters out of those lists.
    for (const TKeptParameter& kept : FKept)
        if (kept.NewType != kept.OldType)
            FTypePlaces.Record(kept.Parameter, "Type_", kept.NewType);
    // A parameter taken out leaves its type's list, and comes back to its place there.
    for (PObject* removed : FRemoved)
        FTypePlaces.Record(static_cast<PUMLParameter*>(removed), "Type_", nullptr);
    if (FParts.NewName != FParts.OldName)
        AddViewsShowingName(FOperation);
    RememberSizes();
}

void PApplyOperationExpressionCommnad::Notify(const ElementsEvent& event, const POrderedSet& parameters)
{
    // Calling an empty std::function would throw, so an event without a handler is passed over.
    if (!event)
        return;
    // The handler receives its sets by reference; a copy keeps its changes out of FRemoved and
    // FMade.
    POrderedSet models;
    models.Assign(parameters);
    POrderedSet views;
    event(this, models, views);
}

void PApplyOperationExpressionCommnad::WriteKept(bool newValues)
{
    // The type is written directly only on the way forward. On undo it comes from FTypePlaces,
    // which also puts the parameter back at its old position in the type's list.
    for (const TKeptParameter& kept : FKept) {
        kept.Parameter->SetDirectionKind(newValues ? kept.NewKind : kept.OldKind);
        kept.Parameter->SetTypeExpression(newValues ? kept.NewTypeExpression : kept.OldTypeExpression);
        kept.Parameter->SetDefaultValue(newValues ? kept.NewDefault : kept.OldDefault);
        if (newValues)
            kept.Parameter->SetType_(kept.NewType);
    }
    // Covers the removed parameters as well as the kept ones, so it must run after both are back
    // in the operation.
    if (!newValues)
        FTypePlaces.Restore();
}

void PApplyOperationExpressionCommnad::ReplaceParameters(bool newValues)
{
    const POrderedSet& leaving = newValues ? FRemoved : FMade;
    const POrderedSet& list = newValues ? FNewParameters : FOldParameters;
    // Reported while the leaving parameters are still in the operation, so handlers can see them
    // in place; the matching deleted event follows once the list is cleared.
    if (!leaving.IsEmpty())
        Notify(OnElementsDeleting, leaving);
    // Clearing the list and adding one side in full yields the exact order, including moves among
    // kept parameters.
    FOperation->ClearParameters();
    if (!leaving.IsEmpty() && OnElementsDeleted)
        OnElementsDeleted(this);
    for (PObject* parameter : list)
        FOperation->AddParameter(static_cast<PUMLParameter*>(parameter));
    // Runs after the parameters were added, as a type lists only parameters of an operation. On
    // undo the null takes the made ones off their types' lists while they are outside.
    for (int i = 0; i < FMade.GetCount(); ++i)
        static_cast<PUMLParameter*>(FMade.GetAt(i))
            ->SetType_(newValues ? FMadeTypes[static_cast<size_t>(i)] : nullptr);
    if (newValues)
        for (PObject* removed : FRemoved)
            static_cast<PUMLParameter*>(removed)->SetType_(nullptr);
    WriteKept(newValues);
}

void PApplyOperationExpressionCommnad::Reexecute()
{
    FParts.Write(*FOperation, true);
    ReplaceParameters(true);
    if (OnModelsChanged)
        OnModelsChanged(this, Models());
    // Comes last, when the made parameters are in the operation with their types set.
    if (!FMade.IsEmpty())
        Notify(OnElementsCreated, FMade);
}

void PApplyOperationExpressionCommnad::Unexecute()
{
    FParts.Write(*FOperation, false);
    ReplaceParameters(false);
    RestoreSizes();
    if (OnModelsChanged)
        OnModelsChanged(this, Models());
    // On undo the parameters that were taken out are the ones that appear again.
    if (!FRemoved.IsEmpty())
        Notify(OnElementsCreated, FRemoved);
}
