#include "diagrams/views/relation_rules.h"

#include "diagrams/views/generated/uml_view_classes.h"
#include "nls/messages/message_table.h"
#include "umlmodel/generated/uml_classes.h"

namespace {

// How the models of the two ends must look.
enum class Ends {
    Both, // both are kinds of A
    OneEach, // one a kind of A, the other of B, in either order
    Either, // either is a kind of A
    NoteLink, // one end is a note view and the other exists
};

struct EndRule {
    Ends Test;
    const PClassInfo* A;
    const PClassInfo* B;
};

// What a refused connection leaves in the message.
enum class Refusal {
    Formatted, // FormatConnectionError with the relation word of Key
    Plain, // the text of Key
    PlainWhenBothViews, // the text of Key, only when both views exist
};

struct ConnectRule {
    std::string_view Kind;
    // The diagram view kind the row holds for; nil for any.
    const PClassInfo* DiagramView;
    EndRule EndsRule;
    Refusal RefusalKind;
    TMessageKey Key;
};

constexpr EndRule Both(const PClassInfo& kind)
{
    return { Ends::Both, &kind, nullptr };
}

constexpr EndRule OneEach(const PClassInfo& a, const PClassInfo& b)
{
    return { Ends::OneEach, &a, &b };
}

constexpr EndRule Either(const PClassInfo& kind)
{
    return { Ends::Either, &kind, nullptr };
}

constexpr EndRule NoteLinkEnds { Ends::NoteLink, nullptr, nullptr };

using enum TMessageKey;

// The first row whose kind and diagram view match decides; a stimulus or message on another
// diagram, and any other kind, is refused with the message unchanged.
const ConnectRule ConnectRules[] = {
    { "NoteLink", nullptr, NoteLinkEnds, Refusal::PlainWhenBothViews, ERR_INVALID_RELATION },
    { "Transition", nullptr, Both(PUMLStateVertex::ClassInfo), Refusal::Formatted, TXT_REL_TRANSITION },
    { "Dependency", nullptr, Both(PUMLModelElement::ClassInfo), Refusal::Formatted, TXT_REL_DEPENDENCY },
    { "Association", nullptr, Both(PUMLClassifier::ClassInfo), Refusal::Formatted, TXT_REL_ASSOCIATION },
    { "AssociationClass", nullptr, OneEach(PUMLAssociation::ClassInfo, PUMLClass::ClassInfo),
        Refusal::Formatted, TXT_REL_ASSOCIATIONCLASS },
    { "Generalization", nullptr, Both(PUMLGeneralizableElement::ClassInfo), Refusal::Formatted,
        TXT_REL_GENERALIZATION },
    { "Link", nullptr, Both(PUMLInstance::ClassInfo), Refusal::Formatted, TXT_REL_LINK },
    { "AssociationRole", nullptr, Both(PUMLClassifierRole::ClassInfo), Refusal::Formatted,
        TXT_REL_ASSOCIATION_ROLE },
    { "Stimulus", &PUMLSequenceDiagramView::ClassInfo, Both(PUMLInstance::ClassInfo), Refusal::Formatted,
        TXT_REL_STIMULUS },
    { "Stimulus", &PUMLCollaborationDiagramView::ClassInfo, Either(PUMLLink::ClassInfo), Refusal::Plain,
        ERR_CANNOT_CREATE_STIMULUS },
    { "Message", &PUMLSequenceRoleDiagramView::ClassInfo, Both(PUMLClassifierRole::ClassInfo),
        Refusal::Formatted, TXT_REL_MESSSAGE },
    { "Message", &PUMLCollaborationRoleDiagramView::ClassInfo, Either(PUMLAssociationRole::ClassInfo),
        Refusal::Plain, ERR_CANNOT_CREATE_MESSAGE },
    { "Include", nullptr, Both(PUMLUseCase::ClassInfo), Refusal::Formatted, TXT_REL_INCLUDE },
    { "Extend", nullptr, Both(PUMLUseCase::ClassInfo), Refusal::Formatted, TXT_REL_EXTEND },
    { "Realization", nullptr, Both(PUMLModelElement::ClassInfo), Refusal::Formatted, TXT_REL_REALIZATION },
};

struct ReconnectRule {
    const PClassInfo* EdgeView;
    EndRule EndsRule;
};

// The first row whose class the edge view is decides; the association role view is an
// association view, so it comes first.
const ReconnectRule ReconnectRules[] = {
    { &PUMLAssociationRoleView::ClassInfo, Both(PUMLClassifierRole::ClassInfo) },
    { &PUMLAssociationView::ClassInfo, Both(PUMLClassifier::ClassInfo) },
    { &PUMLAssociationClassView::ClassInfo, OneEach(PUMLClass::ClassInfo, PUMLAssociation::ClassInfo) },
    { &PUMLDependencyView::ClassInfo, Both(PUMLModelElement::ClassInfo) },
    { &PUMLExtendView::ClassInfo, Both(PUMLUseCase::ClassInfo) },
    { &PUMLGeneralizationView::ClassInfo, Both(PUMLGeneralizableElement::ClassInfo) },
    { &PUMLIncludeView::ClassInfo, Both(PUMLUseCase::ClassInfo) },
    { &PUMLSeqMessageView::ClassInfo, Both(PUMLClassifierRole::ClassInfo) },
    { &PUMLNoteLinkView::ClassInfo, NoteLinkEnds },
    { &PUMLLinkView::ClassInfo, Both(PUMLInstance::ClassInfo) },
    { &PUMLRealizationView::ClassInfo, Both(PUMLModelElement::ClassInfo) },
    { &PUMLSeqStimulusView::ClassInfo, Both(PUMLInstance::ClassInfo) },
    { &PUMLTransitionView::ClassInfo, Both(PUMLStateVertex::ClassInfo) },
};

bool IsA(const PObject* object, const PClassInfo* kind)
{
    return object && object->GetClass().InheritsFrom(*kind);
}

const PModel* ModelOf(const PView* view)
{
    return view ? view->GetModel() : nullptr;
}

bool Holds(const EndRule& rule, const PView* first, const PView* second)
{
    const PModel* a = ModelOf(first);
    const PModel* b = ModelOf(second);
    switch (rule.Test) {
    case Ends::Both:
        return IsA(a, rule.A) && IsA(b, rule.A);
    case Ends::OneEach:
        return (IsA(a, rule.A) && IsA(b, rule.B)) || (IsA(a, rule.B) && IsA(b, rule.A));
    case Ends::Either:
        return IsA(a, rule.A) || IsA(b, rule.A);
    case Ends::NoteLink:
        break;
    }
    return (IsA(second, &PUMLNoteView::ClassInfo) && first)
        || (IsA(first, &PUMLNoteView::ClassInfo) && second);
}

std::string LabelOf(const PView& view)
{
    if (const PModel* model = view.GetModel())
        return model->GetName().empty() ? "(" + model->GetClassName() + ")" : model->GetName();
    return "(" + view.GetClassName() + ")";
}

} // namespace

