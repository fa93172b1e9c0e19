// The declaration of one classifier in its header: namespaces, the class, interface or
// enumeration, its members and nested types.
#include "addins/cpp/codegen/code_generator.h"

#include "addins/cpp/codegen/code_generator_internal.h"
#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/kit/client/operation_text.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_relationship.h"
#include "automation/generated/client/uml_template_parameter.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kestrum {

namespace MC = MORVANE::Client;
using M = TKestrumMessage;
using namespace codegen;

void PCodeGenerator::WriteHead(kit::PStringWriter& out, const std::string& head) const
{
    if (FOptions.BraceOnNewLine) {
        out.WriteLine(head);
        out.WriteLine("{");
    } else {
        out.WriteLine(head + " {");
    }
}

int PCodeGenerator::OpenNamespaces(kit::PStringWriter& out, const MC::UMLModelElement& element)
{
    if (!FOptions.PackageAsNamespace)
        return 0;
    const MC::UMLNamespace owner = element.GetNamespace();
    if (!owner || !owner.IsKindOf("UMLPackage"))
        return 0;
    const std::vector<std::string> names = PackageNames(element);
    for (const std::string& name : names) {
        CheckCppName(name, element);
        WriteHead(out, "namespace " + name);
        out.IncIndent();
    }
    return static_cast<int>(names.size());
}

void PCodeGenerator::CloseNamespaces(kit::PStringWriter& out, int count)
{
    for (int i = 0; i < count; ++i) {
        out.DecIndent();
        out.WriteLine("}");
    }
}

void PCodeGenerator::WriteDeclaration(kit::PStringWriter& out, const MC::UMLModelElement& element)
{
    if (const auto cls = element.As<MC::UMLClass>())
        WriteClass(out, cls);
    else if (const auto interface = element.As<MC::UMLInterface>())
        WriteInterface(out, interface);
    else if (const auto enumeration = element.As<MC::UMLEnumeration>())
        WriteEnumeration(out, enumeration);
}

// ---------------------------------------------------------------------------------------------
// Names and types

std::string PCodeGenerator::BaseList(const MC::UMLClassifier& element)
{
    std::vector<std::string> entries;
    auto entry = [&](const MC::UMLRelationship& relationship, const MC::UMLModelElement& base) {
        if (!base)
            return;
        std::string text;
        if (TagFlag(relationship, "CppVirtual", "CppVirtual"))
            text += "virtual ";
        text += VisibilityKeyword(EffectiveVisibility(relationship.GetVisibility()));
        // Bases are named from the scope the class is declared in.
        if (const auto classifier = base.As<MC::UMLClassifier>()) {
            RequireComplete(element, classifier);
            RequireScopesComplete(element, classifier);
            text += " " + TypeName(classifier, element.GetNamespace());
            AddInclude(base, element, true);
        } else {
            CheckCppName(base.GetName(), base);
            text += " " + base.GetName();
        }
        entries.push_back(std::move(text));
    };
    for (const MC::UMLGeneralization& generalization : element.Generalizations())
        entry(generalization, generalization.GetParent());
    for (const MC::UMLDependency& dependency : element.ClientDependencies())
        if (dependency.IsKindOf("UMLRealization"))
            entry(dependency, dependency.GetSupplier());
    std::string list;
    for (const std::string& text : entries)
        list += (list.empty() ? " : " : ", ") + text;
    return list;
}

std::string PCodeGenerator::AttributeType(const MC::UMLAttribute& attribute, bool complete)
{
    if (const MC::UMLClassifier type = attribute.GetType_()) {
        const MC::UMLClassifier owner = attribute.GetOwner();
        RequireScopesComplete(attribute, type);
        AddInclude(type, owner, complete);
        return TypeName(type, owner);
    }
    std::string expression = attribute.GetTypeExpression();
    return expression.empty() ? "int" : expression;
}

std::string PCodeGenerator::ParameterType(const MC::UMLParameter& parameter, const MC::UMLClassifier& owner,
    bool result, const MC::UMLModelElement& scope, bool complete, std::span<TElementFacts* const> definedIn)
{
    if (const MC::UMLClassifier type = parameter.GetType_()) {
        RequireScopesComplete(parameter, type);
        AddInclude(type, owner, complete);
        return TypeName(type, scope, definedIn);
    }
    std::string expression = parameter.GetTypeExpression();
    // Only a parameter with neither a type nor a type text falls back to "int".
    if (expression.empty() && !result) {
        Log(FormatMsg(M::ERR_PARAMETR_TYPE_NOT_DEFINED, { parameter.GetName() }));
        return "int";
    }
    return expression;
}

std::string PCodeGenerator::ResultType(const MC::UMLOperation& operation, const MC::UMLModelElement& scope,
    std::span<TElementFacts* const> definedIn)
{
    // A declaration gives or takes a type by value without its definition; an override's
    // result narrowed to a class derived from the overridden one's needs that class complete.
    const bool narrowed = !FBodyFile && scope
        && FCovariantResults.contains({ kit::IdentityOf(scope), kit::IdentityOf(operation) });
    for (const MC::UMLParameter& parameter : operation.Parameters())
        if (parameter.GetDirectionKind() == MORVANE::pdkReturn) {
            if (const MC::UMLClassifier type = parameter.GetType_(); narrowed && type) {
                TElementFacts& referred = FactsOf(type);
                if (referred.Id != kit::IdentityOf(scope)) {
                    RequireComplete(operation, type);
                    if (!CompleteHere(referred))
                        throw Exception(FormatMsg(
                            M::ERR_INCOMPLETE_TYPE, { operation.GetPathname(), type.GetPathname() }));
                }
            }
            return ParameterType(parameter, operation.GetOwner(), true, scope, narrowed, definedIn)
                + TagText(parameter, "CppPointer", "CppPointer");
        }
    return "void";
}

std::string PCodeGenerator::OperationName(
    const MC::UMLOperation& operation, const std::string& stereotype, const std::string& className)
{
    // A constructor or destructor has its class's name, whatever the operation is called.
    if (stereotype == "create")
        return className;
    if (stereotype == "destroy")
        return "~" + className;
    if (stereotype == "CppOperator")
        return OperatorName(operation.GetName());
    return operation.GetName();
}

