// The property pass: the Rose properties copied onto the elements and views made before, and
// the geometry of the views.
#include "addins/petal_import/convert/rose_common.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace ilvaset {

namespace {

// The name rules of every element but the top models; classifiers are also made unique.
std::string ConvertedName(const std::string& name)
{
    // The marker counts wherever it stands in the name, and the whole name is dropped, not just
    // the marker. Testing it first keeps such a name from getting the replacement text below.
    if (name.find("$UNNAMED$") != std::string::npos)
        return {};
    // An invalid name is replaced whole by one fixed text, so two different invalid names come out
    // equal.
    if (!RoseMorvaneAdapter::IsValidName(name))
        return Msg(M::TXT_INVALID_NAME_CHANGE_TO);
    return name;
}

// Checks the element against the kind's name and then returns it through T. T may be a wider
// interface than the kind: for associations the kind is "UMLAssociation" while the caller gets an
// ExtensibleModel, because constraints are added through that.
template <class T> T Target(const MC::Element& element, std::string_view kind)
{
    if (!KindOf(element, kind))
        FailProperty();
    return element.As<T>();
}

// A value set on the interface the diagram's kind gives.
void SetShowSequenceNumber(const MC::Element& diagram, bool show)
{
    // Each diagram kind has its own interface with its own setter, so they are tried in turn; a
    // diagram with none of the four is left alone.
    if (const auto sequence = diagram.As<MC::UMLSequenceDiagram>())
        sequence.SetShowSequenceNumber(show);
    else if (const auto roles = diagram.As<MC::UMLSequenceRoleDiagram>())
        roles.SetShowSequenceNumber(show);
    else if (const auto collaboration = diagram.As<MC::UMLCollaborationDiagram>())
        collaboration.SetShowSequenceNumber(show);
    else if (const auto collaborationRoles = diagram.As<MC::UMLCollaborationRoleDiagram>())
        collaborationRoles.SetShowSequenceNumber(show);
}

// Replaces the whole line of an edge, dividing each coordinate by 3: a point at (300, 150) is
// added as (100, 50).
void SetPoints(const MC::EdgeView& view, const std::vector<RPoint>& points)
{
    const MC::Points line = view.GetPoints();
    // From here on each way out must pass one EndUpdate, which is why the loop sits in a try
    // block.
    line.BeginUpdate();
    try {
        line.ClearPoints();
        for (const RPoint& point : points)
            line.AddPoint(point.X / 3, point.Y / 3);
    } catch (...) {
        // The failure path closes the update as well, then passes the exception on to
        // ConvertViewProperties, which ends the work on that view.
        line.EndUpdate();
        throw;
    }
    line.EndUpdate();
}

} // namespace

// Handles one record of the model. A record for which no element was made returns before the
// counter moves, so progress advances only for elements that get properties.
void RoseMorvaneAdapter::ConvertElementProperties(RPetalModel& model)
{
    const MC::Model element = ElementOf<MC::Model>(&model);
    if (!element)
        return;
    // The counter and the total are shared with ConvertViewProperties, so one progress figure runs
    // through models and views.
    ++FProgressCounter;
    DoProgress(FProgressCounter, FModelCount + FViewCount, Msg(M::MSG_CONVERT_PROP));
    try {
        // This order matters: SetClassProperties overwrites some names set here and looks at the
        // stereotype set here before it chooses a default.
        SetModelProperties(model, element);
        SetClassProperties(model, element);
    } catch (const Exception& failure) {
        // The pathname is read in a try block of its own, since the element that has just failed
        // may fail again. The path then stays empty and the message is still logged instead of a
        // second exception leaving this method.
        std::string path;
        try {
            path = element.GetPathname();
        } catch (const Exception&) {
            // The message names what it can.
        }
        // The failure ends here, so the caller can go on with the next record. Properties set
        // before the failure stay on the element.
        DoLog(FormatMsg(M::ERR_PROP_CONVERSION, { path, failure.Message() }));
    }
}

