#pragma once

#include "framework/model/meta_element.h"

class PMetaClass;
struct PSlotAccess;

// An attribute, reference or collection of a meta class.
class PMetaSlot : public PMetaElement {
    MORVANE_DECLARE_CLASS(PMetaSlot)
public:
    PMetaSlot(std::string name, PMetaClassifier* typeRef, bool isReadOnly, bool isDerived)
        : PMetaElement(std::move(name))
        , FTypeRef(typeRef)
        , FIsReadOnly(isReadOnly)
        , FIsDerived(isDerived)
    {
    }

    // Nil when the type name was not declared.
    PMetaClassifier* GetTypeRef() const { return FTypeRef; }
    // Reported to clients only.
    bool IsReadOnly() const { return FIsReadOnly; }
    // Not saved, loaded, disconnected or kept in mementos; destruction still clears it.
    bool IsDerived() const { return FIsDerived; }

    // How its class's generated code reaches the slot by position; nil for a slot of a
    // hand-written class, which is reached by name.
    const PSlotAccess* GetAccess() const { return FAccess; }
    int GetAccessIndex() const { return FAccessIndex; }
    void SetAccess(const PSlotAccess* access, int index)
    {
        FAccess = access;
        FAccessIndex = index;
    }

private:
    PMetaClassifier* FTypeRef;
    const PSlotAccess* FAccess = nullptr;
    int FAccessIndex = -1;
    bool FIsReadOnly;
    bool FIsDerived;
};

class PMetaAttribute : public PMetaSlot {
    MORVANE_DECLARE_CLASS(PMetaAttribute)
public:
    PMetaAttribute(
        std::string name, PMetaClassifier* typeRef, bool isReadOnly, bool isDerived, std::string defaultValue)
        : PMetaSlot(std::move(name), typeRef, isReadOnly, isDerived)
        , FDefaultValue(std::move(defaultValue))
    {
    }

    // Acts in persistence only.
    const std::string& GetDefaultValue() const { return FDefaultValue; }
    // The type's name; empty when the type was not declared.
    const std::string& GetTypeName() const;

private:
    std::string FDefaultValue;
};

class PMetaAssociationEnd : public PMetaSlot {
    MORVANE_DECLARE_CLASS(PMetaAssociationEnd)
public:
    PMetaAssociationEnd(MetaAssociationEndKind kind, std::string name, PMetaClassifier* typeRef,
        bool isReadOnly, bool isDerived, MetaAggregateKind aggregate, std::string otherSide,
        MetaAssociationEndKind otherSideKind)
        : PMetaSlot(std::move(name), typeRef, isReadOnly, isDerived)
        , FKind(kind)
        , FAggregate(aggregate)
        , FOtherSide(std::move(otherSide))
        , FOtherSideKind(otherSideKind)
    {
    }

    MetaAssociationEndKind GetKind() const { return FKind; }
    MetaAggregateKind GetAggregate() const { return FAggregate; }
    // Only composite ends own their targets; aggregate behaves like none.
    bool IsComposite() const { return FAggregate == makComposite; }
    const std::string& GetOtherSide() const { return FOtherSide; }
    MetaAssociationEndKind GetOtherSideKind() const { return FOtherSideKind; }
    // The opposite end declared on the type's class; nil when there is none.
    PMetaAssociationEnd* GetOtherSideEnd() const;

private:
    MetaAssociationEndKind FKind;
    MetaAggregateKind FAggregate;
    std::string FOtherSide;
    MetaAssociationEndKind FOtherSideKind;
};

// A single-valued end.
class PMetaReference : public PMetaAssociationEnd {
    MORVANE_DECLARE_CLASS(PMetaReference)
public:
    PMetaReference(std::string name, PMetaClassifier* typeRef, bool isReadOnly, bool isDerived,
        MetaAggregateKind aggregate, std::string otherSide, MetaAssociationEndKind otherSideKind)
        : PMetaAssociationEnd(maeReference, std::move(name), typeRef, isReadOnly, isDerived, aggregate,
            std::move(otherSide), otherSideKind)
    {
    }
};

// A multi-valued end.
class PMetaCollection : public PMetaAssociationEnd {
    MORVANE_DECLARE_CLASS(PMetaCollection)
public:
    PMetaCollection(std::string name, PMetaClassifier* typeRef, bool isReadOnly, bool isDerived,
        MetaAggregateKind aggregate, std::string otherSide, MetaAssociationEndKind otherSideKind)
        : PMetaAssociationEnd(maeCollection, std::move(name), typeRef, isReadOnly, isDerived, aggregate,
            std::move(otherSide), otherSideKind)
        , FCountName("#" + GetName())
    {
    }

    // The name its item count is stored under.
    const std::string& GetCountName() const { return FCountName; }

private:
    std::string FCountName;
};
