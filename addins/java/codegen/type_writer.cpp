// The types and members of the Java code generator: heads with their modifiers, extends and
// implements clauses, fields, methods, the stubs of inherited operations and nested types.
#include "addins/java/codegen/code_generator.h"

#include "addins/java/messages/wendrel_messages.h"
#include "automation/generated/client/meta_class.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_parameter.h"

#include <algorithm>
#include <unordered_set>

namespace wendrel {

namespace MC = MORVANE::Client;

namespace {

constexpr std::string_view JavaProfile = "Java";
// Java allows no more dimensions; a larger tag must not make a huge text.
constexpr int MaxDimensions = 255;

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

std::string Joined(const std::vector<std::string>& items, std::string_view separator)
{
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty())
            text += separator;
        text += item;
    }
    return text;
}

// Constructors are the operations with the stereotype reverse engineering gives them.
bool IsConstructor(const MC::UMLOperation& operation, const MC::UMLClassifier& type)
{
    return type.IsKindOf("UMLClass") && operation.GetStereotypeName() == "create";
}

// What a method body returns so that it compiles: nothing for void.
std::string DefaultReturnValue(const std::string& returnType)
{
    static const std::unordered_set<std::string> Numbers
        = { "byte", "short", "int", "long", "float", "double", "char" };
    if (returnType == "void")
        return {};
    if (returnType == "boolean")
        return "false";
    if (Numbers.contains(returnType))
        return "0";
    return "null";
}

} // namespace

// Two operations have the same signature when their names are equal and their parameters are
// pairwise equal in name, direction, type (the same element), type expression and default.
struct PCodeGenerator::TSignature {
    struct TParameter {
        std::string Name;
        int Direction;
        std::string TypeGuid;
        std::string TypeExpression;
        std::string DefaultValue;
        bool operator==(const TParameter&) const = default;
    };
    std::string Name;
    std::vector<TParameter> Parameters;
    bool operator==(const TSignature&) const = default;
};

struct PCodeGenerator::TCollection {
    std::vector<MC::UMLOperation> Pending;
    std::vector<TSignature> PendingSignatures;
    std::vector<TSignature> Implemented;
    std::unordered_set<std::string> Visited;

    bool IsImplemented(const TSignature& signature) const
    {
        return std::find(Implemented.begin(), Implemented.end(), signature) != Implemented.end();
    }
    bool IsPending(const TSignature& signature) const
    {
        return std::find(PendingSignatures.begin(), PendingSignatures.end(), signature)
            != PendingSignatures.end();
    }
    void Add(const MC::UMLOperation& operation, TSignature signature)
    {
        if (IsImplemented(signature) || IsPending(signature))
            return;
        Pending.push_back(operation);
        PendingSignatures.push_back(std::move(signature));
    }
    void Implement(TSignature signature)
    {
        const auto found = std::find(PendingSignatures.begin(), PendingSignatures.end(), signature);
        if (found != PendingSignatures.end()) {
            Pending.erase(Pending.begin() + (found - PendingSignatures.begin()));
            PendingSignatures.erase(found);
        }
        Implemented.push_back(std::move(signature));
    }
    // True the first time a classifier is met.
    bool Visit(const MC::Element& element) { return Visited.insert(element.GetGuid()).second; }
};

std::string PCodeGenerator::VisibilityKeyword(const MC::UMLModelElement& element) const
{
    // Package visibility has no keyword in Java (reverse engineering reads none as package).
    switch (element.GetVisibility()) {
    case MORVANE::vkProtected:
        return "protected ";
    case MORVANE::vkPrivate:
        return "private ";
    case MORVANE::vkPackage:
        return {};
    default:
        return "public ";
    }
}