void RoseMorvaneAdapter::SetModelProperties(RPetalModel& model, const MC::Model& element)
{
    // A top-level model keeps its name and visibility, but still takes the documentation,
    // stereotype and attachments below.
    if (!IsTopLevelModel(element)) {
        // Conversion comes before the uniqueness step because it can itself produce equal names,
        // such as two invalid ones that both receive the same replacement text.
        std::string name = ConvertedName(model.GetName());
        // Rose lets two classifiers of one namespace share a name; the program does not.
        if (element.IsKindOf("UMLClassifier"))
            name = UniqueName(element, name);
        element.SetName(name);
        // The export control is carried over by its number, without a mapping table, so its values
        // must stay in step with those of UMLVisibilityKind.
        if (element.IsKindOf("UMLModelElement"))
            element.As<MC::UMLModelElement>().SetVisibility(
                static_cast<MORVANE::UMLVisibilityKind>(model.GetExportControl()));
    }
    // Empty values are not written, here and in most places below, so whatever the element already
    // holds is kept.
    if (!model.GetDocumentation().empty())
        element.SetDocumentation(model.GetDocumentation());
    if (!model.GetStereotype().empty() && element.IsKindOf("ExtensibleModel"))
        element.As<MC::ExtensibleModel>().SetStereotype(model.GetStereotype());
    // Path and URL are independent: a document with both gives two attachments, and one with
    // neither gives none.
    for (const auto& document : model.ExternalDocs()) {
        if (!document->GetPath().empty())
            element.AddAttachment(document->GetPath());
        if (!document->GetUrl().empty())
            element.AddAttachment(document->GetUrl());
    }
}

