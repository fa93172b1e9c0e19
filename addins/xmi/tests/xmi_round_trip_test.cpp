// The writer's documents read back by the import adapter: what the model holds comes back as it
// was, whatever the form of the document.
#include "addins/kit/client/update_bracket.h"
#include "addins/xmi/convert/app_util.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/tests/xmi_export_support.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "addins/xmi/xmi/xmi_text.h"
#include "automation/generated/client/uml_collaboration.h"
#include "platform/files/file_io.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_escape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace MC = MORVANE::Client;
using namespace MORVANE;

namespace {

// Builds models through the client API, exports them as XMI text, imports that text and compares
// the result with what was built. Most tests repeat this for several forms of the document, using
// the two flags held here, and import into a separate model of the same project. Diagrams are
// compared as lists of text lines that name what each view joins and where it stands. The sample
// test instead imports into a fresh project and compares two exports, first by place and then byte
// for byte.
struct TForm {
    const char* Name;
    bool Rose;
    bool Views;
};

// The flags go to Export in this order. Views are asked for only together with Rose, and tests
// that compare diagrams use that last form alone.
constexpr TForm kForms[]
    = { { "plain", false, false }, { "Rose", true, false }, { "Rose with views", true, true } };

// The UTF-8 bytes of U+FFFD.
constexpr const char* kReplacement = "\xEF\xBF\xBD";

} // namespace

// Runs each text through the encoder, places it in an attribute and lets the XML parser read it
// back, so both well-formedness and the resulting value are checked.
TEST(XmiRoundTripTextTest, ValuesXmlCannotCarryAreWrittenWithTheReplacementCharacter)
{
    // The number of replacements follows the encoding. U+FFFE is a well-formed sequence of three
    // bytes and gives one, while a surrogate is not valid UTF-8 and each of its three bytes gives
    // its own. Texts with a NUL carry an explicit length, since a plain literal would end there.
    // Tab, line feed and return survive only if they are written as character references, because
    // an XML parser turns the raw characters into spaces in an attribute.
    const struct {
        const char* Name;
        std::string Text;
        std::string Read; // what a reader gets back from the attribute
    } cases[] = {
        { "U+FFFE", "'\xEF\xBF\xBE'", std::string("'") + kReplacement + "'" },
        { "U+FFFF", "a\xEF\xBF\xBF", std::string("a") + kReplacement },
        { "NUL", std::string("a\0b", 3), std::string("a") + kReplacement + "b" },
        { "U+0001", "\x01", kReplacement },
        { "U+0008", "x\x08", std::string("x") + kReplacement },
        { "U+000B", "\x0B", kReplacement },
        { "U+001F", "\x1F", kReplacement },
        { "lone high surrogate", "\xED\xA0\x80", std::string(kReplacement) + kReplacement + kReplacement },
        { "lone low surrogate", "\xED\xBF\xBF", std::string(kReplacement) + kReplacement + kReplacement },
        { "stray byte", "\xFF", kReplacement },
        { "tab, line feed and return stay", "a\tb\nc\rd", "a\tb\nc\rd" },
        { "U+FFFD stays", kReplacement, kReplacement },
        { "Hangul and supplementary characters stay", "한글 \xF0\x9F\x98\x80", "한글 \xF0\x9F\x98\x80" },
    };
    for (const auto& c : cases) {
        const std::string encoded = hulvern::PUtility::EncodeXmlText(c.Text);
        const std::string document = "<a v=\"" + encoded + "\"/>";
        // The parser throws on a malformed document; catching it here marks that case as failed
        // and lets the remaining ones run.
        try {
            const XmlDocument parsed = XmlDocument::LoadFromBuffer(document, c.Name);
            // The fallback text tells a missing attribute from one that was read as empty.
            EXPECT_EQ(parsed.DocumentElement().Attribute("v").value_or("(none)"), c.Read) << c.Name;
        } catch (const std::exception& failure) {
            ADD_FAILURE() << c.Name << ": " << failure.what();
        }
    }
}

TEST_F(XmiExportTest, ValuesXmlCannotCarryComeBackReplacedAndTheFileReads)
{
    // The order matters: attribute i of the class is made from case i, and the checks below take
    // the case's name by the same index.
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        { "U+FFFE", "'\xEF\xBF\xBE'" },
        { "U+FFFF", "\xEF\xBF\xBF" },
        { "NUL", std::string("a\0b", 3) },
        { "U+0001", "\x01" },
        { "U+001F", "x\x1Fy" },
    };
    // This value is not compared afterwards. A raw U+0002 in the document would make it
    // unreadable, so the import succeeding is the check.
    Project.SetCompany(std::string("Tulvo\x02"));
    const MC::UMLPackage package = Factory.CreatePackage(Project);
    package.SetName("java.util");
    const MC::UMLClass formatter = Factory.CreateClass(package);
    formatter.SetName("Formatter");
    for (const auto& c : cases) {
        const MC::UMLAttribute attribute = Factory.CreateAttribute(formatter);
        // The count already includes the new attribute, so the names run from "c1" to "c5".
        attribute.SetName(std::string("c") + std::to_string(formatter.GetAttributeCount()));
        attribute.SetInitialValue(c.Text);
        attribute.SetDocumentation(c.Text);
    }
    for (const TForm& form : kForms) {
        const std::string text = Export(form.Rose, form.Views);
        MC::UMLModel imported;
        // A form that cannot be read is reported with its name and skipped, so that the other
        // forms are still tried.
        try {
            imported = ImportInto(App, Project, text);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << form.Name << ": " << failure.what();
            continue;
        }
        const MC::UMLClass back = imported.FindByRelativePathname("java.util::Formatter").As<MC::UMLClass>();
        ASSERT_TRUE(back) << form.Name;
        // The loop below uses one index for both classes and for the cases, so the counts have to
        // agree first.
        ASSERT_EQ(back.GetAttributeCount(), formatter.GetAttributeCount()) << form.Name;
        for (int32_t i = 0; i < back.GetAttributeCount(); ++i) {
            const std::string written = formatter.GetAttributeAt(i).GetInitialValue();
            const std::string expected = XmlSanitize(written);
            // Guards the comparison after it: if sanitizing left a text unchanged, its coming back
            // equal would say nothing about replacement.
            EXPECT_NE(expected, written) << cases[i].Name;
            EXPECT_EQ(back.GetAttributeAt(i).GetInitialValue(), expected)
                << form.Name << ", " << cases[i].Name;
            EXPECT_EQ(back.GetAttributeAt(i).GetDocumentation(), expected)
                << form.Name << ", " << cases[i].Name;
        }
        // The copy was imported into the same project, so it is removed to let the next form start
        // from the model as it was built.
        App.DeleteModel(imported);
    }
}