std::string PCodeGenerator::ParameterList(
    const MC::UMLOperation& operation, bool withDefaults, const MC::UMLModelElement& scope)
{
    const bool macro = Stereotype(operation) == "CppMacro";
    const MC::UMLClassifier owner = operation.GetOwner();
    std::string list;
    for (const MC::UMLParameter& parameter : operation.Parameters()) {
        const auto direction = parameter.GetDirectionKind();
        if (direction == MORVANE::pdkReturn)
            continue;
        std::string text;
        const std::string name = parameter.GetName();
        if (!name.empty())
            CheckCppName(name, parameter);
        if (macro) {
            text = name;
        } else {
            if (TagFlag(parameter, "CppConst", "CppConst"))
                text += "const ";
            const bool reference = direction == MORVANE::pdkInout || direction == MORVANE::pdkOut;
            const std::string pointer = reference ? "&" : TagText(parameter, "CppPointer", "CppPointer");
            const std::string value = withDefaults ? parameter.GetDefaultValue() : std::string();
            // A default argument makes an object of the type where the class is complete.
            const bool complete = !value.empty() && pointer.find('*') == std::string::npos;
            text += ParameterType(parameter, owner, false, scope, complete) + " " + pointer + name;
            if (!value.empty())
                text += " = " + value;
        }
        list += (list.empty() ? "" : ", ") + text;
    }
    return list;
}

// ---------------------------------------------------------------------------------------------
// Classifiers

namespace {

// The first of the list from `next` on whose needs are met comes to `next`, the others keeping
// their order; whether there was one.
template <class T, class Met> bool BringFirstMet(std::vector<T>& list, size_t next, Met met)
{
    const auto from = list.begin() + static_cast<std::ptrdiff_t>(next);
    const auto found = std::find_if(from, list.end(), met);
    if (found == list.end())
        return false;
    std::rotate(from, found, found + 1);
    return true;
}

// Pops the class whose body was open when its declaration ends, however it ends.
class TOpenClass {
public:
    TOpenClass(
        std::vector<const PCodeGenerator::TElementFacts*>& open, const PCodeGenerator::TElementFacts& facts)
        : FOpen(open)
    {
        FOpen.push_back(&facts);
    }
    ~TOpenClass() { FOpen.pop_back(); }
    TOpenClass(const TOpenClass&) = delete;
    TOpenClass& operator=(const TOpenClass&) = delete;

private:
    std::vector<const PCodeGenerator::TElementFacts*>& FOpen;
};

} // namespace

std::pair<std::string, std::string> PCodeGenerator::DeclaredName(
    const MC::UMLClassifier& element, bool outOfLine)
{
    // Out of line, the classes around it (up to the one the file declares) qualify its name,
    // a template among them with its head and its arguments.
    if (!outOfLine)
        return { std::string(), element.GetName() };
    std::vector<TElementFacts*> chain;
    for (TElementFacts* current = &FactsOf(element);
         current && current->Classifier && !current->Package && chain.size() < 1000;
         current = NamespaceOf(*current)) {
        chain.insert(chain.begin(), current);
        if (current->Id == FFileId)
            break;
    }
    std::string heads;
    std::string name;
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        const auto& [parameters, arguments] = TemplateOf(*chain[i]);
        if (!parameters.empty())
            heads += "template <" + parameters + "> ";
        name += chain[i]->Name + (arguments.empty() ? "" : "<" + arguments + ">") + "::";
    }
    return { heads, name + element.GetName() };
}

std::string PCodeGenerator::TemplateHead(const MC::UMLClass& element)
{
    std::string head;
    for (const MC::UMLTemplateParameter& parameter : element.TemplateParameters()) {
        CheckCppName(parameter.GetName(), element);
        head += (head.empty() ? "template <" : ", ") + TemplateParameterKind(parameter.GetParameterType())
            + " " + parameter.GetName();
    }
    return head.empty() ? head : head + "> ";
}

std::string PCodeGenerator::ClassKey(const MC::UMLClassifier& element)
{
    TElementFacts& facts = FactsOf(element);
    if (facts.ClassName == "UMLInterface")
        return FOptions.MsSpecific ? "__interface" : "class";
    const std::string& stereotype = StereotypeOf(facts);
    return stereotype == "CppStruct" ? "struct" : stereotype == "CppUnion" ? "union" : "class";
}

void PCodeGenerator::WriteClass(kit::PStringWriter& out, const MC::UMLClass& element, bool outOfLine)
{
    const std::string stereotype = Stereotype(element);
    if (stereotype == "CppTypedef")
        return;
    if (FOptions.ManagedCpp && stereotype == "CppDelegate") {
        WriteDelegate(out, element);
        return;
    }
    CheckCppName(element.GetName(), element);
    const bool outermost = FOpenClasses.empty() && !FWritingOutOfLine;
    const int namespaces = OpenNamespaces(out, element);
    // Out of line, the heads of the templates around it come first, then its own.
    const auto [templates, name] = DeclaredName(element, outOfLine);
    out.Write(templates + TemplateHead(element));
    if (FOptions.ManagedCpp) {
        if (element.GetIsAbstract())
            out.Write("__abstract ");
        if (element.GetIsLeaf())
            out.Write("__sealed ");
        if (TagFlag(element, "VCppGc", "Cpp__Gc"))
            out.Write("__gc ");
        else if (TagFlag(element, "VCppGc", "Cpp__Nogc"))
            out.Write("__nogc ");
        else if (TagFlag(element, "VCppValue", "Cpp__Value"))
            out.Write("__value ");
    }
    WriteBody(out, element, name, true, outermost);
    CloseNamespaces(out, namespaces);
}

void PCodeGenerator::WriteBody(kit::PStringWriter& out, const MC::UMLClassifier& element,
    const std::string& name, bool withInherited, bool outermost)
{
    {
        const TOpenClass open(FOpenClasses, FactsOf(element));
        WriteHead(out, ClassKey(element) + " " + name + BaseList(element));
        WriteMembers(out, element, withInherited);
        out.WriteLine("};");
    }
    FCompleted.push_back(&FactsOf(element));
    // The nested classes that needed a class around them complete follow the outermost one.
    if (outermost)
        WriteOutOfLine(out);
}

