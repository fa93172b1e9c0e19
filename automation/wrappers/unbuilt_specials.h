#pragma once

#include "automation/generated/sdk/morvane.h"
#include "automation/generated/type_library_members.h"
#include "automation/wrappers/special_members.h"

// The interfaces whose hand-written members are not offered yet: each such member fails with
// E_NOTIMPL and error information naming it, while the interface's template members (put
// above by the implementation templates) work. An interface leaves this list when its
// family's header specialises PSpecialsOf for it.
#define MORVANE_UNBUILT_MEMBER(I, function, types, ...)                                                      \
    HRESULT function types override                                                                          \
    {                                                                                                        \
        return this->NotBuilt(#function);                                                                    \
    }
#define MORVANE_UNBUILT_SPECIALS(I)                                                                          \
    namespace MORVANE {                                                                                      \
    template <class Base> class I##Unbuilt : public Base {                                                   \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        MORVANE_MEMBERS_##I(MORVANE_UNBUILT_MEMBER)                                                          \
    };                                                                                                       \
    }                                                                                                        \
    template <class Base> struct PSpecialsOf<MORVANE::I, Base> {                                             \
        using Type = MORVANE::I##Unbuilt<Base>;                                                              \
    };

MORVANE_UNBUILT_SPECIALS(IElementSelector)
MORVANE_UNBUILT_SPECIALS(IElementListSelector)
