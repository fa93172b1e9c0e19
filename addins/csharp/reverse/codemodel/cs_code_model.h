#pragma once

#include "addins/kit/parse/owned_list.h"

#include <memory>
#include <string>
#include <vector>

// The C# declarations of one reverse engineering, as read from the source files: one tree
// under a root namespace named ".". Texts are kept as they stand in the source (type names with
// their array brackets, initial values, documentation); nothing here knows the parser or UML.
namespace dellaq {

enum class TCsAccessibility { Public = 0, Protected = 1, Internal = 2, Private = 3, ProtectedInternal = 4 };
enum class TCsTypeKind { Struct = 0, Enumeration = 1, Class = 2, Interface = 3, Delegate = 4 };
enum class TCsMemberKind {
    Method = 0,
    Property = 1,
    Indexer = 2,
    Event = 3,
    Operator = 4,
    Constructor = 5,
    Destructor = 6
};
enum class TCsConversionKind { Implicit = 0, Explicit = 1, None = 2 };
// Properties and indexers: set only, get only, both, none; events: add only, remove only, both,
// none.
enum class TCsAccessorKind { First = 0, Second = 1, Both = 2, None = 3 };
enum class TCsInitializerKind { Base = 0, This = 1, None = 2 };
enum class TCsParameterKind { Ref = 0, Out = 1, Params = 2, Value = 3 };

class PCSharpClassType;
class PCSharpClassTypeMember;
class PCSharpNamespace;

class PCSharpElement {
public:
    virtual ~PCSharpElement() = default;
    std::string Name;
    std::string Documentation;
};

class PCSharpParameter : public PCSharpElement {
public:
    std::string TypeName;
    int Rank = 0;
    TCsParameterKind Kind = TCsParameterKind::Ref;
    PCSharpClassTypeMember* Owner = nullptr;
};

class PCSharpMember : public PCSharpElement {
public:
    TCsAccessibility Accessibility = TCsAccessibility::Public;
    bool IsUnsafe = false;
    bool IsNew = false;
};

class PCSharpClassTypeMember : public PCSharpMember {
public:
    TCsMemberKind Kind = TCsMemberKind::Method;
    bool IsStatic = false;
    bool IsExtern = false;
    std::string TypeName;
    int Rank = 0;
    bool IsSealed = false;
    bool IsOverride = false;
    bool IsAbstract = false;
    bool IsVirtual = false;
    // A generic method's own type parameters, by name in order.
    std::vector<std::string> TypeParameters;
    // Its "where" clauses, one line with single blanks and no comments; empty when none.
    std::string Constraints;
    const kit::TOwnedList<PCSharpParameter>& Parameters() const { return FParameters; }
    PCSharpParameter* AddParameter(std::unique_ptr<PCSharpParameter> parameter);
    PCSharpClassType* Owner = nullptr;

private:
    kit::TOwnedList<PCSharpParameter> FParameters;
};

class PCSharpOperator : public PCSharpClassTypeMember {
public:
    TCsConversionKind ConversionKind = TCsConversionKind::Implicit;
};

class PCSharpProperty : public PCSharpClassTypeMember {
public:
    TCsAccessorKind AccessorKind = TCsAccessorKind::First;
};

class PCSharpEvent : public PCSharpClassTypeMember {
public:
    TCsAccessorKind AccessorKind = TCsAccessorKind::First;
};

class PCSharpConstructor : public PCSharpClassTypeMember {
public:
    TCsInitializerKind InitializerKind = TCsInitializerKind::Base;
    std::vector<std::string> InitializerArguments;
    // The initializer as written, "base(a, b)" or "this(a, b)"; empty when none.
    std::string InitializerText;
};

class PCSharpField : public PCSharpMember {
public:
    std::string TypeName;
    int Rank = 0;
    bool IsVolatile = false;
    bool IsReadOnly = false;
    bool IsStatic = false;
    bool IsConst = false;
    std::string InitialValue;
    PCSharpClassType* Owner = nullptr;
};

class PCSharpClassType : public PCSharpMember {
public:
    TCsTypeKind Kind = TCsTypeKind::Struct;
    std::string BaseName;
    std::vector<std::string> InterfaceNames;
    bool IsSealed = false;
    bool IsAbstract = false;
    // Declared "partial": later declarations of the same name and number of type parameters join this
    // type.
    bool IsPartial = false;
    // A generic type's type parameters, by name in order: C# tells types of one name apart by
    // their number.
    std::vector<std::string> TypeParameters;
    // Beside each type parameter its variance, "in", "out" or empty (interfaces and delegates).
    std::vector<std::string> TypeParameterVariances;
    // Its "where" clauses, as those of a member.
    std::string Constraints;

    const kit::TOwnedList<PCSharpClassTypeMember>& Members() const { return FMembers; }
    const kit::TOwnedList<PCSharpClassType>& NestedTypes() const { return FNestedTypes; }
    const kit::TOwnedList<PCSharpField>& Fields() const { return FFields; }
    // Each answers the item now in the list (null when it was refused).
    PCSharpClassTypeMember* AddMember(std::unique_ptr<PCSharpClassTypeMember> member);
    PCSharpClassType* AddNestedType(std::unique_ptr<PCSharpClassType> type);
    PCSharpField* AddField(std::unique_ptr<PCSharpField> field);

    PCSharpClassType* ContainingType = nullptr;
    PCSharpNamespace* Namespace = nullptr;

private:
    kit::TOwnedList<PCSharpClassTypeMember> FMembers;
    kit::TOwnedList<PCSharpClassType> FNestedTypes;
    kit::TOwnedList<PCSharpField> FFields;
};

class PCSharpUsing : public PCSharpElement {
public:
    std::string Target;
    std::string Alias;
    PCSharpNamespace* Namespace = nullptr;
};

class PCSharpNamespace : public PCSharpElement {
public:
    PCSharpNamespace* Parent = nullptr;
    const kit::TOwnedList<PCSharpNamespace>& Namespaces() const { return FNamespaces; }
    const kit::TOwnedList<PCSharpClassType>& Types() const { return FTypes; }
    const kit::TOwnedList<PCSharpUsing>& Usings() const { return FUsings; }
    PCSharpNamespace* AddNamespace(std::unique_ptr<PCSharpNamespace> child);
    PCSharpClassType* AddType(std::unique_ptr<PCSharpClassType> type);
    PCSharpUsing* AddUsing(std::unique_ptr<PCSharpUsing> usingDirective);
    // The child namespace of exactly this name (the first), or null.
    PCSharpNamespace* FindNamespace(const std::string& name) const;

private:
    kit::TOwnedList<PCSharpNamespace> FNamespaces;
    kit::TOwnedList<PCSharpClassType> FTypes;
    kit::TOwnedList<PCSharpUsing> FUsings;
};

} // namespace dellaq
