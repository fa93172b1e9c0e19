/*
 * Supplies the wrapper methods for extensible elements, constraints and tagged values as class
 * templates layered over a given Base. The overrides keep no state: each packs its arguments and
 * forwards either to a static function of a plain struct or to a read helper that Base provides.
 * Those static functions are not templates, so one body serves whatever Base the layer sits on.
 * Typed tag access funnels into ReadTag and WriteTag, and edits of references into WriteReference,
 * with an enumerator saying which variant is meant. The PSpecialsOf specialisations at the end tie
 * each layer to its interface.
 */
#pragma once

#include "automation/generated/sdk/constraint.h"
#include "automation/generated/sdk/extensible_model.h"
#include "automation/generated/sdk/profile.h"
#include "automation/generated/sdk/stereotype.h"
#include "automation/generated/sdk/tag_definition.h"
#include "automation/generated/sdk/tag_definition_set.h"
#include "automation/generated/sdk/tagged_value.h"
#include "automation/wrappers/auto_wrapper.h"
#include "automation/wrappers/special_members.h"

// The stereotype, constraints and tagged values of every UML element, out of line. A tagged
// value is addressed by profile, tag definition set and tag name; its typed reads convert the
// effective text (the element's own, else the definition's default), its typed writes store a
// text through the application object. Reals are written with "." whatever the locale, and
// read with "." or ",".
struct TExtensibleModelMembers {
    // Borrows the caller's three strings: nothing is copied or freed here, so a TTag is good only
    // for the duration of the call that received it. It is filled by position, as { P, S, N }, and
    // as the three fields share one type the compiler will not notice two of them swapped.
    struct TTag {
        BSTR Profile;
        BSTR Set;
        BSTR Name;
    };
    // Tells ReadTag and WriteTag what their untyped pointer addresses. The compiler cannot check
    // the pairing, so the enumerator and the pointer have to be changed together. Enumeration
    // literals have no enumerator of their own; they travel as ttText.
    enum class TText { ttInteger, ttBoolean, ttReal, ttText };

    static HRESULT GetStereotype(PAutoWrapper& self, MORVANE::IStereotype** result);
    // A null profile is an ordinary input: the one-argument SetStereotype has only a name to give.
    static HRESULT SetStereotype(PAutoWrapper& self, BSTR profile, BSTR name);
    static HRESULT AddConstraint(PAutoWrapper& self, BSTR name, BSTR body, MORVANE::IConstraint** result);
    static HRESULT DeleteConstraint(PAutoWrapper& self, int32_t index);
    static HRESULT MoveConstraint(PAutoWrapper& self, MORVANE::IConstraint* constraint, int32_t index);
    // `value` points to an int32_t, VARIANT_BOOL, double or BSTR as `kind` says.
    static HRESULT ReadTag(PAutoWrapper& self, const TTag& tag, TText kind, void* value);
    // For ttText `value` is the address of the BSTR, not the BSTR itself. Both convert silently to
    // a void pointer, but the second would make the characters be read as a pointer.
    static HRESULT WriteTag(PAutoWrapper& self, const TTag& tag, TText kind, const void* value);
    static HRESULT GetReference(PAutoWrapper& self, const TTag& tag, MORVANE::IExtensibleModel** result);
    static HRESULT GetReferenceAt(
        PAutoWrapper& self, const TTag& tag, int32_t index, MORVANE::IExtensibleModel** result);
    static HRESULT GetReferenceCount(PAutoWrapper& self, const TTag& tag, int32_t* result);
    static HRESULT IndexOfReference(
        PAutoWrapper& self, const TTag& tag, MORVANE::IExtensibleModel* value, int32_t* result);
    // The kind decides which of WriteReference's last two arguments count. rwSet, rwAdd and
    // rwRemove go by the value and get index -1; rwInsert needs both; rwDelete goes by the index
    // and gets a null value; rwDefault uses neither.
    enum class TReferenceWrite { rwSet, rwAdd, rwRemove, rwInsert, rwDelete, rwDefault };
    static HRESULT WriteReference(PAutoWrapper& self, const TTag& tag, TReferenceWrite kind, int32_t index,
        MORVANE::IExtensibleModel* value);
    // Takes no TText, unlike ReadTag: the caller does not say which type it expects, and the
    // VARIANT carries its own type tag.
    static HRESULT GetTaggedValue(PAutoWrapper& self, const TTag& tag, VARIANT* result);
};

