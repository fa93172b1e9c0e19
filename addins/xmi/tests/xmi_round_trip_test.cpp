// The writer's documents read back by the import adapter: what the model holds comes back as it
// was, whatever the form of the document.
#include "addins/kit/client/update_bracket.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/tests/xmi_export_support.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "addins/xmi/xmi/xmi_text.h"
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

struct TForm {
    const char* Name;
    bool Rose;
    bool Views;
};

constexpr TForm kForms[]
    = { { "plain", false, false }, { "Rose", true, false }, { "Rose with views", true, true } };

constexpr const char* kReplacement = "\xEF\xBF\xBD";

} // namespace

TEST(XmiRoundTripTextTest, ValuesXmlCannotCarryAreWrittenWithTheReplacementCharacter)
{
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
        try {
            const XmlDocument parsed = XmlDocument::LoadFromBuffer(document, c.Name);
            EXPECT_EQ(parsed.DocumentElement().Attribute("v").value_or("(none)"), c.Read) << c.Name;
        } catch (const std::exception& failure) {
            ADD_FAILURE() << c.Name << ": " << failure.what();
        }
    }
}

TEST_F(XmiExportTest, ValuesXmlCannotCarryComeBackReplacedAndTheFileReads)
{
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
    Project.SetCompany(std::string("Tulvo\x02"));
    const MC::UMLPackage package = Factory.CreatePackage(Project);
    package.SetName("java.util");
    const MC::UMLClass formatter = Factory.CreateClass(package);
    formatter.SetName("Formatter");
    for (const auto& c : cases) {
        const MC::UMLAttribute attribute = Factory.CreateAttribute(formatter);
        attribute.SetName(std::string("c") + std::to_string(formatter.GetAttributeCount()));
        attribute.SetInitialValue(c.Text);
        attribute.SetDocumentation(c.Text);
    }
    for (const TForm& form : kForms) {
        const std::string text = Export(form.Rose, form.Views);
        MC::UMLModel imported;
        try {
            imported = ImportInto(App, Project, text);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << form.Name << ": " << failure.what();
            continue;
        }
        const MC::UMLClass back = imported.FindByRelativePathname("java.util::Formatter").As<MC::UMLClass>();
        ASSERT_TRUE(back) << form.Name;
        ASSERT_EQ(back.GetAttributeCount(), formatter.GetAttributeCount()) << form.Name;
        for (int32_t i = 0; i < back.GetAttributeCount(); ++i) {
            const std::string written = formatter.GetAttributeAt(i).GetInitialValue();
            const std::string expected = XmlSanitize(written);
            EXPECT_NE(expected, written) << cases[i].Name;
            EXPECT_EQ(back.GetAttributeAt(i).GetInitialValue(), expected)
                << form.Name << ", " << cases[i].Name;
            EXPECT_EQ(back.GetAttributeAt(i).GetDocumentation(), expected)
                << form.Name << ", " << cases[i].Name;
        }
        App.DeleteModel(imported);
    }
}

namespace {

// A model of the elements whose kind UML 1.3 writes as a stereotype.
struct TKindsByStereotype {
    explicit TKindsByStereotype(const MC::UMLFactory& factory, const MC::UMLProject& project)
    {
        const MC::UMLPackage shop = factory.CreatePackage(project);
        shop.SetName("Shop");
        const MC::UMLClass order = factory.CreateClass(shop);
        order.SetName("Order");
        order.SetStereotype("entity");
        const MC::UMLInterface payable = factory.CreateInterface(shop);
        payable.SetName("Payable");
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
        factory.CreateMessage(interaction, clerk, store, mkCallAction).SetName("call");
        factory.CreateMessage(interaction, clerk, store, mkSendAction).SetName("send");
        factory.CreateMessage(interaction, store, clerk, mkReturnAction).SetName("answer");
    }
};

} // namespace

TEST_F(XmiExportTest, RoundTripsAddNoStereotypeForWhatTheKindSays)
{
    const TKindsByStereotype model(Factory, Project);
    for (const TForm& form : kForms) {
        const MC::UMLModel imported = ImportInto(App, Project, Export(form.Rose, form.Views));
        const auto stereotypeOf = [&](const char* path) {
            const MC::Model found = imported.FindByRelativePathname(path);
            EXPECT_TRUE(found) << form.Name << ": " << path;
            return found ? found.As<MC::ExtensibleModel>().GetStereotypeName() : std::string("(missing)");
        };
        EXPECT_EQ(stereotypeOf("Shop::Order"), "entity") << form.Name;
        EXPECT_EQ(stereotypeOf("Shop::Status"), "") << form.Name;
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
    Host->LoadProfiles();
    App.GetExtensionManager().IncludeProfile("Java");
    const MC::UMLPackage shop = Factory.CreatePackage(Project);
    shop.SetName("Shop");
    const MC::UMLClass order = Factory.CreateClass(shop);
    order.SetName("Order");
    order.AddAttachment("https://example.org/order");
    order.AddAttachment("/srv/docs/order.txt");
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
    Host->TakeLog();
    const MC::UMLModel imported = ImportInto(App, Project, text);
    std::vector<std::string> dropped;
    for (const std::string& line : Host->GetLog())
        if (line.find("JavaStatic") != std::string::npos || line.find("JavaThrows") != std::string::npos)
            dropped.push_back(line);
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_NE(dropped[0].find("\"JavaStatic\""), std::string::npos) << dropped[0];
    EXPECT_NE(dropped[0].find("Imported::Shop::Order"), std::string::npos) << dropped[0];
    EXPECT_NE(dropped[1].find("\"JavaThrows\""), std::string::npos) << dropped[1];
}

TEST_F(XmiExportTest, MultiplicitiesOfSeveralRangesComeBackWhole)
{
    const MC::UMLPackage shop = Factory.CreatePackage(Project);
    shop.SetName("Shop");
    const MC::UMLClass order = Factory.CreateClass(shop);
    order.SetName("Order");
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