bool PCodeGenerator::IsImported(const MC::UMLClassifier& type, const MC::UMLClassifier& context) const
{
    const std::string typeGuid = type.GetGuid();
    const MC::UMLPackage typePackage = EnclosingPackage(type);
    const std::string typePackageGuid = typePackage ? typePackage.GetGuid() : std::string();
    const auto imports = [&](const MC::UMLModelElement& client) {
        for (const MC::UMLDependency& dependency : client.ClientDependencies()) {
            if (dependency.GetStereotypeName() != "import")
                continue;
            const MC::UMLModelElement supplier = dependency.GetSupplier();
            if (!supplier)
                continue;
            const std::string supplierGuid = supplier.GetGuid();
            if (supplierGuid == typeGuid || (!typePackageGuid.empty() && supplierGuid == typePackageGuid))
                return true;
        }
        return false;
    };
    if (imports(context))
        return true;
    const MC::UMLPackage contextPackage = EnclosingPackage(context);
    return contextPackage && imports(contextPackage);
}

std::string PCodeGenerator::TypeReference(
    const MC::UMLModelElement& type, const MC::UMLClassifier& context) const
{
    const MC::UMLNamespace typeOwner = type.GetNamespace();
    const MC::UMLNamespace contextOwner = context.GetNamespace();
    if (typeOwner && contextOwner && typeOwner.IsSameObject(contextOwner))
        return type.GetName();
    if (const MC::UMLClassifier classifier = type.As<MC::UMLClassifier>())
        if (IsImported(classifier, context))
            return type.GetName();
    return JavaName(RelativePath(type));
}

std::string PCodeGenerator::Dimensions(const MC::ExtensibleModel& element) const
{
    const int count = std::clamp(
        ReadTagInteger(element, JavaProfile, "JavaDimensions", "JavaDimensions"), 0, MaxDimensions);
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "[]";
    return text;
}

std::string PCodeGenerator::AttributeType(const MC::UMLAttribute& attribute) const
{
    std::string name;
    if (const MC::UMLClassifier type = attribute.GetType_())
        name = TypeReference(type, attribute.GetOwner());
    else
        name = attribute.GetTypeExpression();
    if (name.empty())
        name = "Object";
    return name + Dimensions(attribute);
}

std::string PCodeGenerator::ParameterType(
    const MC::UMLParameter& parameter, const MC::UMLClassifier& context) const
{
    std::string name;
    if (const MC::UMLClassifier type = parameter.GetType_())
        name = TypeReference(type, context);
    else
        name = parameter.GetTypeExpression();
    if (name.empty())
        name = "Object";
    return name + Dimensions(parameter);
}

std::string PCodeGenerator::ReturnType(
    const MC::UMLOperation& operation, const MC::UMLClassifier& context) const
{
    for (const MC::UMLParameter& parameter : operation.Parameters())
        if (parameter.GetDirectionKind() == MORVANE::pdkReturn
            && (parameter.GetType_() || !parameter.GetTypeExpression().empty()))
            return ParameterType(parameter, context);
    return "void";
}

std::string PCodeGenerator::ParameterList(
    const MC::UMLOperation& operation, const MC::UMLClassifier& context) const
{
    std::vector<std::string> items;
    for (const MC::UMLParameter& parameter : operation.Parameters()) {
        if (parameter.GetDirectionKind() == MORVANE::pdkReturn)
            continue;
        std::string item
            = ReadTagBoolean(parameter, JavaProfile, "JavaParameter", "JavaFinal") ? "final " : "";
        item += ParameterType(parameter, context) + " " + parameter.GetName();
        items.push_back(std::move(item));
    }
    return Joined(items, ", ");
}

void PCodeGenerator::WriteOpeningBrace(kit::PStringWriter& writer) const
{
    if (FBraceOnNewLine) {
        writer.NewLine();
        writer.WriteLine("{");
    } else {
        writer.WriteLine(" {");
    }
}

