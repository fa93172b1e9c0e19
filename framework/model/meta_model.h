#pragma once

#include "framework/core/name_index.h"
#include "framework/model/meta_class.h"

#include <string>
#include <string_view>

// The reflective description of every element class, declared in code at start-up.
// It owns its classifiers; names are looked up exactly through hashed indexes.
class PMetaModel : public PMetaElement {
    MORVANE_DECLARE_CLASS_REFERENCE(PMetaModel)
public:
    explicit PMetaModel(std::string name);

    PMetaPrimitiveType* AddMetaPrimitiveType(const std::string& name);
    PMetaDataType* AddMetaDataType(const std::string& name);
    PMetaEnumeration* AddMetaEnumeration(const std::string& name);
    PMetaLiteral* AddMetaLiteral(PMetaEnumeration* enumeration, const std::string& name);
    PMetaClass* AddMetaClass(const PClassInfo& elementClass, const std::string& name, bool isAbstract);
    // An empty default takes the type's: "0" for Integer, "False" for Boolean, "0.0" for
    // Real, empty for every other type. A type name not declared leaves TypeRef nil.
    PMetaAttribute* AddMetaAttribute(PMetaClass* metaClass, const std::string& name,
        const std::string& typeName, bool isReadOnly, bool isDerived, const std::string& defaultValue = {});
    PMetaReference* AddMetaReference(PMetaClass* metaClass, const std::string& name,
        const std::string& typeName, bool isReadOnly, bool isDerived, MetaAggregateKind aggregate,
        const std::string& otherSide, MetaAssociationEndKind otherSideKind);
    PMetaCollection* AddMetaCollection(PMetaClass* metaClass, const std::string& name,
        const std::string& typeName, bool isReadOnly, bool isDerived, MetaAggregateKind aggregate,
        const std::string& otherSide, MetaAssociationEndKind otherSideKind);
    // Both classes must be declared, else EMetaClassifierNotExist.
    void SetSuperclass(std::string_view superclassName, std::string_view subclassName);

    // Declaration order; nil out of range.
    int GetMetaClassCount() const { return FClasses.GetCount(); }
    PMetaClass* GetMetaClassAt(int index) const { return FClasses.GetAt(index); }
    int GetMetaEnumerationCount() const { return FEnumerations.GetCount(); }
    PMetaEnumeration* GetMetaEnumerationAt(int index) const { return FEnumerations.GetAt(index); }
    int GetMetaDataTypeCount() const { return FDataTypes.GetCount(); }
    PMetaDataType* GetMetaDataTypeAt(int index) const { return FDataTypes.GetAt(index); }
    int GetMetaPrimitiveTypeCount() const { return FPrimitiveTypes.GetCount(); }
    PMetaPrimitiveType* GetMetaPrimitiveTypeAt(int index) const { return FPrimitiveTypes.GetAt(index); }

    PMetaClass* FindMetaClass(std::string_view name) const { return FClasses.Find(name); }
    PMetaEnumeration* FindMetaEnumeration(std::string_view name) const { return FEnumerations.Find(name); }
    PMetaDataType* FindMetaDataType(std::string_view name) const { return FDataTypes.Find(name); }
    PMetaPrimitiveType* FindPrimitiveType(std::string_view name) const { return FPrimitiveTypes.Find(name); }
    // Primitive types, then data types, enumerations and meta classes.
    PMetaClassifier* FindMetaClassifier(std::string_view name) const;

    // Linear over every meta class's own elements, in declaration order.
    PElement* FindInstanceByGuid(std::string_view guid) const;
    // Raises EMetaClassifierNotExist "MetaClass not found (" + name + ")".
    PElement* CreateInstance(std::string_view metaClassName, const std::string& guid = {});
    bool IsKindOf(std::string_view metaClassName, std::string_view ancestorName) const;
    void ClearInstances();

protected:
    ~PMetaModel() override;

private:
    PMetaClass* MetaClassOrRaise(std::string_view name) const;
    template <class End>
    PObjectPtr<End> MakeEnd(const std::string& name, const std::string& typeName, bool isReadOnly,
        bool isDerived, MetaAggregateKind aggregate, const std::string& otherSide,
        MetaAssociationEndKind otherSideKind) const;

    PNameIndex<PMetaClass, PObjectPtr<PMetaClass>> FClasses;
    PNameIndex<PMetaPrimitiveType, PObjectPtr<PMetaPrimitiveType>> FPrimitiveTypes;
    PNameIndex<PMetaDataType, PObjectPtr<PMetaDataType>> FDataTypes;
    PNameIndex<PMetaEnumeration, PObjectPtr<PMetaEnumeration>> FEnumerations;
};

// The program's one meta-model; nil before CreateGlobalMetaModel and after
// FreeGlobalMetaModel.
PMetaModel* GlobalMetaModel();
// Makes "UML" with the primitive types "Integer", "Real", "Boolean" and "String", in that
// order; answers the existing one when it was made already.
PMetaModel& CreateGlobalMetaModel();
// Frees every classifier and slot; elements are not freed.
void FreeGlobalMetaModel();