void PCodeGenerator::WriteInterface(kit::PStringWriter& out, const MC::UMLInterface& element, bool outOfLine)
{
    CheckCppName(element.GetName(), element);
    const bool outermost = FOpenClasses.empty() && !FWritingOutOfLine;
    const int namespaces = OpenNamespaces(out, element);
    const auto [templates, name] = DeclaredName(element, outOfLine);
    out.Write(templates);
    if (FOptions.ManagedCpp) {
        if (TagFlag(element, "VCppGc", "Cpp__Gc"))
            out.Write("__gc ");
        else if (TagFlag(element, "VCppGc", "Cpp__Nogc"))
            out.Write("__nogc ");
    }
    WriteBody(out, element, name, false, outermost);
    CloseNamespaces(out, namespaces);
}

const PCodeGenerator::TNeeds& PCodeGenerator::NeedsOf(TElementFacts& classifier)
{
    if (classifier.Needs)
        return *classifier.Needs;
    TNeeds needs;
    const auto complete = [&](const MC::UMLModelElement& type) {
        if (type && type.IsKindOf("UMLClassifier"))
            needs.Complete.push_back(&FactsOf(type));
    };
    const auto named = [&](const MC::UMLModelElement& type) {
        if (!type || !type.IsKindOf("UMLClassifier"))
            return;
        for (TElementFacts* at = NamespaceOf(FactsOf(type)); at && at->Classifier && !at->Package;
             at = NamespaceOf(*at))
            if (std::find(needs.Around.begin(), needs.Around.end(), at) == needs.Around.end())
                needs.Around.push_back(at);
    };
    const auto element = classifier.Element.As<MC::UMLClassifier>();
    for (const MC::UMLGeneralization& generalization : element.Generalizations()) {
        complete(generalization.GetParent());
        named(generalization.GetParent());
    }
    for (const MC::UMLDependency& dependency : element.ClientDependencies())
        if (dependency.IsKindOf("UMLRealization")) {
            complete(dependency.GetSupplier());
            named(dependency.GetSupplier());
        }
    for (const MC::UMLAttribute& attribute : element.Attributes())
        if (const MC::UMLClassifier type = attribute.GetType_()) {
            if (HeldByValue(attribute, TagText(attribute, "CppPointer", "CppPointer")))
                complete(type);
            named(type);
        }
    for (const MC::UMLAssociationEnd& end : element.Associations()) {
        const MC::UMLAssociationEnd other = end.GetOtherSide();
        if (other && other.GetIsNavigable() && !other.GetName().empty()) {
            if (end.GetAggregation() == MORVANE::akComposite)
                complete(other.GetParticipant());
            named(other.GetParticipant());
        }
    }
    // The types of the operations it declares, as WriteOperation names them.
    const auto operation = [&](const MC::UMLOperation& declared) {
        const std::string stereotype = Stereotype(declared);
        if (stereotype == "CppMacro")
            return;
        const bool result
            = stereotype != "create" && stereotype != "destroy" && !IsConversion(declared, stereotype);
        for (const MC::UMLParameter& parameter : declared.Parameters())
            if (result || parameter.GetDirectionKind() != MORVANE::pdkReturn)
                named(parameter.GetType_());
    };
    for (const MC::UMLOperation& declared : element.Operations())
        operation(declared);
    if (const auto cls = element.As<MC::UMLClass>())
        for (const TSignature& signature : InheritedOperations(cls))
            operation(signature.Operation);
    classifier.Needs = std::make_unique<TNeeds>(std::move(needs));
    return *classifier.Needs;
}

bool PCodeGenerator::NeedsMet(TElementFacts& classifier)
{
    const TNeeds& needs = NeedsOf(classifier);
    const auto complete
        = [&](TElementFacts* type) { return CompleteHere(*type) || Within(*type, classifier); };
    const auto open = [&](TElementFacts* type) {
        return std::find(FOpenClasses.begin(), FOpenClasses.end(), type) != FOpenClasses.end();
    };
    return std::all_of(needs.Complete.begin(), needs.Complete.end(), complete)
        && std::all_of(needs.Around.begin(), needs.Around.end(),
            [&](TElementFacts* type) { return complete(type) || open(type); });
}

bool PCodeGenerator::Within(TElementFacts& type, const TElementFacts& owner)
{
    for (TElementFacts* at = &type; at && at->Classifier && !at->Package; at = NamespaceOf(*at))
        if (at == &owner)
            return true;
    return false;
}

bool PCodeGenerator::CompleteHere(TElementFacts& type)
{
    // Only what this header declares can be incomplete in it: the file's classifier and what is
    // nested in it, a typedef or a managed delegate excepted (no class body).
    if (std::find(FCompleted.begin(), FCompleted.end(), &type) != FCompleted.end())
        return true;
    const std::string& kind = type.ClassName;
    if (kind != "UMLClass" && kind != "UMLInterface" && kind != "UMLEnumeration")
        return true;
    if (kind == "UMLClass"
        && (StereotypeOf(type) == "CppTypedef"
            || (FOptions.ManagedCpp && StereotypeOf(type) == "CppDelegate")))
        return true;
    for (TElementFacts* at = &type; at && at->Classifier && !at->Package; at = NamespaceOf(*at))
        if (at->Id == FFileId)
            return false;
    return true;
}

bool PCodeGenerator::NeedsOpenClass(const MC::UMLModelElement& nested)
{
    if (FOpenClasses.empty())
        return false;
    TElementFacts& facts = FactsOf(nested);
    const std::string& kind = facts.ClassName;
    if (kind != "UMLClass" && kind != "UMLInterface")
        return false;
    const std::string& stereotype = StereotypeOf(facts);
    if (kind == "UMLClass"
        && (stereotype == "CppTypedef" || (FOptions.ManagedCpp && stereotype == "CppDelegate")))
        return false;
    return !NeedsMet(facts);
}