void PCodeGenerator::WriteClass(kit::PStringWriter& writer, const MC::UMLClass& element) const
{
    const std::string name = element.GetName();
    if (IsBlank(name)) {
        Log(WendrelFormat(TWendrelMessage::MSG_CODE_GEN_NONAME,
            { element.GetMetaClass().GetName(), element.GetPathname() }));
        return;
    }
    if (writer.HasText())
        writer.NewLine();
    if (FCreateJavaDoc)
        FDocWriter.WriteElementJavaDoc(writer, element);
    std::string head = VisibilityKeyword(element);
    if (ReadTagBoolean(element, JavaProfile, "JavaClass", "JavaStatic"))
        head += "static ";
    if (element.GetIsAbstract())
        head += "abstract ";
    if (element.GetIsLeaf())
        head += "final ";
    if (ReadTagBoolean(element, JavaProfile, "JavaStrictfp", "JavaStrictfp"))
        head += "strictfp ";
    head += "class " + name;
    std::vector<std::string> parents;
    for (const MC::UMLGeneralization& generalization : element.Generalizations())
        if (const MC::UMLGeneralizableElement parent = generalization.GetParent())
            parents.push_back(TypeReference(parent, element));
    if (!parents.empty())
        head += " extends " + Joined(parents, ", ");
    std::vector<std::string> interfaces;
    for (const MC::UMLDependency& dependency : element.ClientDependencies())
        if (dependency.IsKindOf("UMLRealization"))
            if (const MC::UMLModelElement supplier = dependency.GetSupplier())
                interfaces.push_back(TypeReference(supplier, element));
    if (!interfaces.empty())
        head += " implements " + Joined(interfaces, ", ");
    writer.Write(head);
    WriteOpeningBrace(writer);
    writer.IncIndent();
    WriteBody(writer, element, true);
    writer.DecIndent();
    writer.WriteLine("}");
}

void PCodeGenerator::WriteInterface(kit::PStringWriter& writer, const MC::UMLInterface& element) const
{
    if (writer.HasText())
        writer.NewLine();
    if (FCreateJavaDoc)
        FDocWriter.WriteElementJavaDoc(writer, element);
    std::string head = VisibilityKeyword(element);
    if (ReadTagBoolean(element, JavaProfile, "JavaStrictfp", "JavaStrictfp"))
        head += "strictfp ";
    head += "interface " + element.GetName();
    std::vector<std::string> parents;
    for (const MC::UMLGeneralization& generalization : element.Generalizations())
        if (const MC::UMLGeneralizableElement parent = generalization.GetParent())
            parents.push_back(TypeReference(parent, element));
    if (!parents.empty())
        head += " extends " + Joined(parents, ", ");
    writer.Write(head);
    WriteOpeningBrace(writer);
    writer.IncIndent();
    WriteBody(writer, element, false);
    writer.DecIndent();
    writer.WriteLine("}");
}

void PCodeGenerator::WriteBody(kit::PStringWriter& writer, const MC::UMLClassifier& type, bool isClass) const
{
    // Once a member had a comment or a body, every member after it stands apart.
    bool separate = false;
    const auto member = [&](bool separates) { separate = separate || separates; };
    for (const MC::UMLAttribute& attribute : type.Attributes()) {
        if (separate)
            writer.NewLine();
        member(WriteAttribute(writer, attribute));
    }
    for (const MC::UMLAssociationEnd& nearEnd : type.Associations()) {
        const MC::UMLAssociationEnd farEnd = nearEnd.GetOtherSide();
        if (!farEnd || !farEnd.GetIsNavigable()
            || (farEnd.GetName().empty() && !FCreateUnnamedAssociationEnds))
            continue;
        if (separate)
            writer.NewLine();
        member(WriteAssociationField(writer, nearEnd, farEnd, type));
    }
    for (const MC::UMLOperation& operation : type.Operations()) {
        if (separate)
            writer.NewLine();
        member(WriteMethod(writer, operation, type, false));
    }
    if (isClass) {
        for (const MC::UMLOperation& operation : ImplementationList(type.As<MC::UMLClass>())) {
            if (separate)
                writer.NewLine();
            member(WriteMethod(writer, operation, type, true));
        }
    }
    for (const MC::UMLModelElement& owned : type.OwnedElements()) {
        if (const MC::UMLClass nested = owned.As<MC::UMLClass>())
            WriteClass(writer, nested);
        else if (const MC::UMLInterface nestedInterface = owned.As<MC::UMLInterface>())
            WriteInterface(writer, nestedInterface);
    }
}

