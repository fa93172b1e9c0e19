/*
 * Checks the approach reader by writing small XML texts to a temporary folder, reading them into a
 * PApproach and comparing what comes out. The table cases flatten the resulting node tree into one
 * line with Dump, so a whole structure is checked by one string comparison. Separate tests cover
 * the header values and profile list, a file that does not exist, and how structure nodes take,
 * move and refuse children. The approach must be built with the file's path first, because the
 * reader is handed nothing but the approach.
 */
#include "appcore/project/approach.h"
#include "appcore/project/approach_reader.h"
#include "appcore/project/model_structure_node.h"
#include "platform/rtl/exceptions.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const Header = "<HEADER><NAME>Layers</NAME><DISPLAYNAME>Layered</DISPLAYNAME></HEADER>";

// "Kind:name" for each node, children in brackets; diagrams as "D:name:kind:default".
std::string Dump(const PModelStructureNode& node)
{
    // The node passed in is not printed itself, so a structure without children gives an empty
    // string.
    std::string text;
    for (int i = 0; i < node.GetChildNodeCount(); ++i) {
        const PModelStructureNode& child = *node.GetChildNodeAt(i);
        if (!text.empty())
            text += " ";
        // Diagrams must be handled before the letter lookup below, which has letters for the four
        // other kinds only.
        if (child.GetKind() == snkDiagram) {
            const auto& diagram = static_cast<const PDiagramNode&>(child);
            text += "D:" + child.GetName() + ":" + std::to_string(diagram.GetDiagramKind()) + ":"
                + (diagram.GetDefaultDiagram() ? "1" : "0");
            continue;
        }
        // The kind is used as an index, so the letters must stay in the order of the enum values.
        // The brackets around the name part matter too: without them the character would be added
        // to the literal's pointer as an offset.
        text += "MSPF"[child.GetKind()] + (":" + child.GetName());
        // Recursion gives the nesting, as in "P:[M:m]" for an unnamed package that holds a model
        // named m.
        if (child.GetChildNodeCount())
            text += "[" + Dump(child) + "]";
    }
    return text;
}

struct ReadCase {
    const char* Name;
    // The file's text after the XML declaration.
    std::string Text;
    bool Accepted;
    // Compared only when the file is accepted, so rejected cases leave it empty.
    const char* Structure;
};

class ApproachReaderTest : public ::testing::TestWithParam<ReadCase> {
protected:
    TempDir Dir;
};

// Wraps structure elements in a valid root, header and body, so that a rejection can come only
// from the structure under test.
std::string Body(const std::string& structure)
{
    return std::string("<MORVANEAPPROACH>") + Header + "<BODY><MODELSTRUCTURE>" + structure
        + "</MODELSTRUCTURE></BODY></MORVANEAPPROACH>";
}

