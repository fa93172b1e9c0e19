#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the Java reader makes of the files it has read: packages (one object per name segment,
// plus the unnamed package), their compilation units with the import declarations, and the
// types declared in them with their fields, methods and parameters. Names are kept as written;
// bodies and initialisers other than field initialisers are not kept. The model of one run
// accumulates every file read until it is cleared.
namespace wendrel {

// The same numbering as the program's visibility kinds.
enum class TJavaVisibility : int32_t { Public = 0, Protected = 1, Private = 2, Package = 3 };

enum class TJavaTypeKind : uint8_t { Class, Interface, Enum, Record, Annotation };

class PJavaElement {
public:
    virtual ~PJavaElement() = default;
    std::string Name;
    // The comment before the declaration, from "/**" to "*/", or empty.
    std::string JavaDoc;
};

class PJavaMember : public PJavaElement {
public:
    TJavaVisibility Visibility = TJavaVisibility::Package;
    bool IsAbstract = false;
    bool IsFinal = false;
    bool IsNative = false;
    bool IsStatic = false;
    bool IsStrictfp = false;
    bool IsSynchronized = false;
    bool IsVolatile = false;
    bool IsTransient = false;
};

class PJavaImport {
public:
    // Dotted, as written; an on-demand import ends in ".*".
    std::string Text;
    bool OnDemand = false;
    bool Static = false;
    std::vector<std::string> Segments;
};

class PJavaCompilationUnit {
public:
    std::string FileName;
    std::vector<PJavaImport> Imports;
};

class PJavaType;

class PJavaField : public PJavaMember {
public:
    // Without array brackets; type arguments kept ("List<String>").
    std::string TypeName;
    std::string Initializer;
    int32_t Dimensions = 0;
    // A constant of an enum (its literal), not a field declared in its body.
    bool IsEnumConstant = false;
    // What the constant passes to the enum's constructor, the tokens between the parentheses on
    // one line (empty when it passes nothing); whether it has a class body, which the reader
    // passes over.
    std::string ConstantArguments;
    bool HasConstantBody = false;
    PJavaType* DeclaringType = nullptr;
};

class PJavaMethod;

class PJavaParameter : public PJavaElement {
public:
    std::string TypeName;
    // A variable-arity parameter counts one dimension more.
    int32_t Dimensions = 0;
    bool IsFinal = false;
    bool IsVarArgs = false;
    PJavaMethod* Method = nullptr;
};

class PJavaMethod : public PJavaMember {
public:
    bool IsConstructor = false;
    // "void" without a result, empty for a constructor.
    std::string ResultType;
    int32_t Dimensions = 0;
    std::vector<std::string> Throws;
    std::vector<std::unique_ptr<PJavaParameter>> Parameters;
    PJavaType* DeclaringType = nullptr;
};

class PJavaType : public PJavaMember {
public:
    TJavaTypeKind Kind = TJavaTypeKind::Class;
    // Enumerations and records are classes to the translation; annotation types interfaces.
    bool IsClass() const { return Kind != TJavaTypeKind::Interface && Kind != TJavaTypeKind::Annotation; }
    bool IsInterface() const { return !IsClass(); }

    // The superclass as written; empty without an extends clause (always for an interface).
    std::string SuperClass;
    // The implements list of a class, the extends list of an interface.
    std::vector<std::string> Implements;
    PJavaCompilationUnit* Unit = nullptr;
    PJavaType* DeclaringType = nullptr;
    std::vector<std::unique_ptr<PJavaField>> Fields;
    std::vector<std::unique_ptr<PJavaMethod>> Methods;
    std::vector<std::unique_ptr<PJavaType>> NestedTypes;
};

class PJavaPackage {
public:
    // One name segment.
    std::string Name;
    std::string JavaDoc;
    bool IsUnnamed = false;
    PJavaPackage* Parent = nullptr;
    std::vector<std::unique_ptr<PJavaPackage>> SubPackages;
    std::vector<std::unique_ptr<PJavaCompilationUnit>> Units;
    std::vector<std::unique_ptr<PJavaType>> Types;

    // The sub-package of that name, made when missing.
    PJavaPackage& SubPackage(const std::string& name);
};

} // namespace wendrel