bool PCodeGenerator::WriteAttribute(kit::PStringWriter& writer, const MC::UMLAttribute& attribute) const
{
    const bool documented = FCreateJavaDoc && FDocWriter.WriteElementJavaDoc(writer, attribute);
    std::string line = VisibilityKeyword(attribute);
    if (attribute.GetOwnerScope() == MORVANE::skClassifier)
        line += "static ";
    if (attribute.GetChangeability() == MORVANE::ckFrozen)
        line += "final ";
    if (ReadTagBoolean(attribute, JavaProfile, "JavaField", "JavaTransient"))
        line += "transient ";
    if (ReadTagBoolean(attribute, JavaProfile, "JavaField", "JavaVolatile"))
        line += "volatile ";
    line += AttributeType(attribute) + " " + attribute.GetName();
    const std::string initialValue = attribute.GetInitialValue();
    if (!initialValue.empty())
        line += " = " + initialValue;
    writer.WriteLine(line + ";");
    return documented;
}

bool PCodeGenerator::WriteAssociationField(kit::PStringWriter& writer, const MC::UMLAssociationEnd& nearEnd,
    const MC::UMLAssociationEnd& farEnd, const MC::UMLClassifier& type) const
{
    const bool documented = FCreateJavaDoc && FDocWriter.WriteElementJavaDoc(writer, farEnd);
    std::string line = VisibilityKeyword(farEnd);
    if (farEnd.GetChangeability() == MORVANE::ckFrozen)
        line += "final ";
    if (ReadTagBoolean(farEnd, JavaProfile, "JavaField", "JavaTransient"))
        line += "transient ";
    if (ReadTagBoolean(farEnd, JavaProfile, "JavaField", "JavaVolatile"))
        line += "volatile ";
    const MC::UMLClassifier participant = farEnd.GetParticipant();
    line += (participant ? TypeReference(participant, type) : std::string("Object")) + Dimensions(farEnd)
        + " ";
    std::string name = farEnd.GetName();
    if (name.empty())
        name = "Unnamed" + std::to_string(1 + type.IndexOfAssociation(nearEnd));
    writer.WriteLine(line + name + ";");
    return documented;
}

bool PCodeGenerator::WriteMethod(kit::PStringWriter& writer, const MC::UMLOperation& operation,
    const MC::UMLClassifier& type, bool asImplementation) const
{
    const bool documented = FCreateJavaDoc && FDocWriter.WriteOperationJavaDoc(writer, operation);
    // Types are named as the class being written sees them: a stub may come from another package.
    const bool constructor = !asImplementation && IsConstructor(operation, type);
    std::string head = VisibilityKeyword(operation);
    std::string returnType;
    bool isNative = false;
    if (!constructor) {
        if (operation.GetIsAbstract() && !asImplementation)
            head += "abstract ";
        if (operation.GetOwnerScope() == MORVANE::skClassifier)
            head += "static ";
        if (operation.GetIsLeaf())
            head += "final ";
        isNative = ReadTagBoolean(operation, JavaProfile, "JavaOperation", "JavaNative");
        if (isNative)
            head += "native ";
        if (ReadTagBoolean(operation, JavaProfile, "JavaStrictfp", "JavaStrictfp"))
            head += "strictfp ";
        if (operation.GetConcurrency() == MORVANE::cckGuarded)
            head += "synchronized ";
        returnType = ReturnType(operation, type);
        head += returnType + " ";
    }
    head += operation.GetName() + "(" + ParameterList(operation, type) + ")";
    const std::string throws = ReadTagString(operation, JavaProfile, "JavaOperation", "JavaThrows");
    if (!throws.empty())
        head += " throws " + throws;
    writer.Write(head);
    // A native method is implemented elsewhere: Java allows it no body.
    const bool hasBody = !isNative
        && (asImplementation || constructor
            || (operation.GetOwner().IsKindOf("UMLClass") && !operation.GetIsAbstract()));
    if (!hasBody) {
        writer.WriteLine(";");
        return documented;
    }
    WriteOpeningBrace(writer);
    // An empty body, or one that returns the type's default value so that the file compiles.
    const std::string value = constructor ? std::string() : DefaultReturnValue(returnType);
    writer.IncIndent();
    if (value.empty())
        writer.NewLine();
    else
        writer.WriteLineFmt("return %s;", value);
    writer.DecIndent();
    writer.WriteLine("}");
    return true;
}