namespace {

// A model of the elements whose kind UML 1.3 writes as a stereotype.
struct TKindsByStereotype {
    // Fills the project with a class, an interface, a realization, an enumeration and a
    // collaboration with three messages. Only the class gets a stereotype, so any other one found
    // after an import was added on the way.
    explicit TKindsByStereotype(const MC::UMLFactory& factory, const MC::UMLProject& project)
    {
        const MC::UMLPackage shop = factory.CreatePackage(project);
        shop.SetName("Shop");
        const MC::UMLClass order = factory.CreateClass(shop);
        order.SetName("Order");
        order.SetStereotype("entity");
        const MC::UMLInterface payable = factory.CreateInterface(shop);
        payable.SetName("Payable");
        // The realization is named so that the test can find it by path like any other element.
        factory.CreateRealization(shop, order, payable).SetName("pays");
        factory.CreateEnumeration(shop).SetName("Status");
        const MC::UMLCollaboration collaboration = factory.CreateCollaboration(order);
        collaboration.SetName("Ordering");
        const MC::UMLClassifierRole clerk = factory.CreateClassifierRole(collaboration);
        clerk.SetName("clerk");
        const MC::UMLClassifierRole store = factory.CreateClassifierRole(collaboration);
        store.SetName("store");
        const MC::UMLInteraction interaction = factory.CreateInteraction(collaboration);
        interaction.SetName("Place");
        // The order of the three messages is relied on later: the send action is read at index 1
        // and the return action at index 2.
        factory.CreateMessage(interaction, clerk, store, mkCallAction).SetName("call");
        factory.CreateMessage(interaction, clerk, store, mkSendAction).SetName("send");
        factory.CreateMessage(interaction, store, clerk, mkReturnAction).SetName("answer");
    }
};

} // namespace

TEST_F(XmiExportTest, RoundTripsAddNoStereotypeForWhatTheKindSays)
{
    // The object is needed only for what its constructor adds to the project; the loop below does
    // not read it.
    const TKindsByStereotype model(Factory, Project);
    for (const TForm& form : kForms) {
        const MC::UMLModel imported = ImportInto(App, Project, Export(form.Rose, form.Views));
        // An element that was not found is reported here and yields "(missing)", which fails the
        // comparison without a call on an empty handle. EXPECT is used because ASSERT cannot stand
        // in a function that returns a value.
        const auto stereotypeOf = [&](const char* path) {
            const MC::Model found = imported.FindByRelativePathname(path);
            EXPECT_TRUE(found) << form.Name << ": " << path;
            return found ? found.As<MC::ExtensibleModel>().GetStereotypeName() : std::string("(missing)");
        };
        EXPECT_EQ(stereotypeOf("Shop::Order"), "entity") << form.Name;
        EXPECT_EQ(stereotypeOf("Shop::Status"), "") << form.Name;
        // The class is checked beside the empty stereotype, since an enumeration that came back as
        // a plain class would have no stereotype either.
        EXPECT_EQ(imported.FindByRelativePathname("Shop::Status").GetClassName(), "UMLEnumeration");
        EXPECT_EQ(stereotypeOf("Shop::pays"), "") << form.Name;
        EXPECT_EQ(imported.FindByRelativePathname("Shop::pays").GetClassName(), "UMLRealization");
        const MC::UMLClass order = imported.FindByRelativePathname("Shop::Order").As<MC::UMLClass>();
        ASSERT_TRUE(order);
        ASSERT_EQ(order.GetOwnedCollaborationCount(), 1) << form.Name;
        const MC::UMLInteraction interaction = order.GetOwnedCollaborationAt(0).GetInteractionAt(0);
        ASSERT_EQ(interaction.GetMessageCount(), 3) << form.Name;
        for (const MC::UMLMessage& message : interaction.Messages())
            EXPECT_EQ(message.GetStereotypeName(), "") << form.Name << ": " << message.GetName();
        // The actions show that the messages kept their kinds although no stereotype states them
        // any more.
        EXPECT_EQ(interaction.GetMessageAt(1).GetAction().GetClassName(), "UMLSendAction") << form.Name;
        EXPECT_EQ(interaction.GetMessageAt(2).GetAction().GetClassName(), "UMLReturnAction") << form.Name;
        App.DeleteModel(imported);
    }
}

