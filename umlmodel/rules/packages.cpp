#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/generated/uml_subsystem.h"
#include "umlmodel/uml_kinds.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The diagrams a package shows its content in.
constexpr std::array<std::string_view, 4> PackageDiagramKinds
    = { "UMLClassDiagram", "UMLUseCaseDiagram", "UMLComponentDiagram", "UMLDeploymentDiagram" };

} // namespace

// The model's content, but no features, although a package is a classifier. The kind
// "UMLProject" passes as a package kind; files may hold what that allowed.
bool PUMLPackage::CanContainKind(std::string_view metaClassName) const
{
    if (IsOfAnyKind(metaClassName,
            { "UMLPackage", "UMLClassifier", "UMLRelationship", "UMLAssociationClass", "UMLInstance",
                "UMLLink" }))
        return true;
    if (IsOfKind(metaClassName, "UMLFeature"))
        return false;
    return PUMLClassifier::CanContainKind(metaClassName);
}

// Names compared literally, without a kind test.
bool PUMLPackage::CanContainDiagramKind(std::string_view metaClassName) const
{
    return std::ranges::find(PackageDiagramKinds, metaClassName) != PackageDiagramKinds.end();
}

bool PUMLPackage::CanPaste(std::string_view kind, std::string_view sourceGuid) const
{
    for (std::string_view diagramKind : PackageDiagramKinds)
        if (IsOfKind(kind, diagramKind))
            return true;
    if (IsOfKind(kind, "UMLDiagram"))
        return false;
    return PUMLClassifier::CanPaste(kind, sourceGuid);
}

bool PUMLSubsystem::CanContainKind(std::string_view metaClassName) const
{
    return IsOfKind(metaClassName, "UMLOperation") || PUMLPackage::CanContainKind(metaClassName);
}

// The root of the project holds packages only, and stays where it is.
bool PUMLProject::CanContainKind(std::string_view metaClassName) const
{
    return IsOfKind(metaClassName, "UMLPackage");
}

bool PUMLProject::CanRelocateTo(const PModel*) const
{
    return false;
}

bool PUMLProject::CanCopy() const
{
    return false;
}

bool PUMLProject::CanDelete() const
{
    return false;
}
