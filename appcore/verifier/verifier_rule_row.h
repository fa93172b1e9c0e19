#pragma once

#include "framework/model/element.h"
#include "nls/messages/message_table.h"

#include <span>
#include <type_traits>

class TVerifyTerms;

// One rule of the verifier's table: its meta class, its message key and its check.
struct TVerifierRuleRow {
    const char* MetaClassName;
    TMessageKey Message;
    bool (*Check)(PElement* element, TVerifyTerms& terms);
};

template <class T> bool IsA(const PObject* object)
{
    return object && object->GetClass().InheritsFrom(T::ClassInfo);
}

// A check written for one element class (`bool F(const T&)` or `bool F(const T&,
// TVerifyTerms&)`) as a row's check: an element of another class fails.
template <class T, auto Check> bool CheckAs(PElement* element, TVerifyTerms& terms)
{
    if (!IsA<T>(element))
        return false;
    const T& typed = *static_cast<const T*>(element);
    if constexpr (std::is_invocable_v<decltype(Check), const T&, TVerifyTerms&>)
        return Check(typed, terms);
    else
        return Check(typed);
}

// Rules 1 to 18: associations, features, classifiers, generalizations, instances and
// collaborations; rules 19 to 38: state machines and activity graphs.
std::span<const TVerifierRuleRow> StructureRuleRows();
std::span<const TVerifierRuleRow> BehaviorRuleRows();
