/*
 * Lets COM clients read the framework's extension objects by laying hand-written members over a
 * wrapper's base class. A read fetches its target through TargetOf inside a lambda, and
 * TextResult, ValueResult or ObjectResult turns what the lambda returns into an out parameter and
 * an HRESULT. The classes keep no copy of what they read, so an answer reflects the object at the
 * time of the call. Changes to the included profiles take another path, through TProfileMembers.
 * The specialisations at the end tie each class to its interface, which is how PChainSpecials
 * picks it up while composing a wrapper.
 */
#pragma once

#include "automation/generated/sdk/data_type.h"
#include "automation/generated/sdk/extension_manager.h"
#include "automation/generated/sdk/profile.h"
#include "automation/generated/sdk/stereotype.h"
#include "automation/generated/sdk/tag_definition.h"
#include "automation/generated/sdk/tag_definition_set.h"
#include "automation/wrappers/auto_wrapper.h"
#include "automation/wrappers/meta_specials.h"
#include "automation/wrappers/special_members.h"
#include "framework/extensions/data_type.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/stereotype.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tag_definition_set.h"

// The installed profiles and what they define, read as they were loaded; the extension
// manager's inclusions go through the application object, so the project records them.
struct TProfileMembers {
    // One function serves both directions: include true adds the named profile, false takes it
    // out. The name is converted inside Guard, so an error in the conversion is handled like one
    // from the application.
    static HRESULT IncludeProfile(PAutoWrapper& self, BSTR name, bool include);
    // Every included profile leaves, the last first.
    static HRESULT ClearIncludedProfiles(PAutoWrapper& self);
};

// Base is the class composed so far, with PAutoFrame of the interface at the bottom. Its
// constructors are inherited because MakeWrapper creates the finished class from an interface id
// alone; a layer like this one must therefore stay constructible without arguments of its own.
template <class Base> class PProfileSpecials : public Base {
    using M = TMetaMembers;
    // Looked up anew for each use, and const, so the members here can read the profile but not
    // alter it. Call it inside the lambda: a failure to reach the target is then raised under the
    // result helper and not in the bare COM method.
    const PProfile& Profile() const { return TargetOf<PProfile>(*this); }

public:
    using Base::Base;

    // By COM's rules the client owns the returned BSTR and frees it, so the text must be a fresh
    // string and not a pointer into the profile; producing it is left to TextResult.
    HRESULT get_Name(BSTR* Value) override
    {
        return TextResult(*this, Value, [&] { return Profile().GetName(); });
    }
    HRESULT get_Description(BSTR* Value) override
    {
        return TextResult(*this, Value, [&] { return Profile().GetDescription(); });
    }
    HRESULT get_Path(BSTR* Value) override
    {
        return TextResult(*this, Value, [&] { return Profile().GetPath(); });
    }
    HRESULT get_FileName(BSTR* Value) override
    {
        return TextResult(*this, Value, [&] { return Profile().GetFileName(); });
    }
    HRESULT get_IconFile(BSTR* Value) override
    {
        return TextResult(*this, Value, [&] { return Profile().GetIconFile(); });
    }
    HRESULT GetDataTypeCount(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Profile().GetDataTypeCount(); });
    }
    // The index goes to the profile as the client gave it, so the handling of one out of range is
    // the profile's own. GetChildAt of the stereotype class differs: it checks first.
    HRESULT GetDataTypeAt(int32_t Index, MORVANE::IDataType** Value) override
    {
        // The lambda yields the framework object; ObjectResult puts the matching interface in
        // Value, whose type says which one the client gets.
        return ObjectResult(*this, Value, [&] { return Profile().GetDataTypeAt(Index); });
    }
    HRESULT GetStereotypeCount(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Profile().GetStereotypeCount(); });
    }
    HRESULT GetStereotypeAt(int32_t Index, MORVANE::IStereotype** Value) override
    {
        return ObjectResult(*this, Value, [&] { return Profile().GetStereotypeAt(Index); });
    }
    HRESULT GetTagDefinitionSetCount(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Profile().GetTagDefinitionSetCount(); });
    }
    HRESULT GetTagDefinitionSetAt(int32_t Index, MORVANE::ITagDefinitionSet** Value) override
    {
        return ObjectResult(*this, Value, [&] { return Profile().GetTagDefinitionSetAt(Index); });
    }
    // Both names are BSTR, so the compiler would accept them swapped: the set comes first, then
    // the definition within it.
    HRESULT FindTagDefinition(
        BSTR TagDefinitionSet, BSTR Name, MORVANE::ITagDefinition** ReturnValue) override
    {
        return ObjectResult(*this, ReturnValue,
            [&] { return Profile().FindTagDefinition(BstrToUtf8(TagDefinitionSet), BstrToUtf8(Name)); });
    }
    HRESULT FindTagDefinitionSet(BSTR Name, MORVANE::ITagDefinitionSet** ReturnValue) override
    {
        return ObjectResult(
            *this, ReturnValue, [&] { return Profile().FindTagDefinitionSet(BstrToUtf8(Name)); });
    }
    // Name and base class are both passed on to the search, the stereotype's name first.
    HRESULT FindStereotype(BSTR Name, BSTR BaseClass, MORVANE::IStereotype** ReturnValue) override
    {
        return ObjectResult(*this, ReturnValue,
            [&] { return Profile().FindStereotype(BstrToUtf8(Name), BstrToUtf8(BaseClass)); });
    }
    HRESULT FindDataType(BSTR Name, MORVANE::IDataType** ReturnValue) override
    {
        return ObjectResult(*this, ReturnValue, [&] { return Profile().FindDataType(BstrToUtf8(Name)); });
    }
};

