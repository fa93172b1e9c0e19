// The writer against the real model: byte-exact documents of a small model of every element
// family, and the sample project through the writer and back through the import adapter.
#include "addins/xmi/export/xmi_exporter13.h"
#include "addins/xmi/tests/xmi_export_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace MC = MORVANE::Client;

namespace {

// The model families UML 1.3 carries as they are. The instance level (collaboration instance
// sets, objects in them, stimuli, links) comes back as the role level (collaborations,
// classifier roles, messages, association roles), which the file cannot tell apart.
const std::vector<std::string> kCarried = { "UMLPackage", "UMLModel", "UMLSubsystem", "UMLClass",
    "UMLInterface", "UMLEnumeration", "UMLEnumerationLiteral", "UMLAttribute", "UMLOperation", "UMLParameter",
    "UMLTemplateParameter", "UMLAssociation", "UMLAssociationEnd", "UMLAssociationClass", "UMLGeneralization",
    "UMLDependency", "UMLRealization", "UMLActor", "UMLUseCase", "UMLInclude", "UMLExtend", "UMLComponent",
    "UMLNode", "UMLSignal", "UMLException", "UMLStateMachine", "UMLCompositeState", "UMLFinalState",
    "UMLPseudostate", "UMLTransition", "UMLSignalEvent", "UMLCallEvent", "UMLTimeEvent", "UMLChangeEvent",
    "UMLActivityGraph", "UMLActionState", "UMLPartition", "UMLCollaboration", "UMLClassifierRole",
    "UMLInteraction", "UMLMessage", "UMLClassDiagram", "UMLUseCaseDiagram", "UMLComponentDiagram",
    "UMLDeploymentDiagram", "UMLStatechartDiagram", "UMLActivityDiagram" };

// The lines of the carried families without what differs by place alone: the path of an unnamed
// element (its index among its owner's items), the full path name, the views of an element (the
// views are compared on their own), the owner of the root and the diagrams (compared with their
// views); sorted, as the file may order items differently. What UML 1.3 writes in its own terms
// comes back in those terms, so the original is read as the file says it:
// - a choice is a branch, read back as a decision;
// - an instance set's objects, stimuli and links are written as the classifier roles, messages
//   and association roles of a collaboration: the role-level elements made of them are
//   left out, and so are the references to instances and roles;
// - an association class is one element for both halves, named by its class and carrying its
//   class's stereotype: its halves and ends are compared on their own.
std::vector<std::string> Comparable(
    const std::vector<std::string>& lines, bool original, std::vector<std::string>& instanceSets)
{
    std::vector<std::string> result;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (line.starts_with("  ") || line.find("Diagram ") < line.find(' ') + 1)
            continue;
        const std::string kind = line.substr(0, line.find(' '));
        std::istringstream words(line);
        std::string word;
        std::vector<std::string> parts;
        while (words >> word)
            parts.push_back(word);
        const std::string where = parts.size() > 1 ? parts[1] : std::string();
        if (original && kind == "UMLCollaborationInstanceSet")
            instanceSets.push_back(where + "::");
        if (kind.ends_with("Diagram"))
            continue;
        if (std::find(kCarried.begin(), kCarried.end(), kind) == kCarried.end())
            continue;
        if (!original
            && (kind == "UMLCollaboration" || kind == "UMLClassifierRole" || kind == "UMLInteraction"
                || kind == "UMLMessage")) {
            bool fromInstances = false;
            for (const std::string& set : instanceSets)
                fromInstances = fromInstances || (where + "::").starts_with(set)
                    || line.find(" Interaction->" + set) != std::string::npos;
            if (fromInstances)
                continue;
        }
        if (kind == "UMLAssociationClass" || line.find("AssociationClass->Shop") != std::string::npos
            || (kind == "UMLAssociationEnd"
                && (where.starts_with("Shop::::") || where.starts_with("Shop::Payment::"))))
            continue;
        std::string out;
        for (size_t index = 0; index < parts.size(); ++index) {
            std::string part = parts[index];
            if (index == 1 && (part.find('/') != std::string::npos || part.find('=') != std::string::npos))
                continue;
            if (part.starts_with("Pathname=") || part.starts_with("Views[") || part.starts_with("Instances[")
                || part.starts_with("ClassifierRoles[") || part.starts_with("Associations[")
                || (i == 0 && part.starts_with("Namespace->")))
                continue;
            if (original && part == "PseudostateKind=pkChoice")
                part = "PseudostateKind=pkDecision";
            out += part + " ";
        }
        result.push_back(out);
    }
    std::sort(result.begin(), result.end());
    return result;
}

