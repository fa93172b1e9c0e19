#pragma once

#include "automation/generated/sdk/morvane.h"
#include "automation/wrappers/auto_frame.h"
#include "automation/wrappers/core_specials.h"
#include "automation/wrappers/element_specials.h"
#include "automation/wrappers/extension_specials.h"
#include "automation/wrappers/meta_specials.h"
#include "automation/wrappers/profile_specials.h"
#include "automation/wrappers/uml_specials.h"
#include "automation/wrappers/view_specials.h"
#include "automation/wrappers/wrapper_class_row.h"

// How a wrapper class is composed: the frame of its interface, then the hand-written members
// of each interface of the chain from the top down, then (for an interface over a meta class)
// the generated template members: IUMLClassMembers<PWrapperBase<IUMLClass>>.
template <class I, class Base> struct PChainSpecials {
    using Type = typename PSpecialsOf<I, typename PChainSpecials<InterfaceParent<I>, Base>::Type>::Type;
};
template <class Base> struct PChainSpecials<IDispatch, Base> {
    using Type = Base;
};
template <class I> using PWrapperBase = typename PChainSpecials<I, PAutoFrame<I>>::Type;

// The rows of the generated wrapper-class tables: model class P<X> wrapped through I<X>,
// with the generated members of I<X> (an interface over a meta class) or its hand-written
// members alone.
#define MORVANE_WRAPPER_CLASS(X)                                                                             \
    {                                                                                                        \
        "P" #X "Auto", &MakeWrapper<I##X##Members<PWrapperBase<I##X>>>                                       \
    }
#define MORVANE_SPECIAL_WRAPPER_CLASS(X)                                                                     \
    {                                                                                                        \
        "P" #X "Auto", &MakeWrapper<PWrapperBase<I##X>>                                                      \
    }

template <class W> PAutoObject* MakeWrapper(const TGUID& interfaceId)
{
    return new W(interfaceId);
}