template <class Base> class PStereotypeSpecials : public Base {
    using M = TMetaMembers;
    // Like Profile() above, to be called within the lambda; GetChildAt calls it twice, for the
    // count and for the child.
    const PStereotype& Stereotype() const { return TargetOf<PStereotype>(*this); }

public:
    using Base::Base;

    HRESULT get_Name(BSTR* Value) override
    {
        return TextResult(*this, Value, [&] { return Stereotype().GetName(); });
    }
    HRESULT get_IconFile(BSTR* Value) override
    {
        return TextResult(*this, Value, [&] { return Stereotype().GetIconFile(); });
    }
    HRESULT get_IconMinWidth(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Stereotype().GetIconMinWidth(); });
    }
    HRESULT get_IconMinHeight(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Stereotype().GetIconMinHeight(); });
    }
    HRESULT get_Description(BSTR* Value) override
    {
        return TextResult(*this, Value, [&] { return Stereotype().GetDescription(); });
    }
    // Leads back from a stereotype to the profile that holds it, as a wrapper and not as the
    // framework object.
    HRESULT get_Profile(MORVANE::IProfile** Value) override
    {
        return ObjectResult(*this, Value, [&] { return Stereotype().GetProfile(); });
    }
    HRESULT GetChildCount(int32_t* ReturnValue) override
    {
        return ValueResult(*this, ReturnValue, [&] { return Stereotype().GetChildCount(); });
    }
    HRESULT GetChildAt(int32_t Index, MORVANE::IStereotype** ReturnValue) override
    {
        return ObjectResult(*this, ReturnValue, [&] {
            // CheckIndex gives no result that is used, so it can refuse only by throwing, and it
            // has to run before GetChildAt for that to help. With three children the valid indexes
            // are 0 to 2, and the count passed is 3.
            M::CheckIndex(Index, Stereotype().GetChildCount());
            return Stereotype().GetChildAt(Index);
        });
    }
    HRESULT get_Parent(MORVANE::IStereotype** Value) override
    {
        return ObjectResult(*this, Value, [&] { return Stereotype().GetParent(); });
    }
    HRESULT get_TagDefinitionSet(MORVANE::ITagDefinitionSet** Value) override
    {
        return ObjectResult(*this, Value, [&] { return Stereotype().GetTagDefinitionSet(); });
    }
    // Base classes are handed out as text and not as objects, hence TextResult beside an index.
    HRESULT GetBaseClassAt(int32_t Index, BSTR* ReturnValue) override
    {
        return TextResult(*this, ReturnValue, [&] { return Stereotype().GetBaseClassAt(Index); });
    }
    HRESULT GetBaseClassCount(int32_t* ReturnValue) override
    {
        return ValueResult(*this, ReturnValue, [&] { return Stereotype().GetBaseClassCount(); });
    }
    HRESULT CanApplyTo(BSTR ClassName, VARIANT_BOOL* ReturnValue) override
    {
        // COM's true is VARIANT_TRUE, which is -1, while a C++ bool converts to 1. The answer
        // therefore passes through M::Bool and is not returned as it stands.
        return ValueResult(
            *this, ReturnValue, [&] { return M::Bool(Stereotype().CanApplyTo(BstrToUtf8(ClassName))); });
    }
};

// With just two members to serve, this class calls TargetOf directly in each lambda and has no
// accessor of its own.
template <class Base> class PDataTypeSpecials : public Base {
public:
    using Base::Base;

    HRESULT get_Name(BSTR* Value) override
    {
        return TextResult(*this, Value, [&] { return TargetOf<PDataType>(*this).GetName(); });
    }
    HRESULT get_Profile(MORVANE::IProfile** Value) override
    {
        return ObjectResult(*this, Value, [&] { return TargetOf<PDataType>(*this).GetProfile(); });
    }
};

