/*
 * Answers the automation interfaces of the meta-model by reading the framework's own meta objects.
 * Each override passes a lambda and the client's out-pointer to TextResult, ValueResult or
 * ObjectResult, according to whether the answer is a string, a plain value or another object.
 * Finding the target, checking an index and converting an argument happen inside that lambda, so
 * an exception from any of them starts within the helper and not directly in the COM method. The
 * layers store nothing themselves and look their target up again on each call. PSpecialsOf, at the
 * end, matches each layer to its interface.
 */
#pragma once

#include "automation/generated/sdk/meta_association_end.h"
#include "automation/generated/sdk/meta_attribute.h"
#include "automation/generated/sdk/meta_class.h"
#include "automation/generated/sdk/meta_collection.h"
#include "automation/generated/sdk/meta_data_type.h"
#include "automation/generated/sdk/meta_element.h"
#include "automation/generated/sdk/meta_enumeration.h"
#include "automation/generated/sdk/meta_literal.h"
#include "automation/generated/sdk/meta_model.h"
#include "automation/generated/sdk/meta_primitive_type.h"
#include "automation/generated/sdk/meta_reference.h"
#include "automation/generated/sdk/meta_slot.h"
#include "automation/wrappers/auto_wrapper.h"
#include "automation/wrappers/special_members.h"
#include "framework/model/element.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_element.h"
#include "framework/model/meta_model.h"
#include "framework/model/meta_slot.h"

// The meta-model as clients read it; nothing here changes anything. Lists indexed outside
// their bounds fail with the list-index error.
struct TMetaMembers {
    // Callers run this just before the list read, with the count of that same list. With a count
    // of 3, indexes 0 to 2 pass while -1 and 3 raise the error; with a count of 0 nothing passes.
    static void CheckIndex(int32_t index, int count);
    // COM's true is -1, not 1. Converting a C++ bool directly would give 1, which a client
    // comparing with VARIANT_TRUE would take for something other than true.
    static VARIANT_BOOL Bool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }
};

// Name and GUID, both handed out as text. As in the other layers, Base brings the constructors and
// must declare the methods overridden here.
template <class Base> class PMetaElementSpecials : public Base {
public:
    using Base::Base;

    HRESULT get_Name(BSTR* Value) override
    {
        return TextResult(*this, Value, [&] { return TargetOf<PMetaElement>(*this).GetName(); });
    }
    HRESULT GetGuid(BSTR* ReturnValue) override
    {
        return TextResult(*this, ReturnValue, [&] { return TargetOf<PMetaElement>(*this).GetGuid(); });
    }
};

template <class Base> class PMetaSlotSpecials : public Base {
    // Resolves the target at each use instead of caching a reference. Call it inside the result
    // lambda, as the getters do, so that a failing lookup is raised there.
    const PMetaSlot& Slot() const { return TargetOf<PMetaSlot>(*this); }

public:
    using Base::Base;

    HRESULT get_IsReadOnly(VARIANT_BOOL* Value) override
    {
        return ValueResult(*this, Value, [&] { return TMetaMembers::Bool(Slot().IsReadOnly()); });
    }
    HRESULT get_IsDerived(VARIANT_BOOL* Value) override
    {
        return ValueResult(*this, Value, [&] { return TMetaMembers::Bool(Slot().IsDerived()); });
    }
    HRESULT get_TypeRef(MORVANE::IMetaClassifier** Value) override
    {
        // The type is answered as IMetaClassifier, whichever kind of classifier the slot refers
        // to.
        return ObjectResult(*this, Value, [&] { return Slot().GetTypeRef(); });
    }
};

template <class Base> class PMetaAttributeSpecials : public Base {
public:
    using Base::Base;

    HRESULT get_DefaultValue(BSTR* Value) override
    {
        // The default crosses as a string whatever the attribute's type, so interpreting it is
        // left to the client.
        return TextResult(*this, Value, [&] { return TargetOf<PMetaAttribute>(*this).GetDefaultValue(); });
    }
};

template <class Base> class PMetaAssociationEndSpecials : public Base {
    // Same pattern as Slot: a fresh lookup per use, meant to be called from within the lambdas.
    const PMetaAssociationEnd& End() const { return TargetOf<PMetaAssociationEnd>(*this); }

public:
    using Base::Base;

    HRESULT get_Kind(MORVANE::MetaAssociationEndKind* Value) override
    {
        // No mapping is written here, so the framework's kind has to fit the interface's
        // enumeration as it stands. The same goes for the aggregate and the other side's kind.
        return ValueResult(*this, Value, [&] { return End().GetKind(); });
    }
    HRESULT get_Aggregate(MORVANE::MetaAggregateKind* Value) override
    {
        return ValueResult(*this, Value, [&] { return End().GetAggregate(); });
    }
    HRESULT get_OtherSide(BSTR* Value) override
    {
        // Gives the other side as text; GetOtherSideEnd gives it as an object that can be queried
        // further.
        return TextResult(*this, Value, [&] { return End().GetOtherSide(); });
    }
    HRESULT get_OtherSideKind(MORVANE::MetaAssociationEndKind* Value) override
    {
        return ValueResult(*this, Value, [&] { return End().GetOtherSideKind(); });
    }
    HRESULT GetOtherSideEnd(MORVANE::IMetaAssociationEnd** ReturnValue) override
    {
        return ObjectResult(*this, ReturnValue, [&] { return End().GetOtherSideEnd(); });
    }
};