TEST_F(XmiExportTest, AttachmentsAndProfileTaggedValuesComeBack)
{
    // The shipped profile, installed as the program's set-up registers it.
    const std::filesystem::path folder = Host->GetRegistryDir() / "machine.d";
    std::filesystem::create_directories(folder);
    WriteFileAtomic(folder / "profile-Java.reg",
        "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Java]\n"
        "\"Path\"=\""
            + (std::filesystem::path(HULVERN_SAMPLES_DIR).parent_path() / "profiles").string()
            + "\"\n\"FileName\"=\"Java.xml\"\n");
    // The registration file is written first, then the profiles are loaded, and only then can
    // "Java" be included. The tagged values set below belong to that profile, so they come after
    // all three.
    Host->LoadProfiles();
    App.GetExtensionManager().IncludeProfile("Java");
    const MC::UMLPackage shop = Factory.CreatePackage(Project);
    shop.SetName("Shop");
    const MC::UMLClass order = Factory.CreateClass(shop);
    order.SetName("Order");
    // An address, an absolute path and, on the operation, a bare file name: each has to come back
    // as the same text and in the same order.
    order.AddAttachment("https://example.org/order");
    order.AddAttachment("/srv/docs/order.txt");
    // A tagged value is addressed by profile, tag definition set and tag name. One is a boolean on
    // a class and one a string on an operation, which covers two types and two kinds of owner.
    order.SetTaggedValueAsBoolean("Java", "JavaClass", "JavaStatic", true);
    const MC::UMLOperation place = Factory.CreateOperation(order);
    place.SetName("place");
    place.SetTaggedValueAsString("Java", "JavaOperation", "JavaThrows", "IOException");
    place.AddAttachment("notes.txt");

    for (const TForm& form : kForms) {
        const MC::UMLModel imported = ImportInto(App, Project, Export(form.Rose, form.Views));
        const MC::UMLClass back = imported.FindByRelativePathname("Shop::Order").As<MC::UMLClass>();
        ASSERT_TRUE(back) << form.Name;
        ASSERT_EQ(back.GetAttachmentCount(), 2) << form.Name;
        EXPECT_EQ(back.GetAttachmentAt(0), "https://example.org/order") << form.Name;
        EXPECT_EQ(back.GetAttachmentAt(1), "/srv/docs/order.txt") << form.Name;
        EXPECT_TRUE(back.GetTaggedValueAsBoolean("Java", "JavaClass", "JavaStatic")) << form.Name;
        const MC::UMLOperation backPlace = back.GetOperationAt(0);
        EXPECT_EQ(backPlace.GetTaggedValueAsString("Java", "JavaOperation", "JavaThrows"), "IOException")
            << form.Name;
        ASSERT_EQ(backPlace.GetAttachmentCount(), 1) << form.Name;
        EXPECT_EQ(backPlace.GetAttachmentAt(0), "notes.txt") << form.Name;
        App.DeleteModel(imported);
    }

    // Where the profile is not included the values have nowhere to go: each is logged.
    const std::string text = Export(false, false);
    App.GetExtensionManager().ExcludeProfile("Java");
    // Takes away what was logged so far, so that the lines collected below stem from this import.
    Host->TakeLog();
    const MC::UMLModel imported = ImportInto(App, Project, text);
    std::vector<std::string> dropped;
    for (const std::string& line : Host->GetLog())
        if (line.find("JavaStatic") != std::string::npos || line.find("JavaThrows") != std::string::npos)
            dropped.push_back(line);
    // One line for each of the two values. The class's comes before its operation's, which the
    // index checks below rely on.
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_NE(dropped[0].find("\"JavaStatic\""), std::string::npos) << dropped[0];
    // The message gives the full path of the owner, starting at the model the file was imported
    // into.
    EXPECT_NE(dropped[0].find("Imported::Shop::Order"), std::string::npos) << dropped[0];
    EXPECT_NE(dropped[1].find("\"JavaThrows\""), std::string::npos) << dropped[1];
}

TEST_F(XmiExportTest, MultiplicitiesOfSeveralRangesComeBackWhole)
{
    const MC::UMLPackage shop = Factory.CreatePackage(Project);
    shop.SetName("Shop");
    const MC::UMLClass order = Factory.CreateClass(shop);
    order.SetName("Order");
    // Two ranges, three ranges and a single number. The commas are part of the value, so a reader
    // that stopped at the first range would turn "2,4..6" into "2". The attributes are made in
    // this order and compared by index.
    const char* const multiplicities[] = { "2,4..6", "0..1,3,5..*", "1" };
    for (const char* multiplicity : multiplicities) {
        const MC::UMLAttribute attribute = Factory.CreateAttribute(order);
        attribute.SetName(std::string("a") + std::to_string(order.GetAttributeCount()));
        attribute.SetMultiplicity(multiplicity);
    }
    for (const TForm& form : kForms) {
        const MC::UMLModel imported = ImportInto(App, Project, Export(form.Rose, form.Views));
        const MC::UMLClass back = imported.FindByRelativePathname("Shop::Order").As<MC::UMLClass>();
        ASSERT_TRUE(back) << form.Name;
        for (int32_t i = 0; i < order.GetAttributeCount(); ++i)
            EXPECT_EQ(back.GetAttributeAt(i).GetMultiplicity(), multiplicities[i]) << form.Name;
        App.DeleteModel(imported);
    }
}

namespace {

// The model a document describes, one line per element: where it stands (the names, or the
// place among its kind, of it and of the elements around it), its tag and its attributes, each
// reference given by where its target stands; so two documents of one model read alike,
// whatever their identifiers. The instance level has no element of UML 1.3 of its own: its
// objects, links and stimuli are written as the roles and messages of a collaboration, which
// come back as such and are written the second time by the writers of roles, with what those
// add; what was written for them the first time must come back.
class TModelLines {
public:
    // All identifiers are indexed before anything is walked, because an attribute may refer to an
    // element that stands later in the document. Diagrams directly below the content are indexed
    // but not walked, so the comparison covers the model and not its drawings.
    explicit TModelLines(const std::string& text)
        : FDocument(hulvern::LoadXmiBuffer(text, "stable.xmi"))
    {
        const hulvern::TXmiElement content = FDocument.DocumentElement().FindChild("XMI.content");
        Index(content);
        for (hulvern::TXmiElement child = content.FirstChild(); child; child = child.NextSibling())
            if (child.QualifiedName() != "UML:Diagram")
                Walk(child);
    }

    struct TLine {
        std::map<std::string, std::string> Attributes;
        bool InstanceLevel = false;
    };
    // Keyed by the place PlaceOf gives, which is what lets ModelDifferences match elements of two
    // documents whose identifiers differ.
    std::map<std::string, TLine> Lines;

private:
    // Written for the instance level and read back as the level of roles.
    static bool IsInstanceLevel(const std::string& id, const std::string& tag)
    {
        static const char* const kInstanceKinds[] = { "UMLCollaborationInstanceSet.",
            "UMLInteractionInstanceSet.", "UMLObject.", "UMLLink.", "UMLLinkEnd.", "UMLStimulus." };
        static const char* const kRoleTags[] = { "UML:Collaboration", "UML:Interaction", "UML:ClassifierRole",
            "UML:AssociationRole", "UML:AssociationEndRole", "UML:Message" };
        return std::any_of(std::begin(kInstanceKinds), std::end(kInstanceKinds), [&](const char* kind) {
            return id.starts_with(kind);
        }) && std::find(std::begin(kRoleTags), std::end(kRoleTags), tag) != std::end(kRoleTags);
    }