// The node views of the carried diagrams with the place and size of each.
std::vector<std::string> NodeViews(const std::vector<std::string>& lines)
{
    std::vector<std::string> result;
    for (const std::string& line : lines)
        if (line.starts_with("  ") && line.find(" at ") != std::string::npos) {
            result.push_back(line);
            // A swimlane's place is its own; its height the diagram gives it when drawn.
            if (line.starts_with("  UMLSwimlaneView "))
                result.back().erase(result.back().rfind(" size "));
        }
    std::sort(result.begin(), result.end());
    return result;
}

void Dump(const std::string& file, const std::vector<std::string>& lines)
{
    if (const char* folder = std::getenv("HULVERN_DUMP_DIR")) {
        std::ofstream out(std::filesystem::path(folder) / file);
        for (const std::string& line : lines)
            out << line << "\n";
    }
}

} // namespace

TEST_F(XmiExportTest, SampleProjectRoundTripsThroughThePlainForm)
{
    OpenSample();
    const MC::Model shop = Project.FindByName("Shop");
    ASSERT_TRUE(shop);
    const std::vector<std::string> skipped = { ".Guid" };
    std::vector<std::string> instanceSets;
    const std::vector<std::string> before = Comparable(ModelStructure(shop, skipped), true, instanceSets);
    const MC::Model imported = ImportInto(App, Project, Export(false, false)).FindByName("Shop");
    ASSERT_TRUE(imported);
    const std::vector<std::string> after = Comparable(ModelStructure(imported, skipped), false, instanceSets);
    Dump("plain_before.txt", before);
    Dump("plain_after.txt", after);
    EXPECT_EQ(before, after);

    // The association class: one element for both halves, its class's attribute and both ends.
    const MC::UMLAssociationClass associationClass
        = imported.FindByName("Payment").As<MC::UMLClass>().GetAssociationClass();
    ASSERT_TRUE(associationClass);
    const MC::UMLAssociation association = associationClass.GetAssociationSide();
    ASSERT_EQ(association.GetConnectionCount(), 2);
    EXPECT_EQ(association.GetConnectionAt(0).GetName(), "buyer");
    EXPECT_EQ(association.GetConnectionAt(0).GetMultiplicity(), "1");
    EXPECT_EQ(association.GetConnectionAt(1).GetName(), "orders");
    EXPECT_EQ(association.GetConnectionAt(1).GetMultiplicity(), "0..*");
    EXPECT_EQ(associationClass.GetClassSide().GetAttributeAt(0).GetName(), "amount");
}

TEST_F(XmiExportTest, SampleDiagramsRoundTripThroughTheRoseForm)
{
    OpenSample();
    const MC::Model shop = Project.FindByName("Shop");
    ASSERT_TRUE(shop);
    // Signals and exceptions are classes with a stereotype in the Rose form, and so are their
    // views; free texts have no Rose element (notes are comments).
    // Objects of an instance set are classifier roles in the file, and so are their views; its
    // stimuli are messages, drawn again as messages; the view of the instance set itself has no
    // element of the file.
    const std::vector<std::string> skipped
        = { ".Guid", "UMLTextView.*", "UMLCollaborationInstanceSetView.*", "UMLCollaborationView.*" };
    std::vector<std::string> before = NodeViews(ModelStructure(shop, skipped));
    const std::pair<const char*, const char*> renamed[] = { { "UMLSignalView", "UMLClassView" },
        { "UMLExceptionView", "UMLClassView" }, { "UMLSeqObjectView", "UMLSeqClassifierRoleView" },
        { "UMLColObjectView", "UMLColClassifierRoleView" }, { "UMLColStimulusView", "UMLColMessageView" },
        { "UMLSeqStimulusView", "UMLSeqMessageView" } };
    for (std::string& line : before) {
        for (const auto& [from, to] : renamed) {
            if (!line.starts_with(std::string("  ") + from + " "))
                continue;
            if (std::string_view(from).find("Object") != std::string_view::npos) {
                const size_t of = line.find(" of ") + 4;
                const MC::UMLInstance object
                    = App.FindByPathname("OnlineShop::" + line.substr(of, line.find(" at ") - of))
                          .As<MC::UMLInstance>();
                if (!object || !object.GetCollaborationInstanceSet())
                    continue;
            }
            line = std::string("  ") + to + line.substr(2 + std::string(from).size());
        }
    }
    std::sort(before.begin(), before.end());
    const MC::Model imported = ImportInto(App, Project, Export(true, true)).FindByName("Shop");
    ASSERT_TRUE(imported);
    const std::vector<std::string> after = NodeViews(ModelStructure(imported, skipped));
    Dump("rose_before.txt", before);
    Dump("rose_after.txt", after);
    EXPECT_EQ(before, after);
}
