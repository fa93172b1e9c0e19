/*
 * Carries out the moves, the walks and the making of the model's elements. A move takes the
 * element out of its owner's list as a unique_ptr, rewrites the back link and hands it to the new
 * owner, so list and link agree again when the call returns. Parts with one kind of owner list go
 * through MoveTo; types and typedefs, which may sit in a namespace or inside a type, go through
 * Detach first. Accept follows ownership downwards, and the factory sets link and list together.
 */
#include "addins/cpp/reverse/codemodel/cpp_code_model.h"

#include "platform/rtl/exceptions.h"

namespace kestrum {

namespace {

// Shared refusal of the Set... moves, for an element that no list holds or a null new owner. It is
// raised while links and lists are still as they were.
[[noreturn]] void RaiseUnowned()
{
    throw Exception("An element that belongs nowhere cannot change its owner.");
}

// Moves `item` from the list of its present owner to the list of `owner`.
template <typename T, typename Owner, typename Base = T>
void MoveTo(T* item, Owner*& link, Owner* owner, kit::TOwnedList<Base> Owner::*list)
{
    // Covers null to null as well: an unattached element given no owner is left alone, whereas
    // null for an attached element raises below.
    if (owner == link)
        return;
    if (!link || !owner)
        RaiseUnowned();
    // The old list is reached through the link, so Take has to come before the link changes. Until
    // Add, self alone keeps the element alive.
    std::unique_ptr<Base> self = (link->*list).Take(item);
    link = owner;
    (owner->*list).Add(std::move(self));
}

// Walks the live list, not a copy, so a visitor that moves or removes elements acts on the very
// list being walked.
template <typename T> void AcceptAll(const kit::TOwnedList<T>& list, PCppVisitor& visitor)
{
    for (T* item : list)
        item->Accept(visitor);
}

} // namespace

// Used as it stands by elements without parts, such as data members, bases and typedefs: one Visit
// and no descent.
void PCppElement::Accept(PCppVisitor& visitor)
{
    visitor.Visit(*this);
}

// --- namespaces ------------------------------------------------------------------------

void PCppNamespace::SetParent(PCppNamespace* parent)
{
    MoveTo(this, FParent, parent, &PCppNamespace::FNamespaces);
}

// Sets the back link and takes ownership in one step. SetNamespace and the factory both come
// through here, so the check for an earlier owner covers them too.
PCppType* PCppNamespace::AddType(std::unique_ptr<PCppType> type)
{
    if (type->FNamespace || type->FOuterType)
        throw Exception("The type belongs to another owner already.");
    type->FNamespace = this;
    return FTypes.Add(std::move(type));
}

void PCppNamespace::Accept(PCppVisitor& visitor)
{
    visitor.Visit(*this);
    // Child namespaces recurse through their own Accept, so one call on the root reaches the whole
    // tree. A namespace holding one class and one empty child gives three visits.
    AcceptAll(FTypes, visitor);
    AcceptAll(FNamespaces, visitor);
    AcceptAll(FUsingDeclarations, visitor);
    AcceptAll(FTypeDefs, visitor);
    AcceptAll(FAliases, visitor);
}

// --- types -----------------------------------------------------------------------------

PCppType::~PCppType()
{
    // The typedefs that named this type outlive it in another list.
    for (PCppTypeDef* typeDef : FDefiningTypeDefs)
        typeDef->FDefinedType = nullptr;
}

// Takes the type out of whichever list holds it and clears both links. The result is empty when it
// had no owner. Nested types and the typedefs that define it stay with it.
std::unique_ptr<PCppType> PCppType::Detach()
{
    std::unique_ptr<PCppType> self;
    if (FNamespace)
        self = FNamespace->FTypes.Take(this);
    else if (FOuterType)
        self = FOuterType->FNestedTypes.Take(this);
    // Both links have to be null here, because AddType and AddNestedType refuse a type that still
    // has either.
    FNamespace = nullptr;
    FOuterType = nullptr;
    return self;
}

void PCppType::SetNamespace(PCppNamespace* owner)
{
    // A nested type has a null FNamespace, so passing null returns here without effect; for a type
    // in a namespace null raises.
    if (owner == FNamespace)
        return;
    if (!owner)
        RaiseUnowned();
    std::unique_ptr<PCppType> self = Detach();
    if (!self)
        RaiseUnowned();
    owner->AddType(std::move(self));
}

void PCppType::SetOuterType(PCppType* owner)
{
    if (owner == FOuterType)
        return;
    if (!owner)
        RaiseUnowned();
    std::unique_ptr<PCppType> self = Detach();
    if (!self)
        RaiseUnowned();
    owner->AddNestedType(std::move(self));
}

PCppType* PCppType::AddNestedType(std::unique_ptr<PCppType> type)
{
    if (type->FNamespace || type->FOuterType)
        throw Exception("The type belongs to another owner already.");
    type->FOuterType = this;
    return FNestedTypes.Add(std::move(type));
}

void PCppType::Accept(PCppVisitor& visitor)
{
    visitor.Visit(*this);
    AcceptAll(FNestedTypes, visitor);
}

// Defined here, where PCppTemplate is complete, because destroying the unique_ptr FTemplate needs
// the full type.
PCppClassType::~PCppClassType() = default;

void PCppClassType::Accept(PCppVisitor& visitor)
{
    // The qualified call visits the class once and then its nested types, before the class's own
    // parts. A class with one base and two data members gives four visits.
    PCppType::Accept(visitor);
    AcceptAll(FBases, visitor);
    AcceptAll(FDataMembers, visitor);
    AcceptAll(FFunctionMembers, visitor);
    if (FTemplate)
        FTemplate->Accept(visitor);
    AcceptAll(FTypeDefs, visitor);
    AcceptAll(FFriends, visitor);
}

void PCppEnumeration::Accept(PCppVisitor& visitor)
{
    PCppType::Accept(visitor);
    AcceptAll(FItems, visitor);
}

void PCppEnumerationItem::SetEnumeration(PCppEnumeration* owner)
{
    MoveTo(this, FEnumeration, owner, &PCppEnumeration::FItems);
}

// --- members ---------------------------------------------------------------------------

void PCppDataMember::SetOwnerClass(PCppClassType* owner)
{
    MoveTo(this, FOwnerClass, owner, &PCppClassType::FDataMembers);
}

void PCppFunctionMember::SetOwnerClass(PCppClassType* owner)
{
    MoveTo(this, FOwnerClass, owner, &PCppClassType::FFunctionMembers);
}

// Visits the function, then its parameters in list order; a function with two parameters gives
// three visits.
void PCppFunctionMember::Accept(PCppVisitor& visitor)
{
    visitor.Visit(*this);
    AcceptAll(FParameters, visitor);
}

void PCppParameter::SetFunction(PCppFunctionMember* owner)
{
    // Works only for a parameter that already belongs to a function. One made for a template has a
    // null FFunction, so a function passed here raises.
    MoveTo(this, FFunction, owner, &PCppFunctionMember::FParameters);
}

void PCppAbstractParameter::SetTemplate(PCppTemplate* owner)
{
    MoveTo(this, FTemplate, owner, &PCppTemplate::FParameters);
}

void PCppBase::SetOwnerClass(PCppClassType* owner)
{
    MoveTo(this, FOwnerClass, owner, &PCppClassType::FBases);
}

void PCppFriendClass::SetOwnerClass(PCppClassType* owner)
{
    MoveTo(this, FOwnerClass, owner, &PCppClassType::FFriends);
}

void PCppTemplate::SetOwnerClass(PCppClassType* owner)
{
    if (owner == FOwnerClass)
        return;
    if (!FOwnerClass || !owner)
        RaiseUnowned();
    // Not a MoveTo, since a class holds its template in a single unique_ptr and not in a list.
    // self keeps this object alive between the two classes.
    std::unique_ptr<PCppTemplate> self = std::move(FOwnerClass->FTemplate);
    FOwnerClass = owner;
    // A template the new owner already had is destroyed by this assignment, together with its
    // parameters.
    owner->FTemplate = std::move(self);
}

void PCppTemplate::Accept(PCppVisitor& visitor)
{
    visitor.Visit(*this);
    AcceptAll(FParameters, visitor);
}

// --- typedefs --------------------------------------------------------------------------

PCppTypeDef::~PCppTypeDef()
{
    // Removes this typedef from its type's list of defining typedefs. If the type died first, its
    // destructor has already cleared FDefinedType and nothing is left to do.
    SetDefinedType(nullptr);
}

std::unique_ptr<PCppTypeDef> PCppTypeDef::Detach()
{
    std::unique_ptr<PCppTypeDef> self;
    if (FNamespace)
        self = FNamespace->FTypeDefs.Take(this);
    else if (FOwnerClass)
        self = FOwnerClass->FTypeDefs.Take(this);
    FNamespace = nullptr;
    FOwnerClass = nullptr;
    return self;
}

void PCppTypeDef::SetNamespace(PCppNamespace* owner)
{
    if (owner == FNamespace)
        return;
    if (!owner)
        RaiseUnowned();
    std::unique_ptr<PCppTypeDef> self = Detach();
    if (!self)
        RaiseUnowned();
    // Set after Detach, which finds the old list through the links and then clears them; set
    // earlier, it would send Detach to the wrong list.
    FNamespace = owner;
    owner->FTypeDefs.Add(std::move(self));
}

void PCppTypeDef::SetOwnerClass(PCppClassType* owner)
{
    if (owner == FOwnerClass)
        return;
    if (!owner)
        RaiseUnowned();
    std::unique_ptr<PCppTypeDef> self = Detach();
    if (!self)
        RaiseUnowned();
    FOwnerClass = owner;
    owner->FTypeDefs.Add(std::move(self));
}

// Keeps both sides of the link in step. With two typedefs on one type, pointing the first at
// another type leaves only the second in the old type's list. Null just unlinks.
void PCppTypeDef::SetDefinedType(PCppType* type)
{
    if (type == FDefinedType)
        return;
    if (FDefinedType)
        std::erase(FDefinedType->FDefiningTypeDefs, this);
    FDefinedType = type;
    if (type)
        type->FDefiningTypeDefs.push_back(this);
}

// --- factory ---------------------------------------------------------------------------

PCppNamespace* PCodeModelFactory::NewNamespace(PCppNamespace* owner) const
{
    // The owner must not be null, so the root of a tree cannot be made here; whoever starts the
    // model creates it.
    auto item = std::make_unique<PCppNamespace>();
    item->FParent = owner;
    return owner->FNamespaces.Add(std::move(item));
}

PCppNamespaceAlias* PCodeModelFactory::NewNamespaceAlias(PCppNamespace* owner) const
{
    auto item = std::make_unique<PCppNamespaceAlias>();
    item->FNamespace = owner;
    return owner->FAliases.Add(std::move(item));
}

PCppUsingDeclaration* PCodeModelFactory::NewUsing(PCppNamespace* owner) const
{
    auto item = std::make_unique<PCppUsingDeclaration>();
    item->FNamespace = owner;
    return owner->FUsingDeclarations.Add(std::move(item));
}

PCppTypeDef* PCodeModelFactory::NewTypeDef(PCppNamespace* owner) const
{
    auto item = std::make_unique<PCppTypeDef>();
    item->FNamespace = owner;
    return owner->FTypeDefs.Add(std::move(item));
}

PCppClassType* PCodeModelFactory::NewClass(PCppNamespace* owner) const
{
    // The downcast holds because the object handed to AddType on this same line was made as a
    // PCppClassType.
    return static_cast<PCppClassType*>(owner->AddType(std::make_unique<PCppClassType>()));
}

PCppClassType* PCodeModelFactory::NewNestedClass(PCppType* owner) const
{
    return static_cast<PCppClassType*>(owner->AddNestedType(std::make_unique<PCppClassType>()));
}

PCppEnumeration* PCodeModelFactory::NewEnumeration(PCppNamespace* owner) const
{
    return static_cast<PCppEnumeration*>(owner->AddType(std::make_unique<PCppEnumeration>()));
}

PCppEnumeration* PCodeModelFactory::NewNestedEnumeration(PCppType* owner) const
{
    return static_cast<PCppEnumeration*>(owner->AddNestedType(std::make_unique<PCppEnumeration>()));
}

PCppEnumerationItem* PCodeModelFactory::NewEnumerationItem(PCppEnumeration* owner) const
{
    auto item = std::make_unique<PCppEnumerationItem>();
    item->FEnumeration = owner;
    return owner->FItems.Add(std::move(item));
}

PCppBase* PCodeModelFactory::NewBase(PCppClassType* owner) const
{
    auto item = std::make_unique<PCppBase>();
    item->FOwnerClass = owner;
    return owner->FBases.Add(std::move(item));
}

PCppDataMember* PCodeModelFactory::NewDataMember(PCppClassType* owner) const
{
    auto item = std::make_unique<PCppDataMember>();
    item->FOwnerClass = owner;
    return owner->FDataMembers.Add(std::move(item));
}

PCppFunctionMember* PCodeModelFactory::NewFunctionMember(PCppClassType* owner) const
{
    auto item = std::make_unique<PCppFunctionMember>();
    item->FOwnerClass = owner;
    return owner->FFunctionMembers.Add(std::move(item));
}

PCppFriendClass* PCodeModelFactory::NewFriend(PCppClassType* owner) const
{
    auto item = std::make_unique<PCppFriendClass>();
    item->FOwnerClass = owner;
    return owner->FFriends.Add(std::move(item));
}

PCppTypeDef* PCodeModelFactory::NewClassTypeDef(PCppClassType* owner) const
{
    auto item = std::make_unique<PCppTypeDef>();
    item->FOwnerClass = owner;
    return owner->FTypeDefs.Add(std::move(item));
}

PCppTemplate* PCodeModelFactory::NewTemplate(PCppClassType* owner) const
{
    auto item = std::make_unique<PCppTemplate>();
    item->FOwnerClass = owner;
    // Replaces any template the class had; the old one is destroyed and pointers to it end here.
    owner->FTemplate = std::move(item);
    return owner->FTemplate.get();
}

PCppParameter* PCodeModelFactory::NewParameter(PCppFunctionMember* owner) const
{
    auto item = std::make_unique<PCppParameter>();
    item->FFunction = owner;
    return owner->FParameters.Add(std::move(item));
}

PCppParameter* PCodeModelFactory::NewTemplateValueParameter(PCppTemplate* owner) const
{
    auto item = std::make_unique<PCppParameter>();
    // Taken before the move, which leaves item empty. The raw pointer also keeps the exact type,
    // as the list holds abstract parameters.
    PCppParameter* raw = item.get();
    static_cast<PCppAbstractParameter*>(raw)->FTemplate = owner;
    owner->FParameters.Add(std::move(item));
    return raw;
}

PCppTypeParameter* PCodeModelFactory::NewTypeParameter(PCppTemplate* owner) const
{
    auto item = std::make_unique<PCppTypeParameter>();
    PCppTypeParameter* raw = item.get();
    static_cast<PCppAbstractParameter*>(raw)->FTemplate = owner;
    owner->FParameters.Add(std::move(item));
    return raw;
}

std::unique_ptr<PCppClassType> PCodeModelFactory::NewDetachedClass() const
{
    // Both owner links start out null, so the result can later be passed to AddType or
    // AddNestedType. Until then the caller's unique_ptr owns it.
    return std::make_unique<PCppClassType>();
}

} // namespace kestrum