    // Goes through the whole tree. An identifier met a second time keeps its first element, since
    // emplace does not overwrite.
    void Index(const hulvern::TXmiElement& element)
    {
        if (const std::optional<std::string> id = element.Attribute("xmi.id"))
            FById.emplace(*id, element);
        for (hulvern::TXmiElement child = element.FirstChild(); child; child = child.NextSibling())
            Index(child);
    }

    // Builds the path from the top by calling itself for the parent and ends at XMI.content, which
    // is left out. A class Order in a top package Shop gives
    // "UML:Package:Shop/UML:Namespace.ownedElement[0]/UML:Class:Order": the container has no name,
    // so its index stands in for it.
    std::string PlaceOf(const hulvern::TXmiElement& element)
    {
        std::string tag = element.QualifiedName();
        // The role form of a link's ends, as the reader takes both.
        if (tag == "UML:AssociationRole.connection")
            tag = "UML:Association.connection";
        const hulvern::TXmiElement parent = element.Parent();
        std::string place = parent && parent.QualifiedName() != "XMI.content" ? PlaceOf(parent) + "/" : "";
        const std::string name = element.AttributeOr("name", "");
        if (!name.empty())
            return place + tag + ":" + name;
        // Counts the earlier siblings with the same tag, named ones included: an unnamed element
        // after two named ones of its kind gets [2]. Its place therefore changes if the order
        // changes, and the comparison then reports it.
        int index = 0;
        for (hulvern::TXmiElement sibling = parent.FirstChild(); sibling && sibling != element;
             sibling = sibling.NextSibling())
            if (sibling.QualifiedName() == element.QualifiedName())
                ++index;
        return place + tag + "[" + std::to_string(index) + "]";
    }

    // Records one line for the element and then those of its children. Identifiers are left out of
    // the attributes because they may differ between exports, but xmi.id is read first to settle
    // the instance level. Text between tags is not recorded.
    void Walk(const hulvern::TXmiElement& element)
    {
        TLine line;
        const std::string id = element.AttributeOr("xmi.id", "");
        line.InstanceLevel = IsInstanceLevel(id, element.QualifiedName());
        for (const auto& [name, value] : element.Attributes()) {
            // The action's stimulus is reported and not imported.
            if (name == "xmi.id" || name == "xmi.uuid" || name == "stimulus")
                continue;
            line.Attributes[name] = Resolved(value);
        }
        Lines[PlaceOf(element)] = std::move(line);
        for (hulvern::TXmiElement child = element.FirstChild(); child; child = child.NextSibling())
            Walk(child);
    }

    // References by where their targets stand; any other value as it is.
    std::string Resolved(const std::string& value)
    {
        // The value is split at white space and counts as references only if each word is a known
        // identifier: "C1 C2" becomes two places joined by a space, while one unknown word returns
        // the whole value as it was.
        std::istringstream words(value);
        std::string word;
        std::string places;
        while (words >> word) {
            const auto target = FById.find(word);
            if (target == FById.end())
                return value;
            places += (places.empty() ? "" : " ") + PlaceOf(target->second);
        }
        // An empty or blank value has no words, so it passes the loop without a place and is
        // returned unchanged.
        return places.empty() ? value : places;
    }

    hulvern::TXmiDocument FDocument;
    std::map<std::string, hulvern::TXmiElement> FById;
};

// Every difference between the model of `first` and the model of `second`, one line each.
std::vector<std::string> ModelDifferences(const std::string& first, const std::string& second)
{
    const TModelLines before(first);
    const TModelLines after(second);
    std::vector<std::string> differences;
    // The first pass looks from the earlier model to the later one and finds elements and
    // attributes that were lost or changed. The last loop below looks the other way for elements
    // that are new.
    for (const auto& [place, line] : before.Lines) {
        const auto found = after.Lines.find(place);
        if (found == after.Lines.end()) {
            differences.push_back("lost: " + place);
            continue;
        }
        // A changed attribute is reported with both values, in the form "changed: place name=old
        // -> new", and references appear in it as places, not as identifiers.
        for (const auto& [name, value] : line.Attributes) {
            const auto other = found->second.Attributes.find(name);
            if (other == found->second.Attributes.end())
                differences.push_back("lost: " + place + " " + name + "=" + value);
            else if (other->second != value)
                differences.push_back(
                    "changed: " + place + " " + name + "=" + value + " -> " + other->second);
        }
        // Attributes that are only in the later model are not reported for the instance level, as
        // the writers of roles add some. Losses and changes there were reported above all the
        // same.
        if (!line.InstanceLevel)
            for (const auto& [name, value] : found->second.Attributes)
                if (!line.Attributes.contains(name))
                    differences.push_back("added: " + place + " " + name + "=" + value);
    }
    // This loop makes no exception for the instance level: a whole element that appears only in
    // the later model is a difference.
    for (const auto& [place, line] : after.Lines)
        if (!before.Lines.contains(place))
            differences.push_back("added: " + place);
    return differences;
}

} // namespace

