/*
 * Turns the text typed into a parameter row into a checked value with bound elements, and builds
 * the row's text back from them. ValidateRow looks names up in the owner of the active diagram and
 * refuses bad input by throwing; ResultText joins the bound elements with names that found none.
 * The remaining functions test whether the project is still open and whether the active diagram
 * can take a pattern.
 */
#include "addins/patterns/wizards/pattern_rows.h"

#include "addins/kit/client/open_project.h"
#include "addins/patterns/messages/sorvik_messages.h"
#include "addins/patterns/patterns/pattern_script.h"
#include "automation/generated/client/diagram.h"
#include "automation/generated/client/model.h"
#include "automation/generated/client/selection_manager.h"
#include "platform/rtl/strings.h"

namespace sorvik {

namespace MC = MORVANE::Client;

namespace {

[[noreturn]] void Refuse(TSorvikMessage key, std::initializer_list<FormatArg> args)
{
    throw EInvalidParameterValue(FormatMsg(key, args));
}

// Compares the class name exactly, so a derived class is refused too. Kinds that are not creatable
// accept any element.
void CheckKind(const PPatternParameter& p, const MC::UMLElement& element)
{
    if (IsCreatableKind(p.ElementKind) && element.GetClassName() != MetaClassOf(p.ElementKind))
        Refuse(TSorvikMessage::ERR_ELEM_NAME_CONFLICT, { p.Caption });
}

} // namespace

// Empty when no diagram is active or it has no owner; the result therefore depends on which
// diagram is active at the time of the call.
MC::UMLElement FindInDiagramOwner(const MC::MorvaneApplication& app, std::string_view name)
{
    const MC::Diagram diagram = app.GetSelectionManager().GetActiveDiagram();
    if (!diagram)
        return {};
    const MC::Model owner = diagram.GetDiagramOwner();
    if (!owner)
        return {};
    return owner.FindByName(name).As<MC::UMLElement>();
}

// Writes into the parameter as it goes, and a refusal does not roll back: a list may already have
// gained the elements of earlier pieces. Integer and String rows refuse before they change
// anything.
void ValidateRow(PPatternParameter& p, const std::string& text, const MC::MorvaneApplication& app)
{
    const std::string trimmed = Trim(text);
    switch (p.ParamType) {
    case TParamType::Integer:
        if (trimmed.empty())
            Refuse(TSorvikMessage::ERR_EMPTY_PARAM_VALUE, { p.Caption });
        if (!ParseInteger(trimmed))
            Refuse(TSorvikMessage::ERR_INVALID_PARAM_VALUE, { p.Caption, "Integer" });
        p.Value = trimmed;
        break;
    case TParamType::Boolean:
        p.Value = text;
        break;
    case TParamType::String:
        if (trimmed.empty())
            Refuse(TSorvikMessage::ERR_EMPTY_PARAM_VALUE, { p.Caption });
        p.Value = trimmed;
        break;
    case TParamType::Enumeration:
        p.Value = trimmed;
        break;
    case TParamType::Element:
        if (trimmed.empty())
            Refuse(TSorvikMessage::ERR_EMPTY_PARAM_VALUE, { p.Caption });
        // Case and outer blanks do not count, so typing "observer " keeps a bound element named
        // "Observer".
        if (p.GetElementCount() > 0
            && LowerCase(Trim(p.GetElementAt(0).As<MC::Model>().GetName())) != LowerCase(trimmed))
            p.ClearElements(); // another name was typed over the choice
        // A name that finds no element is not refused: the row then holds the name in Value and no
        // element.
        if (p.GetElementCount() == 0) {
            if (const MC::UMLElement found = FindInDiagramOwner(app, trimmed)) {
                CheckKind(p, found);
                p.AddElement(found);
            }
        }
        p.Value = trimmed;
        break;
    case TParamType::ElementList: {
        if (trimmed.empty()) {
            p.ClearElements();
            p.Value.clear();
            break;
        }
        // For such a kind the typed names are not looked up; elements and Value stay as they were,
        // and only an empty text clears them.
        if (!IsCreatableKind(p.ElementKind))
            break;
        p.Value.clear();
        std::vector<std::string> pieces;
        SplitCommaList(trimmed, pieces);
        std::string result;
        // With A already bound, B known to the owner and C unknown, the pieces A, B and C skip A,
        // bind B and leave "C" in Value. The element count is read again for each piece, so
        // elements bound by earlier pieces are compared as well.
        for (const std::string& piece : pieces) {
            bool chosen = false;
            for (int i = 0; i < p.GetElementCount() && !chosen; ++i)
                chosen = LowerCase(p.GetElementAt(i).As<MC::Model>().GetName()) == LowerCase(piece);
            if (chosen)
                continue;
            if (const MC::UMLElement found = FindInDiagramOwner(app, piece)) {
                CheckKind(p, found);
                p.AddElement(found);
            } else {
                result += (result.empty() ? "" : ", ") + piece;
            }
        }
        p.Value = result;
        break;
    }
    }
}

std::string ElementNames(const PPatternParameter& p)
{
    std::string names;
    for (int i = 0; i < p.GetElementCount(); ++i)
        names += (i ? ", " : "") + p.GetElementAt(i).As<MC::Model>().GetName();
    return names;
}

// A bound element's own name takes precedence over the typed text. For a list, elements A and B
// with "C" in Value give "A, B, C".
std::string ResultText(const PPatternParameter& p)
{
    switch (p.ParamType) {
    case TParamType::Element:
        return p.GetElementCount() == 0 ? p.Value : p.GetElementAt(0).As<MC::Model>().GetName();
    case TParamType::ElementList: {
        std::string text = ElementNames(p);
        if (!p.Value.empty())
            text += (text.empty() ? "" : ", ") + p.Value;
        return text;
    }
    default:
        return p.Value;
    }
}

void CheckProjectOpen(const MC::MorvaneApplication& app, const MC::UMLProject& project)
{
    if (!kit::IsOpenProject(app, project))
        throw std::runtime_error(Msg(TSorvikMessage::ERR_PROJECT_GONE));
}

// Once the project is gone, the error's own text is replaced, since the closed project is what the
// user needs to hear about.
std::string FailureText(
    const std::exception& error, const MC::MorvaneApplication& app, const MC::UMLProject& project)
{
    return kit::IsOpenProject(app, project) ? error.what() : Msg(TSorvikMessage::ERR_PROJECT_GONE);
}

// The text of ERR_NO_ACTIVE_DGM names these same four diagram kinds, so a change to the list has
// to be made there too.
bool CanApplyPattern(const MC::MorvaneApplication& app)
{
    const MC::Diagram diagram = app.GetSelectionManager().GetActiveDiagram();
    if (!diagram)
        return false;
    for (const char* kind :
        { "UMLClassDiagram", "UMLUseCaseDiagram", "UMLComponentDiagram", "UMLDeploymentDiagram" })
        if (diagram.IsKindOf(kind))
            return true;
    return false;
}

} // namespace sorvik