void PCodeGenerator::WriteOutOfLine(kit::PStringWriter& out)
{
    const bool writing = std::exchange(FWritingOutOfLine, true);
    struct TEnd {
        bool& Flag;
        bool Was;
        ~TEnd() { Flag = Was; }
    } end { FWritingOutOfLine, writing };
    // Writing one may put classes nested in it behind the others. Each comes once what it
    // needs is (a chain of bases among them, in any model order); where no order gives that,
    // the first one left is written and tells which class it misses.
    while (FOutOfLineNext < FOutOfLine.size()) {
        BringFirstMet(
            FOutOfLine, FOutOfLineNext, [this](TElementFacts* candidate) { return NeedsMet(*candidate); });
        const MC::UMLModelElement element = FOutOfLine[FOutOfLineNext++]->Element;
        out.NewLine();
        if (const auto cls = element.As<MC::UMLClass>())
            WriteClass(out, cls, true);
        else
            WriteInterface(out, element.As<MC::UMLInterface>(), true);
    }
}

void PCodeGenerator::RequireComplete(const MC::UMLModelElement& member, const MC::UMLClassifier& type)
{
    // A class is complete after its closing brace: not while its body or one around it is
    // open, nor before a class it holds that is written out of line (or one around that).
    TElementFacts& facts = FactsOf(type);
    bool incomplete = std::find(FOpenClasses.begin(), FOpenClasses.end(), &facts) != FOpenClasses.end();
    const auto pending = FOutOfLine.begin() + static_cast<std::ptrdiff_t>(FOutOfLineNext);
    for (TElementFacts* at = &facts; !incomplete && at && at->Classifier && !at->Package;
         at = NamespaceOf(*at))
        incomplete = std::find(pending, FOutOfLine.end(), at) != FOutOfLine.end();
    if (incomplete)
        throw Exception(FormatMsg(M::ERR_INCOMPLETE_TYPE, { member.GetPathname(), type.GetPathname() }));
}

void PCodeGenerator::RequireScopesComplete(const MC::UMLModelElement& member, const MC::UMLClassifier& type)
{
    // C++ looks into a class for a name only once it is complete, or while its body is open.
    if (FBodyFile)
        return;
    for (TElementFacts* at = NamespaceOf(FactsOf(type)); at && at->Classifier && !at->Package;
         at = NamespaceOf(*at)) {
        if (std::find(FOpenClasses.begin(), FOpenClasses.end(), at) != FOpenClasses.end())
            return;
        if (!CompleteHere(*at))
            throw Exception(
                FormatMsg(M::ERR_INCOMPLETE_TYPE, { member.GetPathname(), at->Element.GetPathname() }));
    }
}

bool PCodeGenerator::HeldByValue(const MC::UMLAttribute& attribute, const std::string& pointer)
{
    // Held by value the type must be complete; a static member only declared here need not.
    const bool indirect = pointer.find_first_of("*&") != std::string::npos;
    const bool declaredOnly
        = attribute.GetOwnerScope() == MORVANE::skClassifier && attribute.GetInitialValue().empty();
    return !indirect && !declaredOnly;
}

void PCodeGenerator::WriteEnumeration(kit::PStringWriter& out, const MC::UMLEnumeration& element)
{
    CheckCppName(element.GetName(), element);
    CheckLiteralNames(element);
    const int namespaces = OpenNamespaces(out, element);
    WriteHead(out, "enum " + element.GetName());
    out.IncIndent();
    const int count = element.GetLiteralCount();
    for (int i = 0; i < count; ++i) {
        const MC::UMLEnumerationLiteral literal = element.GetLiteralAt(i);
        std::string line = literal.GetName();
        CheckCppName(line, literal);
        const std::string value = TagText(literal, "CppEnumLiteral", "CppEnumLiteralValue");
        if (!value.empty())
            line += " = " + value;
        if (i + 1 < count)
            line += ",";
        out.WriteLine(line);
    }
    out.DecIndent();
    out.WriteLine("};");
    FCompleted.push_back(&FactsOf(element));
    CloseNamespaces(out, namespaces);
}

void PCodeGenerator::WriteDelegate(kit::PStringWriter& out, const MC::UMLClass& element)
{
    if (element.GetOperationCount() != 1) {
        Log(FormatMsg(M::ERR_INVALID_DELEGATE, { element.GetName() }));
        return;
    }
    out.Write("__delegate ");
    // Outside any namespace.
    WriteOperation(out, element.GetOperationAt(0), false, MC::UMLModelElement());
}

// ---------------------------------------------------------------------------------------------
// Members

std::vector<PCodeGenerator::TMember> PCodeGenerator::Members(
    const MC::UMLClassifier& element, bool withInherited)
{
    std::vector<TMember> nested, attributes, operations, associations, inherited;
    for (const MC::UMLModelElement& owned : element.OwnedElements())
        if (const std::string kind = owned.GetClassName();
            kind == "UMLClass" || kind == "UMLInterface" || kind == "UMLEnumeration")
            nested.push_back({ TMember::Nested, EffectiveVisibility(owned.GetVisibility()), owned, {}, {} });
    for (const MC::UMLAttribute& attribute : element.Attributes())
        attributes.push_back(
            { TMember::Attribute, EffectiveVisibility(attribute.GetVisibility()), attribute, {}, {} });
    bool destructor = false;
    for (const MC::UMLOperation& operation : element.Operations()) {
        operations.push_back(
            { TMember::Operation, EffectiveVisibility(operation.GetVisibility()), operation, {}, {} });
        destructor = destructor || Stereotype(operation) == "destroy";
    }
    // An interface is used through pointers to it: deleting through one needs a virtual
    // destructor. A Microsoft interface may declare none.
    if (!destructor && !FOptions.MsSpecific && FactsOf(element).ClassName == "UMLInterface")
        operations.insert(operations.begin(), { TMember::Destructor, MORVANE::vkPublic, element, {}, {} });
    for (const MC::UMLAssociationEnd& end : element.Associations()) {
        const MC::UMLAssociationEnd other = end.GetOtherSide();
        if (other && other.GetIsNavigable() && !other.GetName().empty())
            associations.push_back(
                { TMember::Association, EffectiveVisibility(other.GetVisibility()), other, end, other });
    }
    if (withInherited)
        if (const auto cls = element.As<MC::UMLClass>())
            for (const TSignature& signature : InheritedOperations(cls))
                inherited.push_back({ TMember::Inherited,
                    signature.FromInterface ? MORVANE::vkPublic
                                            : EffectiveVisibility(signature.Operation.GetVisibility()),
                    signature.Operation, {}, {} });

    std::vector<TMember> members;
    // Model order puts association members before attributes; the sections put them after.
    const bool model = FOptions.MemberOrder == TMemberOrder::ModelOrder;
    const std::array<std::vector<TMember>*, 5> groups = model
        ? std::array<std::vector<TMember>*, 5> { &nested, &operations, &associations, &attributes,
              &inherited }
        : std::array<std::vector<TMember>*, 5> { &nested, &attributes, &operations, &associations,
              &inherited };
    for (std::vector<TMember>* group : groups)
        members.insert(members.end(), group->begin(), group->end());
    return members;
}