TEST_F(XmiExportTest, TheSampleIsTheSameModelAfterAnExportAndAnImport)
{
    OpenSample();
    const std::string first = Export(false, false);
    // Into a project of its own, whose root stands for the file's model, as the sample's did.
    const auto importIntoNewProject = [this](const std::string& text) {
        // The fixture's Project is set anew after the old project is closed, so that the import
        // here and the exports below work on the new one.
        App.GetProjectManager().CloseProject();
        App.GetProjectManager().NewProject();
        Project = App.GetProject();
        // The adapter receives a pointer to this document, so the document has to live until the
        // import is done; declared first, it is also destroyed after the adapter.
        hulvern::TXmiDocument document = hulvern::LoadXmiBuffer(text, "sample.xmi");
        hulvern::PXMIToMorvaneAdapter adapter;
        adapter.SetApplication(App);
        adapter.SetDocument(&document);
        adapter.SetCreateDiagrams(true);
        adapter.SetNewProject(true);
        kit::TUpdateBracket bracket(App);
        adapter.ImportXmi(Project);
        // Closed explicitly once the import has returned, so the bracket spans the whole import
        // and nothing after it.
        bracket.Close();
    };
    importIntoNewProject(first);
    // Stops at once if the import brought nothing, before a comparison that would list each
    // element as lost.
    ASSERT_TRUE(Project.FindByRelativePathname("Shop::Order"));
    const std::string second = Export(false, false);
    // Compared with an empty list, not by its size, so that a failure prints the differences
    // themselves.
    EXPECT_EQ(ModelDifferences(first, second), std::vector<std::string> {});

    // What came back goes round again unchanged, to the byte.
    importIntoNewProject(second);
    EXPECT_EQ(Export(false, false), second);
}

namespace {

// The first diagram of `owner`'s views in the order the drawing holds them.
std::vector<MC::View> DrawnViews(const MC::Model& owner)
{
    std::vector<MC::View> views;
    // An owner that was not found or has no diagram gives an empty list, so a caller's comparison
    // fails instead of calling on an empty handle.
    if (!owner || owner.GetOwnedDiagramCount() == 0)
        return views;
    const MC::DiagramView drawing = owner.GetOwnedDiagramAt(0).GetDiagramView();
    for (int32_t i = 0; i < drawing.GetOwnedViewCount(); ++i)
        views.push_back(drawing.GetOwnedViewAt(i));
    return views;
}

// Where a line's end is: the class of the view it joins and that view's left edge.
std::string EndPlace(const MC::View& end)
{
    // The left edge tells apart two views of one class: the right-hand view of Order reads
    // "Order@600", the other "Order@40". An end that is not a node view gives "(none)".
    const MC::NodeView node = end.As<MC::NodeView>();
    return node ? end.GetModel().As<MC::Model>().GetName() + "@" + std::to_string(node.GetLeft()) : "(none)";
}

} // namespace

// A class drawn twice in one diagram: each line comes back between the views it joined, whatever
// the lines' boxes cross, with the association's roles and multiplicities.
TEST_F(XmiExportTest, LinesComeBackBetweenTheViewsTheyJoined)
{
    const MC::UMLModel model = Factory.CreateModel(Project);
    model.SetName("Shop");
    const MC::UMLClass order = Factory.CreateClass(model);
    order.SetName("Order");
    const MC::UMLClass customer = Factory.CreateClass(model);
    customer.SetName("Customer");
    const MC::UMLAssociation places = Factory.CreateAssociation(model, customer, order);
    places.GetConnectionAt(0).SetName("buyer");
    places.GetConnectionAt(1).SetName("orders");
    places.GetConnectionAt(1).SetMultiplicity("0..*");
    const MC::UMLDependency uses = Factory.CreateDependency(model, order, customer);
    const MC::UMLDiagramView drawing
        = Factory.CreateClassDiagram(model).GetDiagramView().As<MC::UMLDiagramView>();
    // Each view gets its position before any line is drawn to it. The three left edges differ,
    // which is what EndPlace needs to name a view without doubt.
    const auto place = [&](const MC::UMLClass& element, int left, int top) {
        const MC::UMLClassView view = Factory.CreateClassView(drawing, element);
        view.SetLeft(left);
        view.SetTop(top);
        return view;
    };
    // The association runs level from the customer to the right-hand order, so its box holds
    // no view; the dependency's box holds both views of the order.
    const MC::UMLClassView orderLeft = place(order, 40, 200);
    const MC::UMLClassView customerView = place(customer, 300, 40);
    const MC::UMLClassView orderRight = place(order, 600, 40);
    Factory.CreateAssociationView(drawing, places, customerView, orderRight);
    Factory.CreateDependencyView(drawing, uses, orderLeft, customerView);
    std::vector<std::string> lines;
    // The lines are recorded from the original drawing as text, in drawing order, so the same loop
    // over the imported drawing gives a list that can be compared directly.
    for (const MC::View& view : DrawnViews(model))
        if (const MC::EdgeView edge = view.As<MC::EdgeView>())
            lines.push_back(
                view.GetClassName() + " " + EndPlace(edge.GetTail()) + " " + EndPlace(edge.GetHead()));
    // Without this, two empty lists would pass as equal.
    ASSERT_EQ(lines.size(), 2u);

    // Empties the log so that the check further down sees only what the export and import below
    // report.
    Host->TakeLog();
    // The form with views is the one to use here, as the comparison is about the drawing.
    const MC::UMLModel imported = ImportInto(App, Project, Export(true, true));
    const MC::Model shop = imported.FindByName("Shop");
    std::vector<std::string> back;
    MC::UMLAssociationView association;
    for (const MC::View& view : DrawnViews(shop))
        if (const MC::EdgeView edge = view.As<MC::EdgeView>()) {
            back.push_back(
                view.GetClassName() + " " + EndPlace(edge.GetTail()) + " " + EndPlace(edge.GetHead()));
            // Keeps the first edge that is an association view for the label checks; the cast
            // leaves the handle empty for the dependency, so the order of the two does not matter.
            if (!association)
                association = view.As<MC::UMLAssociationView>();
        }
    EXPECT_EQ(back, lines);
    // The Korean words mean "view element": no message about a view may appear, even if the lines
    // compared equal.
    for (const std::string& line : Host->GetLog())
        EXPECT_EQ(line.find("뷰 요소"), std::string::npos) << line;
    ASSERT_TRUE(association);
    // The labels show a "+" before the role names, the UML sign for public, although the names
    // were set without it. The multiplicity is checked at the one end where it was set.
    EXPECT_EQ(
        (std::vector<std::string> { association.GetTailRoleNameLabel().GetText(),
            association.GetHeadRoleNameLabel().GetText(), association.GetHeadMultiplicityLabel().GetText() }),
        (std::vector<std::string> { "+buyer", "+orders", "0..*" }));
}

