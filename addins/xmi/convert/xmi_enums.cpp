/*
 * Maps words from XMI text to the model's enumeration values through free functions that share no
 * state and can be called in any order. Each converter lowers its argument once, compares the copy
 * with lower-case literals and ends in a default, so empty text takes the same path as an unknown
 * word. IsMessageKindStereotype differs: it compares its argument as given and leaves the lowering
 * to the caller.
 */
#include "addins/xmi/convert/xmi_enums.h"

#include "platform/rtl/strings.h"

#include <string>

namespace hulvern {

using namespace MORVANE;

UMLAggregationKind TextToAggregationKind(std::string_view text)
{
    const std::string lower = LowerCase(text);
    if (lower == "aggregate")
        return akAggregate;
    if (lower == "composite")
        return akComposite;
    return akNone;
}

UMLCallConcurrencyKind TextToCallConcurrencyKind(std::string_view text)
{
    const std::string lower = LowerCase(text);
    if (lower == "guarded")
        return cckGuarded;
    if (lower == "concurrent")
        return cckConcurrent;
    return cckSequential;
}

UMLChangeableKind TextToChangeableKind(std::string_view text)
{
    const std::string lower = LowerCase(text);
    if (lower == "frozen")
        return ckFrozen;
    if (lower == "addonly")
        return ckAddOnly;
    return ckChangeable;
}

UMLOrderingKind TextToOrderingKind(std::string_view text)
{
    const std::string lower = LowerCase(text);
    // "sorted" is folded into okOrdered, so the result no longer tells the two apart.
    return lower == "ordered" || lower == "sorted" ? okOrdered : okUnordered;
}

UMLParameterDirectionKind TextToParameterDirectionKind(std::string_view text)
{
    const std::string lower = LowerCase(text);
    if (lower == "inout")
        return pdkInout;
    if (lower == "out")
        return pdkOut;
    if (lower == "return")
        return pdkReturn;
    return pdkIn;
}

UMLPseudostateKind TextToPseudostateKind(std::string_view text)
{
    const std::string lower = LowerCase(text);
    if (lower == "deephistory")
        return pkDeepHistory;
    if (lower == "initial")
        return pkInitial;
    if (lower == "junction")
        return pkJunction;
    if (lower == "shallowhistory")
        return pkShallowHistory;
    // Both words give one kind; whether the node splits or joins the flow is not kept in the
    // result.
    if (lower == "join" || lower == "fork")
        return pkSynchronization;
    if (lower == "branch")
        return pkDecision;
    // "choice" has no test of its own and arrives here together with unknown words.
    return pkChoice;
}

UMLScopeKind TextToScopeKind(std::string_view text)
{
    return LowerCase(text) == "classifier" ? skClassifier : skInstance;
}

UMLVisibilityKind TextToVisibilityKind(std::string_view text)
{
    const std::string lower = LowerCase(text);
    if (lower == "private")
        return vkPrivate;
    if (lower == "protected")
        return vkProtected;
    return vkPublic;
}

UMLFactoryMessageKind TextToMessageKind(std::string_view text)
{
    const std::string lower = LowerCase(text);
    if (lower == "asynchronous")
        return mkSendAction;
    if (lower == "return")
        return mkReturnAction;
    // "simple" and "synchronous", which IsMessageKindStereotype accepts, become calls by reaching
    // this default.
    return mkCallAction;
}

bool IsMessageKindStereotype(std::string_view lowerName)
{
    // The match is exact: "return" gives true, "Return" false.
    for (const std::string_view kind :
        { "simple", "synchronous", "procededure_call", "asynchronous", "return" })
        if (lowerName == kind)
            return true;
    return false;
}

} // namespace hulvern
