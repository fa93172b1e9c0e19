/*
 * Builds and queries the registry of types that describes the element classes, and holds the
 * single global instance of it. The Add methods fill four name indexes, one for each kind of
 * classifier, and hang slots on meta classes. A slot resolves its type name at the moment it is
 * declared, so types have to be declared before the slots that use them. Lookups, instance
 * creation and superclass links then go through the same indexes, and a required class that is
 * absent raises EMetaClassifierNotExist.
 */
#include "framework/model/meta_model.h"

#include "framework/model/element.h"
#include "framework/model/meta_exceptions.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PMetaModel, PMetaElement)

namespace {

PMetaModel* TheMetaModel = nullptr;

std::string DefaultOfType(const std::string& typeName)
{
    if (typeName == "Integer")
        return "0";
    if (typeName == "Boolean")
        return "False";
    if (typeName == "Real")
        return "0.0";
    return {};
}

[[noreturn]] void RaiseNoMetaClass(std::string_view name)
{
    throw EMetaClassifierNotExist("MetaClass not found (" + std::string(name) + ")");
}

// Hands its argument back so that callers can chain on it; a nil class raises before a slot is
// made for it.
PMetaClass* CheckDeclaringClass(PMetaClass* metaClass, const std::string& slotName)
{
    if (!metaClass)
        throw EMetaException("No meta class to declare " + slotName + " in");
    return metaClass;
}

} // namespace

PMetaModel::PMetaModel(std::string name)
    : PMetaElement(std::move(name))
{
}

// The destructor is protected, so a model cannot be a local variable; FreeGlobalMetaModel releases
// it through FreeObject.
PMetaModel::~PMetaModel() = default;

PMetaPrimitiveType* PMetaModel::AddMetaPrimitiveType(const std::string& name)
{
    return FPrimitiveTypes.Add(name, PObjectPtr<PMetaPrimitiveType>(new PMetaPrimitiveType(name)));
}

PMetaDataType* PMetaModel::AddMetaDataType(const std::string& name)
{
    return FDataTypes.Add(name, PObjectPtr<PMetaDataType>(new PMetaDataType(name)));
}

PMetaEnumeration* PMetaModel::AddMetaEnumeration(const std::string& name)
{
    return FEnumerations.Add(name, PObjectPtr<PMetaEnumeration>(new PMetaEnumeration(name)));
}

PMetaLiteral* PMetaModel::AddMetaLiteral(PMetaEnumeration* enumeration, const std::string& name)
{
    if (!enumeration)
        throw EMetaException("No enumeration to declare " + name + " in");
    return enumeration->AddLiteral(name);
}

PMetaClass* PMetaModel::AddMetaClass(const PClassInfo& elementClass, const std::string& name, bool isAbstract)
{
    // New elements come from the class's Create function, so a class without one, or one outside
    // PElement, is refused before the index is touched.
    if (!elementClass.InheritsFrom(PElement::ClassInfo) || !elementClass.Create)
        throw EMetaException(std::string(elementClass.Name) + " cannot make elements of " + name);
    return FClasses.Add(name, PObjectPtr<PMetaClass>(new PMetaClass(elementClass, name, isAbstract)));
}

PMetaAttribute* PMetaModel::AddMetaAttribute(PMetaClass* metaClass, const std::string& name,
    const std::string& typeName, bool isReadOnly, bool isDerived, const std::string& defaultValue)
{
    CheckDeclaringClass(metaClass, name);
    // FindMetaClassifier runs now and the slot has no setter for its type, so a type declared
    // later leaves this slot's type nil for good.
    return metaClass->AddOwnAttribute(
        PObjectPtr<PMetaAttribute>(new PMetaAttribute(name, FindMetaClassifier(typeName), isReadOnly,
            isDerived, defaultValue.empty() ? DefaultOfType(typeName) : defaultValue)));
}

PMetaReference* PMetaModel::AddMetaReference(PMetaClass* metaClass, const std::string& name,
    const std::string& typeName, bool isReadOnly, bool isDerived, MetaAggregateKind aggregate,
    const std::string& otherSide, MetaAssociationEndKind otherSideKind)
{
    return CheckDeclaringClass(metaClass, name)
        ->AddOwnReference(MakeEnd<PMetaReference>(
            name, typeName, isReadOnly, isDerived, aggregate, otherSide, otherSideKind));
}

