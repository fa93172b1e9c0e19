/*
 * Writes class diagram files in the older dialects to a temporary folder, reads them back through
 * PKelmoraMain and checks the resulting views and models. The main test runs once per signature,
 * with the few differences between dialects handled by comparing the signature. The failure tests
 * take the same generated text, damage one word and check what the error text names. Each test
 * uses a fresh reader and a folder that is removed afterwards.
 */
#include "addins/legacy_import/legacy/kelmora_main.h"
#include "addins/legacy_import/legacy/legacy_views.h"
#include "addins/legacy_import/tests/diagram_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace nuvrek {

namespace {

namespace fs = std::filesystem;

// The plain TEST_F tests share this fixture with the parameterised one. They have no parameter, so
// they must not call GetParam and pass a signature of their own.
class OlderClassDiagrams : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The process number keeps test processes that run at the same time from deleting each
        // other's files.
        FFolder = fs::temp_directory_path() / ("nuvrek_older_" + std::to_string(::getpid()));
        fs::create_directories(FFolder);
    }
    void TearDown() override { fs::remove_all(FFolder); }
    fs::path Write(const std::string& name, const std::string& text)
    {
        const fs::path path = FFolder / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a reader opens it. Binary mode keeps the line ends exactly as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path FFolder;
};

TEST_P(OlderClassDiagrams, ReadIntoTheLegacyClassesOfAClassDiagram)
{
    const std::string signature = GetParam();
    const fs::path path = Write("Old Orders.mkc", testing::OlderClassDiagramFile(signature));
    PKelmoraMain reader;
    ASSERT_TRUE(reader.ExamineFile(path));
    EXPECT_EQ(reader.GetFileKind(), TLegacyFileKind::ClassDiagram);
    ASSERT_TRUE(reader.LoadClassDiagram(path)) << reader.GetErrorText();
    const PDiagram* diagram = reader.GetDiagram();
    // The diagram takes its name from the file, without folder and extension; a blank in the name
    // is kept.
    EXPECT_EQ(diagram->GetName(), "Old Orders");
    EXPECT_EQ(diagram->GetKind(), 1);
    EXPECT_EQ(diagram->GetFileName(), path.string());
    ASSERT_EQ(diagram->GetChildren().Count(), 3);

    const auto* customer = dynamic_cast<const PVUMLClass*>(diagram->GetChildren().ElementAt(0));
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->Left, 10);
    EXPECT_EQ(customer->Top, 20);
    EXPECT_EQ(customer->Right, 110);
    EXPECT_EQ(customer->Bottom, 80);
    EXPECT_TRUE(customer->SuppressOperations);
    EXPECT_TRUE(customer->GetSecondFlag());
    EXPECT_EQ(customer->GetLineColor(), 0);
    // The fill goes with the stereotype "Interface" in exactly this spelling; the second class
    // gets another colour.
    EXPECT_EQ(customer->GetFillColor(), 0x6AE5D5);
    EXPECT_EQ(customer->GetFontAt(3).Name, "Tahoma");
    EXPECT_EQ(customer->GetFontAt(3).Size, 10);
    const auto* model = dynamic_cast<const PMUMLClass*>(customer->GetModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetName(), "Customer");
    EXPECT_EQ(model->StereotypeText(), "Interface");
    EXPECT_EQ(model->TaggedValues.Count(), 1);
    // Beta3 is the one dialect of the four in which this class ends up with visibility 1.
    EXPECT_EQ(model->Visibility, signature == "Morvane2ClassBeta3" ? 1 : 0);
    ASSERT_EQ(model->Attributes.Count(), 1);
    const auto* attribute = static_cast<const PMUMLAttribute*>(model->Attributes.ElementAt(0));
    EXPECT_EQ(attribute->GetName(), "id");
    EXPECT_EQ(attribute->Type, "int");
    EXPECT_EQ(attribute->InitialValue, "0");
    ASSERT_EQ(model->Operations.Count(), 1);
    const auto* operation = static_cast<const PMUMLOperation*>(model->Operations.ElementAt(0));
    EXPECT_EQ(operation->ReturnType, "double");
    ASSERT_EQ(operation->Parameters.Count(), 1);
    const auto* parameter = static_cast<const PMUMLParameter*>(operation->Parameters.ElementAt(0));
    EXPECT_EQ(parameter->GetName(), "rate");
    EXPECT_EQ(parameter->Direction, 2);
    EXPECT_EQ(parameter->DefaultValue, "1.5");

    // "interface" in small letters is another stereotype.
    const auto* order = dynamic_cast<const PVUMLClass*>(diagram->GetChildren().ElementAt(1));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->GetFillColor(), 0x5ED8F9);

    const auto* link = dynamic_cast<const PVUMLAssociation*>(diagram->GetChildren().ElementAt(2));
    ASSERT_NE(link, nullptr);
    // Comparing pointers shows that the link ends resolve to the very views in the child list, not
    // to copies.
    EXPECT_EQ(link->Tail, customer);
    EXPECT_EQ(link->Head, order);
    EXPECT_EQ(link->GetLineColor(), 0x9E7700);
    ASSERT_EQ(link->Points.Count(), 2);
    const auto* association = dynamic_cast<const PMUMLAssociation*>(link->GetModel());
    ASSERT_NE(association, nullptr);
    EXPECT_EQ(association->EndKind1, 1);
    EXPECT_EQ(association->EndKind2, 2);
    ASSERT_NE(link->TailRoleNameLabel, nullptr);
    // The label and the association share one role name object, so its text is stored once.
    EXPECT_EQ(link->TailRoleNameLabel->GetModel(), association->RoleName1);
    EXPECT_EQ(association->RoleName1->Text, "buyer");
    EXPECT_DOUBLE_EQ(link->TailRoleNameLabel->Distance, 10.0);
    // Of the four dialects, V1 alone gives the link a name label. For the others the pointer must
    // stay null.
    if (signature == "Morvane2ClassDiagramV1") {
        ASSERT_NE(link->NameLabel, nullptr);
        EXPECT_EQ(link->NameLabel->Integer, 42);
        EXPECT_EQ(association->Name->Text, "owns");
    } else {
        EXPECT_EQ(link->NameLabel, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(EverySignature, OlderClassDiagrams,
    ::testing::Values(
        "Morvane2ClassBeta2", "Morvane2ClassBeta3", "Morvane2ClassDiagram1", "Morvane2ClassDiagramV1"));

TEST_F(OlderClassDiagrams, AWrongKeywordNamesTheFileLineAndRecord)
{
    std::string text = testing::OlderClassDiagramFile("Morvane2ClassDiagramV1");
    // Keywords of the dialect are exact: a capital letter is another word.
    const std::size_t at = text.find("string \"int\"");
    ASSERT_NE(at, std::string::npos);
    // Exchanges the six letters of the keyword and leaves the quoted value. The length stays the
    // same, so nothing after it shifts.
    text.replace(at, 6, "String");
    const fs::path path = Write("bad.mkc", text);
    PKelmoraMain reader;
    ASSERT_FALSE(reader.LoadClassDiagram(path));
    const std::string& error = reader.GetErrorText();
    // The parts of the message are searched for one by one, so the test does not depend on their
    // order or on the exact line number.
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find("String : invalid type signature, \"string\" needed."), std::string::npos) << error;
    EXPECT_NE(error.find("line "), std::string::npos) << error;
    EXPECT_NE(error.find("PUMLAttribute 3"), std::string::npos) << error;
}

TEST_F(OlderClassDiagrams, AnUnknownClassNameIsRefused)
{
    std::string text = testing::OlderClassDiagramFile("Morvane2ClassBeta2");
    const std::size_t at = text.find("object PUMLClass 6");
    // This check must come before the replacement: npos + 7 wraps round to 6, and the text would
    // be overwritten near its start instead.
    ASSERT_NE(at, std::string::npos);
    // Skips the seven characters of "object " and replaces the nine of "PUMLClass", so the
    // identity 6 behind it stays.
    text.replace(at + 7, 9, "PUMLThing");
    const fs::path path = Write("odd.mkc", text);
    PKelmoraMain reader;
    ASSERT_FALSE(reader.LoadClassDiagram(path));
    EXPECT_NE(reader.GetErrorText().find("PUMLThing : invalid type"), std::string::npos)
        << reader.GetErrorText();
}

} // namespace

} // namespace nuvrek