// Does the work in two stages: names for diagrams and relationships, found by dynamic_cast because
// several petal types share those base classes, and then one switch case per petal type. The petal
// type is what justifies the static_cast in each case, while the kind of the created element is
// checked separately; a mismatch goes to FailProperty.
void RoseMorvaneAdapter::SetClassProperties(RPetalModel& model, const MC::Model& element)
{
    if (auto* diagram = dynamic_cast<RPetalDiagram*>(&model)) {
        if (FMakeDiagramView) {
            Target<MC::Model>(element, "UMLDiagram");
            // The title takes the place of the name set by SetModelProperties, and is used as
            // written, without passing through ConvertedName.
            if (!diagram->GetTitle().empty())
                element.SetName(diagram->GetTitle());
        }
    }
    // A label likewise replaces the earlier name, but does go through ConvertedName, so one
    // holding the unnamed marker leaves the relationship with an empty name.
    if (auto* relationship = dynamic_cast<RPetalRelationship*>(&model);
        relationship && !relationship->GetLabel().empty())
        element.SetName(ConvertedName(relationship->GetLabel()));

    switch (model.GetPetalType()) {
    case TPetalType::Association: {
        const auto& association = static_cast<RAssociation&>(model);
        const auto target = Target<MC::ExtensibleModel>(element, "UMLAssociation");
        if (!association.GetConstraints().empty())
            target.AddConstraint("", association.GetConstraints());
        return;
    }
    case TPetalType::Class:
    case TPetalType::Class_Utility:
    case TPetalType::Instantiated_Class:
    case TPetalType::Instantiated_Class_Utility:
    case TPetalType::Metaclass:
    case TPetalType::Parameterized_Class:
    case TPetalType::Parameterized_Class_Utility: {
        const auto& rose = static_cast<RClass&>(model);
        // All seven class-like petal types end up as some classifier, so the check is made against
        // that common kind and the differences are expressed by stereotype.
        const auto target = Target<MC::UMLClassifier>(element, "UMLClassifier");
        // Rose actors and interfaces became elements of those kinds: the stereotype would repeat it.
        const std::string stereotype = target.GetStereotypeName();
        if (SameText(stereotype, "Actor") || SameText(stereotype, "Interface"))
            target.SetStereotype("");
        // The stereotype is read again because it may just have been cleared. A Metaclass record
        // marked "Interface" therefore ends with "metaclass", while one with a stereotype of its
        // own keeps it.
        if (target.GetStereotypeName().empty()) {
            const char* standard = nullptr;
            switch (model.GetPetalType()) {
            case TPetalType::Class_Utility:
            case TPetalType::Parameterized_Class_Utility:
                standard = "utility";
                break;
            case TPetalType::Instantiated_Class:
                standard = "instantiatedClass";
                break;
            case TPetalType::Instantiated_Class_Utility:
                standard = "instantiatedClassUtility";
                break;
            case TPetalType::Metaclass:
                standard = "metaclass";
                break;
            // Class and Parameterized_Class arrive here: they have no standard stereotype, and the
            // null pointer leaves theirs empty.
            default:
                break;
            }
            if (standard)
                target.SetStereotype(standard);
        }
        // Only a set flag is written; a false one leaves the element's present value in place.
        if (rose.GetAbstract())
            target.SetIsAbstract(true);
        // The assignment is stored from the component's side, and modules for which no component
        // was made are passed over.
        for (RModule* module : rose.Modules())
            if (const MC::UMLComponent component = ElementOf<MC::UMLComponent>(module))
                component.AddResident(target);
        return;
    }
    case TPetalType::ClassAttribute: {
        const auto& attribute = static_cast<RClassAttribute&>(model);
        const auto target = Target<MC::UMLAttribute>(element, "UMLAttribute");
        // The value is brought onto one line. Carriage returns go first, so a "\r\n" pair gives
        // one space: "a\r\nb" becomes "a b".
        if (!attribute.GetInitialValue().empty())
            target.SetInitialValue(ReplaceAll(ReplaceAll(attribute.GetInitialValue(), "\r", ""), "\n", " "));
        if (attribute.GetStatic())
            target.SetOwnerScope(MORVANE::skClassifier);
        // A reference to a class takes precedence over the type's text. The text is used only if
        // the record refers to no class at all, not when the class has no element.
        if (attribute.GetTypeClass()) {
            if (const MC::UMLClassifier type = ElementOf<MC::UMLClassifier>(attribute.GetTypeClass()))
                target.SetType_(type);
        } else if (!attribute.GetType().empty()) {
            target.SetTypeExpression(attribute.GetType());
        }
        return;
    }
    case TPetalType::Class_Category:
        // Packages have no further properties to set; the call is made for its kind check alone.
        Target<MC::Model>(element, "UMLPackage");
        return;
    case TPetalType::Connection_Relationship: {
        const auto& connection = static_cast<RConnection_Relationship&>(model);
        const auto target = Target<MC::ExtensibleModel>(element, "UMLAssociation");
        if (!connection.GetCharacteristics().empty())
            target.AddConstraint("Characteristics", connection.GetCharacteristics());
        return;
    }
    case TPetalType::Decision:
        Target<MC::UMLPseudostate>(element, "UMLPseudostate").SetPseudostateKind(MORVANE::pkDecision);
        return;
    case TPetalType::Device:
    case TPetalType::Processor: {
        const auto& node = static_cast<RPetalDeploymentNode&>(model);
        const auto target = Target<MC::ExtensibleModel>(element, "UMLNode");
        // The record's own stereotype was set earlier by SetModelProperties, so the default
        // applies only where it gave none.
        if (target.GetStereotypeName().empty())
            target.SetStereotype(model.GetPetalType() == TPetalType::Device ? "device" : "Processor");
        if (!node.GetCharacteristics().empty())
            target.AddConstraint("Characteristics", node.GetCharacteristics());
        return;
    }
    case TPetalType::Link:
        // Two kinds are valid here, so the check is written out; Target accepts only one.
        if (!element.IsKindOf("UMLLink") && !element.IsKindOf("UMLAssociationRole"))
            FailProperty();
        return;
    case TPetalType::Message: {
        const auto& message = static_cast<RMessage&>(model);
        // The element may be a stimulus or a message. Both lead to an action, and the operation
        // belongs on that action, not on the element itself.
        MC::UMLAction action;
        if (const auto stimulus = element.As<MC::UMLStimulus>())
            action = stimulus.GetAction();
        else if (const auto umlMessage = element.As<MC::UMLMessage>())
            action = umlMessage.GetAction();
        else
            FailProperty();
        // The operation is set only on a call action, and only if the operation itself became an
        // element; otherwise the action stays as it is.
        if (message.GetOperation() && KindOf(action, "UMLCallAction"))
            if (const MC::UMLOperation operation = ElementOf<MC::UMLOperation>(message.GetOperation()))
                action.As<MC::UMLCallAction>().SetOperation(operation);
        return;
    }
    case TPetalType::Object: {
        const auto& object = static_cast<RObject&>(model);
        const MC::UMLClassifier type = ElementOf<MC::UMLClassifier>(object.GetClass());
        // An object may have become an instance or a classifier role. The class is the classifier
        // of the one and the base of the other, and the multi flag is applied only to the
        // instance.
        if (const auto instance = element.As<MC::UMLObject>()) {
            if (object.GetMulti())
                instance.SetIsMultiInstance(true);
            if (type)
                instance.SetClassifier(type);
        } else if (const auto role = element.As<MC::UMLClassifierRole>()) {
            if (type)
                role.SetBase(type);
        } else {
            FailProperty();
        }
        return;
    }
    case TPetalType::Operation: {
        const auto& operation = static_cast<ROperation&>(model);
        const auto target = Target<MC::UMLOperation>(element, "UMLOperation");
        if (operation.GetAbstract())
            target.SetIsAbstract(true);
        switch (operation.GetConcurrency()) {
        case PetalConcurrency::Sequential:
            target.SetConcurrency(MORVANE::cckSequential);
            break;
        case PetalConcurrency::Guarded:
            target.SetConcurrency(MORVANE::cckGuarded);
            break;
        case PetalConcurrency::Synchronous:
            target.SetConcurrency(MORVANE::cckConcurrent);
            break;
        // Active is given no counterpart, so the operation keeps the concurrency it has.
        case PetalConcurrency::Active:
            break;
        }
        // The result is written to the first parameter with the return direction, and the loop
        // stops there. No parameter is added, so an operation without one takes no result type.
        for (const MC::UMLParameter& parameter : target.Parameters()) {
            if (parameter.GetDirectionKind() != MORVANE::pdkReturn)
                continue;
            parameter.SetName("Result");
            if (operation.GetResultClass()) {
                if (const MC::UMLClassifier type = ElementOf<MC::UMLClassifier>(operation.GetResultClass()))
                    parameter.SetType_(type);
            } else if (!operation.GetResult().empty()) {
                parameter.SetTypeExpression(operation.GetResult());
            }
            break;
        }
        return;
    }
    case TPetalType::Parameter: {
        const auto& parameter = static_cast<RParameter&>(model);
        const MC::UMLClassifier type = ElementOf<MC::UMLClassifier>(parameter.GetTypeClass());
        if (const auto umlParameter = element.As<MC::UMLParameter>()) {
            if (!parameter.GetInitialValue().empty())
                umlParameter.SetDefaultValue(parameter.GetInitialValue());
            // Same precedence as for attributes: the class reference first, the written type only
            // when there is no reference.
            if (parameter.GetTypeClass()) {
                if (type)
                    umlParameter.SetType_(type);
            } else if (!parameter.GetType().empty()) {
                umlParameter.SetTypeExpression(parameter.GetType());
            }
        } else if (const auto templateParameter = element.As<MC::UMLTemplateParameter>()) {
            if (!parameter.GetInitialValue().empty())
                templateParameter.SetDefaultValue(parameter.GetInitialValue());
            if (parameter.GetTypeClass()) {
                // A template parameter takes its type as text, so the classifier's current name is
                // passed here instead of a link to the classifier.
                if (type)
                    templateParameter.SetParameterType(type.GetName());
            } else if (!parameter.GetType().empty()) {
                templateParameter.SetParameterType(parameter.GetType());
            }
        } else {
            FailProperty();
        }
        return;
    }
    case TPetalType::Role: {
        const auto& role = static_cast<RRole&>(model);
        const auto target = Target<MC::UMLAssociationEnd>(element, "UMLAssociationEnd");
        if (!role.GetConstraints().empty())
            target.As<MC::ExtensibleModel>().AddConstraint("", role.GetConstraints());
        if (!role.GetClientCardinality().empty())
            target.SetMultiplicity(role.GetClientCardinality());
        // Aggregation is set only if the role's parent is an association, since the opposite role
        // has to be looked up there.
        if (role.GetIsAggregate()) {
            if (const auto* association = dynamic_cast<const RAssociation*>(role.GetParent())) {
                // Picks the opposite end: for role 0 that is role 1, for any other it is role 0.
                // With fewer than two roles there is no opposite end, and the result is a plain
                // aggregate.
                const RRole* other = association->RolesCount() > 1
                    ? association->GetRoles(association->GetRoles(0) == &role ? 1 : 0)
                    : nullptr;
                // The part's end says whether the whole holds it by value.
                target.SetAggregation(other && other->GetContainment() == PetalContainment::ByValue
                        ? MORVANE::akComposite
                        : MORVANE::akAggregate);
            }
        }
        // Only the negative is written, so a navigable role leaves the end's value untouched.
        if (!role.GetIsNavigable())
            target.SetIsNavigable(false);
        // A static role changes the target scope, whereas a static attribute changes the owner
        // scope.
        if (role.GetStatic())
            target.SetTargetScope(MORVANE::skClassifier);
        return;
    }
    case TPetalType::State: {
        const auto& state = static_cast<RState&>(model);
        Target<MC::Model>(element, "UMLStateVertex");
        // Being a state vertex is required, but only those that are pseudostates take a kind.
        // State types other than the three below leave that kind alone.
        if (const auto pseudostate = element.As<MC::UMLPseudostate>()) {
            switch (state.GetStateType()) {
            case PetalStateType::StartState:
                pseudostate.SetPseudostateKind(MORVANE::pkInitial);
                break;
            case PetalStateType::History:
                pseudostate.SetPseudostateKind(MORVANE::pkShallowHistory);
                break;
            case PetalStateType::HistoryAll:
                pseudostate.SetPseudostateKind(MORVANE::pkDeepHistory);
                break;
            default:
                break;
            }
        }
        return;
    }
    case TPetalType::State_Transition: {
        const auto& transition = static_cast<RState_Transition&>(model);
        const auto target = Target<MC::UMLTransition>(element, "UMLTransition");
        if (!transition.GetCondition().empty())
            target.SetGuardCondition(transition.GetCondition());
        return;
    }
    case TPetalType::SynchronizationState:
        Target<MC::UMLPseudostate>(element, "UMLPseudostate").SetPseudostateKind(MORVANE::pkSynchronization);
        return;
    case TPetalType::UseCase:
        // Both branches check the kind, so a wrong element is reported even when the use case is
        // not abstract.
        if (static_cast<RUseCase&>(model).GetAbstract())
            Target<MC::UMLUseCase>(element, "UMLUseCase").SetIsAbstract(true);
        else
            Target<MC::UMLUseCase>(element, "UMLUseCase");
        return;
    case TPetalType::InteractionDiagram:
    case TPetalType::ObjectDiagram: {
        if (!element.IsKindOf("UMLSequenceDiagram") && !element.IsKindOf("UMLSequenceRoleDiagram")
            && !element.IsKindOf("UMLCollaborationDiagram")
            && !element.IsKindOf("UMLCollaborationRoleDiagram"))
            FailProperty();
        // A value of 1 turns the numbers off and any other value turns them on. Without a design
        // or its defaults the diagram keeps its own setting.
        if (FDesign && FDesign->GetDefaults())
            SetShowSequenceNumber(element, FDesign->GetDefaults()->GetShowMessageNum() != 1);
        return;
    }
    default:
        return;
    }
}

