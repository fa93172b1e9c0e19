#pragma once

#include "automation/generated/dispatch/dispatch_tables.h"
#include "automation/generated/sdk/element.h"
#include "automation/wrappers/auto_wrapper.h"
#include "platform/mcom/error_info.h"

#include <type_traits>

// The common part of every wrapper of interface I: IUnknown over the framework's reference
// count (the wrapped object holds one reference), IDispatch from I's dispatch table,
// ISupportErrorInfo for I, and the operations the generated member templates call, each
// forwarded to PAutoWrapper. No exception leaves a member; a wrapper whose object has ended
// fails every member with E_UNEXPECTED and touches nothing.
//
// Identity: IUnknown, IDispatch and every interface of I's chain answer the same pointer.
template <class I> class PAutoFrame : public I, public ISupportErrorInfo, public PAutoWrapper {
public:
    explicit PAutoFrame(const TGUID& interfaceId)
        : PAutoWrapper(interfaceId)
    {
    }

    // Success adds one reference that the caller must release; a refusal clears the caller's
    // pointer and adds none.
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // ISupportErrorInfo is a separate base with its own address inside the object, so the cast
        // has to happen before the pointer becomes a void*.
        if (iid == IID_ISupportErrorInfo)
            *object = static_cast<ISupportErrorInfo*>(this);
        else if (iid == IID_IUnknown || InChain<I>(iid))
            *object = static_cast<I*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        PAutoObject::AddRef();
        return S_OK;
    }
    // One override serves both interface bases, so references taken through either pointer are
    // counted on the same object.
    ULONG AddRef() override { return PAutoObject::AddRef(); }
    ULONG Release() override { return PAutoObject::Release(); }

    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        // Zero announces no type information, which is why GetTypeInfo answers a bad index
        // whatever index it is asked for.
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override
    {
        if (!typeInfo)
            return E_POINTER;
        *typeInfo = nullptr;
        return DISP_E_BADINDEX;
    }
    HRESULT GetIDsOfNames(REFIID iid, OLECHAR** names, UINT count, LCID, DISPID* ids) override
    {
        return DispatchGetIDsOfNames(MORVANE::DispatchTableOf<I>(), iid, names, count, ids);
    }
    HRESULT Invoke(DISPID member, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
        EXCEPINFO* exception, UINT* argumentError) override
    {
        // The target is passed as I*, the same interface whose table is given, so table and
        // pointer have to change together.
        return DispatchInvoke(MORVANE::DispatchTableOf<I>(), static_cast<I*>(this), member, iid, flags,
            params, result, exception, argumentError);
    }

    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override { return SupportsErrorInfo(iid); }

    IUnknown* GetUnknown() override { return static_cast<I*>(this); }

    // The member templates.

    template <class T> HRESULT AttributeRead(const char* name, T* value)
    {
        // The pointer travels on without its type, so the kind must match T: an int32_t* goes as
        // vkLong, a VARIANT_BOOL* as vkBool.
        return OpAttributeRead(name, KindOf<T>(), value);
    }
    HRESULT ColourRead(const char* name, BSTR* value)
    {
        // Named outright because KindOf<BSTR> would give vkText and the value would be read as
        // plain text.
        return OpAttributeRead(name, TValueKind::vkColour, value);
    }
    HRESULT FontStyleRead(const char* name, int32_t* value)
    {
        return OpAttributeRead(name, TValueKind::vkFontStyle, value);
    }
    template <class T> HRESULT AttributeWrite(const char* name, T value)
    {
        // The address is that of this call's own parameter, so it is valid only until the
        // operation returns.
        return OpAttributeWrite(name, KindOf<T>(), &value);
    }
    template <class R> HRESULT ReferenceRead(const char* name, R** value)
    {
        // Id and cast both come from R: the id says which interface pointer is to be stored
        // through the untyped address.
        return OpReferenceRead(name, IidOf<R>, reinterpret_cast<void**>(value));
    }
    template <class R> HRESULT ReferenceWrite(const char* name, const char* metaClass, R* value)
    {
        return OpReferenceWrite(name, metaClass, value);
    }
    HRESULT CollectionCount(const char* name, int32_t* value) { return OpCollectionCount(name, value); }
    template <class R> HRESULT CollectionAt(const char* name, int32_t index, R** value)
    {
        return OpCollectionAt(name, index, IidOf<R>, reinterpret_cast<void**>(value));
    }
    template <class R>
    HRESULT CollectionIndexOf(const char* name, const char* metaClass, R* value, int32_t* index)
    {
        return OpCollectionIndexOf(name, metaClass, value, index);
    }
    template <class R> HRESULT CollectionAdd(const char* name, const char* metaClass, R* value)
    {
        // Adding and removing have no position to give, so they pass -1; only insert and delete
        // pass the caller's index.
        return OpCollectionWrite(TCollectionWrite::cwAdd, name, metaClass, -1, value);
    }
    template <class R> HRESULT CollectionRemove(const char* name, const char* metaClass, R* value)
    {
        return OpCollectionWrite(TCollectionWrite::cwRemove, name, metaClass, -1, value);
    }
    template <class R>
    HRESULT CollectionInsert(const char* name, const char* metaClass, int32_t index, R* value)
    {
        return OpCollectionWrite(TCollectionWrite::cwInsert, name, metaClass, index, value);
    }
    HRESULT CollectionDelete(const char* name, int32_t index)
    {
        // Deletion goes by index alone, hence no element and no metaclass to check it against.
        return OpCollectionWrite(TCollectionWrite::cwDelete, name, nullptr, index, nullptr);
    }

private:
    template <class T> static constexpr TValueKind KindOf()
    {
        // The matches are exact: a C++ bool is neither VARIANT_BOOL nor an enumeration, so it
        // fails to compile instead of being converted.
        if constexpr (std::is_same_v<T, BSTR>)
            return TValueKind::vkText;
        else if constexpr (std::is_same_v<T, VARIANT_BOOL>)
            return TValueKind::vkBool;
        else if constexpr (std::is_same_v<T, int32_t>)
            return TValueKind::vkLong;
        else if constexpr (std::is_same_v<T, double>)
            return TValueKind::vkDouble;
        else {
            // An enumeration is read and written through a bare pointer as a 32-bit ordinal, so
            // one of another size would have the wrong bytes touched.
            static_assert(
                std::is_enum_v<T> && sizeof(T) == sizeof(int32_t), "enumerations cross as ordinals");
            return TValueKind::vkEnum;
        }
    }
    template <class C> static bool InChain(REFIID iid)
    {
        // Climbs from C to its parents and ends at IUnknown with false, since QueryInterface tests
        // that id itself. For an interface directly under IDispatch, it compares that interface,
        // then IDispatch, then stops.
        if constexpr (std::is_same_v<C, IUnknown>)
            return false;
        else
            return iid == IidOf<C> || InChain<InterfaceParent<C>>(iid);
    }
};
