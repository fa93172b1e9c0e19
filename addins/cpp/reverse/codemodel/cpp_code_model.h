/*
 * Declares a tree in which every attached element sits in one owner's list or slot and points back
 * to that owner. The private links and lists are written through friend declarations, by the
 * factory when an element is made and by the Set... and Add... calls when it moves, so outside
 * code sees the lists only as const. The other setters store a value and check nothing. One link
 * crosses the tree: a typedef and the type defined inside it know each other without either owning
 * the other. Visitors walk the tree from any element downwards.
 */
#pragma once

#include "addins/kit/parse/owned_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The C++ code model: what reverse engineering read from a set of source files, as one tree of
// namespaces, types, members and their parts, independent of the parser and of the UML model.
// Texts are kept as the source wrote them.
//
// Ownership: every owner holds its parts in ordered lists (kit::TOwnedList) and destroys them with
// itself, the last one first. The back links (Namespace, OwnerClass, ...) are plain pointers;
// the Set... operations move an element from its old owner's list to the new owner's.
namespace kestrum {

class PCppVisitor;

// Base of everything in the tree. It knows the name only; the back link to the owner is declared
// in the derived classes, since the kind of owner differs.
class PCppElement {
public:
    PCppElement() = default;
    // No copies, and therefore no implicit moves: other elements hold plain pointers to this one,
    // so it has to keep its address for life. Moving to another owner passes on the unique_ptr,
    // not the object.
    PCppElement(const PCppElement&) = delete;
    PCppElement& operator=(const PCppElement&) = delete;
    // Virtual because lists destroy their parts through a base pointer, such as an enumeration
    // held as a PCppType.
    virtual ~PCppElement() = default;

    const std::string& GetName() const { return FName; }
    // Accepts any text, including an empty or duplicate name. The owner is not told of a rename,
    // and neither is an index kept elsewhere by name.
    void SetName(std::string name) { FName = std::move(name); }

    // Visits the element itself, then its parts.
    virtual void Accept(PCppVisitor& visitor);

private:
    std::string FName;
};

// Receives each element as a plain PCppElement, so a visitor that treats kinds differently has to
// find the actual type itself, for instance with dynamic_cast. Accept decides the order and the
// descent; Visit has no way to stop the walk.
class PCppVisitor {
public:
    virtual ~PCppVisitor() = default;
    virtual void Visit(PCppElement& element) = 0;
};

// Counts every element it visits.
class PElementCounter : public PCppVisitor {
public:
    void Reset() { FCount = 0; }
    int GetCount() const { return FCount; }
    void Visit(PCppElement&) override { ++FCount; }

private:
    // Keeps adding up over several Accept calls until Reset, so one counter can total several
    // trees.
    int FCount = 0;
};

// Named ahead because the owners below refer to parts that are defined further down.
class PCppType;
class PCppClassType;
class PCppTypeDef;
class PCppUsingDeclaration;
class PCppNamespaceAlias;
class PCppFunctionMember;
class PCppTemplate;
class PCppEnumeration;

// A scope with five separate lists. The order between elements of different lists, say a typedef
// written between two classes, is not recorded.
class PCppNamespace : public PCppElement {
public:
    // A flag set by the caller, not worked out from the parent: a namespace without a parent is
    // not global until SetGlobal says so.
    bool IsGlobal() const { return FGlobal; }
    void SetGlobal(bool value) { FGlobal = value; }
    PCppNamespace* GetParent() const { return FParent; }
    // Moves this namespace into `parent`'s child namespaces; the root of a tree has none.
    void SetParent(PCppNamespace* parent);
    // Takes a type that belongs nowhere yet.
    PCppType* AddType(std::unique_ptr<PCppType> type);

    const kit::TOwnedList<PCppType>& Types() const { return FTypes; }
    const kit::TOwnedList<PCppNamespace>& Namespaces() const { return FNamespaces; }
    const kit::TOwnedList<PCppUsingDeclaration>& UsingDeclarations() const { return FUsingDeclarations; }
    const kit::TOwnedList<PCppTypeDef>& TypeDefs() const { return FTypeDefs; }
    const kit::TOwnedList<PCppNamespaceAlias>& Aliases() const { return FAliases; }