// Each kind of line to an element drawn twice in its diagram comes back to the view it was drawn
// to: a link, an association class's dashed line, a note's link, an association role, a message
// along the second of two lines of one role, a sequence message to the second of two lifelines.
TEST_F(XmiExportTest, LinesToAnElementDrawnTwiceComeBackToTheViewTheyJoined)
{
    const MC::UMLModel model = Factory.CreateModel(Project);
    model.SetName("Shop");
    const MC::UMLClass order = Factory.CreateClass(model);
    order.SetName("Order");
    const MC::UMLClass customer = Factory.CreateClass(model);
    customer.SetName("Customer");
    const MC::UMLClass payment = Factory.CreateClass(model);
    payment.SetName("Payment");
    const MC::UMLAssociation pays = Factory.CreateAssociation(model, customer, order);
    Factory.CreateAssociationClass(model, pays, payment);
    const MC::UMLObject first = Factory.CreateObject2(model);
    first.SetName("first");
    const MC::UMLObject second = Factory.CreateObject2(model);
    second.SetName("second");
    const MC::UMLLink next = Factory.CreateLink2(model, first, second);

    // Returns the very view it was given, so a view can be placed and kept in one expression,
    // whatever its type.
    const auto placed = [](const auto& view, int left, int top) {
        view.SetLeft(left);
        view.SetTop(top);
        return view;
    };
    const MC::UMLDiagramView objects
        = Factory.CreateClassDiagram(model).GetDiagramView().As<MC::UMLDiagramView>();
    objects.GetDiagram().SetName("Objects");
    const MC::UMLColObjectView firstView = placed(Factory.CreateObjectView(objects, first), 40, 40);
    // The first of two views of the same object, and nothing joins it. A reader that took the
    // first view it found for an element would attach the link and the note here and fail.
    placed(Factory.CreateObjectView(objects, second), 300, 40);
    const MC::UMLColObjectView secondLower = placed(Factory.CreateObjectView(objects, second), 300, 300);
    Factory.CreateLinkView(objects, next, firstView, secondLower);
    const MC::UMLNoteView note = placed(Factory.CreateNoteView(objects), 600, 300);
    note.SetText("Checked daily");
    // The note's link ends at the lower view as well, although a note stands for no model element
    // that could help to find the ends.
    Factory.CreateNoteLinkView(objects, note, secondLower);
    const MC::UMLClassView customerView = placed(Factory.CreateClassView(objects, customer), 40, 500);
    const MC::UMLClassView orderView = placed(Factory.CreateClassView(objects, order), 400, 500);
    // The view of the class that stays unjoined; the dashed line below goes to the right-hand one.
    placed(Factory.CreateClassView(objects, payment), 40, 700);
    const MC::UMLClassView paymentRight = placed(Factory.CreateClassView(objects, payment), 400, 700);
    const MC::UMLAssociationView paysView
        = Factory.CreateAssociationView(objects, pays, customerView, orderView);
    // One end of this line is itself a line, the association's view, so that view has to exist
    // before it.
    Factory.CreateAssociationClassView(objects, pays.GetAssociationClass(), paysView, paymentRight);

    const MC::UMLCollaboration ordering = Factory.CreateCollaboration(order);
    ordering.SetName("Ordering");
    const MC::UMLClassifierRole clerk = Factory.CreateClassifierRole(ordering);
    clerk.SetName("clerk");
    const MC::UMLClassifierRole store = Factory.CreateClassifierRole(ordering);
    store.SetName("store");
    const MC::UMLAssociationRole talks = Factory.CreateAssociationRole(ordering, clerk, store);
    const MC::UMLInteraction place = Factory.CreateInteraction(ordering);
    place.SetName("Place");
    const MC::UMLMessage call = Factory.CreateMessage2(place, clerk, store, talks, MORVANE::mkCallAction);
    // The same message is drawn in both diagrams that follow, along an association role in the
    // first and between lifelines in the second.
    call.SetName("call");
    const MC::UMLCollaborationRoleDiagramView roles = Factory.CreateCollaborationRoleDiagram(place)
                                                          .GetDiagramView()
                                                          .As<MC::UMLCollaborationRoleDiagramView>();
    roles.GetDiagram().SetName("Roles");
    const MC::UMLColClassifierRoleView clerkView
        = placed(Factory.CreateClassifierRoleView(roles, clerk), 40, 40);
    const MC::UMLColClassifierRoleView storeUpper
        = placed(Factory.CreateClassifierRoleView(roles, store), 300, 40);
    const MC::UMLColClassifierRoleView storeLower
        = placed(Factory.CreateClassifierRoleView(roles, store), 300, 300);
    // The role's first line runs to the upper view and carries no message. The message is placed
    // on the second line, so a reader that chose by the role alone could pick the wrong one.
    Factory.CreateAssociationRoleView(roles, talks, clerkView, storeUpper);
    Factory.CreateMessageView(
        roles, call, Factory.CreateAssociationRoleView(roles, talks, clerkView, storeLower));
    const MC::UMLSequenceRoleDiagramView sequence
        = Factory.CreateSequenceRoleDiagram(place).GetDiagramView().As<MC::UMLSequenceRoleDiagramView>();
    sequence.GetDiagram().SetName("Sequence");
    const MC::UMLSeqClassifierRoleView clerkLine
        = placed(Factory.CreateSeqClassifierRoleView(sequence, clerk), 40, 40);
    // A lifeline of the same role lies between the two that the message joins, so the nearest one
    // is not the right one.
    placed(Factory.CreateSeqClassifierRoleView(sequence, store), 240, 40);
    const MC::UMLSeqClassifierRoleView storeRight
        = placed(Factory.CreateSeqClassifierRoleView(sequence, store), 440, 40);
    Factory.CreateSeqMessageView(sequence, call, clerkLine, storeRight);

    const std::vector<std::string> lines = DiagramLines(model);
    // Four lines in "Objects" (link, note link, association, association class), three in "Roles"
    // (two lines of the association role and the message) and one in "Sequence" make eight.
    // Checking this first shows that the original drawing is complete before it serves as the
    // measure.
    ASSERT_EQ(lines.size(), 8u);
    Host->TakeLog();
    const MC::Model shop = ImportInto(App, Project, Export(true, true)).FindByName("Shop");
    ASSERT_TRUE(shop);
    EXPECT_EQ(DiagramLines(shop), lines);
    for (const std::string& line : Host->GetLog())
        EXPECT_EQ(line.find("뷰 요소"), std::string::npos) << line;
}

