#pragma once

#include "automation/generated/dispatch/dispatch_tables.h"
#include "automation/generated/sdk/morvane.h"

#include <span>
#include <string_view>
#include <vector>

// The generated member rows of the type library as data, with what the compiler says about
// each member: the vtable slot its function occupies and the depth of its interface.

struct TMemberRow {
    const char* Interface;
    const char* Function;
    const char* Name;
    WORD Kind;
    DISPID Id;
    int Slot;
    const char* Template;
    const char* Meta;
    const char* MetaClass;
    const char* Operation;
    // The slot &Interface::Function occupies (a function, so the rows stay constant data).
    int (*CompiledSlot)();
};

struct TInterfaceRow {
    const char* Name;
    const char* Parent;
    const IID* Iid;
    bool Dual;
    // Levels below IDispatch or IUnknown, from the compiled parents.
    int Depth;
    // Null for a callback interface.
    const DispatchTable* Table;
};

std::span<const TMemberRow> AllMembers();
const std::vector<TInterfaceRow>& AllInterfaces();
const TInterfaceRow* FindInterface(std::string_view name);
// The interface's own members followed by nothing else, in slot order.
std::vector<const TMemberRow*> OwnMembers(std::string_view interface);
// The interface's ancestors' members first, then its own.
std::vector<const TMemberRow*> ChainMembers(std::string_view interface);