    void Accept(PCppVisitor& visitor) override;

private:
    // PCppType and PCppTypeDef need the private lists to take themselves out in Detach. Using
    // declarations and aliases have no such move and stay in the namespace they were made for.
    friend class PCppType;
    friend class PCppTypeDef;
    friend class PCodeModelFactory;
    bool FGlobal = false;
    PCppNamespace* FParent = nullptr;
    // Members are destroyed in reverse order, so the typedefs below go before these types and can
    // still unlink themselves from a living type.
    kit::TOwnedList<PCppType> FTypes;
    kit::TOwnedList<PCppNamespace> FNamespaces;
    kit::TOwnedList<PCppUsingDeclaration> FUsingDeclarations;
    kit::TOwnedList<PCppTypeDef> FTypeDefs;
    kit::TOwnedList<PCppNamespaceAlias> FAliases;
};

// Access codes as written: 0 none, 1 private, 2 protected, 3 public.
class PCppMember : public PCppElement {
public:
    uint8_t GetAccess() const { return FAccess; }
    void SetAccess(uint8_t value) { FAccess = value; }
    const std::string& GetDeclspec() const { return FDeclspec; }
    void SetDeclspec(std::string value) { FDeclspec = std::move(value); }

private:
    uint8_t FAccess = 0;
    std::string FDeclspec;
};

// Common part of classes and enumerations. At most one of FNamespace and FOuterType is set, and
// both are null while the type waits for an owner. Any type can hold nested types, since the list
// is declared here and not in the class type.
class PCppType : public PCppMember {
public:
    ~PCppType() override;

    // Handed out by reference for callers to fill in place; the model stores these texts and does
    // not interpret them.
    std::vector<std::string>& LookupScopes() { return FLookupScopes; }
    const std::vector<std::string>& LookupScopes() const { return FLookupScopes; }
    PCppNamespace* GetNamespace() const { return FNamespace; }
    PCppType* GetOuterType() const { return FOuterType; }
    // Attach the type to a namespace or an outer type; it leaves the place it had.
    // A type attached to neither (one waiting for its owner) is held by its maker as a
    // unique_ptr and handed over with AddType or AddNestedType instead.
    void SetNamespace(PCppNamespace* owner);
    // Takes the type out of a namespace as well as out of another outer type. Null raises for a
    // nested type and does nothing for one that has no outer type.
    void SetOuterType(PCppType* owner);
    const kit::TOwnedList<PCppType>& NestedTypes() const { return FNestedTypes; }
    // Takes ownership of a type that has no owner yet and raises if either owner link is set.
    // Returns the same object as a plain pointer, valid as long as the tree keeps it.
    PCppType* AddNestedType(std::unique_ptr<PCppType> type);
    // The typedefs that define this type (not owned).
    const std::vector<PCppTypeDef*>& DefiningTypeDefs() const { return FDefiningTypeDefs; }

    void Accept(PCppVisitor& visitor) override;

private:
    friend class PCppNamespace;
    // The typedef and the type each write the other's private link: SetDefinedType edits
    // FDefiningTypeDefs, and the type's destructor clears FDefinedType.
    friend class PCppTypeDef;
    friend class PCodeModelFactory;
    // Leaves the owner's list; the caller holds the result.
    std::unique_ptr<PCppType> Detach();

    std::vector<std::string> FLookupScopes;
    PCppNamespace* FNamespace = nullptr;
    PCppType* FOuterType = nullptr;
    kit::TOwnedList<PCppType> FNestedTypes;
    // A typedef enters and leaves this list through SetDefinedType. The type's destructor clears
    // the typedefs' links directly, because SetDefinedType would erase from the list while it is
    // being walked.
    std::vector<PCppTypeDef*> FDefiningTypeDefs;
};

class PCppBase;
class PCppDataMember;
class PCppFriendClass;

// A class, struct, union or interface with its parts. The flags are independent of each other and
// of the members: adding a pure virtual function does not make IsAbstract true.
class PCppClassType : public PCppType {
public:
    ~PCppClassType() override;