// An object diagram's links, written outside any collaboration, come back between their objects.
TEST_F(XmiExportTest, LinksOutsideACollaborationComeBack)
{
    const MC::UMLModel model = Factory.CreateModel(Project);
    model.SetName("Shop");
    const MC::UMLClass order = Factory.CreateClass(model);
    order.SetName("Order");
    const MC::UMLObject first = Factory.CreateObject2(model);
    first.SetName("first");
    // Only the first object has a classifier, so the link's ends cover an object with one and an
    // object without.
    first.SetClassifier(order);
    const MC::UMLObject second = Factory.CreateObject2(model);
    second.SetName("second");
    const MC::UMLLink link = Factory.CreateLink2(model, first, second);
    link.SetName("next");
    for (const TForm& form : kForms) {
        const MC::UMLModel imported = ImportInto(App, Project, Export(form.Rose, form.Views));
        const MC::Model shop = imported.FindByName("Shop");
        ASSERT_TRUE(shop) << form.Name;
        // The cast requires a link; an association role of the same name would give an empty
        // handle and stop the test on the next line.
        const MC::UMLLink back = shop.FindByName("next").As<MC::UMLLink>();
        ASSERT_TRUE(back) << form.Name;
        ASSERT_EQ(back.GetConnectionCount(), 2) << form.Name;
        // The ends are compared with the objects found under the imported model. The originals
        // have the same names but are other objects, so a link that reached back to them would
        // fail.
        EXPECT_TRUE(back.GetConnectionAt(0).GetInstance().IsSameObject(shop.FindByName("first")))
            << form.Name;
        EXPECT_TRUE(back.GetConnectionAt(1).GetInstance().IsSameObject(shop.FindByName("second")))
            << form.Name;
        App.DeleteModel(imported);
    }
}

namespace {

// The names of the elements a namespace owns and of the features of its classifiers, below
// `root`, by their place under it.
std::vector<std::string> NamesBelow(const MC::Model& root, const std::string& place = {})
{
    // Lists depth first, each element before what lies below it. An entry is the chain of kinds, a
    // space and the name: a class Stack<T> gives "/UMLClass Stack<T>" and its operation
    // "/UMLClass/operation operator <". The root's own name is not included.
    std::vector<std::string> names;
    const auto add = [&](const MC::Element& element, const std::string& here) {
        names.push_back(here + " " + element.As<MC::Model>().GetName());
        for (const std::string& below : NamesBelow(element.As<MC::Model>(), here))
            names.push_back(below);
    };
    if (const MC::UMLNamespace owner = root.As<MC::UMLNamespace>())
        for (const MC::UMLModelElement& owned : owner.OwnedElements())
            add(owned, place + "/" + owned.GetClassName());
    // Not an alternative to the branch above: a classifier is a namespace too in UML, so one
    // element can contribute both owned elements and features. Attributes come before operations,
    // each in its own order.
    if (const MC::UMLClassifier classifier = root.As<MC::UMLClassifier>()) {
        for (int32_t i = 0; i < classifier.GetAttributeCount(); ++i)
            add(classifier.GetAttributeAt(i), place + "/attribute");
        for (int32_t i = 0; i < classifier.GetOperationCount(); ++i)
            add(classifier.GetOperationAt(i), place + "/operation");
    }
    return names;
}

} // namespace

// Names the program takes come back as they went, in every form of the file: colons, angle
// brackets, ampersands and quotes are the file's to escape, not the import's to replace.
TEST_F(XmiExportTest, NamesTheProgramTakesComeBackAsTheyWent)
{
    const MC::UMLModel model = Factory.CreateModel(Project);
    // The model's name is tested as well. NamesBelow leaves it out, but the lookup after each
    // import succeeds only if it came back unchanged.
    model.SetName("Bank <core>");
    const MC::UMLClass stack = Factory.CreateClass(model);
    stack.SetName("Stack<T>");
    Factory.CreateOperation(stack).SetName("operator <");
    Factory.CreateOperation(stack).SetName("operator&&");
    Factory.CreateAttribute(stack).SetName("say \"hi\"");
    Factory.CreateUseCase(model).SetName("<Use Case Name>");
    Factory.CreateActor(model).SetName("1:Insert Card");
    Factory.CreateClass(model).SetName("a:b > c");
    const std::vector<std::string> before = NamesBelow(model);

    // The imported models are not deleted here, so each form gets a target with a name of its own:
    // "Imported0", "Imported1" and "Imported2".
    int run = 0;
    for (const TForm& form : kForms) {
        SCOPED_TRACE(form.Name);
        const std::string text = Export(form.Rose, form.Views);
        // The shared utility is given the application for the time of the import and is cleared
        // right after it, so nothing of this test's application stays in it.
        hulvern::PAppUtil::Shared().SetApplication(App);
        Host->TakeLog();
        hulvern::PXMIToMorvaneAdapter::TLosses losses;
        const MC::UMLModel target
            = ImportInto(App, Project, text, "Imported" + std::to_string(run++), &losses);
        hulvern::PAppUtil::Shared().SetApplication({});
        // The file's model stands for the target.
        EXPECT_EQ(NamesBelow(target.FindByName("Bank <core>")), before);
        // The adapter's count and the log are both checked. The Korean phrase below means that
        // something was changed arbitrarily, and it must not appear in any line.
        EXPECT_EQ(losses.Renamed, 0);
        for (const std::string& line : Host->TakeLog())
            EXPECT_EQ(line.find("임의로 변경하였습니다"), std::string::npos) << line;
    }
}