// --- views ---------------------------------------------------------------------------------------

void RoseMorvaneAdapter::ConvertViewProperties(RPetalView& view)
{
    // As with elements, a record without a created view is neither processed nor counted.
    const MC::View created = ElementOf<MC::View>(&view);
    if (!created)
        return;
    ++FProgressCounter;
    DoProgress(FProgressCounter, FModelCount + FViewCount, Msg(M::MSG_CONVERT_PROP));
    try {
        SetViewStyle(view, created);
        if (auto* node = dynamic_cast<RPetalNodeView*>(&view)) {
            if (const auto nodeView = created.As<MC::NodeView>()) {
                const TBounds bounds = NodeBounds(*node);
                nodeView.SetLeft(bounds.Left);
                nodeView.SetTop(bounds.Top);
                nodeView.SetHeight(bounds.Height);
                nodeView.SetWidth(bounds.Width);
            }
            // This is tested apart from the bounds, so a node view lacking this interface still
            // gets its position and size.
            if (const auto general = created.As<MC::UMLGeneralNodeView>()) {
                switch (node->GetIconStyle()) {
                case PetalIconStyle::None:
                    general.SetStereotypeDisplay(MORVANE::sdkNone);
                    break;
                case PetalIconStyle::Label:
                    general.SetStereotypeDisplay(MORVANE::sdkLabel);
                    break;
                case PetalIconStyle::Icon:
                    general.SetStereotypeDisplay(MORVANE::sdkIcon);
                    break;
                // Decoration leaves the display setting of the view unchanged.
                case PetalIconStyle::Decoration:
                    break;
                }
            }
        }
        if (auto* edge = dynamic_cast<RPetalEdgeView*>(&view)) {
            if (const auto edgeView = created.As<MC::EdgeView>()) {
                if (edge->GetLineStyle() == PetalLineStyle::RectilinearStyle)
                    edgeView.SetLineStyle(MORVANE::lsRectilinear);
                else if (edge->GetLineStyle() == PetalLineStyle::Default)
                    edgeView.SetLineStyle(MORVANE::lsOblique);
                // SetPoints clears the line first, so an edge without vertices must not reach it;
                // it keeps the points it already has.
                if (edge->VerticesCount() > 0) {
                    std::vector<RPoint> points;
                    for (const auto& vertex : edge->Vertices())
                        points.push_back(*vertex);
                    SetPoints(edgeView, points);
                }
            }
        }
        switch (view.GetPetalType()) {
        case TPetalType::ClassView: {
            const auto& rose = static_cast<RClassView&>(view);
            if (const auto classifier = created.As<MC::UMLClassifierView>()) {
                classifier.SetShowCompartmentStereotype(rose.GetShowCompartmentStereotypes());
                // The compartment shows only when it is included and not suppressed: include true
                // with suppress true still hides it, as does include false.
                classifier.SetSuppressAttributes(
                    !(rose.GetIncludeAttribute() && !rose.GetSuppressAttribute()));
                classifier.SetSuppressOperations(
                    !(rose.GetIncludeOperation() && !rose.GetSuppressOperation()));
                classifier.SetShowOperationSignature(rose.GetShowOperationSignature());
            }
            break;
        }
        case TPetalType::InterMessView:
        case TPetalType::SelfMessView: {
            const auto message = created.As<MC::UMLCustomSeqMessageView>();
            if (!message)
                break;
            // The two record classes each have their own origin and terminus, so the petal type
            // decides which cast is valid.
            const bool inter = view.GetPetalType() == TPetalType::InterMessView;
            const RPoint origin = inter ? static_cast<RInterMessView&>(view).GetOrigin()
                                        : static_cast<RSelfMessView&>(view).GetOrigin();
            const RPoint terminus = inter ? static_cast<RInterMessView&>(view).GetTerminus()
                                          : static_cast<RSelfMessView&>(view).GetTerminus();
            // The message becomes a line of exactly two points, replacing any set from vertices
            // above, and is scaled by SetPoints like the rest.
            SetPoints(message, { origin, terminus });
            break;
        }
        case TPetalType::Label:
            if (const auto text = created.As<MC::UMLTextView>())
                text.SetText(static_cast<RLabel&>(view).GetLabel());
            break;
        case TPetalType::NoteView: {
            const auto note = created.As<MC::UMLNoteView>();
            // Only the first label can supply the text. The pointer is null if there are no labels
            // or the first is of another class, and the note then keeps its text.
            const auto* label
                = view.LabelsCount() > 0 ? dynamic_cast<const RItemLabel*>(view.GetLabels(0)) : nullptr;
            if (note && label && !label->GetLabel().empty())
                note.SetText(label->GetLabel());
            break;
        }
        case TPetalType::SynchronizationView: {
            const auto bar = created.As<MC::UMLPseudostateView>();
            if (!bar)
                break;
            // The longer side has to show the bar's direction, so a size that contradicts the flag
            // is corrected by growing one side just past the other. A horizontal bar 20 wide and
            // 60 high becomes 61 wide; a vertical one of 40 by 40 becomes 41 high.
            const int32_t width = bar.GetWidth();
            const int32_t height = bar.GetHeight();
            if (static_cast<RSynchronizationView&>(view).GetSyncIsHorizontal()) {
                if (width <= height)
                    bar.SetWidth(height + 1);
            } else if (height <= width) {
                bar.SetHeight(width + 1);
            }
            break;
        }
        default:
            break;
        }
    } catch (const Exception&) {
        // A view keeps what it has: its properties are cosmetic and the model is whole.
    }
}