    // 0 class, 1 struct, 2 union, 3 interface.
    int GetClassKey() const { return FClassKey; }
    void SetClassKey(int value) { FClassKey = value; }
    bool IsAbstract() const { return FAbstract; }
    void SetAbstract(bool value) { FAbstract = value; }
    bool IsGc() const { return FGc; }
    void SetGc(bool value) { FGc = value; }
    bool IsNoGc() const { return FNoGc; }
    void SetNoGc(bool value) { FNoGc = value; }
    bool IsSealed() const { return FSealed; }
    void SetSealed(bool value) { FSealed = value; }
    bool IsValue() const { return FValue; }
    void SetValue(bool value) { FValue = value; }
    bool IsEvent() const { return FEvent; }
    void SetEvent(bool value) { FEvent = value; }

    const kit::TOwnedList<PCppBase>& Bases() const { return FBases; }
    const kit::TOwnedList<PCppDataMember>& DataMembers() const { return FDataMembers; }
    const kit::TOwnedList<PCppFunctionMember>& FunctionMembers() const { return FFunctionMembers; }
    // Null for a class that was given no template.
    PCppTemplate* GetTemplate() const { return FTemplate.get(); }
    const kit::TOwnedList<PCppTypeDef>& TypeDefs() const { return FTypeDefs; }
    const kit::TOwnedList<PCppFriendClass>& Friends() const { return FFriends; }