// Four styles of access meet here: counted lists read by index, yes-or-no tests by name, lookups
// by name that answer an object, and instance lookups by GUID or position. Names are converted
// through TNameArgument and GUIDs through BstrToUtf8, always inside the lambda.
template <class Base> class PMetaClassSpecials : public Base {
    using M = TMetaMembers;
    const PMetaClass& Class() const { return TargetOf<PMetaClass>(*this); }

public:
    using Base::Base;

    HRESULT get_IsAbstract(VARIANT_BOOL* Value) override
    {
        return ValueResult(*this, Value, [&] { return M::Bool(Class().IsAbstract()); });
    }
    HRESULT GetMetaAttributeCount(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Class().GetMetaAttributeCount(); });
    }
    HRESULT GetMetaAttributeAt(int32_t Index, MORVANE::IMetaAttribute** Value) override
    {
        return ObjectResult(*this, Value, [&] {
            // The check has to come before the read and use the count of the same list. The count
            // is fetched at this moment, so a count the client obtained earlier plays no part.
            M::CheckIndex(Index, Class().GetMetaAttributeCount());
            return Class().GetMetaAttributeAt(Index);
        });
    }
    HRESULT GetMetaReferenceCount(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Class().GetMetaReferenceCount(); });
    }
    HRESULT GetMetaReferenceAt(int32_t Index, MORVANE::IMetaReference** Value) override
    {
        return ObjectResult(*this, Value, [&] {
            // References are numbered separately from attributes. With 5 attributes and 2
            // references, index 3 is good for GetMetaAttributeAt and refused here.
            M::CheckIndex(Index, Class().GetMetaReferenceCount());
            return Class().GetMetaReferenceAt(Index);
        });
    }
    HRESULT GetMetaCollectionCount(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Class().GetMetaCollectionCount(); });
    }
    HRESULT GetMetaCollectionAt(int32_t Index, MORVANE::IMetaCollection** Value) override
    {
        return ObjectResult(*this, Value, [&] {
            // Collections form a third list with its own count; borrowing another list's count
            // would let bad indexes through or refuse good ones.
            M::CheckIndex(Index, Class().GetMetaCollectionCount());
            return Class().GetMetaCollectionAt(Index);
        });
    }
    HRESULT GetSubclassCount(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Class().GetSubclassCount(); });
    }
    HRESULT GetSubclassAt(int32_t Index, MORVANE::IMetaClass** Value) override
    {
        return ObjectResult(*this, Value, [&] { return Class().GetSubclassAt(Index); });
    }
    HRESULT get_Superclass(MORVANE::IMetaClass** Value) override
    {
        return ObjectResult(*this, Value, [&] { return Class().GetSuperclass(); });
    }
    HRESULT FindInstanceByGuid(BSTR Guid, MORVANE::IElement** ReturnValue) override
    {
        // The GUID is searched for as UTF-8 text, converted from the client's UTF-16 string for
        // this one call.
        return ObjectResult(*this, ReturnValue, [&] { return Class().FindInstanceByGuid(BstrToUtf8(Guid)); });
    }
    HRESULT FindInstanceByGuidRecurse(BSTR Guid, MORVANE::IElement** ReturnValue) override
    {
        return ObjectResult(
            *this, ReturnValue, [&] { return Class().FindInstanceByGuidRecurse(BstrToUtf8(Guid)); });
    }
    HRESULT IsKindOf(BSTR ClassName, VARIANT_BOOL* ReturnValue) override
    {
        // The TNameArgument temporary lasts until the full expression ends, so it outlives the
        // IsKindOf call that uses it. The other lookups by name rely on the same lifetime.
        return ValueResult(
            *this, ReturnValue, [&] { return M::Bool(Class().IsKindOf(TNameArgument(ClassName))); });
    }
    HRESULT ExistsAttribute(BSTR Name, VARIANT_BOOL* ReturnValue) override
    {
        // Only tells whether the name is found; GetAttributeByName is the call that hands out the
        // attribute itself.
        return ValueResult(
            *this, ReturnValue, [&] { return M::Bool(Class().ExistsAttribute(TNameArgument(Name))); });
    }
    HRESULT ExistsReference(BSTR Name, VARIANT_BOOL* ReturnValue) override
    {
        return ValueResult(
            *this, ReturnValue, [&] { return M::Bool(Class().ExistsReference(TNameArgument(Name))); });
    }
    HRESULT ExistsCollection(BSTR Name, VARIANT_BOOL* ReturnValue) override
    {
        return ValueResult(
            *this, ReturnValue, [&] { return M::Bool(Class().ExistsCollection(TNameArgument(Name))); });
    }
    HRESULT GetAttributeByName(BSTR Name, MORVANE::IMetaAttribute** ReturnValue) override
    {
        return ObjectResult(
            *this, ReturnValue, [&] { return Class().GetAttributeByName(TNameArgument(Name)); });
    }
    HRESULT GetReferenceByName(BSTR Name, MORVANE::IMetaReference** ReturnValue) override
    {
        return ObjectResult(
            *this, ReturnValue, [&] { return Class().GetReferenceByName(TNameArgument(Name)); });
    }
    HRESULT GetCollectionByName(BSTR Name, MORVANE::IMetaCollection** ReturnValue) override
    {
        return ObjectResult(
            *this, ReturnValue, [&] { return Class().GetCollectionByName(TNameArgument(Name)); });
    }
    HRESULT GetContainerRelation(BSTR Container, MORVANE::IMetaReference** ReturnValue) override
    {
        // The client names the container, but the framework's GetContainerRelation wants a class
        // object, so the name is first resolved through the global meta-model.
        return ObjectResult(*this, ReturnValue, [&]() -> PMetaReference* {
            const PMetaModel* metaModel = GlobalMetaModel();
            // Covers two cases with one null: there is no global meta-model, or it knows no class
            // of that name.
            const PMetaClass* container
                = metaModel ? metaModel->FindMetaClass(TNameArgument(Container)) : nullptr;
            // An unresolved container stops here and yields a null relation, so the framework
            // method is called only with a real class. Nothing is raised here for an unknown name,
            // in contrast to an index outside its list.
            return container ? Class().GetContainerRelation(container) : nullptr;
        });
    }
    HRESULT GetInstanceAt(int32_t Index, MORVANE::IElement** ReturnValue) override
    {
        return ObjectResult(*this, ReturnValue, [&] { return Class().GetInstanceAt(Index); });
    }
    HRESULT GetInstanceCount(int32_t* ReturnValue) override
    {
        return ValueResult(*this, ReturnValue, [&] { return Class().GetInstanceCount(); });
    }
    HRESULT GetInclusiveInstanceAt(int32_t Index, MORVANE::IElement** ReturnValue) override
    {
        return ObjectResult(*this, ReturnValue, [&] {
            // Must use the inclusive count. GetInstanceCount belongs to the other instance list,
            // and its limit would not fit this one.
            M::CheckIndex(Index, Class().GetInclusiveInstanceCount());
            return Class().GetInclusiveInstanceAt(Index);
        });
    }
    HRESULT GetInclusiveInstanceCount(int32_t* ReturnValue) override
    {
        return ValueResult(*this, ReturnValue, [&] { return Class().GetInclusiveInstanceCount(); });
    }
};