std::string FormatConnectionError(const PView* first, const PView* second, std::string_view relationWord)
{
    if (!first || !second)
        return {};
    return FormatMessageText(ERR_CANNOT_CREATE_RELATION, { relationWord }) + "\r[ " + LabelOf(*first) + " , "
        + LabelOf(*second) + " ]";
}

bool CanConnectViews(const PDiagramView* diagramView, std::string_view relationKind, const PView* first,
    const PView* second, std::string& message)
{
    for (const ConnectRule& rule : ConnectRules) {
        if (rule.Kind != relationKind || (rule.DiagramView && !IsA(diagramView, rule.DiagramView)))
            continue;
        if (Holds(rule.EndsRule, first, second))
            return true;
        switch (rule.RefusalKind) {
        case Refusal::Formatted:
            message = FormatConnectionError(first, second, MessageText(rule.Key));
            break;
        case Refusal::Plain:
            message = MessageText(rule.Key);
            break;
        case Refusal::PlainWhenBothViews:
            if (first && second)
                message = MessageText(rule.Key);
            break;
        }
        return false;
    }
    return false;
}

bool CanReconnectEdgeView(const PEdgeView* edgeView, const PView* first, const PView* second)
{
    for (const ReconnectRule& rule : ReconnectRules)
        if (IsA(edgeView, rule.EdgeView))
            return Holds(rule.EndsRule, first, second);
    return false;
}
