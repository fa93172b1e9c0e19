/*
 * Declares the object model through macros: one list of petal types is expanded several times,
 * into an enumeration, forward declarations and a row per class, while the field macros write
 * members and accessors. A class's default constructor passes the type of its row up the base
 * chain to RPetalObject. The factory then moves the object into an owning slot of its parent and
 * links it to parent and syntax node; references between objects are set separately. Relationships
 * point at model elements, views point at the model they show, and edge views also point at the
 * views they join.
 */
#pragma once

#include "addins/kit/parse/owned_list.h"
#include "addins/petal_import/petal/petal_enums.h"
#include "platform/mcom/com_ptr.h"
#include "platform/mcom/unknown.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// The petal object model: the tree of typed objects a petal file becomes, one class per petal
// object type (RClass for "Class"), each holding the properties the import uses, with the
// references between objects resolved into direct links. The reader builds it in two passes
// (petal_reader.h); the conversion walks it and stores on each object the element it made.
//
// Ownership: each object owns what its typed slots hold (single owned objects and owned
// lists); Children, references and reference lists own nothing. RPetalDocument owns the two
// roots. An owned list (kit::TOwnedList) frees its items from the last to the first.
//
// Accessors: a single field has Get<Field>/Set<Field>; a list field has <Field>Count,
// Get<Field>(index) (EListError out of range), AddTo<Field> (none, and for reference lists an
// item already present, are ignored) and <Field>() for range-for loops.