// Nameless classifiers sharing a namespace (actors, a collaboration's anonymous roles), which the
// program takes, come back nameless in every form of the file.
TEST_F(XmiExportTest, NamelessClassifiersSharingANamespaceComeBackNameless)
{
    const MC::UMLModel model = Factory.CreateModel(Project);
    model.SetName("Bank");
    // The name is emptied explicitly, so the test does not depend on what a new element is called.
    Factory.CreateActor(model).SetName("");
    Factory.CreateActor(model).SetName("");
    const MC::UMLClass teller = Factory.CreateClass(model);
    teller.SetName("Teller");
    const MC::UMLCollaboration collaboration = Factory.CreateCollaboration(teller);
    collaboration.SetName("Serve");
    Factory.CreateClassifierRole(collaboration).SetName("");
    Factory.CreateClassifierRole(collaboration).SetName("");
    // The names below the model, and those of the roles of the class's collaboration.
    const auto names = [](const MC::Model& below) {
        // NamesBelow does not reach collaborations that a class owns, as the expected list shows,
        // so their roles are added here under a prefix of their own.
        std::vector<std::string> found = NamesBelow(below);
        const auto owner = below.FindByName("Teller").As<MC::UMLClassifier>();
        // The handle is part of the loop's condition: if "Teller" is missing the loop does not
        // run, and the shorter list then fails the comparison.
        for (int32_t i = 0; owner && i < owner.GetOwnedCollaborationCount(); ++i)
            for (const std::string& name : NamesBelow(owner.GetOwnedCollaborationAt(i), "/collaboration"))
                found.push_back(name);
        return found;
    };
    const std::vector<std::string> before = names(model);
    // Confirms the starting point, with two nameless actors and two nameless roles. Each such
    // entry ends in the space that separates place and name.
    ASSERT_EQ(before,
        (std::vector<std::string> { "/UMLActor ", "/UMLActor ", "/UMLClass Teller",
            "/collaboration/UMLClassifierRole ", "/collaboration/UMLClassifierRole " }));

    int run = 0;
    for (const TForm& form : kForms) {
        SCOPED_TRACE(form.Name);
        hulvern::PXMIToMorvaneAdapter::TLosses losses;
        const MC::UMLModel target = ImportInto(
            App, Project, Export(form.Rose, form.Views), "Imported" + std::to_string(run++), &losses);
        EXPECT_EQ(names(target.FindByName("Bank")), before);
        EXPECT_EQ(losses.Renamed, 0);
    }
}

// A swimlane's lane, its line and its height come back: the file's box is the lane, from the lane
// on its left to its own line, as tall as the lane.
TEST_F(XmiExportTest, SwimlanesComeBackWhereAndAsTallAsTheyWere)
{
    const MC::UMLModel flow = Factory.CreateModel(Project);
    flow.SetName("Flow");
    const MC::UMLClass owner = Factory.CreateClass(flow);
    owner.SetName("Desk");
    const MC::UMLActivityGraph graph = Factory.CreateActivityGraph(owner);
    graph.SetName("Serving");
    const MC::UMLActivityDiagramView drawing
        = Factory.CreateActivityDiagram(graph).GetDiagramView().As<MC::UMLActivityDiagramView>();
    const std::vector<std::pair<int, int>> lanes { { 150, 900 }, { 420, 640 } }; // line, height
    for (size_t i = 0; i < lanes.size(); ++i) {
        const MC::UMLPartition partition = Factory.CreatePartition(graph);
        partition.SetName("Lane" + std::to_string(i));
        const MC::NodeView lane = Factory.CreateSwimlaneView(drawing, partition).As<MC::NodeView>();
        // A lane's left edge is its line. The second lane's box in the file therefore runs from
        // 150 to 420, and a reader that took the box's left side for the line would put the lane
        // at 150.
        lane.SetLeft(lanes[i].first);
        lane.SetHeight(lanes[i].second);
    }
    // Only a document with views carries the positions and heights compared here.
    const MC::UMLModel imported = ImportInto(App, Project, Export(true, true));
    const MC::Model graphBack = imported.FindByRelativePathname("Flow::Desk::Serving");
    ASSERT_TRUE(graphBack);
    ASSERT_EQ(graphBack.GetOwnedDiagramCount(), 1);
    const MC::DiagramView back = graphBack.GetOwnedDiagramAt(0).GetDiagramView();
    std::vector<std::string> seen;
    for (int32_t i = 0; i < back.GetOwnedViewCount(); ++i)
        if (const MC::NodeView lane = back.GetOwnedViewAt(i).As<MC::UMLSwimlaneView>())
            seen.push_back(std::to_string(lane.GetLeft()) + "," + std::to_string(lane.GetTop()) + " "
                + std::to_string(lane.GetHeight()));
    // The top was never set above, so its zero is what a lane has by itself, and the import must
    // not shift it.
    EXPECT_EQ(seen, (std::vector<std::string> { "150,0 900", "420,0 640" }));
}

// An import into the open project is one step of its history: one Undo takes all of it back,
// one Redo brings it again.
TEST_F(XmiExportTest, AnImportIsOneStepOfTheHistory)
{
    OpenSample();
    // Drops the steps made so far, so the history that follows consists of creating the target and
    // of the import.
    App.ClearHistory();
    const MC::UMLModel target = ImportInto(App, Project, Export(true, true));
    const int made = target.GetOwnedElementCount();
    // An import that made nothing would leave the count at zero with or without an Undo, and the
    // checks below would prove nothing.
    ASSERT_GT(made, 0);
    App.Undo();
    // The target is still there but empty: one step took back the contents and left the target's
    // creation for another.
    EXPECT_EQ(target.GetOwnedElementCount(), 0);
    ASSERT_TRUE(App.CanUndo()) << "the target's own creation is the step before";
    App.Redo();
    // Compared with the count taken before the Undo, so a Redo that restored only part of the
    // top-level elements would fail.
    EXPECT_EQ(target.GetOwnedElementCount(), made);
}
