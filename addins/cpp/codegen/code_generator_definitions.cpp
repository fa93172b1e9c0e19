// The empty definitions of a class's operations in its body file, grouped like the
// declarations, for the user to fill in.
#include "addins/cpp/codegen/code_generator.h"

#include "addins/cpp/codegen/code_generator_internal.h"
#include "automation/generated/client/uml_namespace.h"

namespace kestrum {

namespace MC = MORVANE::Client;
using namespace codegen;

void PCodeGenerator::WriteDefinitions(kit::PStringWriter& out, const MC::UMLClass& element)
{
    const std::string stereotype = Stereotype(element);
    if (stereotype == "CppTypedef" || (FOptions.ManagedCpp && stereotype == "CppDelegate"))
        return;
    const int namespaces = OpenNamespaces(out, element);
    WriteClassDefinitions(out, element);
    CloseNamespaces(out, namespaces);
}

void PCodeGenerator::WriteClassDefinitions(kit::PStringWriter& out, const MC::UMLClass& element)
{
    const std::string stereotype = Stereotype(element);
    if (stereotype == "CppTypedef" || (FOptions.ManagedCpp && stereotype == "CppDelegate"))
        return;
    const std::vector<TSignature>& inherited = InheritedOperations(element);
    // Read once; the section orders go over them once per visibility.
    struct TOperation {
        MC::UMLOperation Operation;
        int Visibility;
        bool Abstract;
    };
    struct TOwned {
        MC::UMLModelElement Element;
        int Visibility;
        bool Class;
    };
    std::vector<TOperation> operations;
    for (const MC::UMLOperation& operation : element.Operations())
        operations.push_back(
            { operation, EffectiveVisibility(operation.GetVisibility()), operation.GetIsAbstract() });
    std::vector<TOwned> owned;
    for (const MC::UMLModelElement& item : element.OwnedElements())
        owned.push_back(
            { item, EffectiveVisibility(item.GetVisibility()), item.GetClassName() == "UMLClass" });

    if (FOptions.MemberOrder == TMemberOrder::ModelOrder) {
        for (const TOperation& operation : operations) {
            WriteDefinition(out, operation.Operation, element);
            out.NewLine();
        }
        // Nested classes too, so that model order defines what the section orders define.
        for (const TOwned& item : owned)
            if (item.Class) {
                WriteClassDefinitions(out, item.Element.As<MC::UMLClass>());
                out.NewLine();
            }
        for (const TSignature& signature : inherited) {
            WriteDefinition(out, signature.Operation, element);
            out.NewLine();
        }
        return;
    }
    for (const int visibility : SectionOrder(FOptions.MemberOrder)) {
        for (const TOperation& operation : operations)
            if (operation.Visibility == visibility && !operation.Abstract) {
                WriteDefinition(out, operation.Operation, element);
                out.NewLine();
            }
        for (const TOwned& item : owned) {
            if (item.Visibility != visibility)
                continue;
            if (item.Class)
                WriteClassDefinitions(out, item.Element.As<MC::UMLClass>());
            out.NewLine();
        }
        for (const TSignature& signature : inherited) {
            const int counted = signature.FromInterface
                ? MORVANE::vkPublic
                : EffectiveVisibility(signature.Operation.GetVisibility());
            if (counted == visibility) {
                WriteDefinition(out, signature.Operation, element);
                out.NewLine();
            }
        }
    }
}

void PCodeGenerator::WriteDefinition(
    kit::PStringWriter& out, const MC::UMLOperation& operation, const MC::UMLClassifier& qualifyingOwner)
{
    const std::string stereotype = Stereotype(operation);
    if (stereotype == "CppDelegate" || stereotype == "CppMacro")
        return;
    std::string head;
    std::string qualified;
    // A template class's operations are defined in the template form: each enclosing template
    // gives its head and its arguments to the qualified name. The classes and interfaces that
    // qualify the name, outermost first:
    std::vector<TElementFacts*> chain;
    for (TElementFacts* current = qualifyingOwner ? &FactsOf(qualifyingOwner) : nullptr; current
         && (current->ClassName == "UMLClass" || current->ClassName == "UMLInterface") && chain.size() < 1000;
         current = NamespaceOf(*current))
        chain.insert(chain.begin(), current);
    for (TElementFacts* owner : chain) {
        const auto& [parameters, arguments] = TemplateOf(*owner);
        if (!parameters.empty())
            head += "template <" + parameters + "> ";
        qualified += owner->Name + (arguments.empty() ? "" : "<" + arguments + ">") + "::";
    }
    // A member function template keeps its own template head.
    const std::string functionTemplate = TagText(operation, "CppMemberFunction", "CppFunctionTemplate");
    if (!functionTemplate.empty())
        head += functionTemplate + " ";
    // The result type stands before the qualified name, in the namespace, where a template and
    // what is nested in it are named with its arguments; the parameters after it, in the class.
    if (stereotype != "create" && stereotype != "destroy" && !IsConversion(operation, stereotype)) {
        const TElementFacts* space = NamespaceOf(*FFileTopFacts);
        head += ResultType(operation, space ? space->Element : MC::UMLModelElement(), chain) + " ";
    }
    const std::string className = chain.empty() ? std::string() : chain.back()->Name;
    out.Write(head + qualified + OperationName(operation, stereotype, className));

    // Default arguments belong to the declaration only; what must match it stays.
    std::string tail = "(" + ParameterList(operation, false, qualifyingOwner) + ")";
    if (TagFlag(operation, "CppConst", "CppConst"))
        tail += " const";
    const std::string throws = TagText(operation, "CppMemberFunction", "CppThrow");
    if (!throws.empty())
        tail += " throw(" + throws + ")";
    if (FOptions.BraceOnNewLine) {
        out.WriteLine(tail);
        out.WriteLine("{");
    } else {
        out.WriteLine(tail + " {");
    }
    out.NewLine();
    out.WriteLine("};");
}

} // namespace kestrum