// Base has to derive from PAutoWrapper, because `*this` is passed as one, and has to declare the
// virtual methods overridden here. Its constructors are inherited, so the layer adds no set-up of
// its own.
template <class Base> class PExtensibleModelSpecials : public Base {
    using M = TExtensibleModelMembers;
    using TTag = M::TTag;
    using TText = M::TText;
    using W = M::TReferenceWrite;

public:
    using Base::Base;

    HRESULT GetStereotype(MORVANE::IStereotype** ReturnValue) override
    {
        return M::GetStereotype(*this, ReturnValue);
    }
    // Same path as SetStereotype2, with the profile left null.
    HRESULT SetStereotype(BSTR Name) override { return M::SetStereotype(*this, nullptr, Name); }
    HRESULT SetStereotype2(BSTR Profile, BSTR Name) override
    {
        return M::SetStereotype(*this, Profile, Name);
    }
    HRESULT AddConstraint(BSTR Name, BSTR Body, MORVANE::IConstraint** ReturnValue) override
    {
        return M::AddConstraint(*this, Name, Body, ReturnValue);
    }
    HRESULT DeleteConstraint(int32_t Index) override { return M::DeleteConstraint(*this, Index); }
    HRESULT MoveConstraint(MORVANE::IConstraint* AConstraint, int32_t NewIndex) override
    {
        return M::MoveConstraint(*this, AConstraint, NewIndex);
    }
    HRESULT GetTaggedValueAsInteger(BSTR P, BSTR S, BSTR N, int32_t* ReturnValue) override
    {
        // The braces build a temporary TTag that lives until the full call expression ends, which
        // is as long as ReadTag needs it. ReturnValue loses its type on the way, so ttInteger must
        // match the int32_t pointer.
        return M::ReadTag(*this, { P, S, N }, TText::ttInteger, ReturnValue);
    }
    HRESULT SetTaggedValueAsInteger(BSTR P, BSTR S, BSTR N, int32_t Value) override
    {
        // Points at the by-value parameter, so the address dies when this method returns; WriteTag
        // may read it but not keep it.
        return M::WriteTag(*this, { P, S, N }, TText::ttInteger, &Value);
    }
    HRESULT GetTaggedValueAsBoolean(BSTR P, BSTR S, BSTR N, VARIANT_BOOL* ReturnValue) override
    {
        // VARIANT_BOOL is 16 bits wide with true as -1, so ttBoolean must not be handled as a C++
        // bool.
        return M::ReadTag(*this, { P, S, N }, TText::ttBoolean, ReturnValue);
    }
    HRESULT SetTaggedValueAsBoolean(BSTR P, BSTR S, BSTR N, VARIANT_BOOL Value) override
    {
        return M::WriteTag(*this, { P, S, N }, TText::ttBoolean, &Value);
    }
    HRESULT GetTaggedValueAsReal(BSTR P, BSTR S, BSTR N, double* ReturnValue) override
    {
        return M::ReadTag(*this, { P, S, N }, TText::ttReal, ReturnValue);
    }
    HRESULT SetTaggedValueAsReal(BSTR P, BSTR S, BSTR N, double Value) override
    {
        return M::WriteTag(*this, { P, S, N }, TText::ttReal, &Value);
    }
    HRESULT GetTaggedValueAsString(BSTR P, BSTR S, BSTR N, BSTR* ReturnValue) override
    {
        return M::ReadTag(*this, { P, S, N }, TText::ttText, ReturnValue);
    }
    HRESULT SetTaggedValueAsString(BSTR P, BSTR S, BSTR N, BSTR Value) override
    {
        // `&Value` is deliberate: a plain `Value` would compile too and hand over the address of
        // the characters.
        return M::WriteTag(*this, { P, S, N }, TText::ttText, &Value);
    }
    // An enumeration's literal crosses as its text; the write does not check it.
    HRESULT GetTaggedValueAsEnum(BSTR P, BSTR S, BSTR N, BSTR* ReturnValue) override
    {
        return M::ReadTag(*this, { P, S, N }, TText::ttText, ReturnValue);
    }
    HRESULT SetTaggedValueAsEnum(BSTR P, BSTR S, BSTR N, BSTR Value) override
    {
        return M::WriteTag(*this, { P, S, N }, TText::ttText, &Value);
    }
    HRESULT GetTaggedValueAsReference(
        BSTR P, BSTR S, BSTR N, MORVANE::IExtensibleModel** ReturnValue) override
    {
        return M::GetReference(*this, { P, S, N }, ReturnValue);
    }
    HRESULT GetTaggedValueAsReferenceAt(
        BSTR P, BSTR S, BSTR N, int32_t Index, MORVANE::IExtensibleModel** ReturnValue) override
    {
        return M::GetReferenceAt(*this, { P, S, N }, Index, ReturnValue);
    }
    HRESULT GetTaggedValueAsReferenceCount(BSTR P, BSTR S, BSTR N, int32_t* ReturnValue) override
    {
        return M::GetReferenceCount(*this, { P, S, N }, ReturnValue);
    }
    HRESULT SetTaggedValueAsReference(BSTR P, BSTR S, BSTR N, MORVANE::IExtensibleModel* Value) override
    {
        // The -1 only fills the index parameter, since setting a reference involves no position.
        return M::WriteReference(*this, { P, S, N }, W::rwSet, -1, Value);
    }
    HRESULT AddReferenceToTaggedValue(BSTR P, BSTR S, BSTR N, MORVANE::IExtensibleModel* Value) override
    {
        return M::WriteReference(*this, { P, S, N }, W::rwAdd, -1, Value);
    }
    HRESULT RemoveReferenceFromTaggedValue(BSTR P, BSTR S, BSTR N, MORVANE::IExtensibleModel* Value) override
    {
        return M::WriteReference(*this, { P, S, N }, W::rwRemove, -1, Value);
    }
    HRESULT InsertReferenceToTaggedValue(
        BSTR P, BSTR S, BSTR N, int32_t Index, MORVANE::IExtensibleModel* Value) override
    {
        // The one edit where both the index and the element matter.
        return M::WriteReference(*this, { P, S, N }, W::rwInsert, Index, Value);
    }
    HRESULT DeleteReferenceFromTaggedValue(BSTR P, BSTR S, BSTR N, int32_t Index) override
    {
        return M::WriteReference(*this, { P, S, N }, W::rwDelete, Index, nullptr);
    }
    HRESULT IndexOfReferenceFromTaggedValue(
        BSTR P, BSTR S, BSTR N, MORVANE::IExtensibleModel* Value, int32_t* ReturnValue) override
    {
        return M::IndexOfReference(*this, { P, S, N }, Value, ReturnValue);
    }
    HRESULT SetTaggedValueAsDefault(BSTR P, BSTR S, BSTR N) override
    {
        // Goes through the reference writer although no reference is involved: index -1 and the
        // null value are both fillers.
        return M::WriteReference(*this, { P, S, N }, W::rwDefault, -1, nullptr);
    }
    HRESULT GetTaggedValue(BSTR P, BSTR S, BSTR N, VARIANT* ReturnValue) override
    {
        return M::GetTaggedValue(*this, { P, S, N }, ReturnValue);
    }
};