    void Accept(PCppVisitor& visitor) override;

private:
    // The parts are friends so that their SetOwnerClass can reach the list or slot they are held
    // in.
    friend class PCppBase;
    friend class PCppDataMember;
    friend class PCppFunctionMember;
    friend class PCppTemplate;
    friend class PCppTypeDef;
    friend class PCppFriendClass;
    friend class PCodeModelFactory;
    int FClassKey = 0;
    bool FAbstract = false;
    bool FGc = false;
    bool FNoGc = false;
    bool FSealed = false;
    bool FValue = false;
    bool FEvent = false;
    kit::TOwnedList<PCppBase> FBases;
    kit::TOwnedList<PCppDataMember> FDataMembers;
    kit::TOwnedList<PCppFunctionMember> FFunctionMembers;
    std::unique_ptr<PCppTemplate> FTemplate;
    // Destroyed before the nested types, which live in the base class part, so a typedef here
    // unlinks from a nested type that still exists.
    kit::TOwnedList<PCppTypeDef> FTypeDefs;
    kit::TOwnedList<PCppFriendClass> FFriends;
};

class PCppEnumerationItem : public PCppElement {
public:
    // The text of the value, empty until set. Nothing here counts on from the item before: for
    // enum { A = 4, B } the model does not work out 5 for B.
    const std::string& GetValue() const { return FValue; }
    void SetValue(std::string value) { FValue = std::move(value); }
    PCppEnumeration* GetEnumeration() const { return FEnumeration; }
    // Moves the item to another enumeration. Null raises for an item that has an enumeration.
    void SetEnumeration(PCppEnumeration* owner);

private:
    friend class PCodeModelFactory;
    std::string FValue;
    PCppEnumeration* FEnumeration = nullptr;
};

class PCppEnumeration : public PCppType {
public:
    const kit::TOwnedList<PCppEnumerationItem>& Items() const { return FItems; }
    void Accept(PCppVisitor& visitor) override;

private:
    friend class PCppEnumerationItem;
    friend class PCodeModelFactory;
    kit::TOwnedList<PCppEnumerationItem> FItems;
};

// One declared variable of a class. The type name and the pointer form are separate texts, so a
// reader of the model needs both to rebuild the full type.
class PCppDataMember : public PCppMember {
public:
    const std::string& GetTypeName() const { return FTypeName; }
    void SetTypeName(std::string value) { FTypeName = std::move(value); }
    const std::string& GetPointerForm() const { return FPointerForm; }
    void SetPointerForm(std::string value) { FPointerForm = std::move(value); }
    bool IsConst() const { return FConst; }
    void SetConst(bool value) { FConst = value; }
    bool IsStatic() const { return FStatic; }
    void SetStatic(bool value) { FStatic = value; }
    bool IsMutable() const { return FMutable; }
    void SetMutable(bool value) { FMutable = value; }
    bool IsVolatile() const { return FVolatile; }
    void SetVolatile(bool value) { FVolatile = value; }
    const std::string& GetInitializer() const { return FInitializer; }
    void SetInitializer(std::string value) { FInitializer = std::move(value); }
    // Text and not a number, because C++ allows a constant expression as the width of a bit field.
    const std::string& GetBitWidth() const { return FBitWidth; }
    void SetBitWidth(std::string value) { FBitWidth = std::move(value); }
    bool IsGc() const { return FGc; }
    void SetGc(bool value) { FGc = value; }
    bool IsNoGc() const { return FNoGc; }
    void SetNoGc(bool value) { FNoGc = value; }
    bool IsEvent() const { return FEvent; }
    void SetEvent(bool value) { FEvent = value; }
    const std::string& GetBased() const { return FBased; }
    void SetBased(std::string value) { FBased = std::move(value); }
    PCppClassType* GetOwnerClass() const { return FOwnerClass; }
    void SetOwnerClass(PCppClassType* owner);

private:
    friend class PCodeModelFactory;
    std::string FTypeName;
    std::string FPointerForm;
    bool FConst = false;
    bool FStatic = false;
    bool FMutable = false;
    bool FVolatile = false;
    std::string FInitializer;
    std::string FBitWidth;
    bool FGc = false;
    bool FNoGc = false;
    bool FEvent = false;
    std::string FBased;
    PCppClassType* FOwnerClass = nullptr;
};

// What value and type parameters of a template share, so that one list can keep both kinds in
// order, as template <class T, int N> needs.
class PCppAbstractParameter : public PCppElement {
public:
    PCppTemplate* GetTemplate() const { return FTemplate; }
    void SetTemplate(PCppTemplate* owner);

private:
    friend class PCodeModelFactory;
    PCppTemplate* FTemplate = nullptr;
};

// Serves as a function parameter and as a template's value parameter. One made by the factory has
// either FFunction or FTemplate set, never both, and the Set... calls cannot switch it from one
// kind to the other.
class PCppParameter : public PCppAbstractParameter {
public:
    const std::string& GetTypeName() const { return FTypeName; }
    void SetTypeName(std::string value) { FTypeName = std::move(value); }
    const std::string& GetPointerForm() const { return FPointerForm; }
    void SetPointerForm(std::string value) { FPointerForm = std::move(value); }
    const std::string& GetDefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(std::string value) { FDefaultValue = std::move(value); }
    bool IsConst() const { return FConst; }
    void SetConst(bool value) { FConst = value; }
    // Null for a parameter that belongs to a template; GetTemplate is null for one that belongs to
    // a function.
    PCppFunctionMember* GetFunction() const { return FFunction; }
    void SetFunction(PCppFunctionMember* owner);

private:
    friend class PCodeModelFactory;
    std::string FTypeName;
    std::string FPointerForm;
    std::string FDefaultValue;
    bool FConst = false;
    PCppFunctionMember* FFunction = nullptr;
};

// 0 written as "class", 1 as "typename".
class PCppTypeParameter : public PCppAbstractParameter {
public:
    int GetKey() const { return FKey; }
    void SetKey(int value) { FKey = value; }

private:
    int FKey = 0;
};

// One function of a class, friend functions and macro uses included, told apart by flags. The
// flags do not imply each other: SetPureVirtual leaves IsVirtual as it was, so whoever fills the
// element sets each one that applies.
class PCppFunctionMember : public PCppMember {
public:
    const std::string& GetReturnType() const { return FReturnType; }
    void SetReturnType(std::string value) { FReturnType = std::move(value); }
    const std::string& GetReturnPointerForm() const { return FReturnPointerForm; }
    void SetReturnPointerForm(std::string value) { FReturnPointerForm = std::move(value); }
    bool IsVirtual() const { return FVirtual; }
    void SetVirtual(bool value) { FVirtual = value; }
    bool IsPureVirtual() const { return FPureVirtual; }
    void SetPureVirtual(bool value) { FPureVirtual = value; }
    bool IsStatic() const { return FStatic; }
    void SetStatic(bool value) { FStatic = value; }
    bool IsOperator() const { return FOperator; }
    void SetOperator(bool value) { FOperator = value; }
    bool IsInline() const { return FInline; }
    void SetInline(bool value) { FInline = value; }
    bool IsConst() const { return FConst; }
    void SetConst(bool value) { FConst = value; }
    bool IsConstructor() const { return FConstructor; }
    void SetConstructor(bool value) { FConstructor = value; }
    bool IsDestructor() const { return FDestructor; }
    void SetDestructor(bool value) { FDestructor = value; }
    bool IsFriend() const { return FFriend; }
    void SetFriend(bool value) { FFriend = value; }
    bool IsMacro() const { return FMacro; }
    void SetMacro(bool value) { FMacro = value; }
    const std::string& GetThrowList() const { return FThrowList; }
    void SetThrowList(std::string value) { FThrowList = std::move(value); }
    bool IsSealed() const { return FSealed; }
    void SetSealed(bool value) { FSealed = value; }
    bool IsEvent() const { return FEvent; }
    void SetEvent(bool value) { FEvent = value; }
    // 0 none, 1 __cdecl, 2 __stdcall, 3 __fastcall.
    int GetCallingConvention() const { return FCallingConvention; }
    void SetCallingConvention(int value) { FCallingConvention = value; }
    // Kept apart from IsInline and IsMsInline, so code that asks whether a function was marked
    // inline in any form has to test all three.
    bool IsForceInline() const { return FForceInline; }
    void SetForceInline(bool value) { FForceInline = value; }
    bool IsMsInline() const { return FMsInline; }
    void SetMsInline(bool value) { FMsInline = value; }
    bool IsProperty() const { return FProperty; }
    void SetProperty(bool value) { FProperty = value; }
    PCppClassType* GetOwnerClass() const { return FOwnerClass; }
    // The parameters go along with the function, since they hang on it and not on the class.
    void SetOwnerClass(PCppClassType* owner);
    const kit::TOwnedList<PCppParameter>& Parameters() const { return FParameters; }