// The choice is between whole fonts, not field by field: a view font that states only a size does
// not take its face from the design's default. The result is null when neither exists.
const RFont* RoseMorvaneAdapter::FontOf(const RPetalView& view) const
{
    if (view.GetFont())
        return view.GetFont();
    return FDesign && FDesign->GetDefaults() ? FDesign->GetDefaults()->GetDefaultFont() : nullptr;
}

// Only what the record states is set: one naming only "underline" keeps the view's face and
// size as they are.
void RoseMorvaneAdapter::SetFont(const RFont* font, const MC::View& view) const
{
    // Either side may be absent: FontOf can return null, and an edge may come without one of its
    // labels.
    if (!font || !view)
        return;
    if (font->GetFace())
        view.SetFontFace(*font->GetFace());
    if (font->GetColor())
        view.SetFontColor(ColourText(*font->GetColor()));
    if (font->GetSize())
        view.SetFontSize(*font->GetSize());
    // Bold 1, italics 2, underline 4, strike-out 8.
    const std::optional<bool> styles[]
        = { font->GetBold(), font->GetItalics(), font->GetUnderline(), font->GetStrike() };
    // With none of the four styles stated, the view's style is not written at all.
    if (std::none_of(
            std::begin(styles), std::end(styles), [](const auto& style) { return style.has_value(); }))
        return;
    // Starting from the view's present bits preserves the styles the record does not mention.
    int32_t bits = view.GetFontStyle();
    // The array index is the bit number, so the order of the array must match the bit values. With
    // present bits 5, bold stated false and italics stated true, bit 0 is cleared to give 4 and
    // bit 1 is set to give 6; underline survives.
    for (int i = 0; i < 4; ++i)
        if (styles[i])
            bits = *styles[i] ? bits | (1 << i) : bits & ~(1 << i);
    view.SetFontStyle(bits);
}

// Applies font and colours to any view, whether node or edge, before ConvertViewProperties turns
// to geometry.
void RoseMorvaneAdapter::SetViewStyle(RPetalView& view, const MC::View& created) const
{
    const RFont* font = FontOf(view);
    SetFont(font, created);
    // A negative colour counts as not stated, so the view keeps its own; zero is a real colour and
    // is applied.
    if (view.GetLineColor() >= 0)
        created.SetLineColor(ColourText(view.GetLineColor()));
    if (view.GetFillColor() >= 0)
        created.SetFillColor(ColourText(view.GetFillColor()));
    // The name and stereotype labels of an edge are views of their own, so they are given the same
    // font explicitly.
    if (dynamic_cast<RPetalEdgeView*>(&view)) {
        if (const auto general = created.As<MC::UMLGeneralEdgeView>()) {
            SetFont(font, general.GetNameLabel());
            SetFont(font, general.GetStereotypeLabel());
        }
    }
}

} // namespace ilvaset