void PCodeGenerator::CheckOperationsApart(const MC::UMLClassifier& element)
{
    // C++ tells overloads apart by their parameters' types and const only: an "out" and an
    // "inout" parameter are both a reference, a result or a parameter's name makes no other.
    TElementFacts& facts = FactsOf(element);
    if (facts.ClassName != "UMLClass" && facts.ClassName != "UMLInterface")
        return;
    const std::vector<TSignature>& signatures
        = Signatures(Inheritance(facts), facts.ClassName == "UMLInterface");
    const auto counts = [](const TSignature& signature) {
        const std::string stereotype = Stereotype(signature.Operation);
        return stereotype != "CppMacro" && stereotype != "CppDelegate";
    };
    for (size_t i = 0; i < signatures.size(); ++i)
        for (size_t j = i + 1; j < signatures.size(); ++j) {
            const TSignature& one = signatures[i];
            const TSignature& other = signatures[j];
            const bool sameName = one.Structor || other.Structor
                ? one.Structor == other.Structor && one.Destructor == other.Destructor
                : one.Name == other.Name;
            if (sameName && one.Const == other.Const && one.Parameters == other.Parameters && counts(one)
                && counts(other))
                FNameRefusals.Add(FormatMsg(M::ERR_SAME_SIGNATURE,
                    { kit::VisibleName(element.GetPathname()),
                        kit::VisibleName(kit::ModelSignature(one.Operation)),
                        kit::VisibleName(kit::ModelSignature(other.Operation)) }));
        }
}

void PCodeGenerator::CheckOverrides(const MC::UMLClassifier& element)
{
    // C++ takes a function of a derived class for an override of every virtual one above it of
    // that name, those parameter types and const, however deep; its result must be the same type
    // or, for a pointer or reference to a class, one to a class derived from it. A static one of
    // that name and those parameter types cannot be declared beside it.
    TElementFacts& facts = FactsOf(element);
    const bool interface = facts.ClassName == "UMLInterface";
    if (facts.ClassName != "UMLClass" && !interface)
        return;
    const std::vector<TSignature>& own = Signatures(Inheritance(facts), interface);
    // What the generator writes into the class for its bases overrides too.
    const std::vector<TSignature> implemented
        = interface ? std::vector<TSignature>() : InheritedOperations(element.As<MC::UMLClass>());
    if (own.empty() && implemented.empty())
        return;
    const std::vector<TElementFacts*> above = Ancestors(facts);
    // Of the class's own functions, whether one is a function (not a macro, a delegate or a
    // conversion) and whether it is static, read when a name meets one above.
    enum TKind { Other, Member, Static };
    std::vector<std::optional<TKind>> kinds(own.size());
    const auto kindOf = [&](size_t at) {
        if (!kinds[at]) {
            const MC::UMLOperation& operation = own[at].Operation;
            const std::string stereotype = Stereotype(operation);
            kinds[at] = own[at].Structor || stereotype == "CppMacro" || stereotype == "CppDelegate"
                    || IsConversion(operation, stereotype)
                ? Other
                : operation.GetOwnerScope() == MORVANE::skClassifier ? Static
                                                                     : Member;
        }
        return *kinds[at];
    };
    const auto named = [](const TElementFacts& owner, const TSignature& signature) {
        return kit::VisibleName(
            owner.Element.GetPathname() + "::" + kit::ModelSignature(signature.Operation));
    };
    for (TElementFacts* base : above)
        for (const TSignature& theirs : Signatures(Inheritance(*base), base->ClassName == "UMLInterface"))
            for (size_t at = 0; at < own.size() + implemented.size(); ++at) {
                const TSignature& mine = at < own.size() ? own[at] : implemented[at - own.size()];
                if (theirs.Name != mine.Name || theirs.Parameters != mine.Parameters)
                    continue;
                const TKind kind = at < own.size() ? kindOf(at) : Member;
                if (kind == Other || (kind == Member && theirs.Const != mine.Const))
                    continue;
                const void* mineId = kit::IdentityOf(mine.Operation);
                if (kit::IdentityOf(theirs.Operation) == mineId || !Virtual(*base, theirs))
                    continue;
                if (kind == Static) {
                    FNameRefusals.Add(
                        FormatMsg(M::ERR_STATIC_OVERRIDE, { named(facts, mine), named(*base, theirs) }));
                    continue;
                }
                const TTypeForm result = ResultForm(mine.Operation);
                const TTypeForm overridden = ResultForm(theirs.Operation);
                if (TTypeForm::Compare(overridden, result) != TTypeMatch::Differ)
                    continue;
                if (overridden.TakesCovariant(result)
                    && Derives(result.ReferredClass(), overridden.ReferredClass())) {
                    FCovariantResults.emplace(facts.Id, mineId);
                    continue;
                }
                FNameRefusals.Add(FormatMsg(M::ERR_OVERRIDE_RESULT,
                    { named(facts, mine), kit::VisibleName(ResultText(mine.Operation)), named(*base, theirs),
                        kit::VisibleName(ResultText(theirs.Operation)) }));
            }
}