    void Accept(PCppVisitor& visitor) override;

private:
    friend class PCppParameter;
    friend class PCodeModelFactory;
    std::string FReturnType;
    std::string FReturnPointerForm;
    bool FVirtual = false;
    bool FPureVirtual = false;
    bool FStatic = false;
    bool FOperator = false;
    bool FInline = false;
    bool FConst = false;
    bool FConstructor = false;
    bool FDestructor = false;
    bool FFriend = false;
    bool FMacro = false;
    std::string FThrowList;
    bool FSealed = false;
    bool FEvent = false;
    int FCallingConvention = 0;
    bool FForceInline = false;
    bool FMsInline = false;
    bool FProperty = false;
    PCppClassType* FOwnerClass = nullptr;
    // Overloads are separate function members of the same name, each with its own list here.
    kit::TOwnedList<PCppParameter> FParameters;
};

// One name declared by a typedef (or an alias declaration), in a namespace or a class.
class PCppTypeDef : public PCppElement {
public:
    ~PCppTypeDef() override;

    const std::string& GetTypeName() const { return FTypeName; }
    void SetTypeName(std::string value) { FTypeName = std::move(value); }
    const std::string& GetPointerForm() const { return FPointerForm; }
    void SetPointerForm(std::string value) { FPointerForm = std::move(value); }
    PCppNamespace* GetNamespace() const { return FNamespace; }
    void SetNamespace(PCppNamespace* owner);
    // Null for a typedef in a namespace, as GetNamespace is for one in a class. Moving from one
    // kind of owner to the other clears the old link.
    PCppClassType* GetOwnerClass() const { return FOwnerClass; }
    void SetOwnerClass(PCppClassType* owner);
    // The type defined inside the typedef itself; not owned.
    PCppType* GetDefinedType() const { return FDefinedType; }
    // Null removes the link. The type records this typedef in turn, and whichever of the two is
    // destroyed first clears the other's side. Moving the typedef to another owner leaves the link
    // alone.
    void SetDefinedType(PCppType* type);

private:
    friend class PCppType;
    friend class PCodeModelFactory;
    std::unique_ptr<PCppTypeDef> Detach();
    std::string FTypeName;
    std::string FPointerForm;
    PCppNamespace* FNamespace = nullptr;
    PCppClassType* FOwnerClass = nullptr;
    PCppType* FDefinedType = nullptr;
};

// Has no parts and no setter for its owner; the name is the only content the model keeps for it.
class PCppUsingDeclaration : public PCppElement {
public:
    PCppNamespace* GetNamespace() const { return FNamespace; }

private:
    friend class PCodeModelFactory;
    PCppNamespace* FNamespace = nullptr;
};

class PCppNamespaceAlias : public PCppElement {
public:
    PCppNamespace* GetNamespace() const { return FNamespace; }

private:
    friend class PCodeModelFactory;
    PCppNamespace* FNamespace = nullptr;
};

// One entry of a class's base list. The base is known by its name alone, with no pointer to the
// class of that name, so finding that class is left to the user of the model.
class PCppBase : public PCppElement {
public:
    // Held here because a base is not a PCppMember; it stays 0 until set.
    uint8_t GetAccess() const { return FAccess; }
    void SetAccess(uint8_t value) { FAccess = value; }
    bool IsVirtual() const { return FVirtual; }
    void SetVirtual(bool value) { FVirtual = value; }
    PCppClassType* GetOwnerClass() const { return FOwnerClass; }
    void SetOwnerClass(PCppClassType* owner);

private:
    friend class PCodeModelFactory;
    uint8_t FAccess = 0;
    bool FVirtual = false;
    PCppClassType* FOwnerClass = nullptr;
};

// Names a befriended class as text, without a link to it. Befriended functions are function
// members with IsFriend set instead.
class PCppFriendClass : public PCppElement {
public:
    PCppClassType* GetOwnerClass() const { return FOwnerClass; }
    void SetOwnerClass(PCppClassType* owner);

private:
    friend class PCodeModelFactory;
    PCppClassType* FOwnerClass = nullptr;
};

class PCppTemplate : public PCppElement {
public:
    PCppClassType* GetOwnerClass() const { return FOwnerClass; }
    // Makes this the template of `owner`; the class it had before loses it.
    void SetOwnerClass(PCppClassType* owner);
    // Holds type and value parameters mixed, in order. Which kind an entry is shows only in its
    // actual class, PCppTypeParameter or PCppParameter.
    const kit::TOwnedList<PCppAbstractParameter>& Parameters() const { return FParameters; }