PCodeGenerator::TSignature PCodeGenerator::SignatureOf(const MC::UMLOperation& operation) const
{
    TSignature signature;
    signature.Name = operation.GetName();
    for (const MC::UMLParameter& parameter : operation.Parameters()) {
        const MC::UMLClassifier type = parameter.GetType_();
        signature.Parameters.push_back({ parameter.GetName(), static_cast<int>(parameter.GetDirectionKind()),
            type ? type.GetGuid() : std::string(), parameter.GetTypeExpression(),
            parameter.GetDefaultValue() });
    }
    return signature;
}

std::vector<MC::UMLOperation> PCodeGenerator::ImplementationList(const MC::UMLClass& element) const
{
    TCollection collection;
    // Depth first as a walk of the generalizations and realizations would go, with a stack of
    // its own: a long chain of superclasses must not exhaust the call stack. A classifier is
    // handled when it is taken from the stack and not seen before, which keeps the order of
    // the walk.
    struct TItem {
        MC::UMLClassifier Classifier;
        bool IsClass;
        bool WithOwnOperations;
    };
    std::vector<TItem> stack { { element, true, false } };
    while (!stack.empty()) {
        const TItem item = std::move(stack.back());
        stack.pop_back();
        if (!collection.Visit(item.Classifier))
            continue;
        std::vector<TItem> next;
        if (item.IsClass) {
            if (item.WithOwnOperations) {
                for (const MC::UMLOperation& operation : item.Classifier.Operations()) {
                    // Constructors are not inherited.
                    if (IsConstructor(operation, item.Classifier))
                        continue;
                    if (operation.GetIsAbstract())
                        collection.Add(operation, SignatureOf(operation));
                    else
                        collection.Implement(SignatureOf(operation));
                }
            }
            for (const MC::UMLGeneralization& generalization : item.Classifier.Generalizations()) {
                const MC::UMLGeneralizableElement parent = generalization.GetParent();
                if (parent && parent.IsKindOf("UMLClass"))
                    next.push_back({ parent.As<MC::UMLClassifier>(), true, true });
            }
            for (const MC::UMLDependency& dependency : item.Classifier.ClientDependencies()) {
                if (!dependency.IsKindOf("UMLRealization"))
                    continue;
                const MC::UMLModelElement supplier = dependency.GetSupplier();
                if (supplier && supplier.IsKindOf("UMLInterface"))
                    next.push_back({ supplier.As<MC::UMLClassifier>(), false, false });
            }
        } else {
            for (const MC::UMLOperation& operation : item.Classifier.Operations())
                collection.Add(operation, SignatureOf(operation));
            for (const MC::UMLGeneralization& generalization : item.Classifier.Generalizations()) {
                const MC::UMLGeneralizableElement parent = generalization.GetParent();
                if (parent && parent.IsKindOf("UMLInterface"))
                    next.push_back({ parent.As<MC::UMLClassifier>(), false, false });
            }
        }
        stack.insert(
            stack.end(), std::make_move_iterator(next.rbegin()), std::make_move_iterator(next.rend()));
    }
    // What the class declares itself it implements itself, whatever is inherited.
    std::vector<TSignature> own;
    for (const MC::UMLOperation& operation : element.Operations())
        own.push_back(SignatureOf(operation));
    std::vector<MC::UMLOperation> result;
    for (size_t i = 0; i < collection.Pending.size(); ++i)
        if (std::find(own.begin(), own.end(), collection.PendingSignatures[i]) == own.end())
            result.push_back(collection.Pending[i]);
    return result;
}

} // namespace wendrel