template <class Base> class PTagDefinitionSpecials : public Base {
    // Const for the same reason as in the other classes: clients read a tag definition here and
    // cannot change it.
    const PTagDefinition& Definition() const { return TargetOf<PTagDefinition>(*this); }

public:
    using Base::Base;

    HRESULT get_Name(BSTR* Value) override
    {
        return TextResult(*this, Value, [&] { return Definition().GetName(); });
    }
    // No mapping is written here, so the values GetTagType returns have to correspond to those of
    // TagTypeKind; keep the two in step when adding a kind.
    HRESULT get_TagType(MORVANE::TagTypeKind* Value) override
    {
        return ValueResult(*this, Value, [&] { return Definition().GetTagType(); });
    }
    HRESULT get_ReferenceType(BSTR* Value) override
    {
        return TextResult(*this, Value, [&] { return Definition().GetReferenceType(); });
    }
    HRESULT get_DefaultValue(BSTR* Value) override
    {
        return TextResult(*this, Value, [&] { return Definition().GetDefaultValue(); });
    }
    HRESULT get_TagDefinitionSet(MORVANE::ITagDefinitionSet** Value) override
    {
        return ObjectResult(*this, Value, [&] { return Definition().GetTagDefinitionSet(); });
    }
    // A literal that is not found is not made into an error at this level: the number the
    // definition returns is the client's answer.
    HRESULT IndexOfLiteral(BSTR ALiteral, int32_t* ReturnValue) override
    {
        return ValueResult(
            *this, ReturnValue, [&] { return Definition().IndexOfLiteral(BstrToUtf8(ALiteral)); });
    }
    // Takes a position as IndexOfLiteral reports it, again without a check of its own.
    HRESULT GetLiteralAt(int32_t Index, BSTR* ReturnValue) override
    {
        return TextResult(*this, ReturnValue, [&] { return Definition().GetLiteralAt(Index); });
    }
    HRESULT GetLiteralCount(int32_t* ReturnValue) override
    {
        return ValueResult(*this, ReturnValue, [&] { return Definition().GetLiteralCount(); });
    }
};

template <class Base> class PTagDefinitionSetSpecials : public Base {
    // The one way the members below reach the set; it is fetched per call and not stored.
    const PTagDefinitionSet& Set() const { return TargetOf<PTagDefinitionSet>(*this); }

public:
    using Base::Base;

    HRESULT get_Name(BSTR* Value) override
    {
        return TextResult(*this, Value, [&] { return Set().GetName(); });
    }
    HRESULT get_Profile(MORVANE::IProfile** Value) override
    {
        return ObjectResult(*this, Value, [&] { return Set().GetProfile(); });
    }
    HRESULT GetTagDefinitionCount(int32_t* ReturnValue) override
    {
        return ValueResult(*this, ReturnValue, [&] { return Set().GetTagDefinitionCount(); });
    }
    HRESULT GetTagDefinitionAt(int32_t Index, MORVANE::ITagDefinition** ReturnValue) override
    {
        return ObjectResult(*this, ReturnValue, [&] { return Set().GetTagDefinitionAt(Index); });
    }
    // The link opposite to get_TagDefinitionSet of the stereotype class, so a client can go from
    // either object to the other.
    HRESULT get_Stereotype(MORVANE::IStereotype** Value) override
    {
        return ObjectResult(*this, Value, [&] { return Set().GetStereotype(); });
    }
    HRESULT GetBaseClassAt(int32_t Index, BSTR* ReturnValue) override
    {
        return TextResult(*this, ReturnValue, [&] { return Set().GetBaseClassAt(Index); });
    }
    HRESULT GetBaseClassCount(int32_t* ReturnValue) override
    {
        return ValueResult(*this, ReturnValue, [&] { return Set().GetBaseClassCount(); });
    }
    // Needs only the definition's name, since the set is already fixed by the wrapper; the profile
    // and manager versions take the set's name as well.
    HRESULT FindTagDefinition(BSTR Name, MORVANE::ITagDefinition** ReturnValue) override
    {
        return ObjectResult(*this, ReturnValue, [&] { return Set().FindTagDefinition(BstrToUtf8(Name)); });
    }
    HRESULT CanApplyTo(BSTR ClassName, VARIANT_BOOL* ReturnValue) override
    {
        // Same conversion as in the stereotype class, with TMetaMembers written out because this
        // class has no alias for it.
        return ValueResult(
            *this, ReturnValue, [&] { return TMetaMembers::Bool(Set().CanApplyTo(BstrToUtf8(ClassName))); });
    }
};

