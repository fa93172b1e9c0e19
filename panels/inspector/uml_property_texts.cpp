/*
 * Converts enumeration values between the model's literals and the grid's words. One static table
 * serves both directions: a row key selects an enumeration, then its pairs are searched from the
 * literal's side or from the word's side. Action kinds have a separate one-way list, keyed by
 * meta-class name.
 */
#include "panels/inspector/uml_property_texts.h"

#include <array>
#include <utility>
#include <vector>

namespace {

using TPairs = std::vector<std::pair<std::string_view, std::string_view>>;

// Several keys may share one enumeration, as the two prefixed end forms do. Values must not be
// empty, because both conversions fall back on its front element.
struct TEnumeration {
    std::vector<std::string_view> Keys;
    // Literal and display text; the first pair is what any other text gives.
    TPairs Values;
};

// The table lives until the program ends, so pointers into it stay valid.
const std::vector<TEnumeration>& Enumerations()
{
    static const std::vector<TEnumeration> table = {
        { { "Visibility", "End1.Visibility", "End2.Visibility" },
            { { "vkPublic", "PUBLIC" }, { "vkProtected", "PROTECTED" }, { "vkPrivate", "PRIVATE" },
                { "vkPackage", "PACKAGE" } } },
        { { "Aggregation", "End1.Aggregation", "End2.Aggregation" },
            { { "akNone", "NONE" }, { "akAggregate", "AGGREGATE" }, { "akComposite", "COMPOSITE" } } },
        { { "Concurrency" },
            { { "cckSequential", "SEQUENTIAL" }, { "cckGuarded", "GUARDED" },
                { "cckConcurrent", "CONCURRENT" } } },
        { { "Changeability", "End1.Changeability", "End2.Changeability" },
            { { "ckChangeable", "CHANGEABLE" }, { "ckFrozen", "FROZEN" }, { "ckAddOnly", "ADDONLY" } } },
        { { "Ordering", "End1.Ordering", "End2.Ordering" },
            { { "okUnordered", "UNORDERED" }, { "okOrdered", "ORDERED" } } },
        { { "DirectionKind" },
            { { "pdkIn", "IN" }, { "pdkInout", "INOUT" }, { "pdkOut", "OUT" }, { "pdkReturn", "RETURN" } } },
        { { "TargetScope", "OwnerScope", "End1.TargetScope", "End2.TargetScope" },
            { { "skInstance", "INSTANCE" }, { "skClassifier", "CLASSIFIER" } } },
        { { "PseudostateKind" },
            { { "pkChoice", "CHOICE" }, { "pkDeepHistory", "DEEPHISTORY" },
                { "pkSynchronization", "SYNCHRONIZATION" }, { "pkInitial", "INITIAL" },
                { "pkJunction", "JUNCTION" }, { "pkShallowHistory", "SHALLOWHISTORY" },
                { "pkDecision", "DECISION" } } },
        { { "MessageSignature" },
            { { "mskNone", "NONE" }, { "mskTypeOnly", "TYPEONLY" }, { "mskNameOnly", "NAMEONLY" },
                { "mskNameAndType", "NAMEANDTYPE" } } },
    };
    return table;
}

// Keys are compared whole: End1.Visibility is found because it is listed, not because its prefix
// is cut off.
const TEnumeration* EnumerationOf(std::string_view key)
{
    for (const TEnumeration& enumeration : Enumerations())
        for (std::string_view k : enumeration.Keys)
            if (k == key)
                return &enumeration;
    return nullptr;
}

} // namespace

bool IsEnumerationKey(std::string_view key)
{
    return EnumerationOf(key) != nullptr;
}

// With End2.Aggregation, akComposite gives COMPOSITE and an empty literal gives NONE. With Name,
// which is in no enumeration, the text comes back as it is.
std::string LiteralToDisplayText(std::string_view key, std::string_view literal)
{
    const TEnumeration* enumeration = EnumerationOf(key);
    if (!enumeration)
        return std::string(literal);
    for (const auto& [value, text] : enumeration->Values)
        if (value == literal)
            return std::string(text);
    return std::string(enumeration->Values.front().second);
}

// The comparison is case-sensitive: for Visibility, PRIVATE gives vkPrivate but private matches
// nothing and gives vkPublic. Literals and words pair one to one, so a known value survives the
// way there and back.
std::string DisplayTextToLiteral(std::string_view key, std::string_view text)
{
    const TEnumeration* enumeration = EnumerationOf(key);
    if (!enumeration)
        return std::string(text);
    for (const auto& [value, shown] : enumeration->Values)
        if (shown == text)
            return std::string(value);
    return std::string(enumeration->Values.front().first);
}

// Unlike the conversions above this has no fallback value: UMLUninterpretedAction gives an empty
// text, so callers can tell that no word applies.
std::string ActionKindText(std::string_view actionMetaClassName)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kinds { {
        { "UMLCallAction", "CALL" },
        { "UMLSendAction", "SEND" },
        { "UMLCreateAction", "CREATE" },
        { "UMLDestroyAction", "DESTROY" },
        { "UMLReturnAction", "RETURN" },
    } };
    for (const auto& [metaClass, text] : kinds)
        if (metaClass == actionMetaClassName)
            return std::string(text);
    return {};
}