// Literals are reached by count and index only; this layer has no lookup by name.
template <class Base> class PMetaEnumerationSpecials : public Base {
public:
    using Base::Base;

    HRESULT GetMetaLiteralCount(int32_t* Value) override
    {
        return ValueResult(
            *this, Value, [&] { return TargetOf<PMetaEnumeration>(*this).GetMetaLiteralCount(); });
    }
    HRESULT GetMetaLiteralAt(int32_t Index, MORVANE::IMetaLiteral** Value) override
    {
        return ObjectResult(*this, Value, [&] {
            // Looked up once and reused, so the bounds check and the read surely concern the same
            // enumeration.
            const PMetaEnumeration& enumeration = TargetOf<PMetaEnumeration>(*this);
            TMetaMembers::CheckIndex(Index, enumeration.GetMetaLiteralCount());
            return enumeration.GetMetaLiteralAt(Index);
        });
    }
};

// Entry point to the whole meta-model. Classes, enumerations, data types and primitive types each
// have a count and an indexed read, and can also be found by name. A client walks a list by asking
// for the count and reading 0 to count - 1.
template <class Base> class PMetaModelSpecials : public Base {
    using M = TMetaMembers;
    // Resolved anew per use, like Class in the layer for classes, and likewise meant for use
    // inside the lambdas.
    const PMetaModel& Model() const { return TargetOf<PMetaModel>(*this); }

public:
    using Base::Base;

    HRESULT GetMetaClassCount(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Model().GetMetaClassCount(); });
    }
    HRESULT GetMetaClassAt(int32_t Index, MORVANE::IMetaClass** Value) override
    {
        return ObjectResult(*this, Value, [&] {
            // Check first, then read, both against the class list. The other three indexed reads
            // repeat this order with their own counts.
            M::CheckIndex(Index, Model().GetMetaClassCount());
            return Model().GetMetaClassAt(Index);
        });
    }
    HRESULT GetMetaEnumerationCount(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Model().GetMetaEnumerationCount(); });
    }
    HRESULT GetMetaEnumerationAt(int32_t Index, MORVANE::IMetaEnumeration** Value) override
    {
        return ObjectResult(*this, Value, [&] {
            M::CheckIndex(Index, Model().GetMetaEnumerationCount());
            return Model().GetMetaEnumerationAt(Index);
        });
    }
    HRESULT GetMetaDataTypeCount(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Model().GetMetaDataTypeCount(); });
    }
    HRESULT GetMetaDataTypeAt(int32_t Index, MORVANE::IMetaDataType** Value) override
    {
        return ObjectResult(*this, Value, [&] {
            // Data types and primitive types are separate lists, so an index valid here says
            // nothing about GetMetaPrimitiveTypeAt.
            M::CheckIndex(Index, Model().GetMetaDataTypeCount());
            return Model().GetMetaDataTypeAt(Index);
        });
    }
    HRESULT GetMetaPrimitiveTypeCount(int32_t* Value) override
    {
        return ValueResult(*this, Value, [&] { return Model().GetMetaPrimitiveTypeCount(); });
    }
    HRESULT GetMetaPrimitiveTypeAt(int32_t Index, MORVANE::IMetaPrimitiveType** Value) override
    {
        return ObjectResult(*this, Value, [&] {
            M::CheckIndex(Index, Model().GetMetaPrimitiveTypeCount());
            return Model().GetMetaPrimitiveTypeAt(Index);
        });
    }
    HRESULT FindInstanceByGuid(BSTR Guid, MORVANE::IElement** ReturnValue) override
    {
        // Asks the meta-model as a whole; the method of the same name on a meta-class asks only
        // that class.
        return ObjectResult(*this, ReturnValue, [&] { return Model().FindInstanceByGuid(BstrToUtf8(Guid)); });
    }
    HRESULT FindMetaClassifier(BSTR Name, MORVANE::IMetaClassifier** ReturnValue) override
    {
        // Answers as the general IMetaClassifier. A client that already knows the kind gets the
        // specific interface directly from the finders that follow.
        return ObjectResult(
            *this, ReturnValue, [&] { return Model().FindMetaClassifier(TNameArgument(Name)); });
    }
    HRESULT FindMetaClass(BSTR Name, MORVANE::IMetaClass** ReturnValue) override
    {
        return ObjectResult(*this, ReturnValue, [&] { return Model().FindMetaClass(TNameArgument(Name)); });
    }
    HRESULT FindMetaEnumeration(BSTR Name, MORVANE::IMetaEnumeration** ReturnValue) override
    {
        return ObjectResult(
            *this, ReturnValue, [&] { return Model().FindMetaEnumeration(TNameArgument(Name)); });
    }
    HRESULT FindMetaDataType(BSTR Name, MORVANE::IMetaDataType** ReturnValue) override
    {
        return ObjectResult(
            *this, ReturnValue, [&] { return Model().FindMetaDataType(TNameArgument(Name)); });
    }
    HRESULT FindPrimitiveType(BSTR Name, MORVANE::IMetaPrimitiveType** ReturnValue) override
    {
        // Differs from its neighbours in having no "Meta" in its name, but works the same way: it
        // returns an IMetaPrimitiveType found by name.
        return ObjectResult(
            *this, ReturnValue, [&] { return Model().FindPrimitiveType(TNameArgument(Name)); });
    }
};

// Each entry pairs one interface with one layer, and the layer must override methods which that
// interface declares. A new layer has no effect until it gets an entry of this kind, and the entry
// must be visible before PSpecialsOf is first instantiated for its interface.
template <class Base> struct PSpecialsOf<MORVANE::IMetaElement, Base> {
    using Type = PMetaElementSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IMetaSlot, Base> {
    using Type = PMetaSlotSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IMetaAttribute, Base> {
    using Type = PMetaAttributeSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IMetaAssociationEnd, Base> {
    using Type = PMetaAssociationEndSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IMetaClass, Base> {
    using Type = PMetaClassSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IMetaEnumeration, Base> {
    using Type = PMetaEnumerationSpecials<Base>;
};
// The meta-model has its own entry because its layer resolves a PMetaModel target, whereas the
// element layer above resolves a PMetaElement.
template <class Base> struct PSpecialsOf<MORVANE::IMetaModel, Base> {
    using Type = PMetaModelSpecials<Base>;
};