// A constraint's name and body change together, through the application object.
struct TConstraintMembers {
    // The name (or else the body) becomes `value`; the other part stays.
    static HRESULT Put(PAutoWrapper& self, bool name, BSTR value);
    // Name and Body must keep the same signature, since the getters pass their addresses to
    // ReadText.
    static std::string Name(const PElement& element);
    static std::string Body(const PElement& element);
};

// Both setters share Put and differ only in its flag: put_Name passes true, put_Body false.
// Swapping the flags would still compile and would overwrite the wrong half of the constraint.
template <class Base> class PConstraintSpecials : public Base {
public:
    using Base::Base;

    // `this->` is required: ReadText comes from a Base that depends on the template argument, and
    // an unqualified name would not be looked up there.
    HRESULT get_Name(BSTR* Value) override { return this->ReadText(Value, &TConstraintMembers::Name); }
    HRESULT put_Name(BSTR Value) override { return TConstraintMembers::Put(*this, true, Value); }
    HRESULT get_Body(BSTR* Value) override { return this->ReadText(Value, &TConstraintMembers::Body); }
    HRESULT put_Body(BSTR Value) override { return TConstraintMembers::Put(*this, false, Value); }
};

// What a tagged value's address names in the included profiles.
struct TTaggedValueMembers {
    // These lookups return a plain PObject pointer, so the interface the client receives is
    // settled by the IID given to ReadObject.
    static PObject* TagDefinition(const PElement& element);
    static PObject* TagDefinitionSet(const PElement& element);
    static PObject* Profile(const PElement& element);
};

// Each getter names its interface twice, in the out-pointer's type and in the IID. The cast to
// void** switches off type checking, so the two must stay the same interface; otherwise the client
// would call through a pointer of the wrong type.
template <class Base> class PTaggedValueSpecials : public Base {
public:
    using Base::Base;

    HRESULT GetTagDefinition(MORVANE::ITagDefinition** ReturnValue) override
    {
        return this->ReadObject(MORVANE::IID_ITagDefinition, reinterpret_cast<void**>(ReturnValue),
            &TTaggedValueMembers::TagDefinition);
    }
    HRESULT GetTagDefinitionSet(MORVANE::ITagDefinitionSet** ReturnValue) override
    {
        return this->ReadObject(MORVANE::IID_ITagDefinitionSet, reinterpret_cast<void**>(ReturnValue),
            &TTaggedValueMembers::TagDefinitionSet);
    }
    HRESULT GetProfile(MORVANE::IProfile** ReturnValue) override
    {
        return this->ReadObject(
            MORVANE::IID_IProfile, reinterpret_cast<void**>(ReturnValue), &TTaggedValueMembers::Profile);
    }
};

// Partial specialisations chosen by interface, with Base left open. They must be visible before
// PSpecialsOf is first instantiated for these interfaces, so code that builds such wrappers needs
// this header first.
template <class Base> struct PSpecialsOf<MORVANE::IExtensibleModel, Base> {
    using Type = PExtensibleModelSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IConstraint, Base> {
    using Type = PConstraintSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::ITaggedValue, Base> {
    using Type = PTaggedValueSpecials<Base>;
};