TEST_P(ApproachReaderTest, ReadsOrRejects)
{
    const ReadCase& c = GetParam();
    const auto file = Dir.Write("a.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + c.Text);
    // "Key" is the registry name; the reader finds the file through the last argument.
    PApproach approach("Key", Dir.Path().string(), "", file.string());
    EXPECT_EQ(PApproachReader().ReadApproachFile(approach), c.Accepted);
    if (c.Accepted) {
        EXPECT_EQ(Dump(approach.GetModelStructure()), c.Structure);
    }
}

// The last number of a dumped diagram is its default flag and the one before it its kind: Class
// gives 0, UseCase 1, Component 2 and Deployment 3. An unknown type, a lower-case "usecase" and a
// missing type all fall back to 0. Flag texts such as "TRUE" and "1" count as true and an empty
// one as false, while "yes" rejects the whole file. A missing body is accepted with an empty
// structure, but a missing header or empty display name is not. The lambda turns Name into the
// test's name, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Files, ApproachReaderTest,
    ::testing::Values(
        ReadCase { "Tree",
            Body("<MODEL name=\"Design\"><PACKAGE name=\"Core\"><DIAGRAM name=\"Main\" type=\"Class\" "
                 "defaultDiagram=\"True\"/></PACKAGE><SUBSYSTEM name=\"Billing\"/>"
                 "<DIAGRAM name=\"Overview\" type=\"Deployment\"/></MODEL>"),
            true, "M:Design[P:Core[D:Main:0:1] S:Billing D:Overview:3:0]" },
        ReadCase { "DiagramDirectlyBelowTheStructureRejects",
            Body("<MODEL name=\"A\"/><DIAGRAM name=\"Main\" type=\"Class\"/>"), false, "" },
        ReadCase { "DiagramKinds",
            Body("<MODEL name=\"A\"><DIAGRAM type=\"UseCase\"/><DIAGRAM type=\"Component\"/>"
                 "<DIAGRAM type=\"Sequence\"/><DIAGRAM type=\"usecase\"/><DIAGRAM/></MODEL>"),
            true, "M:A[D::1:0 D::2:0 D::0:0 D::0:0 D::0:0]" },
        ReadCase { "DefaultDiagramYesRejects",
            Body("<MODEL name=\"A\"><DIAGRAM name=\"M\" defaultDiagram=\"yes\"/></MODEL>"), false, "" },
        ReadCase { "DefaultDiagramBooleanTexts",
            Body("<MODEL name=\"A\"><DIAGRAM name=\"a\" defaultDiagram=\"TRUE\"/><DIAGRAM name=\"b\" "
                 "defaultDiagram=\"1\"/><DIAGRAM name=\"c\" defaultDiagram=\"0\"/><DIAGRAM name=\"d\" "
                 "defaultDiagram=\"false\"/><DIAGRAM name=\"e\" defaultDiagram=\"\"/></MODEL>"),
            true, "M:A[D:a:0:1 D:b:0:1 D:c:0:0 D:d:0:0 D:e:0:0]" },
        ReadCase { "PackageWithoutNameAndUnknownElements",
            Body("<PACKAGE><NOTE name=\"x\"/><MODEL name=\"m\"/></PACKAGE><VIEW/>"), true, "P:[M:m]" },
        ReadCase { "FrameworkImportChildrenAreRead",
            Body("<MODEL name=\"A\"><IMPORTFRAMEWORK name=\"Collections\"><PACKAGE name=\"x\"/>"
                 "</IMPORTFRAMEWORK></MODEL>"),
            true, "M:A[F:Collections[P:x]]" },
        ReadCase { "NoBody", std::string("<MORVANEAPPROACH>") + Header + "</MORVANEAPPROACH>", true, "" },
        ReadCase { "PrefixedNames",
            std::string("<a:MORVANEAPPROACH xmlns:a=\"urn:x\"><a:HEADER><a:NAME>N</a:NAME><a:DISPLAYNAME>D"
                        "</a:DISPLAYNAME></a:HEADER><a:BODY><a:MODELSTRUCTURE><a:MODEL name=\"m\"/>"
                        "</a:MODELSTRUCTURE></a:BODY></a:MORVANEAPPROACH>"),
            true, "M:m" },
        ReadCase {
            "WrongRoot", std::string("<MORVANEFRAMEWORK>") + Header + "</MORVANEFRAMEWORK>", false, "" },
        ReadCase { "MissingHeader", "<MORVANEAPPROACH><BODY/></MORVANEAPPROACH>", false, "" },
        ReadCase { "EmptyDisplayName",
            "<MORVANEAPPROACH><HEADER><NAME>N</NAME><DISPLAYNAME/></HEADER></MORVANEAPPROACH>", false, "" },
        ReadCase { "Malformed", "<MORVANEAPPROACH><HEADER>", false, "" }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ApproachReader, HeaderAndProfilesReplaceTheRegistryValues)
{
    TempDir dir;
    const auto file = dir.Write("a.xml",
        "<MORVANEAPPROACH><HEADER><NAME>Layers</NAME><DISPLAYNAME>계층</DISPLAYNAME><DESCRIPTION>세 층"
        "</DESCRIPTION></HEADER><BODY><IMPORTPROFILES><PROFILE>UMLStandard</PROFILE><PROFILE/>"
        "<PROFILE>Java</PROFILE></IMPORTPROFILES></BODY></MORVANEAPPROACH>");
    // Before the read, the name is the registry key; afterwards the header's name takes its place
    // and the key stays available through GetRegistryName.
    PApproach approach("Key", dir.Path().string(), "", file.string());
    EXPECT_EQ(approach.GetName(), "Key");
    ASSERT_TRUE(PApproachReader().ReadApproachFile(approach));
    EXPECT_EQ(approach.GetName(), "Layers");
    EXPECT_EQ(approach.GetRegistryName(), "Key");
    EXPECT_EQ(approach.GetDisplayName(), "계층");
    EXPECT_EQ(approach.GetDescription(), "세 층");
    // The empty PROFILE element between the two names is skipped and leaves no blank entry.
    EXPECT_EQ(approach.GetProfileNames(), (std::vector<std::string> { "UMLStandard", "Java" }));
    EXPECT_EQ(approach.GetModelStructure().GetChildNodeCount(), 0);
}

TEST(ApproachReader, AMissingFileIsRejected)
{
    TempDir dir;
    // The folder exists but nothing was written under this name, so the failure comes from the
    // file alone.
    PApproach approach("Key", dir.Path().string(), "", (dir.Path() / "none.xml").string());
    EXPECT_FALSE(PApproachReader().ReadApproachFile(approach));
}

TEST(ModelStructureNode, AddsAChildOnceAndMovesItFromAnotherParent)
{
    PModelStructureNode root("", snkModel);
    PModelStructureNode other("other", snkPackage);
    auto* child = new PModelStructureNode("child", snkPackage);
    other.AddChildNode(child);
    // Adding to a second parent takes the child out of the first. The repeated add and the null
    // that follow change nothing, so root ends with one child and other with none.
    root.AddChildNode(child);
    root.AddChildNode(child);
    root.AddChildNode(nullptr);
    EXPECT_EQ(root.GetChildNodeCount(), 1);
    EXPECT_EQ(other.GetChildNodeCount(), 0);
    EXPECT_EQ(child->GetParent(), &root);
    // A node cannot own one that holds it.
    child->AddChildNode(&root);
    EXPECT_EQ(child->GetChildNodeCount(), 0);
    // With one child, index 1 is the first one past the end.
    EXPECT_THROW(root.GetChildNodeAt(1), EListError);
}

} // namespace