void PCodeGenerator::CheckLiteralNames(const MC::UMLClassifier& element)
{
    // An enumeration without a scope of its own declares its literals in the scope around it:
    // there a literal may bear no name the scope declares otherwise (another literal, a type,
    // a namespace), where it would clash or hide the type from every name the code could give
    // it; in a class neither the class's own name, a member's or a template parameter's. A class
    // checks its enumerations, an enumeration at namespace level itself.
    TElementFacts& facts = FactsOf(element);
    const bool enumeration = facts.ClassName == "UMLEnumeration";
    TElementFacts* const scope = enumeration ? NamespaceOf(facts) : &facts;
    if (!scope || (enumeration && scope->Classifier && !scope->Package))
        return;
    const std::vector<TDeclaredName>& declared = DeclaredNames(*scope);
    const auto ours
        = [&](const TDeclaredName& literal) { return !enumeration || literal.LiteralOf == facts.Id; };
    if (std::none_of(declared.begin(), declared.end(),
            [&](const TDeclaredName& name) { return name.LiteralOf && ours(name); }))
        return;
    // The other names of the class's scope, each with how the refusal shows what bears it.
    std::vector<std::pair<std::string, std::string>> others;
    if (!enumeration) {
        const auto add = [&others](const MC::UMLModelElement& bearer) {
            others.emplace_back(bearer.GetName(), bearer.GetPathname());
        };
        add(element);
        for (const MC::UMLAttribute& attribute : element.Attributes())
            add(attribute);
        for (const MC::UMLAssociationEnd& end : element.Associations())
            if (const MC::UMLAssociationEnd other = end.GetOtherSide();
                other && other.GetIsNavigable() && !other.GetName().empty())
                add(other);
        for (const MC::UMLOperation& operation : element.Operations()) {
            const std::string stereotype = Stereotype(operation);
            if (stereotype != "create" && stereotype != "destroy" && stereotype != "CppOperator"
                && stereotype != "CppMacro" && stereotype != "CppDelegate")
                add(operation);
        }
        // A template parameter is shown in its class's template head.
        if (const auto cls = element.As<MC::UMLClass>())
            for (const MC::UMLTemplateParameter& parameter : cls.TemplateParameters())
                others.emplace_back(
                    parameter.GetName(), element.GetPathname() + "<" + parameter.GetName() + ">");
    }
    const auto refuse = [&](const TDeclaredName& literal, const std::string& other) {
        FNameRefusals.Add(FormatMsg(M::ERR_LITERAL_NAME_CLASH,
            { kit::VisibleName(literal.Element.GetPathname()), kit::VisibleName(other) }));
    };
    for (size_t i = 0; i < declared.size(); ++i) {
        const TDeclaredName& name = declared[i];
        for (size_t j = i + 1; j < declared.size(); ++j) {
            const TDeclaredName& later = declared[j];
            if (name.Name != later.Name || !(name.LiteralOf || later.LiteralOf))
                continue;
            // The checked enumeration's literal first.
            if (name.LiteralOf && ours(name))
                refuse(name, later.Element.GetPathname());
            else if (later.LiteralOf && ours(later))
                refuse(later, name.Element.GetPathname());
        }
        if (name.LiteralOf && ours(name))
            for (const auto& [other, shown] : others)
                if (name.Name == other)
                    refuse(name, shown);
    }
}

void PCodeGenerator::CheckMemberNames(const MC::UMLClassifier& element)
{
    // In its class the class's name means the class (or its constructor): a member type, a
    // static member or a function other than a constructor may not bear it, nor a data member
    // of the object once the class declares a constructor. A data member's name is its own in
    // the class: no other data member nor function may bear it. Names are compared first: the
    // rest is read only for a member whose name is taken.
    TElementFacts& facts = FactsOf(element);
    const auto likeClass = [&](const MC::UMLModelElement& member) {
        FNameRefusals.Add(FormatMsg(M::ERR_NAMED_LIKE_CLASS,
            { kit::VisibleName(member.GetPathname()), kit::VisibleName(element.GetPathname()) }));
    };
    const auto clash = [&](const MC::UMLModelElement& one, const MC::UMLModelElement& other) {
        FNameRefusals.Add(FormatMsg(M::ERR_MEMBER_NAME_CLASH,
            { kit::VisibleName(one.GetPathname()), kit::VisibleName(other.GetPathname()) }));
    };
    for (const TDeclaredName& nested : DeclaredNames(facts))
        if (!nested.LiteralOf && nested.Name == facts.Name
            && StereotypeOf(FactsOf(nested.Element)) != "CppTypedef")
            likeClass(nested.Element);
    std::vector<std::pair<std::string, MC::UMLModelElement>> data;
    std::vector<MC::UMLModelElement> dataLikeClass;
    for (const MC::UMLAttribute& attribute : element.Attributes()) {
        std::string name = attribute.GetName();
        if (name == facts.Name) {
            if (attribute.GetOwnerScope() == MORVANE::skClassifier)
                likeClass(attribute);
            else
                dataLikeClass.push_back(attribute);
        }
        data.emplace_back(std::move(name), attribute);
    }
    for (const MC::UMLAssociationEnd& end : element.Associations())
        if (const MC::UMLAssociationEnd other = end.GetOtherSide(); other && other.GetIsNavigable()) {
            std::string name = other.GetName();
            if (name.empty())
                continue;
            if (name == facts.Name)
                dataLikeClass.push_back(other);
            data.emplace_back(std::move(name), other);
        }
    for (size_t i = 0; i < data.size(); ++i)
        for (size_t j = i + 1; j < data.size(); ++j)
            if (data[i].first == data[j].first)
                clash(data[i].second, data[j].second);
    bool constructor = false;
    for (const MC::UMLOperation& operation : element.Operations()) {
        const std::string name = operation.GetName();
        const auto taken = std::find_if(
            data.begin(), data.end(), [&](const auto& member) { return member.first == name; });
        const bool named = name == facts.Name;
        if (!named && taken == data.end() && (dataLikeClass.empty() || constructor))
            continue;
        const std::string stereotype = Stereotype(operation);
        constructor = constructor || stereotype == "create";
        if (stereotype == "create" || stereotype == "destroy" || stereotype == "CppOperator"
            || stereotype == "CppMacro" || stereotype == "CppDelegate")
            continue;
        if (named)
            likeClass(operation);
        if (taken != data.end())
            clash(taken->second, operation);
    }
    if (constructor)
        for (const MC::UMLModelElement& member : dataLikeClass)
            likeClass(member);
}

