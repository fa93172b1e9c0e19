// The names an element's text declares or names, each of which must be a C# identifier; a
// keyword is one, written with "@".
#include "addins/csharp/codegen/code_generator.h"

#include "addins/csharp/codegen/type_naming.h"
#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/kit/client/name_bearer.h"
#include "addins/kit/text/identifiers.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_namespace.h"

#include <string_view>

namespace dellaq {

namespace MC = MORVANE::Client;
using M = TDellaqMessage;

void PCodeGenerator::CheckName(
    std::string_view name, const MC::UMLModelElement& bearer, kit::TNameRefusals& refusals)
{
    if (!kit::IsIdentifier(name, kit::TIdentifierLanguage::CSharp))
        refusals.Add(FormatMsg(M::ERR_INVALID_NAME,
            { kit::VisibleName(name), kit::VisibleName(kit::NameBearer(bearer, name).GetPathname()) }));
}

void PCodeGenerator::CheckOperationName(
    std::string_view name, const MC::UMLModelElement& bearer, kit::TNameRefusals& refusals)
{
    const TGenericName split = SplitGenericName(name);
    CheckName(split.Name, bearer, refusals);
    for (const std::string_view parameter : split.TypeParameters)
        CheckName(parameter, bearer, refusals);
}

void PCodeGenerator::CheckTypeName(const MC::UMLModelElement& type, kit::TNameRefusals& refusals)
{
    // A data type is written as the model names it; a class, interface or enumeration through
    // the classes and namespaces down to it, a package's name with dots as that many namespaces.
    if (IsNamedType(type))
        CheckQualifiedName(type, refusals);
}

void PCodeGenerator::CheckQualifiedName(const MC::UMLModelElement& element, kit::TNameRefusals& refusals)
{
    MC::UMLModelElement at = element;
    // Namespaces form a tree; the bound only guards against a model that says otherwise.
    for (int depth = 0; depth < 1000 && at && !at.IsSameObject(FRootPackage) && !at.IsKindOf("UMLProject");
         ++depth) {
        const std::string name = at.GetName();
        const auto cls = at.As<MC::UMLClass>();
        if (cls && cls.GetStereotypeName() == "CSharpDelegate" && cls.GetOperationCount() > 0)
            CheckName(cls.GetOperationAt(0).GetName(), cls.GetOperationAt(0), refusals);
        else if (at.IsKindOf("UMLPackage"))
            for (size_t from = 0; from <= name.size();) {
                const size_t end = std::min(name.find('.', from), name.size());
                CheckName(std::string_view(name).substr(from, end - from), at, refusals);
                from = end + 1;
            }
        else
            CheckName(name, at, refusals);
        at = at.GetNamespace();
    }
}

void PCodeGenerator::CheckNames(const MC::UMLModelElement& element, kit::TNameRefusals& refusals)
{
    // A package is a namespace and a folder: one whose name is none is no folder either.
    if (element && element.IsKindOf("UMLPackage"))
        CheckQualifiedName(element, refusals);
    if (!IsNamedType(element))
        return;
    CheckTypeName(element, refusals);
    const auto classifier = element.As<MC::UMLClassifier>();
    if (const auto enumeration = element.As<MC::UMLEnumeration>()) {
        for (int i = 0; i < enumeration.GetLiteralCount(); ++i)
            CheckName(enumeration.GetLiteralAt(i).GetName(), enumeration.GetLiteralAt(i), refusals);
        return;
    }
    // Its type parameters, and the constraints only a generic declaration has.
    const TTypeParameters& parameters = TypeParametersOf(classifier);
    for (const std::string& parameter : parameters.Names)
        CheckName(parameter, classifier, refusals);
    CheckConstraints(classifier, !parameters.Names.empty(), refusals);
    for (const MC::UMLGeneralization& generalization : classifier.Generalizations())
        CheckTypeName(generalization.GetParent(), refusals);
    for (const MC::UMLDependency& dependency : classifier.ClientDependencies())
        if (dependency.IsKindOf("UMLRealization"))
            CheckTypeName(dependency.GetSupplier(), refusals);
    for (const MC::UMLAttribute& attribute : classifier.Attributes()) {
        CheckName(attribute.GetName(), attribute, refusals);
        CheckTypeName(attribute.GetType_(), refusals);
    }
    for (const MC::UMLAssociationEnd& nearEnd : classifier.Associations()) {
        const MC::UMLAssociationEnd farEnd = nearEnd.GetOtherSide();
        if (farEnd && farEnd.GetIsNavigable() && !farEnd.GetName().empty()) {
            CheckName(farEnd.GetName(), farEnd, refusals);
            CheckTypeName(farEnd.GetParticipant(), refusals);
        }
    }
    for (const MC::UMLOperation& operation : classifier.Operations()) {
        // Constructors and destructors bear their class's name, an indexer is "this", an
        // operator its symbol.
        const std::string stereotype = operation.GetStereotypeName();
        if (stereotype != "create" && stereotype != "destroy" && !IsIndexer(operation)
            && stereotype != "CSharpOperator") {
            const std::string name = operation.GetName();
            CheckOperationName(name, operation, refusals);
            // Only a method writes its constraints.
            if (stereotype != "CSharpProperty" && stereotype != "CSharpEvent")
                CheckConstraints(operation, SplitGenericName(name).Generic, refusals);
        }
        for (const MC::UMLParameter& parameter : operation.Parameters()) {
            if (parameter.GetDirectionKind() != MORVANE::pdkReturn && !parameter.GetName().empty())
                CheckName(parameter.GetName(), parameter, refusals);
            CheckTypeName(parameter.GetType_(), refusals);
        }
    }
    // The types its body holds (a delegate's holds none).
    if (element.GetStereotypeName() != "CSharpDelegate")
        for (const MC::UMLModelElement& owned : classifier.OwnedElements())
            CheckNames(owned, refusals);
}

} // namespace dellaq
