/*
 * Checks three things about UML documents: the tree they form, the header of a project file and
 * the view slots that a save leaves out. The tree tests build documents directly: a root sits in a
 * PObjectPtr, while sub units are made with a bare new and handed to a parent, which frees them
 * with itself. The header and filter tests build a model through the fixture, save it, then
 * examine the written text or load it again. The small helpers at the top turn a saved file into
 * lines, header lines or slot names, so that expectations can be compared as plain containers.
 */
#include "framework/core/class_registry.h"
#include "framework/model/diagram.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_label_view.h"
#include "framework/views/node_view.h"
#include "platform/rtl/exceptions.h"
#include "platform/xml/xml_document.h"
#include "umlmodel/testing/uml_document_fixture.h"
#include "umlmodel/uml_model_fragment_document.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_project_document_input_stream.h"
#include "umlmodel/unit_file_names.h"

#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;

namespace {

// A unit document that logs its file name when it is freed, so that a test can compare the order
// in which a whole tree goes away. The name is only a label here; no file of that name is needed.
class TCountedUnit : public PUMLUnitDocument {
public:
    // Static, so it outlives each document and also each test; a test that reads it has to clear
    // it first.
    static inline std::vector<std::string> Freed;
    explicit TCountedUnit(std::string name) { SetFileName(std::move(name)); }

protected:
    // The name is logged before the base class runs its own teardown. A unit therefore stands in
    // the log ahead of the sub units that are freed along with it.
    void BeforeDestruction() override
    {
        Freed.push_back(GetFileName());
        PUMLUnitDocument::BeforeDestruction();
    }
};

// Splits at CR LF only. Text after the last line break is dropped, so "a\r\nb" gives just "a", and
// a lone LF stays inside its line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The step of 2 skips both characters of the break; two breaks in a row yield an empty line.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The lines of the header, between "<KVR:HEADER>" and "</KVR:HEADER>".
std::vector<std::string> HeaderLines(const std::string& text)
{
    const std::vector<std::string> lines = Lines(text);
    std::vector<std::string> header;
    // The order of the three steps in the loop keeps both tags out of the result: the closing tag
    // stops the loop before the push, and the opening tag sets the flag only after it. Tags must
    // fill their line exactly, so an indented header tag is not recognised and the result stays
    // empty.
    bool inside = false;
    for (const std::string& line : lines) {
        if (line == "</KVR:HEADER>")
            break;
        if (inside)
            header.push_back(line);
        inside = inside || line == "<KVR:HEADER>";
    }
    return header;
}

// The names of the slots written for the object of that identity.
std::set<std::string> WrittenSlots(const fs::path& file, const std::string& guid)
{
    const XmlDocument xml = XmlDocument::LoadFromFile(file);
    // An explicit stack walks the tree from the root. Children are visited last to first, which
    // doesn't matter as long as an identity occurs once in the file.
    std::vector<XmlElement> pending { xml.DocumentElement() };
    while (!pending.empty()) {
        const XmlElement element = pending.back();
        pending.pop_back();
        if (element.IsNamed("OBJ") && element.AttributeOr("guid", "") == guid) {
            std::set<std::string> names;
            // Only direct children count as slots of the object; slots of objects nested deeper
            // belong to those objects. A child without a name adds an empty string.
            for (const XmlElement& slot : element.Children())
                names.insert(slot.AttributeOr("name", ""));
            return names;
        }
        for (const XmlElement& child : element.Children())
            pending.push_back(child);
    }
    // A missing object marks the test as failed but doesn't stop it. The caller goes on with an
    // empty set, in which checks for absent slots would otherwise pass unnoticed.
    ADD_FAILURE() << "no object " << guid;
    return {};
}

using DocumentTreeTest = UMLDocumentTest;

TEST_F(DocumentTreeTest, SymbolsAndRegistration)
{
    PObjectPtr<PUMLProjectDocument> project(new PUMLProjectDocument);
    PObjectPtr<PUMLUnitDocument> unit(new PUMLUnitDocument);
    PObjectPtr<PUMLModelFragmentDocument> fragment(new PUMLModelFragmentDocument);
    PObjectPtr<PUMLDocument> plain(new PUMLDocument);
    EXPECT_EQ(project->GetDocumentSymbol(), "PROJECT");
    EXPECT_EQ(unit->GetDocumentSymbol(), "UNIT");
    EXPECT_EQ(fragment->GetDocumentSymbol(), "MODELFRAGMENT");
    // The plain base document has no symbol of its own and answers with an empty text.
    EXPECT_EQ(plain->GetDocumentSymbol(), "");
    for (const char* name :
        { "PUMLDocument", "PUMLUnitDocument", "PUMLProjectDocument", "PUMLModelFragmentDocument" })
        EXPECT_NE(GlobalClassRegistry().FindByName(name), nullptr) << name;
}

TEST_F(DocumentTreeTest, SubUnitsMoveBetweenParentsAndKeepOneParent)
{
    PObjectPtr<PUMLProjectDocument> project(new PUMLProjectDocument);
    PObjectPtr<PUMLUnitDocument> holder(new PUMLUnitDocument);
    // Bare pointers, because the parent that holds them at the end of the test frees them.
    // Wrapping them in PObjectPtr as well would free them twice.
    auto* a = new PUMLUnitDocument;
    auto* b = new PUMLUnitDocument;
    project->AddSubUnitDocument(a);
    project->AddSubUnitDocument(b);
    // Adding null is ignored, so the count below is 2 and not 3.
    project->AddSubUnitDocument(nullptr);
    ASSERT_EQ(project->GetSubUnitDocumentCount(), 2);
    EXPECT_EQ(project->GetSubUnitDocumentAt(1), b);
    EXPECT_EQ(a->GetParentUnitDocument(), project.get());

    // Adding to a second parent also takes the unit out of the first, so project drops from two
    // sub units to one.
    holder->AddSubUnitDocument(a);
    EXPECT_EQ(project->GetSubUnitDocumentCount(), 1);
    EXPECT_EQ(a->GetParentUnitDocument(), holder.get());
    // The same move made from the child's side. It must update both lists: b goes to the end of
    // holder, at index 1 after a, and project is left empty.
    b->SetParentUnitDocument(holder.get());
    EXPECT_EQ(holder->GetSubUnitDocumentAt(1), b);
    EXPECT_EQ(project->GetSubUnitDocumentCount(), 0);

    holder->RemoveSubUnitDocument(b);
    holder->RemoveSubUnitDocument(nullptr);
    EXPECT_EQ(b->GetParentUnitDocument(), nullptr);
    EXPECT_EQ(holder->GetSubUnitDocumentCount(), 1);
    // Once removed, b has no parent that would free it, so the test has to.
    FreeObject(b);
    // One sub unit is left, so 0 is the only valid index; 1 and -1 are the nearest values on
    // either side.
    EXPECT_THROW(holder->GetSubUnitDocumentAt(1), EListError);
    EXPECT_THROW(holder->GetSubUnitDocumentAt(-1), EListError);
}

TEST_F(DocumentTreeTest, NoCyclesAndTheProjectStaysTheRoot)
{
    PObjectPtr<PUMLProjectDocument> project(new PUMLProjectDocument);
    PObjectPtr<PUMLUnitDocument> top(new PUMLUnitDocument);
    auto* middle = new PUMLUnitDocument;
    auto* bottom = new PUMLUnitDocument;
    top->AddSubUnitDocument(middle);
    middle->AddSubUnitDocument(bottom);

    // The chain is top, middle, bottom, so each of these three calls would close a loop: the first
    // and the last through the whole chain, the middle one on a single unit. They are refused
    // without an exception, and the links stay as they were.
    bottom->AddSubUnitDocument(top.get());
    middle->SetParentUnitDocument(middle);
    top->SetParentUnitDocument(bottom);
    EXPECT_EQ(top->GetParentUnitDocument(), nullptr);
    EXPECT_EQ(middle->GetParentUnitDocument(), top.get());
    EXPECT_EQ(bottom->GetSubUnitDocumentCount(), 0);
    // Nesting is not limited to the direct parent: bottom lies two levels below top.
    EXPECT_TRUE(bottom->IsNestedIn(top.get()));

    // A project document accepts no parent. The request is dropped silently, and top keeps middle
    // as its one sub unit.
    top->AddSubUnitDocument(project.get());
    EXPECT_EQ(project->GetParentUnitDocument(), nullptr);
    EXPECT_EQ(top->GetSubUnitDocumentCount(), 1);
}

TEST_F(DocumentTreeTest, FreeingAUnitFreesItsSubUnitsBottomUpAndLeavesItsParent)
{
    // Removes names left by documents that were freed earlier in the same process.
    TCountedUnit::Freed.clear();
    PObjectPtr<PUMLProjectDocument> project(new PUMLProjectDocument);
    auto* unit = new TCountedUnit("unit");
    auto* first = new TCountedUnit("first");
    auto* second = new TCountedUnit("second");
    auto* nested = new TCountedUnit("nested");
    project->AddSubUnitDocument(unit);
    unit->AddSubUnitDocument(first);
    unit->AddSubUnitDocument(second);
    first->AddSubUnitDocument(nested);
    // The package is attached to a unit that is about to be freed, to show that it survives and
    // loses its link to the document.
    auto* package = New<PUMLPackage>("UMLPackage");
    first->SetDocumentElement(package);

    FreeObject(unit);
    // Sub units go from the last index to the first, and each takes its own along: unit is logged
    // first, then second, then first, and then nested, which hangs below first.
    EXPECT_EQ(TCountedUnit::Freed, (std::vector<std::string> { "unit", "second", "first", "nested" }));
    // The freed unit must also leave its parent's list, or project would keep a dangling pointer.
    EXPECT_EQ(project->GetSubUnitDocumentCount(), 0);
    // Documents never own their elements.
    EXPECT_TRUE(IsAlive(package->GetGuid()));
    EXPECT_EQ(package->GetDocument(), nullptr);
}

TEST_F(DocumentTreeTest, IncludedProfilesCompareWithoutCase)
{
    PObjectPtr<PUMLProjectDocument> project(new PUMLProjectDocument);
    project->AddIncludedProfile("UMLStandard");
    project->AddIncludedProfile("Korean 프로파일");
    // Differs from the first entry in case only, so it counts as a duplicate: the list stays at
    // two entries and the first spelling is kept.
    project->AddIncludedProfile("umlSTANDARD");
    ASSERT_EQ(project->GetIncludedProfileCount(), 2);
    EXPECT_EQ(project->GetIncludedProfileAt(0), "UMLStandard");
    // The lookup ignores case too, here with a name that mixes Latin and Korean letters. A name
    // that isn't listed gives -1.
    EXPECT_EQ(project->IndexOfIncludedProfile("KOREAN 프로파일"), 1);
    EXPECT_EQ(project->IndexOfIncludedProfile("Other"), -1);
    // Removing a name that isn't there does nothing; the next call removes "UMLStandard" despite
    // the different case, and the second entry moves up to index 0.
    project->RemoveIncludedProfile("Other");
    project->RemoveIncludedProfile("umlstandard");
    ASSERT_EQ(project->GetIncludedProfileCount(), 1);
    EXPECT_EQ(project->GetIncludedProfileAt(0), "Korean 프로파일");
    EXPECT_THROW(project->GetIncludedProfileAt(1), EListError);
}

TEST(UnitFileNamesTest, TextsAreRelativeWithBackslashes)
{
    // Listing is the file that names the unit, and its folder is the base of the relative text.
    // Unit is the file being named, and Text is the expected result.
    struct Case {
        const char* Listing;
        const char* Unit;
        const char* Text;
    };
    // The text climbs with ".." from the listing file's folder to the deepest common folder and
    // then descends. From /work/p/q to /work/r/s/Design.mvu the common folder is /work, so two
    // steps up are followed by r\s\Design.mvu.
    for (const Case& c : std::initializer_list<Case> {
             { "/work/p/Project.mvj", "/work/p/Design.mvu", "Design.mvu" },
             { "/work/p/Project.mvj", "/work/p/Units/Design.mvu", "Units\\Design.mvu" },
             { "/work/p/Project.mvj", "/work/p/Units/Deep/Design.mvu", "Units\\Deep\\Design.mvu" },
             { "/work/p/Project.mvj", "/work/Shared/Design.mvu", "..\\Shared\\Design.mvu" },
             { "/work/p/q/Unit.mvu", "/work/r/s/Design.mvu", "..\\..\\r\\s\\Design.mvu" },
             { "/work/p/Units/Unit.mvu", "/work/p/Design.mvu", "..\\Design.mvu" },
             // Folders differ in case only: different folders here.
             { "/work/P/Project.mvj", "/work/p/Design.mvu", "..\\p\\Design.mvu" },
             // Nothing in common below the root: the full name.
             { "/work/p/Project.mvj", "/media/disk/Design.mvu", "/media/disk/Design.mvu" },
             { "/Project.mvj", "/Units/Design.mvu", "Units\\Design.mvu" },
             // A relative unit name counts from the listing file's folder.
             { "/work/p/Project.mvj", "Units/Design.mvu", "Units\\Design.mvu" },
             { "/work/p/Project.mvj", "/work/p/Units/../Design.mvu", "Design.mvu" },
         })
        EXPECT_EQ(UnitFileText(c.Listing, c.Unit), c.Text) << c.Listing << " " << c.Unit;
}

TEST(UnitFileNamesTest, TextsResolveWithEitherSeparator)
{
    // The base is a folder here, whereas UnitFileText takes the listing file itself.
    const fs::path folder = "/work/p";
    EXPECT_EQ(ResolveUnitFileText(folder, "Units\\Design.mvu"), "/work/p/Units/Design.mvu");
    EXPECT_EQ(ResolveUnitFileText(folder, "Units/Design.mvu"), "/work/p/Units/Design.mvu");
    // The ".." is folded away: /work/p and ..\Shared give /work/Shared. A text that is already
    // absolute, as in the next check, ignores the folder.
    EXPECT_EQ(ResolveUnitFileText(folder, "..\\Shared\\Design.mvu"), "/work/Shared/Design.mvu");
    EXPECT_EQ(ResolveUnitFileText(folder, "/media/disk/Design.mvu"), "/media/disk/Design.mvu");
}

using UnitHeaderTest = UMLDocumentTest;

TEST_F(UnitHeaderTest, ProjectHeaderListsUnitsWithOwnerAndIndexThenProfiles)
{
    PUMLProjectDocument* document = NewProjectDocument(Dir.Path() / "Project.mvj");
    PUMLProject* project = Project();
    // A fixed identity, so that the owner attribute can be compared as literal text.
    project->SetGuid("ProjectGuid00000000000AA");
    // This package has no unit of its own but still takes index 0 among the project's elements,
    // which is why Attached is written with index 1.
    NewOwned<PUMLPackage>(project, "UMLPackage", "Inline");
    auto* attached = NewOwned<PUMLPackage>(project, "UMLPackage", "Attached");
    // Has no owner, so its unit is listed without the owner and index attributes.
    auto* loose = New<PUMLPackage>("UMLPackage");
    // The file names are given with forward slashes, but the header must show backslashes,
    // relative to the folder of the project file.
    for (auto [package, name] : { std::pair { attached, "Units/Attached.mvu" }, { loose, "../Loose.mvu" } }) {
        auto* unit = new PUMLUnitDocument;
        unit->SetFileName((Dir.Path() / name).string());
        unit->SetDocumentElement(package);
        document->AddSubUnitDocument(unit);
    }
    document->AddIncludedProfile("UMLStandard");
    // Holds characters that XML reserves, to check that they are escaped on writing and come back
    // unchanged on reading.
    document->AddIncludedProfile("R&D <프로파일>");

    EXPECT_EQ(HeaderLines(Save(*document)),
        (std::vector<std::string> {
            "<KVR:SUBUNITS>",
            "<KVR:UNIT owner=\"ProjectGuid00000000000AA\" index=\"1\">Units\\Attached.mvu</KVR:UNIT>",
            "<KVR:UNIT>..\\Loose.mvu</KVR:UNIT>",
            "</KVR:SUBUNITS>",
            "<KVR:PROFILES>",
            "<KVR:PROFILE>UMLStandard</KVR:PROFILE>",
            "<KVR:PROFILE>R&amp;D &lt;프로파일&gt;</KVR:PROFILE>",
            "</KVR:PROFILES>",
        }));

    // Reads the saved file back. The stream keeps the header rows apart from the document, exactly
    // as listed: file names stay relative, and attributes that are absent read as empty text.
    PReferenceResolver resolver;
    PUMLProjectDocumentInputStream stream(document->GetFileName(), &resolver);
    // Load hands back an owning pointer to a more general type. The release before the cast passes
    // ownership to the new pointer, so the document has one owner throughout.
    Keep(PObjectPtr<PUMLProjectDocument>(static_cast<PUMLProjectDocument*>(stream.Load().release())));
    const PTable& units = stream.GetSubUnitTable();
    ASSERT_EQ(units.GetRowCount(), 2);
    EXPECT_EQ(units.GetValue(0, "FileName"), "Units\\Attached.mvu");
    EXPECT_EQ(units.GetValue(0, "Owner"), "ProjectGuid00000000000AA");
    EXPECT_EQ(units.GetValue(0, "Index"), "1");
    EXPECT_EQ(units.GetValue(1, "FileName"), "..\\Loose.mvu");
    EXPECT_EQ(units.GetValue(1, "Owner"), "");
    EXPECT_EQ(units.GetValue(1, "Index"), "");
    EXPECT_EQ(stream.GetProfileList(), (std::vector<std::string> { "UMLStandard", "R&D <프로파일>" }));
}

TEST_F(UnitHeaderTest, HeaderRowsComeFromElementsOnly)
{
    const std::string body = "<KVR:BODY><KVR:OBJ name=\"DocumentElement\" type=\"UMLProject\" "
                             "guid=\"ProjectGuid00000000000AA\"></KVR:OBJ></KVR:BODY>";
    // Comments, blank lines and loose text between the elements must not produce rows. The second
    // UNIT has an owner but no content, and it still counts as a row, with an empty file name.
    const fs::path withComments = Dir.Write("Comments.mvj",
        "<?xml version=\"1.0\"?>\n<KVR:PROJECT xmlns:KVR=\"urn:x\" version=\"1\">\n<KVR:HEADER>\n"
        "  <KVR:SUBUNITS>\n  <!-- a comment -->\n  <KVR:UNIT index=\"0\">A.mvu</KVR:UNIT>\n\n"
        "  <KVR:UNIT owner=\"x\"/>\n  </KVR:SUBUNITS>\n"
        "  <KVR:PROFILES> <!-- none --> <KVR:PROFILE>P</KVR:PROFILE> text </KVR:PROFILES>\n"
        "</KVR:HEADER>\n"
            + body + "\n</KVR:PROJECT>\n");
    // No header at all and everything on one line: the document must still load, with no units and
    // no profiles.
    const fs::path bare
        = Dir.Write("Bare.mvj", "<KVR:PROJECT xmlns:KVR=\"urn:x\" version=\"1\">" + body + "</KVR:PROJECT>");
    PReferenceResolver resolver;
    PUMLProjectDocumentInputStream commented(withComments.string(), &resolver);
    Keep(PObjectPtr<PUMLProjectDocument>(static_cast<PUMLProjectDocument*>(commented.Load().release())));
    const PTable& units = commented.GetSubUnitTable();
    ASSERT_EQ(units.GetRowCount(), 2);
    EXPECT_EQ(units.GetValue(0, "FileName"), "A.mvu");
    EXPECT_EQ(units.GetValue(0, "Owner"), "");
    EXPECT_EQ(units.GetValue(0, "Index"), "0");
    EXPECT_EQ(units.GetValue(1, "FileName"), "");
    EXPECT_EQ(units.GetValue(1, "Owner"), "x");
    EXPECT_EQ(commented.GetProfileList(), std::vector<std::string> { "P" });

    PUMLProjectDocumentInputStream empty(bare.string(), &resolver);
    PUMLProjectDocument* document
        = Keep(PObjectPtr<PUMLProjectDocument>(static_cast<PUMLProjectDocument*>(empty.Load().release())));
    EXPECT_EQ(empty.GetSubUnitTable().GetRowCount(), 0);
    EXPECT_TRUE(empty.GetProfileList().empty());
    // The version comes from the attribute of the root element, so it doesn't depend on a header.
    EXPECT_EQ(document->GetVersion(), "1");
    EXPECT_NE(dynamic_cast<PUMLProject*>(document->GetDocumentElement()), nullptr);
}

using SaveFilterTest = UMLDocumentTest;

TEST_F(SaveFilterTest, DerivedViewValuesAreNotWritten)
{
    PUMLProjectDocument* document = NewProjectDocument(Dir.Path() / "Views.mvj");
    auto* diagram = New<PDiagram>("UMLClassDiagram");
    Project()->AddOwnedDiagram(diagram);
    auto* diagramView = New<PDiagramView>("TestDiagramView");
    diagram->SetDiagramView(diagramView);

    auto* parent = New<PNodeView>("TestNodeView");
    diagramView->AddOwnedView(parent);
    // Gives the parent an explicit value for all six style slots and all four bounds. It is the
    // control of this test: these slots must all be written.
    for (const auto& [slot, value] : std::initializer_list<std::pair<const char*, const char*>> {
             { "LineColor", "clRed" }, { "FillColor", "clYellow" }, { "FontFace", "Gulim" },
             { "FontSize", "12" }, { "FontColor", "clBlue" }, { "FontStyle", "1" }, { "Left", "10" },
             { "Top", "20" }, { "Width", "30" }, { "Height", "40" } })
        parent->MOF_SetAttribute(slot, value);
    auto* child = New<PNodeView>("TestNodeView");
    parent->AddContainedView(child);
    // Set on the child itself and not taken from the parent, so this slot must stay in the file
    // although the six style slots below drop out.
    child->MOF_SetAttribute("Width", "50");
    child->SetLineColorFromParent(true);
    child->SetFillColorFromParent(true);
    child->SetFontFaceFromParent(true);
    child->SetFontSizeFromParent(true);
    child->SetFontColorFromParent(true);
    child->SetFontStyleFromParent(true);
    auto* fixed = New<PNodeView>("TestNodeView");
    parent->AddContainedView(fixed);
    fixed->MOF_SetAttribute("Left", "11");
    fixed->MOF_SetAttribute("Top", "12");
    fixed->MOF_SetAttribute("Width", "13");
    fixed->MOF_SetAttribute("Height", "14");
    // Being not selectable is what keeps the four bounds of this view out of the file; they were
    // set explicitly just above.
    fixed->SetSelectable(false);
    auto* label = New<PNodeLabelView>("NodeLabelView");
    parent->AddContainedView(label);
    // A label with a host node loses only Left and Top on saving; its size is still written.
    label->SetHostNode(parent);
    for (const char* slot : { "Left", "Top", "Width", "Height" })
        label->MOF_SetAttribute(slot, "7");
    auto* edge = New<PEdgeView>("TestEdgeView");
    diagramView->AddOwnedView(edge);
    edge->SetHead(parent);
    edge->SetTail(fixed);
    auto* edgeLabel = New<PEdgeLabelView>("EdgeLabelView");
    edge->AddContainedView(edgeLabel);
    // For a label hosted by an edge, all four bounds are left out, the size included.
    edgeLabel->SetHostEdge(edge);
    for (const char* slot : { "Left", "Top", "Width", "Height" })
        edgeLabel->MOF_SetAttribute(slot, "8");
    Save(*document);

    const fs::path file = document->GetFileName();
    // Shows first that the slots do appear for an ordinary view. Without this, a save that wrote
    // no slots would satisfy the checks for absence below.
    const std::set<std::string> parentSlots = WrittenSlots(file, parent->GetGuid());
    for (const char* slot : { "LineColor", "FillColor", "FontFace", "FontSize", "FontColor", "FontStyle",
             "Left", "Top", "Width", "Height" })
        EXPECT_TRUE(parentSlots.count(slot)) << slot;
    const std::set<std::string> childSlots = WrittenSlots(file, child->GetGuid());
    for (const char* slot : { "LineColor", "FillColor", "FontFace", "FontSize", "FontColor", "FontStyle" })
        EXPECT_FALSE(childSlots.count(slot)) << slot;
    EXPECT_TRUE(childSlots.count("Width"));
    for (const char* slot : { "Left", "Top", "Width", "Height" })
        EXPECT_FALSE(WrittenSlots(file, fixed->GetGuid()).count(slot)) << slot;
    const std::set<std::string> labelSlots = WrittenSlots(file, label->GetGuid());
    EXPECT_FALSE(labelSlots.count("Left"));
    EXPECT_FALSE(labelSlots.count("Top"));
    EXPECT_TRUE(labelSlots.count("Width"));
    const std::set<std::string> edgeLabelSlots = WrittenSlots(file, edgeLabel->GetGuid());
    for (const char* slot : { "Left", "Top", "Width", "Height" })
        EXPECT_FALSE(edgeLabelSlots.count(slot)) << slot;
    // Searches the whole text and not one object, so the name may not occur for any of the views.
    EXPECT_EQ(ReadText(file).find("OwnerDiagramView"), std::string::npos);
}

} // namespace
