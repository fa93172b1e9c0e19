#pragma once

#include "automation/generated/sdk/uml_association_end.h"
#include "automation/generated/sdk/uml_classifier.h"
#include "automation/generated/sdk/uml_link_end.h"
#include "automation/generated/sdk/uml_parameter.h"
#include "automation/generated/sdk/uml_structural_feature.h"
#include "automation/wrappers/auto_wrapper.h"
#include "automation/wrappers/special_members.h"

// The UML model members that follow no template, out of line: a feature's or parameter's type
// set as text and classifier together, and the other end of a two-ended association or link.
struct TUMLMembers {
    // A null classifier changes nothing; one that names nothing clears the type.
    static HRESULT SetTypeFrom(PAutoWrapper& self, MORVANE::IUMLClassifier* classifier);
    // The text is looked up as a classifier where it can be.
    static HRESULT SetTypeText(PAutoWrapper& self, BSTR text);
    // The end at the other position of its owner's two Connections; null without one.
    static HRESULT OtherSide(PAutoWrapper& self, const char* owner, REFIID iid, void** result);
};

template <class Base> class PTypedSpecials : public Base {
public:
    using Base::Base;

    HRESULT SetType(MORVANE::IUMLClassifier* Value) override
    {
        return TUMLMembers::SetTypeFrom(*this, Value);
    }
    HRESULT SetType2(BSTR Value) override { return TUMLMembers::SetTypeText(*this, Value); }
};

template <class Base> class PAssociationEndSpecials : public Base {
public:
    using Base::Base;

    HRESULT GetOtherSide(MORVANE::IUMLAssociationEnd** ReturnValue) override
    {
        return TUMLMembers::OtherSide(
            *this, "Association", MORVANE::IID_IUMLAssociationEnd, reinterpret_cast<void**>(ReturnValue));
    }
};

template <class Base> class PLinkEndSpecials : public Base {
public:
    using Base::Base;

    HRESULT GetOtherSide(MORVANE::IUMLLinkEnd** ReturnValue) override
    {
        return TUMLMembers::OtherSide(
            *this, "Link", MORVANE::IID_IUMLLinkEnd, reinterpret_cast<void**>(ReturnValue));
    }
};

template <class Base> struct PSpecialsOf<MORVANE::IUMLStructuralFeature, Base> {
    using Type = PTypedSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IUMLParameter, Base> {
    using Type = PTypedSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IUMLAssociationEnd, Base> {
    using Type = PAssociationEndSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IUMLLinkEnd, Base> {
    using Type = PLinkEndSpecials<Base>;
};
