#pragma once

#include "platform/mcom/dispatch.h"
#include "platform/mcom/variant.h"

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

// IDispatch served from a table of members, each calling one slot of the dual
// interface early-bound:
//
//   const DispatchMember kCounterMembers[] = {
//       DispPropertyGet<&ICounter::get_Value>("Value", 1),
//       DispPropertyPut<&ICounter::put_Value>("Value", 1),
//       DispMethod<&ICounter::Add>("Add", 2),
//   };
//   const DispatchTable kCounterTable = MakeDispatchTable(kCounterMembers, &kParentTable);
//   class Counter final : public DispatchImpl<ICounter, ComObject<ICounter>> { ... };
//
// - Names are found ignoring ASCII letter case, in the table and then its parents.
// - Argument types follow the slot's parameters: int32_t (VT_I4), int16_t (VT_I2), double
//   (VT_R8), VARIANT_BOOL (VT_BOOL), other enumerations (VT_I4), BSTR, VARIANT (passed as it
//   came), and interface pointers (asked for their IID). A last parameter that points at one
//   of those (BSTR*, IFoo**, VARIANT*...) is the result. Arguments are converted with
//   VariantChangeType; one that does not convert fails the call with DISP_E_TYPEMISMATCH or
//   DISP_E_OVERFLOW and its position in *argumentError, and the thread's error information
//   names the argument and the member. An interface argument of a family
//   (MCOM_DISPATCH_FAMILY) that lacks the declared interface is taken as the family's head.
// - A property put (or put-by-reference: either flag finds either kind) takes its value as
//   the one named argument DISPID_PROPERTYPUT; other calls take no named arguments. A method
//   call finds a property get of the same DISPID when there is no method.
// - A member that fails makes Invoke answer DISP_E_EXCEPTION with EXCEPINFO filled from the
//   thread's error information (which stays set), or from the code's own text.
// - The self pointer is the dual interface; the tables of its parents are called with the
//   same pointer, which holds because interfaces derive singly and carry no data.

#pragma GCC visibility push(default) // the runtime library exports what follows

struct DispatchParam {
    VARTYPE Type; // VT_UNKNOWN for an interface
    const IID* Iid; // the interface an argument is asked for; null for other types
    const IID* FamilyIid; // the head of Iid's family, asked when Iid is not answered; or null
};

struct DispatchMember {
    const char* Name;
    DISPID Id;
    WORD Kind; // one of the DISPATCH_ flags
    const DispatchParam* Params; // in declaration order
    UINT ParamCount;
    // `args` are converted to Params, in declaration order; `result` is empty and receives
    // the result (left empty when there is none).
    HRESULT (*Call)(void* self, VARIANT* args, VARIANT* result);
    // The parameters' names separated by blanks, for messages; null when not given.
    const char* ParamNames;
};

struct DispatchTable {
    const DispatchMember* Members;
    size_t Count;
    const DispatchTable* Parent; // the parent interface's table, or null
};

HRESULT DispatchGetIDsOfNames(
    const DispatchTable& table, REFIID iid, OLECHAR** names, UINT count, DISPID* ids);
// `result` and `exception`, when given, are overwritten as out-parameters.
HRESULT DispatchInvoke(const DispatchTable& table, void* self, DISPID member, REFIID iid, WORD flags,
    DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* argumentError);

#pragma GCC visibility pop

template <size_t Count>
constexpr DispatchTable MakeDispatchTable(
    const DispatchMember (&members)[Count], const DispatchTable* parent = nullptr)
{
    return { members, Count, parent };
}