// Reads go straight to the manager, while the three members that change the included profiles are
// passed to TProfileMembers. With those bodies out of line, this header does not have to include
// the application's.
template <class Base> class PExtensionManagerSpecials : public Base {
    // Being const, it cannot serve the members that change inclusions, which take the wrapper
    // itself instead.
    const PExtensionManager& Manager() const { return TargetOf<PExtensionManager>(*this); }

public:
    using Base::Base;

    HRESULT GetIncludedProfileCount(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Manager().GetIncludedProfileCount(); });
    }
    HRESULT GetIncludedProfileAt(int32_t Index, MORVANE::IProfile** Value) override
    {
        return ObjectResult(*this, Value, [&] { return Manager().GetIncludedProfileAt(Index); });
    }
    HRESULT GetAvailableProfileCount(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Manager().GetAvailableProfileCount(); });
    }
    HRESULT GetAvailableProfileAt(int32_t Index, MORVANE::IProfile** Value) override
    {
        return ObjectResult(*this, Value, [&] { return Manager().GetAvailableProfileAt(Index); });
    }
    HRESULT ClearIncludedProfiles() override { return TProfileMembers::ClearIncludedProfiles(*this); }
    // The parameter is the profile's name and not an object; true selects inclusion.
    HRESULT IncludeProfile(BSTR Profile) override
    {
        return TProfileMembers::IncludeProfile(*this, Profile, true);
    }
    // Shares the function behind IncludeProfile, with false selecting exclusion.
    HRESULT ExcludeProfile(BSTR Profile) override
    {
        return TProfileMembers::IncludeProfile(*this, Profile, false);
    }
    // Searches the available profiles; FindIncludedProfile asks the same of the included ones.
    HRESULT FindAvailableProfile(BSTR Name, MORVANE::IProfile** ReturnValue) override
    {
        return ObjectResult(
            *this, ReturnValue, [&] { return Manager().FindAvailableProfile(BstrToUtf8(Name)); });
    }
    HRESULT FindIncludedProfile(BSTR Name, MORVANE::IProfile** ReturnValue) override
    {
        return ObjectResult(
            *this, ReturnValue, [&] { return Manager().FindIncludedProfile(BstrToUtf8(Name)); });
    }
    HRESULT FindStereotype(
        BSTR Profile, BSTR Name, BSTR BaseClass, MORVANE::IStereotype** ReturnValue) override
    {
        return ObjectResult(*this, ReturnValue, [&] {
            // Three texts of one type in a row: the order is profile, stereotype name, base class,
            // and a mix-up would still compile.
            return Manager().FindStereotype(BstrToUtf8(Profile), BstrToUtf8(Name), BstrToUtf8(BaseClass));
        });
    }
    // Takes no profile name, so which match counts as first is decided by the manager.
    HRESULT FindFirstStereotype(BSTR Name, BSTR BaseClass, MORVANE::IStereotype** ReturnValue) override
    {
        return ObjectResult(*this, ReturnValue,
            [&] { return Manager().FindFirstStereotype(BstrToUtf8(Name), BstrToUtf8(BaseClass)); });
    }
    HRESULT FindTagDefinition(
        BSTR Profile, BSTR TagDefinitionSet, BSTR Name, MORVANE::ITagDefinition** ReturnValue) override
    {
        return ObjectResult(*this, ReturnValue, [&] {
            // Goes from the outside in: profile, then set, then definition.
            return Manager().FindTagDefinition(
                BstrToUtf8(Profile), BstrToUtf8(TagDefinitionSet), BstrToUtf8(Name));
        });
    }
    HRESULT FindTagDefinitionSet(BSTR Profile, BSTR Name, MORVANE::ITagDefinitionSet** ReturnValue) override
    {
        return ObjectResult(*this, ReturnValue,
            [&] { return Manager().FindTagDefinitionSet(BstrToUtf8(Profile), BstrToUtf8(Name)); });
    }
};

// Must be visible before the wrapper for IProfile is first composed. Otherwise the primary
// template would apply, which passes Base through and leaves these members out.
template <class Base> struct PSpecialsOf<MORVANE::IProfile, Base> {
    using Type = PProfileSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IStereotype, Base> {
    using Type = PStereotypeSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IDataType, Base> {
    using Type = PDataTypeSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::ITagDefinition, Base> {
    using Type = PTagDefinitionSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::ITagDefinitionSet, Base> {
    using Type = PTagDefinitionSetSpecials<Base>;
};
// PWrapperBase<IExtensionManager> thus has PExtensionManagerSpecials as its top layer, over
// whatever its parent interfaces contributed.
template <class Base> struct PSpecialsOf<MORVANE::IExtensionManager, Base> {
    using Type = PExtensionManagerSpecials<Base>;
};
