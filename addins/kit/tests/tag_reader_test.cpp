/*
 * Tests how TTagReader answers tag reads with and without keeping defaults, and when it reports a
 * failure. The fixture writes a small profile to disk, registers it with the host and includes it,
 * then makes a reader whose callback collects the names of failed tags. The tests switch keeping
 * and silence on that reader and compare its answers and the collected reports.
 */
#include "addins/kit/client/tag_reader.h"
#include "addins/kit/tests/kit_host_fixture.h"

#include "automation/generated/client/extension_manager.h"
#include "platform/files/file_io.h"

#include <filesystem>

namespace {

namespace MC = MORVANE::Client;

// A profile whose defaults differ from what a failed read answers.
constexpr const char* TagProbeProfile = R"(<?xml version="1.0" encoding="UTF-8"?>
<MORVANEPROFILE version="1">
  <HEADER>
    <NAME>TagProbe</NAME>
    <DISPLAYNAME>TagProbe</DISPLAYNAME>
  </HEADER>
  <BODY>
    <TAGDEFINITIONSETLIST>
      <TAGDEFINITIONSET>
        <NAME>Probe</NAME>
        <BASECLASSES>
          <BASECLASS>UMLClass</BASECLASS>
        </BASECLASSES>
        <TAGDEFINITIONLIST>
          <TAGDEFINITION>
            <NAME>Text</NAME>
            <TAGTYPE>String</TAGTYPE>
            <DEFAULTDATAVALUE>kept</DEFAULTDATAVALUE>
          </TAGDEFINITION>
          <TAGDEFINITION>
            <NAME>Flag</NAME>
            <TAGTYPE>Boolean</TAGTYPE>
            <DEFAULTDATAVALUE>True</DEFAULTDATAVALUE>
          </TAGDEFINITION>
          <TAGDEFINITION>
            <NAME>Number</NAME>
            <TAGTYPE>Integer</TAGTYPE>
            <DEFAULTDATAVALUE>7</DEFAULTDATAVALUE>
          </TAGDEFINITION>
        </TAGDEFINITIONLIST>
      </TAGDEFINITIONSET>
    </TAGDEFINITIONSETLIST>
  </BODY>
</MORVANEPROFILE>
)";

// Owns the reader and the reports it makes; both start afresh for each test.
class TagReaderTest : public KitHostTest {
protected:
    void SetUp() override
    {
        KitHostTest::SetUp();
        const std::filesystem::path folder = Host->GetRegistryDir() / "tag-probe";
        std::filesystem::create_directories(folder);
        // The file must be in place before LoadProfiles runs, and so must the registry entry below
        // that gives its folder and name.
        WriteFileAtomic(folder / "TagProbe.xml", TagProbeProfile);
        WriteDropIn("profile-TagProbe",
            "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE "
            "SOFTWARE\\MORVANE\\Profiles\\TagProbe]\n"
            "\"Path\"=\""
                + folder.string() + "\"\n\"FileName\"=\"TagProbe.xml\"\n");
        // Loading makes the new entry known to the host; only then can the profile be included by
        // name.
        Host->LoadProfiles();
        App.GetExtensionManager().IncludeProfile("TagProbe");
        // The callback keeps the tag alone, so the tests count and name failures but don't look at
        // their kind.
        Reader = std::make_unique<kit::TTagReader>(
            App, "TagProbe", [this](kit::TTagReader::TFailure, const std::string&, const std::string& tag) {
                Reports.push_back(tag);
            });
    }
    void TearDown() override
    {
        // The reader was given App and a callback into this fixture, so it goes before the base
        // takes the host down.
        Reader.reset();
        KitHostTest::TearDown();
    }

    std::unique_ptr<kit::TTagReader> Reader;
    std::vector<std::string> Reports;
};

TEST_F(TagReaderTest, KeptDefaultsAnswerWhatTheProgramAnswers)
{
    const MC::UMLClass plain = Class(Project, "Plain");
    const MC::UMLClass tagged = Class(Project, "Tagged");
    // Each value differs from its default (kept, True, 7), so an answer shows which of the two it
    // came from.
    tagged.SetTaggedValueAsString("TagProbe", "Probe", "Text", "own");
    tagged.SetTaggedValueAsBoolean("TagProbe", "Probe", "Flag", false);
    tagged.SetTaggedValueAsInteger("TagProbe", "Probe", "Number", 3);
    struct TCase {
        const MC::UMLClass* Element;
        std::string Text;
        bool Flag;
        int32_t Number;
    };
    // Plain and tagged alternate so that a kept default can't pass for an element's own value, nor
    // an own value be kept as the default.
    const TCase cases[] = {
        { &plain, "kept", true, 7 },
        { &tagged, "own", false, 3 },
        { &plain, "kept", true, 7 },
        { &tagged, "own", false, 3 },
    };
    // The round without keeping comes first and sets the standard: the same answers are expected
    // once defaults are kept.
    for (const bool keep : { false, true }) {
        Reader->SetKeepDefaults(keep);
        // Twice each, the second read answered from what the first kept.
        for (int pass = 0; pass < 2; ++pass)
            for (const TCase& c : cases) {
                SCOPED_TRACE(c.Element->GetName() + (keep ? ", kept" : ""));
                EXPECT_EQ(Reader->ReadString(*c.Element, "Probe", "Text"), c.Text);
                EXPECT_EQ(Reader->ReadBoolean(*c.Element, "Probe", "Flag"), c.Flag);
                EXPECT_EQ(Reader->ReadInteger(*c.Element, "Probe", "Number"), c.Number);
            }
    }
    EXPECT_TRUE(Reports.empty());
}

TEST_F(TagReaderTest, ADefaultIsKeptUntilKeepingEnds)
{
    // Two elements, because the default kept from reading the first must also answer for the
    // second.
    const MC::UMLClass first = Class(Project, "First");
    const MC::UMLClass second = Class(Project, "Second");
    Reader->SetKeepDefaults(true);
    EXPECT_EQ(Reader->ReadString(first, "Probe", "Text"), "kept");
    // Without the profile the program has no default any more; the kept one still answers.
    App.GetExtensionManager().ExcludeProfile("TagProbe");
    EXPECT_EQ(Reader->ReadString(second, "Probe", "Text"), "kept");
    Reader->SetKeepDefaults(false);
    // Ending the keeping drops the stored default, so the read goes back to the program and comes
    // out empty.
    EXPECT_EQ(Reader->ReadString(second, "Probe", "Text"), "");
    // Unreported: the profile is not included.
    EXPECT_TRUE(Reports.empty());
}

TEST_F(TagReaderTest, AReportedFailureIsReportedAtEveryRead)
{
    const MC::UMLClass element = Class(Project, "Element");
    Reader->SetKeepDefaults(true);
    // The profile has no tag named Missing. While failures are reported the answer isn't kept, so
    // three reads give three reports.
    for (int read = 0; read < 3; ++read)
        EXPECT_FALSE(Reader->ReadBoolean(element, "Probe", "Missing"));
    EXPECT_EQ(Reports, (std::vector<std::string> { "Missing", "Missing", "Missing" }));
    // An unreported failure is kept as it stands.
    Reader->SetSilent(true);
    // This silent failure is the one that gets kept.
    EXPECT_EQ(Reader->ReadInteger(element, "Probe", "Missing"), 0);
    Reader->SetSilent(false);
    // Reporting is on again, yet the kept answer serves this read and the count stays at three.
    EXPECT_EQ(Reader->ReadInteger(element, "Probe", "Missing"), 0);
    EXPECT_EQ(Reports.size(), 3u);
}

} // namespace
