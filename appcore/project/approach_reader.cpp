/*
 * Turns an approach's description file into the tree of packages, framework imports and diagrams
 * from which a new project is built. The shared description-file code checks the root and header
 * and then hands the BODY to a callback here, which takes the imported profiles and walks
 * MODELSTRUCTURE recursively. Each node is attached to its parent before its own children are
 * read, so a rejection partway leaves no loose node behind.
 */
#include "appcore/project/approach_reader.h"

#include "appcore/project/approach.h"
#include "appcore/project/description_file.h"
#include "appcore/project/model_structure_node.h"
#include "platform/rtl/conversions.h"
#include "platform/xml/xml_element.h"

#include <optional>

namespace {

std::optional<TModelStructureNodeKind> PackageKindOf(std::string_view name)
{
    if (name == "MODEL")
        return snkModel;
    if (name == "SUBSYSTEM")
        return snkSubsystem;
    if (name == "PACKAGE")
        return snkPackage;
    if (name == "IMPORTFRAMEWORK")
        return snkFrameworkImport;
    return std::nullopt;
}

// An absent or empty value is false; any other text must be a boolean ("True" or "False"
// in any letter case, or a number).
bool ReadDefaultDiagram(const XmlElement& element, bool& value)
{
    const std::string text = element.AttributeOr("defaultDiagram", "");
    value = false;
    return text.empty() || TryStrToBool(text, value);
}

} // namespace

bool PApproachReader::ReadApproachFile(PApproach& approach)
{
    return ReadDescriptionFile(approach, "MORVANEAPPROACH", [&](const XmlElement& body) {
        ReadImportedProfiles(approach, body);
        const XmlElement structure = body.FindChild("MODELSTRUCTURE");
        // A body without MODELSTRUCTURE is accepted and adds no nodes.
        return !structure || ReadModelStructure(structure, approach.GetModelStructure(), false);
    });
}

bool PApproachReader::ReadModelStructure(
    const XmlElement& element, PModelStructureNode& parent, bool diagramsAllowed)
{
    // Elements that are neither a package kind nor DIAGRAM are skipped without failing the file.
    for (XmlElement child = element.FirstChild(); child; child = child.NextSibling()) {
        const std::string_view name = child.LocalName();
        if (const std::optional<TModelStructureNodeKind> kind = PackageKindOf(name)) {
            auto* node = new PModelStructureNode(child.AttributeOr("name", ""), *kind);
            parent.AddChildNode(node);
            // From here down diagrams are allowed, below IMPORTFRAMEWORK too; only the call for
            // MODELSTRUCTURE itself passes false.
            if (!ReadModelStructure(child, *node, true))
                return false;
        } else if (name == "DIAGRAM") {
            bool defaultDiagram = false;
            if (!diagramsAllowed || !ReadDefaultDiagram(child, defaultDiagram))
                return false;
            parent.AddChildNode(new PDiagramNode(child.AttributeOr("name", ""),
                DiagramKindFromText(child.AttributeOr("type", "")), defaultDiagram));
        }
    }
    return true;
}