namespace dispatch_detail {

template <class T>
inline constexpr bool IsInterface = std::conjunction_v<std::is_class<T>, std::is_base_of<IUnknown, T>>;
template <class T>
inline constexpr bool IsEnumeration = std::is_enum_v<T> && !std::is_same_v<T, VARIANT_BOOL>;

// How a value of type T is taken from its converted VARIANT, and put into one as a result
// (taking over a string or a reference).
template <class T, class = void> struct Value; // no specialisation: not a type that crosses

// The IID of the family head I belongs to (itself or an ancestor), or null.
template <class I> constexpr const IID* FamilyIidOf()
{
    if constexpr (std::is_void_v<I>)
        return nullptr;
    else if constexpr (requires { MComDispatchFamily(MComTag<I> {}); })
        return &IidOf<I>;
    else
        return FamilyIidOf<InterfaceParent<I>>();
}

template <class T, VARTYPE Type, T VARIANT::*Field> struct FieldValue {
    static constexpr DispatchParam Param { Type, nullptr, nullptr };
    static T Get(VARIANT& v) { return v.*Field; }
    static void Put(VARIANT& r, T value)
    {
        r.vt = Type;
        r.*Field = value;
    }
};
template <> struct Value<int32_t> : FieldValue<int32_t, VT_I4, &VARIANT::lVal> {
};
template <> struct Value<int16_t> : FieldValue<int16_t, VT_I2, &VARIANT::iVal> {
};
template <> struct Value<double> : FieldValue<double, VT_R8, &VARIANT::dblVal> {
};
template <> struct Value<VARIANT_BOOL> : FieldValue<VARIANT_BOOL, VT_BOOL, &VARIANT::boolVal> {
};
template <> struct Value<BSTR> : FieldValue<BSTR, VT_BSTR, &VARIANT::bstrVal> {
};

template <class E> struct Value<E, std::enable_if_t<IsEnumeration<E>>> {
    static_assert(sizeof(E) == sizeof(int32_t), "enumerations cross as 32-bit integers");
    static constexpr DispatchParam Param { VT_I4, nullptr, nullptr };
    static E Get(VARIANT& v) { return static_cast<E>(v.lVal); }
    static void Put(VARIANT& r, E value) { Value<int32_t>::Put(r, static_cast<int32_t>(value)); }
};

// An argument passes as it came; a result is written by the slot into the result itself.
template <> struct Value<VARIANT> {
    static constexpr DispatchParam Param { VT_VARIANT, nullptr, nullptr };
    static VARIANT Get(VARIANT& v) { return v; }
};

template <class I> struct Value<I*, std::enable_if_t<IsInterface<I>>> {
    static constexpr DispatchParam Param { VT_UNKNOWN, &IidOf<I>, FamilyIidOf<I>() };
    // The argument holds the pointer QueryInterface answered for IidOf<I> (or for the family's
    // head, whose slots come first in I's).
    static I* Get(VARIANT& v) { return static_cast<I*>(static_cast<void*>(v.punkVal)); }
    static void Put(VARIANT& r, I* value)
    {
        r.vt = std::is_base_of_v<IDispatch, I> ? VT_DISPATCH : VT_UNKNOWN;
        r.punkVal = value; // an interface pointer is its IUnknown: single inheritance
    }
};

// Whether a last parameter of type T* is the result.
template <class T, class = void> inline constexpr bool IsResult = false;
template <class T> inline constexpr bool IsResult<T, std::void_t<decltype(Value<T>::Param)>> = true;

template <class M> struct MethodTraits;
template <class C, class... A> struct MethodTraits<HRESULT (C::*)(A...)> {
    using Class = C;
    using Args = std::tuple<A...>;
    static constexpr size_t Count = sizeof...(A);
};

template <auto Method> struct Thunk {
    using Traits = MethodTraits<decltype(Method)>;
    using Class = typename Traits::Class;
    using Args = typename Traits::Args;

    static constexpr bool HasResult = [] {
        if constexpr (Traits::Count == 0) {
            return false;
        } else {
            using Last = std::tuple_element_t<Traits::Count - 1, Args>;
            return std::is_pointer_v<Last> && IsResult<std::remove_pointer_t<Last>>;
        }
    }();
    static constexpr size_t InCount = Traits::Count - (HasResult ? 1 : 0);

    template <size_t... I>
    static constexpr std::array<DispatchParam, InCount> MakeParams(std::index_sequence<I...>)
    {
        return { Value<std::tuple_element_t<I, Args>>::Param... };
    }
    static constexpr std::array<DispatchParam, InCount> Params
        = MakeParams(std::make_index_sequence<InCount> {});

    static HRESULT Call(void* self, VARIANT* args, VARIANT* result)
    {
        return CallWith(static_cast<Class*>(self), args, result, std::make_index_sequence<InCount> {});
    }

    template <size_t... I>
    static HRESULT CallWith(Class* object, VARIANT* args, VARIANT* result, std::index_sequence<I...>)
    {
        (void)args;
        if constexpr (!HasResult) {
            (void)result;
            return (object->*Method)(Value<std::tuple_element_t<I, Args>>::Get(args[I])...);
        } else {
            using Out = std::remove_pointer_t<std::tuple_element_t<Traits::Count - 1, Args>>;
            if constexpr (std::is_same_v<Out, VARIANT>) {
                return (object->*Method)(Value<std::tuple_element_t<I, Args>>::Get(args[I])..., result);
            } else {
                Out out {};
                const HRESULT hr
                    = (object->*Method)(Value<std::tuple_element_t<I, Args>>::Get(args[I])..., &out);
                Value<Out>::Put(*result, out); // kept on failure too, so a result set anyway is freed
                return hr;
            }
        }
    }
};

template <auto Method>
constexpr DispatchMember Member(const char* name, DISPID id, WORD kind, const char* paramNames = nullptr)
{
    using T = Thunk<Method>;
    return { name, id, kind, T::Params.data(), static_cast<UINT>(T::InCount), &T::Call, paramNames };
}

} // namespace dispatch_detail