void PCodeGenerator::WriteMembers(
    kit::PStringWriter& out, const MC::UMLClassifier& element, bool withInherited)
{
    CheckOperationsApart(element);
    CheckOverrides(element);
    CheckLiteralNames(element);
    CheckMemberNames(element);
    const std::vector<TMember> members = Members(element, withInherited);
    // C++ knows a type only after its declaration, and a member holding one by value only after
    // its definition: the nested types come before the other members, the enumerations (which
    // cannot be declared ahead) before the classes. In the section orders each group goes
    // section by section; every member stands under its own section's label.
    const bool model = FOptions.MemberOrder == TMemberOrder::ModelOrder;
    const std::vector<int> sections = model ? std::vector<int> { -1 } : SectionOrder(FOptions.MemberOrder);
    const auto group = [](const TMember& member) {
        return member.Kind != TMember::Nested ? 2 : IsKind(member.Element, "UMLEnumeration") ? 0 : 1;
    };
    std::vector<const TMember*> order;
    for (int at = 0; at < 3; ++at)
        for (const int visibility : sections)
            for (const TMember& member : members)
                if (group(member) == at && (visibility < 0 || member.Visibility == visibility))
                    order.push_back(&member);
    int label = -1;
    const auto under = [&](int visibility) {
        if (label != visibility) {
            out.WriteLine(std::string(VisibilityKeyword(visibility)) + ":");
            label = visibility;
        }
        out.IncIndent();
    };
    auto next = order.begin();
    for (; next != order.end() && group(**next) == 0; ++next) {
        under((*next)->Visibility);
        WriteMember(out, **next, element);
        out.DecIndent();
    }
    // The nested classes come in the order they need each other, each once what it needs is
    // complete here; the first of them is written first, the others are declared ahead of it,
    // so that any may name any. Once none is ready the rest need what only the end of the
    // outermost class completes: they are written out of line, in that same order, where what
    // no order gives (classes that need each other) fails.
    std::vector<const TMember*> classes;
    for (; next != order.end() && group(**next) == 1; ++next)
        classes.push_back(*next);
    const auto ready = [this](const TMember* member) { return !NeedsOpenClass(member->Element); };
    const auto first = std::find_if(classes.begin(), classes.end(), ready);
    for (auto at = classes.begin(); at != classes.end(); ++at)
        if (at != first && MayDeclareAhead((*at)->Element)) {
            under((*at)->Visibility);
            out.WriteLine(NestedDeclaration((*at)->Element));
            out.DecIndent();
        }
    // Going out of line completes nothing: once none is ready, none becomes.
    bool inPlace = true;
    for (size_t at = 0; at < classes.size(); ++at) {
        inPlace = inPlace && BringFirstMet(classes, at, ready);
        if (!inPlace) {
            FOutOfLine.push_back(&FactsOf(classes[at]->Element));
            continue;
        }
        under(classes[at]->Visibility);
        WriteMember(out, *classes[at], element);
        out.DecIndent();
    }
    for (; next != order.end(); ++next) {
        under((*next)->Visibility);
        WriteMember(out, **next, element);
        out.DecIndent();
    }
}

bool PCodeGenerator::MayDeclareAhead(const MC::UMLModelElement& nested)
{
    // A typedef or a managed delegate has no class body to declare.
    TElementFacts& facts = FactsOf(nested);
    const std::string& kind = facts.ClassName;
    if (kind == "UMLInterface")
        return true;
    const std::string& stereotype = StereotypeOf(facts);
    return kind == "UMLClass" && stereotype != "CppTypedef"
        && !(FOptions.ManagedCpp && stereotype == "CppDelegate");
}

std::string PCodeGenerator::NestedDeclaration(const MC::UMLModelElement& nested)
{
    const auto cls = nested.As<MC::UMLClass>();
    return (cls ? TemplateHead(cls) : std::string()) + ClassKey(nested.As<MC::UMLClassifier>()) + " "
        + FactsOf(nested).Name + ";";
}

void PCodeGenerator::WriteMember(
    kit::PStringWriter& out, const TMember& member, const MC::UMLClassifier& scope)
{
    switch (member.Kind) {
    case TMember::Nested:
        WriteDeclaration(out, member.Element);
        break;
    case TMember::Attribute:
        WriteAttribute(out, member.Element.As<MC::UMLAttribute>());
        break;
    case TMember::Destructor:
        out.WriteLine("virtual ~" + FactsOf(member.Element).Name + "() {}");
        break;
    case TMember::Operation:
        WriteOperation(out, member.Element.As<MC::UMLOperation>(), false, scope);
        break;
    case TMember::Association:
        WriteAssociationMember(out, member.End, member.Other);
        break;
    case TMember::Inherited:
        WriteOperation(out, member.Element.As<MC::UMLOperation>(), true, scope);
        break;
    }
}

void PCodeGenerator::WriteAttribute(kit::PStringWriter& out, const MC::UMLAttribute& attribute)
{
    std::string line;
    if (FOptions.MsSpecific && TagFlag(attribute, "VCppEvent", "Cpp__Event"))
        line += "__event ";
    const bool classScope = attribute.GetOwnerScope() == MORVANE::skClassifier;
    if (classScope)
        line += "static ";
    if (attribute.GetChangeability() == MORVANE::ckFrozen)
        line += "const ";
    if (TagFlag(attribute, "CppMemberData", "CppMutable"))
        line += "mutable ";
    if (TagFlag(attribute, "CppMemberData", "CppVolatile"))
        line += "volatile ";
    const std::string pointer = TagText(attribute, "CppPointer", "CppPointer");
    const std::string value = attribute.GetInitialValue();
    const std::string name = attribute.GetName();
    CheckCppName(name, attribute);
    const bool complete = HeldByValue(attribute, pointer);
    if (const MC::UMLClassifier type = attribute.GetType_(); type && complete)
        RequireComplete(attribute, type);
    line += AttributeType(attribute, complete);
    if (FOptions.MsSpecific && TagFlag(attribute, "VCppW64", "Cpp__W64"))
        line += " __w64";
    line += " " + pointer + name;
    const int bits = TagNumber(attribute, "CppBitField", "CppBitField");
    if (bits > 0)
        line += " : " + std::to_string(bits);
    if (!value.empty())
        line += " = " + value;
    out.WriteLine(line + ";");
}

