/*
 * Turns the generated macro lists of interfaces and members into rows that tests can search. One
 * list is expanded with different row macros, and templates add what the compiler knows: depth,
 * dispatch table and real vtable slot. Lookups scan these rows and return pointers into static
 * storage, which stay valid for the whole run.
 */
#include "automation/tests/type_library_rows.h"

#include "automation/generated/type_library_members.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

using namespace MORVANE;

namespace {

// The vtable slot a pointer to a virtual member function names. The Itanium C++ ABI stores
// 1 + the slot's byte offset; its ARM variant stores the offset and marks "virtual" in the
// adjustment.
template <class F> int VirtualSlot(F member)
{
    struct Representation {
        std::uintptr_t Pointer;
        std::ptrdiff_t Adjustment;
    };
    // Stops the build where member pointers have another size, before memcpy could copy the wrong
    // number of bytes.
    static_assert(sizeof(F) == sizeof(Representation));
    Representation bits;
    std::memcpy(&bits, &member, sizeof bits);
#if defined(__arm__) || defined(__aarch64__)
    return (bits.Adjustment & 1) ? static_cast<int>(bits.Pointer / sizeof(void*)) : -1;
#else
    // With 8-byte pointers slot 9 lies at offset 72 and is stored as 73, so (73 - 1) / 8 gives 9.
    // An even value is a plain function address and gives -1.
    return (bits.Pointer & 1) ? static_cast<int>((bits.Pointer - 1) / sizeof(void*)) : -1;
#endif
}

// Taking the member as a template argument gives functions of different signatures one common
// type, int (*)(), which fits a constant row.
template <auto Function> int SlotOf()
{
    return VirtualSlot(Function);
}

template <class I> constexpr int DepthOf()
{
    using Parent = InterfaceParent<I>;
    if constexpr (std::is_same_v<Parent, IDispatch> || std::is_same_v<Parent, IUnknown>)
        return 1;
    else
        return 1 + DepthOf<Parent>();
}

template <class I> const DispatchTable* TableOf()
{
    // The branch not taken is discarded, so no dispatch table is asked of an interface without
    // IDispatch.
    if constexpr (std::is_base_of_v<IDispatch, I>)
        return &DispatchTableOf<I>();
    else
        return nullptr;
}

} // namespace

#define MORVANE_MEMBER_ROW(I, function, types, name, kind, id, slot, tmpl, meta, metaClass, operation)       \
    TMemberRow { #I, #function, name, kind, id, slot, tmpl, meta, metaClass, operation,                      \
        &SlotOf<&I::function> },
#define MORVANE_INTERFACE_MEMBERS(I, P) MORVANE_MEMBERS_##I(MORVANE_MEMBER_ROW)
#define MORVANE_INTERFACE_ROW(I, P)                                                                          \
    TInterfaceRow { #I, #P, &IidOf<I>, std::is_base_of_v<IDispatch, I>, DepthOf<I>(), TableOf<I>() },

constexpr TMemberRow kMembers[] { MORVANE_INTERFACES(MORVANE_INTERFACE_MEMBERS) };

std::span<const TMemberRow> AllMembers()
{
    return kMembers;
}

const std::vector<TInterfaceRow>& AllInterfaces()
{
    static const std::vector<TInterfaceRow> rows { MORVANE_INTERFACES(MORVANE_INTERFACE_ROW) };
    return rows;
}

const TInterfaceRow* FindInterface(std::string_view name)
{
    for (const TInterfaceRow& row : AllInterfaces())
        if (name == row.Name)
            return &row;
    return nullptr;
}

std::vector<const TMemberRow*> OwnMembers(std::string_view interface)
{
    std::vector<const TMemberRow*> members;
    for (const TMemberRow& row : AllMembers())
        if (interface == row.Interface)
            members.push_back(&row);
    return members;
}

std::vector<const TMemberRow*> ChainMembers(std::string_view interface)
{
    const TInterfaceRow* row = FindInterface(interface);
    if (!row)
        return {};
    // The recursion ends at a name without a row, where the chain is empty.
    std::vector<const TMemberRow*> members = ChainMembers(row->Parent);
    for (const TMemberRow* member : OwnMembers(interface))
        members.push_back(member);
    return members;
}