    void Accept(PCppVisitor& visitor) override;

private:
    friend class PCppAbstractParameter;
    friend class PCodeModelFactory;
    PCppClassType* FOwnerClass = nullptr;
    kit::TOwnedList<PCppAbstractParameter> FParameters;
};

// Makes elements already attached to their owner.
class PCodeModelFactory {
public:
    // Each New... call needs an owner that is not null, and the owner keeps the object; the
    // returned pointer must not be deleted. The new element is blank, so its name and texts are
    // set afterwards.
    PCppNamespace* NewNamespace(PCppNamespace* owner) const;
    PCppNamespaceAlias* NewNamespaceAlias(PCppNamespace* owner) const;
    PCppUsingDeclaration* NewUsing(PCppNamespace* owner) const;
    PCppTypeDef* NewTypeDef(PCppNamespace* owner) const;
    PCppClassType* NewClass(PCppNamespace* owner) const;
    // Takes any type as owner, so the result's outer type need not be a class.
    PCppClassType* NewNestedClass(PCppType* owner) const;
    PCppEnumeration* NewEnumeration(PCppNamespace* owner) const;
    PCppEnumeration* NewNestedEnumeration(PCppType* owner) const;
    PCppEnumerationItem* NewEnumerationItem(PCppEnumeration* owner) const;
    PCppBase* NewBase(PCppClassType* owner) const;
    PCppDataMember* NewDataMember(PCppClassType* owner) const;
    PCppFunctionMember* NewFunctionMember(PCppClassType* owner) const;
    PCppFriendClass* NewFriend(PCppClassType* owner) const;
    PCppTypeDef* NewClassTypeDef(PCppClassType* owner) const;
    // A class has room for one template, so a second call destroys the first along with its
    // parameters.
    PCppTemplate* NewTemplate(PCppClassType* owner) const;
    PCppParameter* NewParameter(PCppFunctionMember* owner) const;
    // For a parameter such as int N in template <int N>. It fills the template link and leaves the
    // function link null, the reverse of NewParameter.
    PCppParameter* NewTemplateValueParameter(PCppTemplate* owner) const;
    PCppTypeParameter* NewTypeParameter(PCppTemplate* owner) const;
    // A class attached to nothing, for a type whose owner is not known yet.
    std::unique_ptr<PCppClassType> NewDetachedClass() const;
};

} // namespace kestrum