void PCodeGenerator::WriteAssociationMember(
    kit::PStringWriter& out, const MC::UMLAssociationEnd& end, const MC::UMLAssociationEnd& other)
{
    std::string line;
    if (FOptions.MsSpecific && TagFlag(other, "VCppEvent", "Cpp__Event"))
        line += "__event ";
    if (other.GetChangeability() == MORVANE::ckFrozen)
        line += "const ";
    if (TagFlag(other, "CppMemberData", "CppMutable"))
        line += "mutable ";
    if (TagFlag(other, "CppMemberData", "CppVolatile"))
        line += "volatile ";
    const MC::UMLClassifier participant = other.GetParticipant();
    const MC::UMLClassifier owner = end.GetParticipant();
    CheckCppName(other.GetName(), other);
    // The whole holds its part by value, any other end points at the other.
    const bool composite = end.GetAggregation() == MORVANE::akComposite;
    if (composite)
        RequireComplete(other, participant);
    RequireScopesComplete(other, participant);
    AddInclude(participant, owner, composite);
    line += TypeName(participant, owner);
    line += composite ? " " : " *";
    out.WriteLine(line + other.GetName() + ";");
}

bool PCodeGenerator::IsOwnedByInterface(const MC::UMLOperation& operation)
{
    const MC::UMLClassifier owner = operation.GetOwner();
    return owner && FactsOf(owner).ClassName == "UMLInterface";
}

void PCodeGenerator::WriteOperation(kit::PStringWriter& out, const MC::UMLOperation& operation,
    bool inherited, const MC::UMLModelElement& scope)
{
    const std::string stereotype = Stereotype(operation);
    const std::string className = stereotype == "create" || stereotype == "destroy"
        ? FactsOf(operation.GetOwner()).Name
        : std::string();
    if (stereotype != "create" && stereotype != "destroy" && stereotype != "CppOperator"
        && !IsCppOperatorName(operation.GetName()))
        CheckCppName(operation.GetName(), operation);
    // An interface declares what its realizations define: every operation that can be virtual
    // is pure virtual there, and its destructor is defined empty (an interface has no body file).
    const bool interface = !inherited && IsOwnedByInterface(operation);
    if (interface && stereotype == "destroy") {
        out.WriteLine("virtual " + OperationName(operation, stereotype, className) + "() {}");
        return;
    }
    const bool pure = interface && operation.GetOwnerScope() != MORVANE::skClassifier
        && stereotype != "create" && stereotype != "CppMacro" && stereotype != "CppDelegate";
    std::string line;
    const std::string functionTemplate = TagText(operation, "CppMemberFunction", "CppFunctionTemplate");
    if (!functionTemplate.empty())
        line += functionTemplate + " ";
    if (FOptions.ManagedCpp) {
        if (stereotype == "CppDelegate")
            line += "__delegate ";
        if (TagFlag(operation, "VCppMemberFunction", "Cpp__Property"))
            line += "__property ";
        if (operation.GetIsLeaf())
            line += "__sealed ";
        if (TagFlag(operation, "VCppMemberFunction", "Cpp__Inline"))
            line += "__inline ";
        else if (TagFlag(operation, "VCppMemberFunction", "Cpp__ForceInline"))
            line += "__forceinline ";
    }
    const bool isStatic = operation.GetOwnerScope() == MORVANE::skClassifier;
    if (isStatic)
        line += "static ";
    if (TagFlag(operation, "CppMemberFunction", "CppInline"))
        line += "inline ";
    const bool abstract = !inherited && (operation.GetIsAbstract() || pure);
    const bool isVirtual = abstract || (!inherited && TagFlag(operation, "CppVirtual", "CppVirtual"));
    if (isVirtual)
        line += "virtual ";
    // What C++ takes on no function together: a static one is neither virtual nor const, a
    // constructor neither, nor static, a destructor neither static nor const.
    const bool isConst = TagFlag(operation, "CppConst", "CppConst");
    const bool structor = stereotype == "create" || stereotype == "destroy";
    std::string apart;
    const auto together = [&apart](bool first, const char* one, bool second, const char* other) {
        if (first && second && apart.empty())
            apart = std::string(one) + " " + other;
    };
    together(stereotype == "create", "create", isVirtual, "virtual");
    together(structor, stereotype.c_str(), isStatic, "static");
    together(structor, stereotype.c_str(), isConst, "const");
    together(isStatic, "static", isVirtual, "virtual");
    together(isStatic, "static", isConst, "const");
    if (!apart.empty() && stereotype != "CppMacro" && stereotype != "CppDelegate")
        FNameRefusals.Add(FormatMsg(M::ERR_MODIFIERS_TOGETHER,
            { kit::VisibleName(operation.GetOwner().GetPathname() + "::" + kit::ModelSignature(operation)),
                apart }));
    if (stereotype != "create" && stereotype != "destroy" && stereotype != "CppMacro"
        && !IsConversion(operation, stereotype))
        line += ResultType(operation, scope) + " ";
    if (FOptions.MsSpecific) {
        if (TagFlag(operation, "VCppMemberFunction", "Cpp__Cdecl"))
            line += "__cdecl ";
        else if (TagFlag(operation, "VCppMemberFunction", "Cpp__Stdcall"))
            line += "__stdcall ";
        else if (TagFlag(operation, "VCppMemberFunction", "Cpp__Fastcall"))
            line += "__fastcall ";
    }
    line += OperationName(operation, stereotype, className) + "(" + ParameterList(operation, true, scope)
        + ")";
    if (isConst)
        line += " const";
    const std::string throws = TagText(operation, "CppMemberFunction", "CppThrow");
    if (!throws.empty())
        line += " throw(" + throws + ")";
    if (abstract)
        line += " = 0";
    if (stereotype != "CppMacro")
        line += ";";
    out.WriteLine(line);
}

} // namespace kestrum