// `paramNames`: the parameters' names separated by blanks ("AOwner Client Supplier").
template <auto Method>
constexpr DispatchMember DispMethod(const char* name, DISPID id, const char* paramNames = nullptr)
{
    return dispatch_detail::Member<Method>(name, id, DISPATCH_METHOD, paramNames);
}

template <auto Method> constexpr DispatchMember DispPropertyGet(const char* name, DISPID id)
{
    using T = dispatch_detail::Thunk<Method>;
    static_assert(T::InCount == 0 && T::HasResult, "a property get takes nothing and gives a result");
    return dispatch_detail::Member<Method>(name, id, DISPATCH_PROPERTYGET);
}

template <auto Method> constexpr DispatchMember DispPropertyPut(const char* name, DISPID id)
{
    using T = dispatch_detail::Thunk<Method>;
    static_assert(T::InCount == 1 && !T::HasResult, "a property put takes one value");
    return dispatch_detail::Member<Method>(name, id, DISPATCH_PROPERTYPUT);
}

template <auto Method> constexpr DispatchMember DispPropertyPutRef(const char* name, DISPID id)
{
    using T = dispatch_detail::Thunk<Method>;
    static_assert(T::InCount == 1 && !T::HasResult, "a property put takes one value");
    return dispatch_detail::Member<Method>(name, id, DISPATCH_PROPERTYPUTREF);
}

// The IDispatch slots of dual interface I, served from a table that outlives the objects
// (a namespace-scope constant). Base implements the rest (usually ComObject<I, ...>). No
// type information is offered: GetTypeInfoCount answers 0.
template <class I, class Base> class DispatchImpl : public Base {
public:
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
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
        return DispatchGetIDsOfNames(FTable, iid, names, count, ids);
    }
    HRESULT Invoke(DISPID member, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
        EXCEPINFO* exception, UINT* argumentError) override
    {
        return DispatchInvoke(
            FTable, static_cast<I*>(this), member, iid, flags, params, result, exception, argumentError);
    }

protected:
    template <class... Args>
    explicit DispatchImpl(const DispatchTable& table, Args&&... args)
        : Base(std::forward<Args>(args)...)
        , FTable(table)
    {
    }

private:
    const DispatchTable& FTable;
};