PMetaCollection* PMetaModel::AddMetaCollection(PMetaClass* metaClass, const std::string& name,
    const std::string& typeName, bool isReadOnly, bool isDerived, MetaAggregateKind aggregate,
    const std::string& otherSide, MetaAssociationEndKind otherSideKind)
{
    return CheckDeclaringClass(metaClass, name)
        ->AddOwnCollection(MakeEnd<PMetaCollection>(
            name, typeName, isReadOnly, isDerived, aggregate, otherSide, otherSideKind));
}

template <class End>
PObjectPtr<End> PMetaModel::MakeEnd(const std::string& name, const std::string& typeName, bool isReadOnly,
    bool isDerived, MetaAggregateKind aggregate, const std::string& otherSide,
    MetaAssociationEndKind otherSideKind) const
{
    // The type is resolved here, but the other side is passed on as a name only, so two classes
    // can name each other's ends in either order of declaration. The template can be defined in
    // this source file because both of its uses, for references and collections, are in it.
    return PObjectPtr<End>(new End(
        name, FindMetaClassifier(typeName), isReadOnly, isDerived, aggregate, otherSide, otherSideKind));
}

void PMetaModel::SetSuperclass(std::string_view superclassName, std::string_view subclassName)
{
    // Both lookups come before the link is made, so a missing class changes nothing; when both are
    // missing, the message names the superclass.
    PMetaClass* superclass = MetaClassOrRaise(superclassName);
    MetaClassOrRaise(subclassName)->SetSuperclass(superclass);
}

PMetaClassifier* PMetaModel::FindMetaClassifier(std::string_view name) const
{
    // The order decides when two kinds share a name: a data type "Point" hides a meta class
    // "Point" here, while FindMetaClass still finds the class.
    if (PMetaClassifier* found = FPrimitiveTypes.Find(name))
        return found;
    if (PMetaClassifier* found = FDataTypes.Find(name))
        return found;
    if (PMetaClassifier* found = FEnumerations.Find(name))
        return found;
    return FClasses.Find(name);
}

PElement* PMetaModel::FindInstanceByGuid(std::string_view guid) const
{
    for (int i = 0; i < FClasses.GetCount(); ++i)
        if (PElement* element = FClasses.GetAt(i)->FindInstanceByGuid(guid))
            return element;
    return nullptr;
}

PElement* PMetaModel::CreateInstance(std::string_view metaClassName, const std::string& guid)
{
    return MetaClassOrRaise(metaClassName)->CreateInstance(guid);
}

bool PMetaModel::IsKindOf(std::string_view metaClassName, std::string_view ancestorName) const
{
    // An unknown class answers false here, where CreateInstance and SetSuperclass raise.
    const PMetaClass* metaClass = FClasses.Find(metaClassName);
    return metaClass && metaClass->IsKindOf(ancestorName);
}

void PMetaModel::ClearInstances()
{
    for (int i = 0; i < FClasses.GetCount(); ++i)
        FClasses.GetAt(i)->ClearInstances();
}

PMetaClass* PMetaModel::MetaClassOrRaise(std::string_view name) const
{
    PMetaClass* metaClass = FClasses.Find(name);
    if (!metaClass)
        RaiseNoMetaClass(name);
    return metaClass;
}

PMetaModel* GlobalMetaModel()
{
    return TheMetaModel;
}

PMetaModel& CreateGlobalMetaModel()
{
    if (!TheMetaModel) {
        // The primitive types go in at once, so attributes declared afterwards can resolve
        // "Integer" and the others. A repeated call skips the whole block and declares nothing
        // twice.
        TheMetaModel = new PMetaModel("UML");
        for (const char* type : { "Integer", "Real", "Boolean", "String" })
            TheMetaModel->AddMetaPrimitiveType(type);
    }
    return *TheMetaModel;
}

void FreeGlobalMetaModel()
{
    PMetaModel* model = TheMetaModel;
    // Cleared before the model is freed, so code that runs during destruction and asks for the
    // global model gets nil instead of a half-destroyed object.
    TheMetaModel = nullptr;
    FreeObject(model);
}
