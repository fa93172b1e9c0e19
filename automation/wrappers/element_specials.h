/*
 * Gives element wrappers the members of IElement. PElementSpecials overrides them on its Base and
 * takes one of two paths: simple reads hand the address of a TElementMembers reader to ReadText,
 * ReadObject or ReadBool of the wrapper, while members with a name argument, and the put of Tag,
 * call a static function that does the whole job. The functions sit outside the template, so their
 * bodies don't depend on Base.
 */
#pragma once

#include "automation/generated/sdk/document.h"
#include "automation/generated/sdk/element.h"
#include "automation/generated/sdk/meta_class.h"
#include "automation/wrappers/auto_wrapper.h"
#include "automation/wrappers/special_members.h"

// IElement's members, out of line, for every element wrapper.
struct TElementMembers {
    static HRESULT PutTag(PAutoWrapper& self, BSTR value);
    // The readers share one shape, a const element in and a plain value out, because their
    // addresses are passed to the read helpers. Changing a signature means changing the helper
    // that takes it.
    static const std::string& Guid(const PElement& element);
    static PObject* MetaClass(const PElement& element);
    static PObject* ContainingDocument(const PElement& element);
    static bool IsDocumentElement(const PElement& element);
    static bool IsReadOnly(const PElement& element);
    static const std::string& ClassName(const PElement& element);
    static HRESULT IsKindOf(PAutoWrapper& self, BSTR name, VARIANT_BOOL* result);
    static HRESULT GetAttribute(PAutoWrapper& self, BSTR name, BSTR* result);
    static HRESULT GetReference(PAutoWrapper& self, BSTR name, MORVANE::IElement** result);
    static HRESULT GetCollectionItem(
        PAutoWrapper& self, BSTR name, int32_t index, MORVANE::IElement** result);
    static HRESULT GetCollectionCount(PAutoWrapper& self, BSTR name, int32_t* result);
};

// IElement: the identity and reflective reads of every element. The put of Tag changes the
// element directly: it is no command and raises no notification.
template <class Base> class PElementSpecials : public Base {
public:
    using Base::Base;

    HRESULT put_Tag(BSTR Value) override { return TElementMembers::PutTag(*this, Value); }
    // The helpers are reached through this-> because Base is a template parameter: an unqualified
    // name would not be looked up in it.
    HRESULT GetGuid(BSTR* ReturnValue) override
    {
        return this->ReadText(ReturnValue, &TElementMembers::Guid);
    }
    // The interface id and the cast pointer must name the same interface. The cast to void**
    // switches off the compiler's type check, so with a wrong id the client would call methods
    // through the wrong table.
    HRESULT GetMetaClass(MORVANE::IMetaClass** ReturnValue) override
    {
        return this->ReadObject(
            MORVANE::IID_IMetaClass, reinterpret_cast<void**>(ReturnValue), &TElementMembers::MetaClass);
    }
    HRESULT GetContainingDocument(MORVANE::IDocument** ReturnValue) override
    {
        return this->ReadObject(MORVANE::IID_IDocument, reinterpret_cast<void**>(ReturnValue),
            &TElementMembers::ContainingDocument);
    }
    HRESULT IsDocumentElement(VARIANT_BOOL* ReturnValue) override
    {
        return this->ReadBool(ReturnValue, &TElementMembers::IsDocumentElement);
    }
    HRESULT IsReadOnly(VARIANT_BOOL* ReturnValue) override
    {
        return this->ReadBool(ReturnValue, &TElementMembers::IsReadOnly);
    }
    HRESULT GetClassName(BSTR* ReturnValue) override
    {
        return this->ReadText(ReturnValue, &TElementMembers::ClassName);
    }
    HRESULT IsKindOf(BSTR ClassName, VARIANT_BOOL* ReturnValue) override
    {
        return TElementMembers::IsKindOf(*this, ClassName, ReturnValue);
    }
    HRESULT MOF_GetAttribute(BSTR Name, BSTR* ReturnValue) override
    {
        return TElementMembers::GetAttribute(*this, Name, ReturnValue);
    }
    HRESULT MOF_GetReference(BSTR Name, MORVANE::IElement** ReturnValue) override
    {
        return TElementMembers::GetReference(*this, Name, ReturnValue);
    }
    HRESULT MOF_GetCollectionItem(BSTR Name, int32_t Index, MORVANE::IElement** ReturnValue) override
    {
        return TElementMembers::GetCollectionItem(*this, Name, Index, ReturnValue);
    }
    HRESULT MOF_GetCollectionCount(BSTR Name, int32_t* ReturnValue) override
    {
        return TElementMembers::GetCollectionCount(*this, Name, ReturnValue);
    }
};

// Ties the template to IElement alone; the specials of derived interfaces have entries of their
// own.
template <class Base> struct PSpecialsOf<MORVANE::IElement, Base> {
    using Type = PElementSpecials<Base>;
};