namespace ilvaset {

// Objects keep just a pointer to it, so a declaration is enough here.
class NObject;

// A vertex of an edge view.
struct RPoint {
    // Both start at 0, so a point field that was not set cannot be told from one set to the
    // origin.
    int32_t X = 0;
    int32_t Y = 0;
};

// Raises EListError for an index outside [0, count).
void CheckPetalIndex(int index, size_t count);

// An ordered list of links to objects owned elsewhere; no item twice (a file may repeat a
// reference any number of times, so presence is looked up, not searched).
template <class T> class TPetalRefList {
public:
    int GetCount() const { return static_cast<int>(FItems.size()); }
    // A bad index throws std::out_of_range here, a negative one included, as it turns into a huge
    // size_t. The generated getters check first and raise EListError instead.
    T* GetAt(int index) const { return FItems.at(static_cast<size_t>(index)); }
    // The set's insert reports whether the item is new, and only then does the vector grow. Adding
    // a, b, a leaves a, b: the first occurrence fixes the position.
    void Add(T* item)
    {
        if (item && FPresent.insert(item).second)
            FItems.push_back(item);
    }
    // Adding items inside a range-for loop can move the vector's storage and invalidate these
    // iterators.
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    // The vector gives the order and the set the quick presence test. They hold the same items, so
    // a change to one must be made to the other.
    std::vector<T*> FItems;
    std::unordered_set<T*> FPresent;
};

// PETAL_VALUE(int32_t, Tag) makes FTag, GetTag and SetTag. The braces zero-initialise the field:
// numbers start at 0, flags false, enumerations at ordinal 0, texts and optionals empty. The
// expansion ends in a private section, so members written after it need their own access label.
#define PETAL_VALUE(Type, Name)                                                                              \
public:                                                                                                      \
    const Type& Get##Name() const                                                                            \
    {                                                                                                        \
        return F##Name;                                                                                      \
    }                                                                                                        \
    void Set##Name(Type value)                                                                               \
    {                                                                                                        \
        F##Name = std::move(value);                                                                          \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type F##Name {};

// The getter lends a pointer that is null while the slot is empty. Setting a filled slot destroys
// the old object, and the parent's Children would still point at it; this is why the factory
// insists on an empty slot.
#define PETAL_OWNED(Type, Name)                                                                              \
public:                                                                                                      \
    Type* Get##Name() const                                                                                  \
    {                                                                                                        \
        return F##Name.get();                                                                                \
    }                                                                                                        \
    void Set##Name(std::unique_ptr<Type> value)                                                              \
    {                                                                                                        \
        F##Name = std::move(value);                                                                          \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    std::unique_ptr<Type> F##Name;

// A plain link that starts as null and frees nothing. Readers must be ready for null, which is
// what a reference that was not set holds.
#define PETAL_REF(Type, Name)                                                                                \
public:                                                                                                      \
    Type* Get##Name() const                                                                                  \
    {                                                                                                        \
        return F##Name;                                                                                      \
    }                                                                                                        \
    void Set##Name(Type* value)                                                                              \
    {                                                                                                        \
        F##Name = value;                                                                                     \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type* F##Name = nullptr;

// The part common to owned lists and reference lists; the macro using it declares the F field. The
// index is checked before GetAt, so both kinds of list raise the same EListError.
#define PETAL_LIST_ACCESS(Type, Name)                                                                        \
public:                                                                                                      \
    int Name##Count() const                                                                                  \
    {                                                                                                        \
        return F##Name.GetCount();                                                                           \
    }                                                                                                        \
    Type* Get##Name(int index) const                                                                         \
    {                                                                                                        \
        CheckPetalIndex(index, static_cast<size_t>(F##Name.GetCount()));                                     \
        return F##Name.GetAt(index);                                                                         \
    }                                                                                                        \
    const auto& Name() const                                                                                 \
    {                                                                                                        \
        return F##Name;                                                                                      \
    }

// AddTo gives back a plain pointer to the stored item. Its signature is the one that the factory's
// CreateInList, CreateInListAs and CreateByTypeInList take as a member pointer, so a change here
// has to be made there too.
#define PETAL_OWNED_LIST(Type, Name)                                                                         \
    PETAL_LIST_ACCESS(Type, Name)                                                                            \
    Type* AddTo##Name(std::unique_ptr<Type> item)                                                            \
    {                                                                                                        \
        return F##Name.Add(std::move(item));                                                                 \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    kit::TOwnedList<Type> F##Name;

// AddTo returns nothing and takes a bare pointer, so the factory's creation functions cannot fill
// such a list: the items must already be owned by some other slot.
#define PETAL_REF_LIST(Type, Name)                                                                           \
    PETAL_LIST_ACCESS(Type, Name)                                                                            \
    void AddTo##Name(Type* item)                                                                             \
    {                                                                                                        \
        F##Name.Add(item);                                                                                   \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    TPetalRefList<Type> F##Name;

// The petal type of an object's class: one per row of the table.
enum class TPetalType : uint8_t {
// The enumerators count from 0 in the order of the rows, and the factory's table, expanded from
// the same rows, is indexed by them. With uint8_t beneath, the list can have at most 256 rows.
#define PETAL_TYPE(name, cls, base) name,
#include "addins/petal_import/petal/petal_types.def"
#undef PETAL_TYPE
};

// The classes declared by hand here have no row in the table: their constructors are protected and
// want a type, so the factory could not create them.
class RPetalObject;
class RPetalIdentifier;
class RPetalModel;
class RPetalRelationship;
class RPetalStateVertex;
class RPetalDeploymentNode;
class RPetalDiagram;
class RAbstractStateDiagaram;
class RPetalView;
class RPetalNodeView;
class RPetalEdgeView;
class RPetalLabelView;
// Declares each class of the table ahead of its definition, since slots and references name
// classes defined further down, and some classes refer to each other.
#define PETAL_TYPE(name, cls, base) class cls;
#include "addins/petal_import/petal/petal_types.def"
#undef PETAL_TYPE

// A class's row of the type table: its type and its direct base, which its constructors name,
// so a row that disagrees with its class does not compile.
template <class T> struct TPetalRow;
// The primary template has no definition, so using TPetalRow with a class that has no row fails to
// compile. The factory's CheckPetalTypeOf takes the expected type from here.
#define PETAL_TYPE(name, cls, base)                                                                          \
    template <> struct TPetalRow<cls> {                                                                      \
        using Base = base;                                                                                   \
        static constexpr TPetalType Type = TPetalType::name;                                                 \
    };
#include "addins/petal_import/petal/petal_types.def"
#undef PETAL_TYPE

// ---------------------------------------------------------------------------------------------
// Base classes

class RPetalObject {
public:
    // Parent, children and references are held by address, so a copy would share links that belong
    // to the original. Deleting the copy operations also leaves the class without moves.
    RPetalObject(const RPetalObject&) = delete;
    RPetalObject& operator=(const RPetalObject&) = delete;
    // Virtual because the factory creates objects as unique_ptr of this base, and base-typed slots
    // such as LogicalModels delete derived objects through it.
    virtual ~RPetalObject();

    // The class's row of the type table.
    TPetalType GetPetalType() const { return FPetalType; }

    // Separate from GetPetalType: the constructor sets the type but leaves this text empty until
    // SetTypeName is called, and the factory's Attach does not call it.
    const std::string& GetTypeName() const { return FTypeName; }
    void SetTypeName(std::string typeName) { FTypeName = std::move(typeName); }
    // The program's element or view the conversion made from this object; released with it.
    const ComPtr<IUnknown>& GetElement() const { return FElement; }
    void SetElement(ComPtr<IUnknown> element) { FElement = std::move(element); }
    // The syntax object it was made from; valid only while the file is read.
    NObject* GetNode() const { return FNode; }
    // The factory's Attach calls this once the object sits in its slot. The node is not owned.
    void SetNode(NObject* node) { FNode = node; }
    // Null until AddChild of the parent runs.
    RPetalObject* GetParent() const { return FParent; }

    // Every object the factory put into one of this object's slots, in creation order.
    int ChildCount() const { return static_cast<int>(FChildren.size()); }
    // Raises EListError when the index is outside the range of ChildCount.
    RPetalObject* GetChild(int index) const;
    const std::vector<RPetalObject*>& Children() const { return FChildren; }
    // Appends the child and makes this object its parent; none or a child already here is ignored.
    void AddChild(RPetalObject* child);

protected:
    // The type is fixed here for the object's life; there is no setter. Each derived constructor
    // hands it on unchanged, so the outermost class decides it.
    explicit RPetalObject(TPetalType type)
        : FPetalType(type)
    {
    }

private:
    TPetalType FPetalType;
    std::string FTypeName;
    ComPtr<IUnknown> FElement;
    NObject* FNode = nullptr;
    // Also the mark AddChild uses to see that a child is already listed, so it must change
    // together with the parent's FChildren.
    RPetalObject* FParent = nullptr;
    // Owns nothing: the typed slots of the derived class do. Those slots are destroyed before this
    // base part, so a destructor of this class must not follow these pointers.
    std::vector<RPetalObject*> FChildren;
};

// Adds identity and names to an object. What derives from this but not from RPetalModel, such as
// the design, cannot be the Supplier of a relationship or the Model of a view.
class RPetalIdentifier : public RPetalObject {
    PETAL_VALUE(std::string, Quid)
    PETAL_VALUE(std::string, Name)

public:
    const std::vector<std::string>& GetNames() const { return FNames; }
    int NamesCount() const { return static_cast<int>(FNames.size()); }
    // Appends without a check for duplicates and leaves the single Name field as it is; Name and
    // this list are independent.
    void AddName(std::string name) { FNames.push_back(std::move(name)); }

protected:
    using RPetalObject::RPetalObject;

private:
    std::vector<std::string> FNames;
};

// The common base of what relationships and views can refer to. Diagrams derive from it as well,
// so a slot typed RPetalModel takes a diagram too, and the choice of the right slot lies with the
// code that fills it.
class RPetalModel : public RPetalIdentifier {
    PETAL_VALUE(std::string, Documentation)
    PETAL_VALUE(std::string, Stereotype)
    PETAL_VALUE(int32_t, Uid)
    PETAL_VALUE(PetalExportControl, ExportControl)
    PETAL_OWNED_LIST(RExternal_doc, ExternalDocs)
protected:
    using RPetalIdentifier::RPetalIdentifier;
};

// Has a field for one end only. A class that needs the other end as well adds it, as
// RState_Transition does with Client.
class RPetalRelationship : public RPetalModel {
    PETAL_VALUE(std::string, Label)
    PETAL_REF(RPetalModel, Supplier)
protected:
    using RPetalModel::RPetalModel;
};

// Lets one States list hold states, activity states, synchronization bars and decisions alike.
// When the factory creates by type into that list, an object not derived from this class raises
// EPetalAssertion.
class RPetalStateVertex : public RPetalModel {
    PETAL_OWNED_LIST(RState_Transition, Transitions)
protected:
    using RPetalModel::RPetalModel;
};

// Gives devices and processors their shared fields; each node owns the connections listed under
// it.
class RPetalDeploymentNode : public RPetalModel {
    PETAL_VALUE(std::string, Characteristics)
    PETAL_OWNED_LIST(RConnection_Relationship, Connections)
protected:
    using RPetalModel::RPetalModel;
};

// Items holds views of every sort in one list, node, edge and others. The sizes, origin and zoom
// start at 0, so a 0 may also mean that the field was not set.
class RPetalDiagram : public RPetalModel {
    PETAL_VALUE(std::string, Title)
    PETAL_VALUE(int32_t, MaxWidth)
    PETAL_VALUE(int32_t, MaxHeight)
    PETAL_VALUE(int32_t, OriginX)
    PETAL_VALUE(int32_t, OriginY)
    PETAL_VALUE(int32_t, Zoom)
    PETAL_OWNED_LIST(RPetalView, Items)
protected:
    using RPetalModel::RPetalModel;
};

// Narrows the StateDiagrams slot of a state machine to state and activity diagrams; it adds no
// fields.
class RAbstractStateDiagaram : public RPetalDiagram {
protected:
    using RPetalDiagram::RPetalDiagram;
};

// Model links to the element shown and ParentView to another view, neither owned. The vertices are
// RPoint values and not petal objects, so they are owned through their list but do not appear in
// Children.
class RPetalView : public RPetalIdentifier {
    PETAL_VALUE(int32_t, Tag)
    PETAL_VALUE(int32_t, LineColor)
    PETAL_VALUE(int32_t, FillColor)
    PETAL_OWNED(RFont, Font)
    PETAL_REF(RPetalModel, Model)
    PETAL_REF(RPetalView, ParentView)
    PETAL_OWNED_LIST(RPetalLabelView, Labels)
    PETAL_OWNED(RPetalLabelView, StereotypeLabel)
    PETAL_OWNED_LIST(RPoint, Vertices)
protected:
    // Both colours start at -1 instead of the 0 that PETAL_VALUE gives, which keeps a colour that
    // was not set apart from colour 0. The views below reach this constructor through their bases,
    // so they get it too.
    explicit RPetalView(TPetalType type)
        : RPetalIdentifier(type)
    {
        SetLineColor(-1);
        SetFillColor(-1);
    }
};

// IconStyle starts as None, while PetalIconStyleOf gives Label for a text it does not know. A view
// whose style was not set therefore differs from one set from an unknown text.
class RPetalNodeView : public RPetalView {
    PETAL_VALUE(bool, AutoResize)
    PETAL_VALUE(PetalIconStyle, IconStyle)
    PETAL_VALUE(RPoint, Location)
    PETAL_VALUE(int32_t, Height)
    PETAL_VALUE(int32_t, Width)
protected:
    using RPetalView::RPetalView;
};

// Client and Supplier are views here, unlike the Supplier of RPetalRelationship, which is a model
// element. To get from an edge to the model at its end, go to the end's view and then to its
// Model.
class RPetalEdgeView : public RPetalView {
    PETAL_VALUE(PetalLineStyle, LineStyle)
    PETAL_VALUE(bool, StereotypeShown)
    PETAL_VALUE(RPoint, OriginAttachment)
    PETAL_VALUE(RPoint, TerminalAttachment)
    PETAL_REF(RPetalView, Client)
    PETAL_REF(RPetalView, Supplier)
protected:
    using RPetalView::RPetalView;
};

// A label is a node view, so it has a location and size of its own, and through RPetalView it can
// even own labels.
class RPetalLabelView : public RPetalNodeView {
protected:
    using RPetalNodeView::RPetalNodeView;
};

// The constructors of a class of the type table, from its row: its own type, or a derived class's.
#define PETAL_CONSTRUCTORS(cls)                                                                              \
public:                                                                                                      \
    cls()                                                                                                    \
        : TPetalRow<cls>::Base(TPetalRow<cls>::Type)                                                         \
    {                                                                                                        \
    }                                                                                                        \
                                                                                                             \
protected:                                                                                                   \
    explicit cls(TPetalType petalType)                                                                       \
        : TPetalRow<cls>::Base(petalType)                                                                    \
    {                                                                                                        \
    }                                                                                                        \
                                                                                                             \
private:

// ---------------------------------------------------------------------------------------------
// The file, the design and their plain objects

class RPetal : public RPetalObject {
    // Derives straight from RPetalObject, so it has no name or quid. It is a root of its own, held
    // by the document beside the design.
    PETAL_CONSTRUCTORS(RPetal)
    PETAL_VALUE(std::string, Written)
    PETAL_VALUE(int32_t, CharSet)
    PETAL_VALUE(int32_t, Version)
};

// A record names only the fields it changes: the others are absent, not false or zero.
class RFont : public RPetalObject {
    // CharSet and DefaultColor are plain fields, so for these two an absent value reads as 0 or
    // false. The optional ones must be tested before use, as an empty one is not the same as
    // false.
    PETAL_CONSTRUCTORS(RFont)
    PETAL_VALUE(std::optional<bool>, Bold)
    PETAL_VALUE(int32_t, CharSet)
    PETAL_VALUE(std::optional<int32_t>, Color)
    PETAL_VALUE(bool, DefaultColor)
    PETAL_VALUE(std::optional<std::string>, Face)
    PETAL_VALUE(std::optional<bool>, Italics)
    PETAL_VALUE(std::optional<int32_t>, Size)
    PETAL_VALUE(std::optional<bool>, Strike)
    PETAL_VALUE(std::optional<bool>, Underline)
};

// Not an attribute of a class, which is RClassAttribute, but three texts without identity. The
// value stays text and is not converted here.
class RAttribute : public RPetalObject {
    PETAL_CONSTRUCTORS(RAttribute)
    PETAL_VALUE(std::string, Name)
    PETAL_VALUE(std::string, Tool)
    PETAL_VALUE(std::string, Value)
};

// The margins and the overlap are doubles while the grid steps are whole numbers. The notation
// starts as Unified, which is also what PetalNotationOf gives for an unknown text. DefaultFont may
// be null.
class RDefaults : public RPetalObject {
    PETAL_CONSTRUCTORS(RDefaults)
    PETAL_VALUE(bool, AutoResize)
    PETAL_VALUE(double, BottomMargin)
    PETAL_VALUE(bool, ClipIconLabels)
    PETAL_VALUE(int32_t, GridX)
    PETAL_VALUE(int32_t, GridY)
    PETAL_VALUE(double, LeftMargin)
    PETAL_VALUE(PetalNotation, Notation)
    PETAL_VALUE(double, PageOverlap)
    PETAL_VALUE(double, RightMargin)
    PETAL_VALUE(bool, ShowClassOfObject)
    PETAL_VALUE(int32_t, ShowMessageNum)
    PETAL_VALUE(bool, SnapToGrid)
    PETAL_VALUE(double, TopMargin)
    PETAL_OWNED(RFont, DefaultFont)
};

// An operation has three slots of this class, so its place among the operation's Children does not
// tell which one it is; ask the getters.
class RSemantic_Info : public RPetalObject {
    PETAL_CONSTRUCTORS(RSemantic_Info)
    PETAL_VALUE(std::string, PDL)
};

// Path and Url are independent fields, and either may be empty. Every RPetalModel can own a list
// of these.
class RExternal_doc : public RPetalObject {
    PETAL_CONSTRUCTORS(RExternal_doc)
    PETAL_VALUE(std::string, Path)
    PETAL_VALUE(std::string, Url)
};

// Adds no fields, but it needs a class of its own so that its petal type has a row and the design
// has a typed slot.
class RProperties : public RPetalIdentifier {
    PETAL_CONSTRUCTORS(RProperties)
};

class RDesign : public RPetalIdentifier {
    // The two roots of the logical side share the class RClass_Category, so their type does not
    // tell them apart; the slot does. IsLoaded is a plain flag here, while categories and
    // subsystems hold an optional that can also be absent.
    PETAL_CONSTRUCTORS(RDesign)
    PETAL_VALUE(bool, IsLoaded)
    PETAL_VALUE(bool, IsUnit)
    PETAL_OWNED(RDefaults, Defaults)
    PETAL_OWNED(RProperties, Properties)
    PETAL_OWNED(RClass_Category, RootCategory)
    PETAL_OWNED(RClass_Category, RootUseCasePackage)
    PETAL_OWNED(RSubSystem, RootSubsystem)
    PETAL_OWNED(RProcesses, ProcessStructure)
};

// ---------------------------------------------------------------------------------------------
// Model elements

class RClass : public RPetalModel {
    // Nested classes are owned, so a walk over classes has to recurse, whereas Modules only links
    // to modules owned elsewhere. Persistence starts as Persistent, although
    // PetalClassPersistenceOf gives Transient for an unknown text; a class whose persistence was
    // not set thus differs from one set from such a text.
    PETAL_CONSTRUCTORS(RClass)
    PETAL_VALUE(bool, Abstract)
    PETAL_VALUE(PetalConcurrency, Concurrency)
    PETAL_VALUE(std::string, Language)
    PETAL_VALUE(PetalPersistence, Persistence)
    PETAL_VALUE(std::string, Space)
    PETAL_VALUE(std::string, Cardinality)
    PETAL_REF_LIST(RModule, Modules)
    PETAL_OWNED_LIST(RClass, NestedClasses)
    PETAL_OWNED_LIST(ROperation, Operations)
    PETAL_OWNED_LIST(RRealize_Relationship, RealizedInterfaces)
    PETAL_OWNED(RState_Machine, StateMachine)
    PETAL_OWNED_LIST(RInheritance_Relationship, Superclasses)
    PETAL_OWNED_LIST(RUses_Relationship, UsedNodes)
    PETAL_OWNED_LIST(RClassAttribute, ClassAttributes)
};

// Adds no fields. As an RClass it fits the slots and references that take one, so GetPetalType is
// the way to tell it from a plain class.
class RClass_Utility : public RClass {
    PETAL_CONSTRUCTORS(RClass_Utility)
};

class RInstantiated_Class : public RClass {
    PETAL_CONSTRUCTORS(RInstantiated_Class)
};

// Derives from RClass directly, so a cast to RInstantiated_Class or RClass_Utility gives null.
class RInstantiated_Class_Utility : public RClass {
    PETAL_CONSTRUCTORS(RInstantiated_Class_Utility)
};

class RMetaclass : public RClass {
    PETAL_CONSTRUCTORS(RMetaclass)
};

// Owns its formal parameters in the same class that operations use for theirs.
class RParameterized_Class : public RClass {
    PETAL_CONSTRUCTORS(RParameterized_Class)
    PETAL_OWNED_LIST(RParameter, Parameters)
};

// Shows how the type travels: the default constructor passes its own type to RParameterized_Class,
// which passes it to RClass and on up to RPetalObject. GetPetalType thus names this class and not
// one of its bases.
class RParameterized_Class_Utility : public RParameterized_Class {
    PETAL_CONSTRUCTORS(RParameterized_Class_Utility)
};

// Type keeps the text of the type and TypeClass the link to a class of the model. The link is null
// when it was not set, and then the text is all there is.
class RClassAttribute : public RPetalModel {
    PETAL_CONSTRUCTORS(RClassAttribute)
    PETAL_VALUE(PetalContainment, Containment)
    PETAL_VALUE(bool, Derived)
    PETAL_VALUE(std::string, InitialValue)
    PETAL_VALUE(bool, Static)
    PETAL_VALUE(std::string, Type)
    PETAL_REF(RClass, TypeClass)
};

// Result and ResultClass form the same pair of text and link as the type of an attribute. The
// three conditions are owned slots and may each be null.
class ROperation : public RPetalModel {
    PETAL_CONSTRUCTORS(ROperation)
    PETAL_VALUE(bool, Abstract)
    PETAL_VALUE(PetalConcurrency, Concurrency)
    PETAL_VALUE(std::string, Exceptions)
    PETAL_VALUE(std::string, Protocol)
    PETAL_VALUE(std::string, Result)
    PETAL_VALUE(std::string, Space)
    PETAL_VALUE(std::string, TimeComplexity)
    PETAL_OWNED(RSemantic_Info, PostCondition)
    PETAL_OWNED(RSemantic_Info, PreCondition)
    PETAL_OWNED(RSemantic_Info, Semantics)
    PETAL_OWNED_LIST(RParameter, Parameters)
    PETAL_REF(RClass, ResultClass)
};

// Owned by an operation or by a parameterized class, so its parent can be either.
class RParameter : public RPetalModel {
    PETAL_CONSTRUCTORS(RParameter)
    PETAL_VALUE(std::string, InitialValue)
    PETAL_VALUE(std::string, Type)
    PETAL_REF(RClass, TypeClass)
};

class RClass_Category : public RPetalModel {
    // LogicalModels takes every kind of model element, nested categories included, so the tree
    // recurses through it. Subsystem is a link to the physical side and not owned.
    PETAL_CONSTRUCTORS(RClass_Category)
    PETAL_VALUE(bool, Global)
    // A controlled unit has a file of its own; one not loaded brought none of its contents.
    PETAL_VALUE(bool, IsUnit)
    PETAL_VALUE(std::optional<bool>, IsLoaded)
    PETAL_VALUE(std::string, FileName)
    PETAL_OWNED_LIST(RPetalModel, LogicalModels)
    PETAL_OWNED_LIST(RPetalDiagram, LogicalPresentations)
    PETAL_OWNED(RState_Machine, StateMachine)
    PETAL_OWNED_LIST(RVisibility_Relationship, VisibleCategories)
    PETAL_OWNED_LIST(RDependency_Relationship, VisibleModules)
    PETAL_REF(RSubSystem, Subsystem)
};

// Can own elements and diagrams like a category, and superclasses like a class, without deriving
// from either. Code that walks categories must handle use cases separately.
class RUseCase : public RPetalModel {
    PETAL_CONSTRUCTORS(RUseCase)
    PETAL_VALUE(bool, Abstract)
    PETAL_VALUE(std::string, Rank)
    PETAL_OWNED_LIST(RPetalModel, LogicalModels)
    PETAL_OWNED_LIST(RPetalDiagram, LogicalPresentations)
    PETAL_OWNED(RState_Machine, StateMachine)
    PETAL_OWNED_LIST(RInheritance_Relationship, Superclasses)
    PETAL_OWNED_LIST(RDependency_Relationship, VisibleModules)
};

class RSubSystem : public RPetalModel {
    // PhysicalModels takes every model element, but the diagram list takes module diagrams only.
    // Categories refer to a subsystem without owning it.
    PETAL_CONSTRUCTORS(RSubSystem)
    // A controlled unit has a file of its own; one not loaded brought none of its contents.
    PETAL_VALUE(bool, IsUnit)
    PETAL_VALUE(std::optional<bool>, IsLoaded)
    PETAL_VALUE(std::string, FileName)
    PETAL_OWNED_LIST(RPetalModel, PhysicalModels)
    PETAL_OWNED_LIST(RModule_Diagram, PhysicalPresentations)
    PETAL_OWNED_LIST(RModule_Visibility_Relationship, VisibleModules)
};

// Referred to by the Modules list of a class. Its VisibleModules and RealizedInterfaces are
// relationships; the elements meant are their Suppliers.
class RModule : public RPetalModel {
    PETAL_CONSTRUCTORS(RModule)
    PETAL_VALUE(std::string, Declarations)
    PETAL_VALUE(std::string, Language)
    PETAL_OWNED_LIST(RModule_Visibility_Relationship, VisibleModules)
    PETAL_OWNED_LIST(RRealize_Relationship, RealizedInterfaces)
};

// Adds no fields to its base; unlike a processor it has no list of processes.
class RDevice : public RPetalDeploymentNode {
    PETAL_CONSTRUCTORS(RDevice)
};

// Scheduling starts as Preemptive, the same value that PetalSchedulingOf gives for an unknown
// text.
class RProcessor : public RPetalDeploymentNode {
    PETAL_CONSTRUCTORS(RProcessor)
    PETAL_VALUE(PetalScheduling, Scheduling)
    PETAL_OWNED_LIST(RProcess, Processes)
};

// The priority stays text, so comparing two priorities as numbers needs a conversion by the
// caller.
class RProcess : public RPetalModel {
    PETAL_CONSTRUCTORS(RProcess)
    PETAL_VALUE(std::string, Priority)
};

// The list is typed by RPetalModel, which lets devices and processors stand in one list; use
// GetPetalType to tell them apart.
class RProcesses : public RPetalModel {
    PETAL_CONSTRUCTORS(RProcesses)
    PETAL_OWNED_LIST(RPetalModel, ProcsNDevs)
};

// Relationships

class RUses_Relationship : public RPetalRelationship {
    // Both cardinalities are texts, kept as given and not split into bounds here.
    PETAL_CONSTRUCTORS(RUses_Relationship)
    PETAL_VALUE(bool, Friend)
    PETAL_VALUE(std::string, ClientCardinality)
    PETAL_VALUE(std::string, SupplierCardinality)
};

// Supplier is typed as RPetalModel, so SupplierIsDevice is information besides the link; nothing
// here keeps the two in agreement.
class RConnection_Relationship : public RPetalRelationship {
    PETAL_CONSTRUCTORS(RConnection_Relationship)
    PETAL_VALUE(bool, SupplierIsDevice)
    PETAL_VALUE(std::string, Characteristics)
};

// Owned by the Superclasses list of a class or a use case. The owner is one end and Supplier the
// other.
class RInheritance_Relationship : public RPetalRelationship {
    PETAL_CONSTRUCTORS(RInheritance_Relationship)
    PETAL_VALUE(bool, Friend)
    PETAL_VALUE(bool, Virtual)
};

// Found in the VisibleModules of subsystems and modules. The list of the same name in categories
// and use cases holds RDependency_Relationship instead.
class RModule_Visibility_Relationship : public RPetalRelationship {
    PETAL_CONSTRUCTORS(RModule_Visibility_Relationship)
    PETAL_VALUE(bool, SupplierIsSpec)
    PETAL_VALUE(bool, SupplierIsSubsystem)
};

// Adds no fields; its class only keeps it apart from the other relationships in typed lists.
class RDependency_Relationship : public RPetalRelationship {
    PETAL_CONSTRUCTORS(RDependency_Relationship)
};

// Owned by the RealizedInterfaces list of a class or of a module, so the parent can be either.
class RRealize_Relationship : public RPetalRelationship {
    PETAL_CONSTRUCTORS(RRealize_Relationship)
};

// Owned by the VisibleCategories list of a category.
class RVisibility_Relationship : public RPetalRelationship {
    PETAL_CONSTRUCTORS(RVisibility_Relationship)
};

// Derives from RPetalModel, not from RPetalRelationship.
class RAssociation : public RPetalModel {
    // It has no Supplier: its ends are found through its roles, each of which has one. The type
    // sets no limit on the number of roles, so check RolesCount before reading two of them.
    PETAL_CONSTRUCTORS(RAssociation)
    PETAL_VALUE(std::string, Constraints)
    PETAL_VALUE(bool, Derived)
    PETAL_OWNED_LIST(RRole, Roles)
    PETAL_REF(RClass, AssociationClass)
};

// Its Supplier designates the element at this end of the association.
class RRole : public RPetalRelationship {
    // As a relationship it inherits Supplier and Label. Keys are class attributes owned by the
    // role and not shared with a class. The flags start as false, so a role not marked navigable
    // reads as not navigable.
    PETAL_CONSTRUCTORS(RRole)
    PETAL_VALUE(PetalContainment, Containment)
    PETAL_VALUE(bool, IsAggregate)
    PETAL_VALUE(bool, IsNavigable)
    PETAL_VALUE(bool, IsPrincipal)
    PETAL_VALUE(bool, Static)
    PETAL_VALUE(std::string, Constraints)
    PETAL_VALUE(std::string, ClientCardinality)
    PETAL_OWNED_LIST(RClassAttribute, Keys)
};

// State machines

class RState_Machine : public RPetalModel {
    // Transitions can sit in two places, here or in each vertex of States, so code that wants them
    // all has to visit both.
    PETAL_CONSTRUCTORS(RState_Machine)
    PETAL_OWNED_LIST(RObject, Objects)
    PETAL_OWNED_LIST(RPartition, Partitions)
    PETAL_OWNED_LIST(RPetalStateVertex, States)
    PETAL_OWNED_LIST(RAbstractStateDiagaram, StateDiagrams)
    // Later files keep the transitions here, each naming its source, instead of in the states.
    PETAL_OWNED_LIST(RState_Transition, Transitions)
};

// May own a state machine of its own, which makes states nest; a walk has to recurse through it
// and expect null.
class RState : public RPetalStateVertex {
    PETAL_CONSTRUCTORS(RState)
    PETAL_VALUE(PetalStateType, StateType)
    PETAL_OWNED(RState_Machine, StateMachine)
    PETAL_OWNED_LIST(RAction, Actions)
};

// Has the same slots as RState but does not derive from it, so a cast to RState gives null and
// code for both has to treat each by itself.
class RActivityState : public RPetalStateVertex {
    PETAL_CONSTRUCTORS(RActivityState)
    PETAL_OWNED(RState_Machine, StateMachine)
    PETAL_OWNED_LIST(RAction, Actions)
};

// Has nothing but the transitions of its base.
class RSynchronizationState : public RPetalStateVertex {
    PETAL_CONSTRUCTORS(RSynchronizationState)
};

class RDecision : public RPetalStateVertex {
    PETAL_CONSTRUCTORS(RDecision)
};

// Its source is the vertex that owns it, or Client when the state machine holds it; Supplier
// designates the other end.
class RState_Transition : public RPetalRelationship {
    // Client is null when the vertex owns the transition, and the source is then GetParent. Event,
    // Action and SendEvent are owned and may be null.
    PETAL_CONSTRUCTORS(RState_Transition)
    PETAL_VALUE(std::string, Condition)
    PETAL_REF(RPetalModel, Client)
    PETAL_OWNED(REvent, Event)
    PETAL_OWNED(RAction, Action)
    PETAL_OWNED(RSendEvent, SendEvent)
};

// When the action runs is told by the owned ActionTime, which may be null; test it before asking
// for its When.
class RAction : public RPetalModel {
    PETAL_CONSTRUCTORS(RAction)
    PETAL_OWNED(RActionTime, ActionTime)
};

// When starts as Entry, which is also the default of PetalActionWhenOf. So Entry alone does not
// show that the file named it.
class RActionTime : public RPetalModel {
    PETAL_CONSTRUCTORS(RActionTime)
    PETAL_VALUE(PetalActionWhen, When)
    PETAL_VALUE(std::string, Condition)
    PETAL_OWNED(REvent, Event)
};

// Derives from RPetalModel and not from RAction, though it owns an ActionTime as an action does.
// It can hold an event directly and another one in its ActionTime.
class RSendEvent : public RPetalModel {
    PETAL_CONSTRUCTORS(RSendEvent)
    PETAL_VALUE(std::string, Parameters)
    PETAL_VALUE(std::string, Target)
    PETAL_OWNED(RActionTime, ActionTime)
    PETAL_OWNED(REvent, Event)
};

// Transitions, action times and send events each own their own instance; it is not shared between
// them.
class REvent : public RPetalModel {
    PETAL_CONSTRUCTORS(REvent)
    PETAL_VALUE(std::string, Parameters)
};

// A swim lane.
class RPartition : public RPetalModel {
    // Persistence starts as Persistent, while PetalPersistenceOf gives Transient for an unknown
    // text. Class is a link and may be null.
    PETAL_CONSTRUCTORS(RPartition)
    PETAL_VALUE(bool, CreationObj)
    PETAL_VALUE(bool, Multi)
    PETAL_VALUE(PetalPersistence, Persistence)
    PETAL_REF(RClass, Class)
};

// Interactions

class RMechanism : public RPetalModel {
    // LogicalModels holds RObject items only, in contrast to the list of that name in categories.
    // Messages are reached from here through an object's Collaborators and then a link's Messages.
    PETAL_CONSTRUCTORS(RMechanism)
    PETAL_VALUE(int32_t, Tag)
    PETAL_OWNED_LIST(RObject, LogicalModels)
};

// Owns the links listed under it, so a link appears with one of its two objects. Finding all links
// of an object means looking at the other objects' lists too.
class RObject : public RPetalModel {
    PETAL_CONSTRUCTORS(RObject)
    PETAL_VALUE(bool, CreationObj)
    PETAL_VALUE(bool, Multi)
    PETAL_VALUE(PetalPersistence, Persistence)
    PETAL_OWNED_LIST(RLink, Collaborators)
    PETAL_REF(RClass, Class)
};

// Belongs to the object that owns it (its Parent); Supplier designates the other object.
class RLink : public RPetalRelationship {
    // The fields come in pairs, one for the client, which is the owning object, and one for the
    // Supplier. Both visibilities start as Field and both containments as Unspecified.
    PETAL_CONSTRUCTORS(RLink)
    PETAL_VALUE(PetalContainment, ClientContainment)
    PETAL_VALUE(PetalLinkVisibility, ClientVisibility)
    PETAL_VALUE(PetalContainment, SupplierContainment)
    PETAL_VALUE(PetalLinkVisibility, SupplierVisibility)
    PETAL_OWNED_LIST(RMessage, Messages)
};

// Direction is relative to the ends of the link that owns the message, so it has to be read
// together with the link's Parent and Supplier. Operation links to the operation meant and is null
// when not set.
class RMessage : public RPetalModel {
    PETAL_CONSTRUCTORS(RMessage)
    PETAL_VALUE(bool, Creation)
    PETAL_VALUE(PetalMessageDirection, Direction)
    PETAL_VALUE(PetalMessageFrequency, Frequency)
    PETAL_VALUE(int32_t, Ordinal)
    PETAL_VALUE(PetalSynchronization, Synchronization)
    PETAL_REF(ROperation, Operation)
};

// ---------------------------------------------------------------------------------------------
// Diagrams

class RClassDiagram : public RPetalDiagram {
    PETAL_CONSTRUCTORS(RClassDiagram)
};

class RUseCaseDiagram : public RPetalDiagram {
    PETAL_CONSTRUCTORS(RUseCaseDiagram)
};

// The mechanism holds the objects and messages, and the diagram only links to it, so its views and
// its model live in different subtrees.
class RInteractionDiagram : public RPetalDiagram {
    PETAL_CONSTRUCTORS(RInteractionDiagram)
    PETAL_REF(RMechanism, Mechanism)
};

// Has the same Mechanism link as RInteractionDiagram, but the two share no base that offers it.
class RObjectDiagram : public RPetalDiagram {
    PETAL_CONSTRUCTORS(RObjectDiagram)
    PETAL_REF(RMechanism, Mechanism)
};

// The one diagram class that the PhysicalPresentations list of a subsystem takes.
class RModule_Diagram : public RPetalDiagram {
    PETAL_CONSTRUCTORS(RModule_Diagram)
};

class RProcess_Diagram : public RPetalDiagram {
    PETAL_CONSTRUCTORS(RProcess_Diagram)
};

class RTier_Diagram : public RPetalDiagram {
    PETAL_CONSTRUCTORS(RTier_Diagram)
};

// Can stand in the StateDiagrams list of a state machine because of its base, as can
// RActivityDiagram.
class RState_Diagram : public RAbstractStateDiagaram {
    PETAL_CONSTRUCTORS(RState_Diagram)
};

class RActivityDiagram : public RAbstractStateDiagaram {
    PETAL_CONSTRUCTORS(RActivityDiagram)
};

// ---------------------------------------------------------------------------------------------
// Node views

class RCompartment : public RPetalNodeView {
    // Compartments can hold further compartments, so code that walks the items has to recurse.
    PETAL_CONSTRUCTORS(RCompartment)
    PETAL_VALUE(int32_t, Anchor)
    PETAL_VALUE(int32_t, Justify)
    PETAL_VALUE(int32_t, MaxWidth)
    PETAL_VALUE(int32_t, NLines)
    PETAL_OWNED_LIST(RCompartment, CompartmentItems)
};

// The Include flags and the Suppress flags are separate fields, and setting one does not change
// the other. Compartment may be null.
class RClassView : public RPetalNodeView {
    PETAL_CONSTRUCTORS(RClassView)
    PETAL_VALUE(bool, IncludeAttribute)
    PETAL_VALUE(bool, IncludeOperation)
    PETAL_VALUE(bool, ShowCompartmentStereotypes)
    PETAL_VALUE(bool, ShowOperationSignature)
    PETAL_VALUE(int32_t, Annotation)
    PETAL_VALUE(std::string, Icon)
    PETAL_VALUE(bool, SuppressAttribute)
    PETAL_VALUE(bool, SuppressOperation)
    PETAL_OWNED(RCompartment, Compartment)
};

// The node views whose only field is their icon.
#define PETAL_ICON_VIEW(cls)                                                                                 \
    class cls : public RPetalNodeView {                                                                      \
        PETAL_CONSTRUCTORS(cls)                                                                              \
        PETAL_VALUE(std::string, Icon)                                                                       \
    };
// The macro closes the class with its own semicolon, so the uses carry none. Each line defines a
// full class, although no class keyword is seen here.
PETAL_ICON_VIEW(RCategoryView)
PETAL_ICON_VIEW(RUseCaseView)
PETAL_ICON_VIEW(RInterfaceView)
PETAL_ICON_VIEW(RModView)
#undef PETAL_ICON_VIEW

class RActivityStateView : public RPetalNodeView {
    PETAL_CONSTRUCTORS(RActivityStateView)
    PETAL_VALUE(int32_t, Annotation)
    PETAL_OWNED(RCompartment, Compartment)
};

// Repeats the Annotation and Icon fields of other node views, which have no common base for them;
// a general routine needs a case per class.
class RClassInstanceView : public RPetalNodeView {
    PETAL_CONSTRUCTORS(RClassInstanceView)
    PETAL_VALUE(int32_t, Annotation)
    PETAL_VALUE(std::string, Icon)
};

class RDeviceView : public RPetalNodeView {
    PETAL_CONSTRUCTORS(RDeviceView)
    PETAL_VALUE(int32_t, Annotation)
};

class RProcessorView : public RPetalNodeView {
    PETAL_CONSTRUCTORS(RProcessorView)
    PETAL_VALUE(int32_t, Annotation)
};

// A lifeline.
class RInterObjView : public RPetalNodeView {
    // Owns its focus bars. IconHeight and IconWidth are separate from the Height and Width that
    // the view inherits as a node.
    PETAL_CONSTRUCTORS(RInterObjView)
    PETAL_VALUE(int32_t, Annotation)
    PETAL_VALUE(std::string, Icon)
    PETAL_VALUE(int32_t, IconHeight)
    PETAL_VALUE(int32_t, IconWidth)
    PETAL_VALUE(int32_t, IconYOffset)
    PETAL_OWNED_LIST(RFocus_Of_Control, FocusOfControls)
};

class RObjectView : public RPetalNodeView {
    // The offsets are doubles here, whereas XOffset of RTransView is a flag.
    PETAL_CONSTRUCTORS(RObjectView)
    PETAL_VALUE(int32_t, Annotation)
    PETAL_VALUE(int32_t, Subobjects)
    PETAL_VALUE(double, XOffset)
    PETAL_VALUE(double, YOffset)
    PETAL_VALUE(std::string, Icon)
    PETAL_OWNED(RCompartment, Compartment)
};

class RStateView : public RPetalNodeView {
    PETAL_CONSTRUCTORS(RStateView)
    PETAL_OWNED(RCompartment, Compartment)
};

// InterObjView is a link back to the lifeline and is not set by adding the bar to that lifeline's
// list, so it can be null. Message views refer to bars through FocusSrc and FocusEntry.
class RFocus_Of_Control : public RPetalNodeView {
    PETAL_CONSTRUCTORS(RFocus_Of_Control)
    PETAL_VALUE(bool, Nested)
    PETAL_VALUE(int32_t, YCoord)
    PETAL_REF(RInterObjView, InterObjView)
};

// SyncFlowDirection is a flag, which fits SyncFlowDirectionOf: that gives true for the number 2
// and false for every other number.
class RSynchronizationView : public RPetalNodeView {
    PETAL_CONSTRUCTORS(RSynchronizationView)
    PETAL_VALUE(bool, SyncFlowDirection)
    PETAL_VALUE(bool, SyncIsHorizontal)
};

class RTierView : public RPetalNodeView {
    PETAL_CONSTRUCTORS(RTierView)
    PETAL_VALUE(bool, Hidden)
};

// A message on a collaboration link.
class RMessView : public RPetalNodeView {
    // DataFlows only refers to the tokens, so they need an owner elsewhere, and a repeated one is
    // kept once. ObjectArc may point to an RLinkSelfView as well, since that derives from
    // RLinkView.
    PETAL_CONSTRUCTORS(RMessView)
    PETAL_VALUE(bool, Reversed)
    PETAL_VALUE(int32_t, Orientation)
    PETAL_VALUE(RPoint, Origin)
    PETAL_VALUE(double, PctDist)
    PETAL_VALUE(RPoint, Terminus)
    PETAL_REF_LIST(RDataFlowView, DataFlows)
    PETAL_REF(RLinkView, ObjectArc)
};

// The views without fields of their own, derived from the base their row names.
#define PETAL_PLAIN_CLASS(cls)                                                                               \
    class cls : public TPetalRow<cls>::Base {                                                                \
        PETAL_CONSTRUCTORS(cls)                                                                              \
    };
// The base comes from the type table and must be completely defined before the macro is used, so
// keep these uses below the base view classes.
PETAL_PLAIN_CLASS(RDecisionView)
PETAL_PLAIN_CLASS(RDestruction_Marker)
PETAL_PLAIN_CLASS(RNoteView)
PETAL_PLAIN_CLASS(RSubSysView)
PETAL_PLAIN_CLASS(RSwimlane)

// Label views

class RItemLabel : public RPetalLabelView {
    // Shares most fields with RSegLabel, but they have no common base for them. Code that reads
    // the text of a label needs a case for each of the three label classes.
    PETAL_CONSTRUCTORS(RItemLabel)
    PETAL_VALUE(int32_t, Anchor)
    PETAL_VALUE(int32_t, AnchorLoc)
    PETAL_VALUE(bool, Hidden)
    PETAL_VALUE(int32_t, Justify)
    PETAL_VALUE(std::string, Label)
    PETAL_VALUE(int32_t, MaxWidth)
    PETAL_VALUE(int32_t, NLines)
};

// The text is in Label; the Name inherited from RPetalIdentifier is a different field.
class RLabel : public RPetalLabelView {
    PETAL_CONSTRUCTORS(RLabel)
    PETAL_VALUE(int32_t, MaxWidth)
    PETAL_VALUE(int32_t, NLines)
    PETAL_VALUE(std::string, Label)
};

// A label on an edge segment.
class RSegLabel : public RPetalLabelView {
    // PctDist is a double and starts at 0. The flag Hidden starts as false, so a label shows as
    // not hidden unless set.
    PETAL_CONSTRUCTORS(RSegLabel)
    PETAL_VALUE(int32_t, Anchor)
    PETAL_VALUE(int32_t, AnchorLoc)
    PETAL_VALUE(bool, Hidden)
    PETAL_VALUE(int32_t, Justify)
    PETAL_VALUE(std::string, Label)
    PETAL_VALUE(int32_t, MaxWidth)
    PETAL_VALUE(int32_t, NLines)
    PETAL_VALUE(int32_t, Orientation)
    PETAL_VALUE(double, PctDist)
};

// Edge views

class RAssociationViewNew : public RPetalEdgeView {
    // Its role views are edge views too, each with its own ends and vertices, so the line of an
    // association is spread over this view and the ones it owns.
    PETAL_CONSTRUCTORS(RAssociationViewNew)
    PETAL_VALUE(RPoint, Location)
    PETAL_OWNED_LIST(RRoleView, RoleViews)
};

// Owned by the RoleViews list of an association view, not to be confused with RRole, the model
// element.
class RRoleView : public RPetalEdgeView {
    PETAL_CONSTRUCTORS(RRoleView)
    PETAL_VALUE(RPoint, Location)
};

class RSelfTransView : public RPetalEdgeView {
    PETAL_CONSTRUCTORS(RSelfTransView)
    PETAL_VALUE(RPoint, Location)
};

// DrawSupplier is a second link beside the inherited Supplier and leads to a tree view; when it is
// null, the edge has the plain Supplier alone.
class RInheritView : public RPetalEdgeView {
    PETAL_CONSTRUCTORS(RInheritView)
    PETAL_REF(RInheritTreeView, DrawSupplier)
};

// Its Model link is typed as RPetalModel, so code that needs the RLink behind it has to cast and
// expect null.
class RLinkView : public RPetalEdgeView {
    PETAL_CONSTRUCTORS(RLinkView)
};

// Derives from RLinkView, so a test for RLinkView catches both; check for this class first where
// they need different treatment.
class RLinkSelfView : public RLinkView {
    PETAL_CONSTRUCTORS(RLinkSelfView)
    PETAL_VALUE(RPoint, Location)
};

// XOffset is a flag in this class and not a distance as in RObjectView.
class RTransView : public RPetalEdgeView {
    PETAL_CONSTRUCTORS(RTransView)
    PETAL_VALUE(bool, XOffset)
};

// A message between lifelines.
class RInterMessView : public RPetalEdgeView {
    // FocusSrc and FocusEntry link to bars that the lifelines own; either may be null. Origin and
    // Terminus are fields besides the vertices of the base.
    PETAL_CONSTRUCTORS(RInterMessView)
    PETAL_VALUE(RPoint, Location)
    PETAL_VALUE(int32_t, Ordinal)
    PETAL_VALUE(RPoint, Origin)
    PETAL_VALUE(RPoint, Terminus)
    PETAL_REF(RFocus_Of_Control, FocusSrc)
    PETAL_REF(RFocus_Of_Control, FocusEntry)
};

// Resembles RInterMessView without Location but does not derive from it, so a cast from one to the
// other gives null.
class RSelfMessView : public RPetalEdgeView {
    PETAL_CONSTRUCTORS(RSelfMessView)
    PETAL_VALUE(int32_t, Ordinal)
    PETAL_VALUE(RPoint, Origin)
    PETAL_VALUE(RPoint, Terminus)
    PETAL_REF(RFocus_Of_Control, FocusSrc)
    PETAL_REF(RFocus_Of_Control, FocusEntry)
};

// The same macro as for the plain node views; the edge fields, if any, come from the base that the
// table names.
PETAL_PLAIN_CLASS(RAssocAttachView)
PETAL_PLAIN_CLASS(RAttachView)
PETAL_PLAIN_CLASS(RConnectionView)
PETAL_PLAIN_CLASS(RDependencyView)
PETAL_PLAIN_CLASS(RImportView)
PETAL_PLAIN_CLASS(RModVisView)
PETAL_PLAIN_CLASS(RRealizeView)
PETAL_PLAIN_CLASS(RUsesView)
PETAL_PLAIN_CLASS(RInheritTreeView)
#undef PETAL_PLAIN_CLASS

// A data token on a collaboration message: a view without location or ends.
class RDataFlowView : public RPetalView {
    // Has a Height of its own because it derives from RPetalView directly, which has no size; a
    // cast to RPetalNodeView gives null. RMessView refers to these views through DataFlows.
    PETAL_CONSTRUCTORS(RDataFlowView)
    PETAL_VALUE(bool, Reversed)
    PETAL_VALUE(int32_t, Height)
};

// A new vertex.
std::unique_ptr<RPoint> NewPoint(int32_t x, int32_t y);

// The root of a read file and the owner of the whole tree.
class RPetalDocument {
public:
    RPetalDocument();
    ~RPetalDocument();
    // The document is the single owner of both trees, so it cannot be copied.
    RPetalDocument(const RPetalDocument&) = delete;
    RPetalDocument& operator=(const RPetalDocument&) = delete;

    RPetal* GetPetal() const { return FPetal.get(); }
    // Replacing a tree destroys the former one, and pointers into it dangle.
    void SetPetal(std::unique_ptr<RPetal> petal) { FPetal = std::move(petal); }
    // Null until a design is set and again after Clear, so test it before walking the tree.
    RDesign* GetDesign() const { return FDesign.get(); }
    void SetDesign(std::unique_ptr<RDesign> design) { FDesign = std::move(design); }
    // Destroys both trees.
    void Clear();
    // Reads the file (petal_reader.h), relaying the reader's events with this document as sender.
    // Returns nothing: a caller learns of problems through OnError and a missing design.
    void Load(const std::string& fileName);

    // Either callback may be empty; invoking an empty std::function throws std::bad_function_call,
    // so test it before the call.
    std::function<void(RPetalDocument& sender, int32_t position, int32_t maximum, const std::string& message)>
        OnProgress;
    std::function<void(RPetalDocument& sender, const std::string& message)> OnError;

private:
    // Two separate owners: replacing or releasing one tree leaves the other in place.
    std::unique_ptr<RPetal> FPetal;
    std::unique_ptr<RDesign> FDesign;
};

#undef PETAL_CONSTRUCTORS
#undef PETAL_VALUE
#undef PETAL_OWNED
#undef PETAL_REF
#undef PETAL_LIST_ACCESS
#undef PETAL_OWNED_LIST
#undef PETAL_REF_LIST

} // namespace ilvaset
