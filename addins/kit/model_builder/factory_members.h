#pragma once

#include "automation/generated/client/morvane_client.h"
#include "automation/generated/sdk/uml_factory_members.h"

#include <string_view>
#include <type_traits>

namespace kit {

// A member of the factory that makes an element in an owner of type Owner and takes nothing else.
template <class Owner, class Result = MORVANE::Client::Element>
using TFactoryMember = Result (*)(const MORVANE::Client::UMLFactory&, const Owner&);

namespace factory_members {

template <class Member> struct TSoleOwner {
    using Type = void;
};
template <class Made, class Owner>
struct TSoleOwner<Made (MORVANE::Client::UMLFactory::*)(const Owner&) const> {
    using Type = Owner;
};

// The member as a TFactoryMember, or null when it takes another owner or more than one argument.
template <class Owner, class Result, auto Member> constexpr TFactoryMember<Owner, Result> From()
{
    if constexpr (std::is_same_v<typename TSoleOwner<decltype(Member)>::Type, Owner>)
        return [](const MORVANE::Client::UMLFactory& factory, const Owner& owner) -> Result {
            return (factory.*Member)(owner);
        };
    else
        return nullptr;
}

} // namespace factory_members

// The factory's own member for a meta class ("UMLClass"): the one named after it
// ("CreateClass") among the type library's rows of the factory, when it makes that kind in an
// owner of type Owner alone; null for any other kind or owner. Others that make the kind
// ("CreateObject2", "CreateQualifier") are never chosen.
template <class Owner, class Result = MORVANE::Client::Element>
TFactoryMember<Owner, Result> FactoryMemberFor(std::string_view kind)
{
    struct TRow {
        std::string_view Function;
        std::string_view Kind;
        TFactoryMember<Owner, Result> Create;
    };
#define KIT_FACTORY_MEMBER_ROW(Function, Make, Kind, Parameters, Arguments)                                  \
    { #Function, Kind, factory_members::From<Owner, Result, &MORVANE::Client::UMLFactory::Function>() },
    static const TRow rows[] = { MORVANE_UML_FACTORY_MEMBERS(KIT_FACTORY_MEMBER_ROW) };
#undef KIT_FACTORY_MEMBER_ROW
    if (!kind.starts_with("UML"))
        return nullptr;
    kind.remove_prefix(3);
    for (const TRow& row : rows)
        if (row.Create && row.Kind == kind && row.Function.starts_with("Create")
            && row.Function.substr(6) == kind)
            return row.Create;
    return nullptr;
}

} // namespace kit
