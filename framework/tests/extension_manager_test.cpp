/*
 * Checks how the extension manager turns registry entries into available profiles, and how
 * including and excluding them affects look-ups, tagged values and undo histories. A typical test
 * registers fixture files, calls LoadProfiles, and then includes profiles by the name written in
 * the file; the order matters because a name that was not loaded raises. AvailableNames and
 * IncludedNames reduce the two lists to names, so one assertion covers content and order. The
 * manager and the meta-model are global, so a test that swaps global state puts it back itself.
 */
#include "framework/declarations/extension_unit.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/extension_exceptions.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/stereotype.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tag_definition_set.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/memento.h"
#include "framework/model/meta_model.h"
#include "framework/tests/extension_fixture.h"
#include "framework/undo/command.h"
#include "framework/undo/undo_engine.h"
#include "platform/files/paths.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Names in list order, so ElementsAre also pins the order in which the keys were loaded.
std::vector<std::string> AvailableNames(const PExtensionManager& manager)
{
    std::vector<std::string> names;
    for (int i = 0; i < manager.GetAvailableProfileCount(); ++i)
        names.push_back(manager.GetAvailableProfileAt(i)->GetName());
    return names;
}

// Names in order of inclusion, which is also the order in which look-ups search the profiles.
std::vector<std::string> IncludedNames(const PExtensionManager& manager)
{
    std::vector<std::string> names;
    for (int i = 0; i < manager.GetIncludedProfileCount(); ++i)
        names.push_back(manager.GetIncludedProfileAt(i)->GetName());
    return names;
}

// The log line for a profile that was read; the Korean text says that reading the profile is
// complete. It takes the registry key, not the name in the file.
std::string Loaded(const std::string& key)
{
    return "프로파일 \"" + key + "\" 읽기를 완료했습니다.";
}
// The log line for a profile that could not be read. A value of the wrong registry type adds an
// English detail, which the test appends.
std::string Failed(const std::string& key)
{
    return "프로파일 \"" + key + "\"을(를) 읽는데 실패했습니다.";
}

} // namespace

using ExtensionManagerTest = ExtensionTest;

TEST_F(ExtensionManagerTest, WithoutTheProfilesKeyNothingIsAvailableOrLogged)
{
    Manager().LoadProfiles();
    EXPECT_EQ(Manager().GetAvailableProfileCount(), 0);
    // Index 0 of an empty list answers nil, so probing it is allowed.
    EXPECT_EQ(Manager().GetAvailableProfileAt(0), nullptr);
    EXPECT_THAT(Logs, IsEmpty());
}

TEST_F(ExtensionManagerTest, LoadsEachRegisteredProfileInKeyOrderWithItsValues)
{
    const std::string folder = ProfileDataDir().string();
    // Registered in the reverse of the expected order, so the result shows the order of the keys
    // and not of registration.
    RegisterProfile("beta",
        { { "Path", RegText(folder) }, { "FileName", RegText("standard.xml") },
            { "IconFileName", RegText("icons\\\\entity.bmp") }, { "AutoInclude", RegText("TRUE") } });
    RegisterProfile("Alpha",
        { { "Path", "expand:" + RegText(folder) }, { "FileName", RegText("second.xml") },
            { "AutoInclude", RegText("yes") } });
    Manager().LoadProfiles();

    EXPECT_THAT(AvailableNames(Manager()), ElementsAre("Second", "Standard"));
    EXPECT_THAT(Logs, ElementsAre(Loaded("Alpha"), Loaded("beta")));
    const PProfile* standard = Manager().FindAvailableProfile("Standard");
    EXPECT_EQ(standard->GetDisplayName(), "Standard profile");
    EXPECT_EQ(standard->GetPath(), folder);
    EXPECT_EQ(standard->GetFileName(), (ProfileDataDir() / "standard.xml").string());
    EXPECT_EQ(standard->GetIconFile(), (ProfileDataDir() / "icons" / "entity.bmp").string());
    EXPECT_TRUE(standard->GetAutoInclude());
    const PProfile* second = Manager().FindAvailableProfile("Second");
    // Without an icon file name the icon path is the folder with a trailing separator, not an
    // empty string.
    EXPECT_EQ(second->GetIconFile(), (ProfileDataDir() / "").string());
    // AutoInclude is text: "TRUE" reads as true above, "yes" as false.
    EXPECT_FALSE(second->GetAutoInclude());
    // Loading only records AutoInclude. Including is a separate step, so even the "TRUE" profile
    // is not included yet.
    EXPECT_EQ(Manager().GetIncludedProfileCount(), 0);
}

TEST_F(ExtensionManagerTest, BadEntriesAreLoggedByKeyAndSkippedWhileTheOthersLoad)
{
    const std::string folder = RegText(ProfileDataDir().string());
    // A missing Path or FileName skips the entry silently: neither A nor B is in the expected log.
    RegisterProfile("A-NoFileName", { { "Path", folder } });
    RegisterProfile("B-NoPath", { { "FileName", RegText("standard.xml") } });
    RegisterProfile(
        "C-PathIsNumber", { { "Path", "dword:00000001" }, { "FileName", RegText("standard.xml") } });
    // A missing file, malformed XML and a wrong root share the bare failure message, so the log
    // gives the key but not the cause.
    RegisterProfile("D-MissingFile", { { "Path", folder }, { "FileName", RegText("no_such_file.xml") } });
    RegisterProfile("E-Malformed", { { "Path", folder }, { "FileName", RegText("malformed.xml") } });
    RegisterProfile("F-WrongRoot", { { "Path", folder }, { "FileName", RegText("wrong_root.xml") } });
    // A wrongly typed AutoInclude rejects the whole profile, although the test above loads the
    // same file.
    RegisterProfile("G-AutoIncludeIsBinary",
        { { "Path", folder }, { "FileName", RegText("second.xml") }, { "AutoInclude", "hex:01" } });
    // Last in key order, so its loading shows that the failures before it did not stop the rest.
    RegisterProfile("H-Good", { { "Path", folder }, { "FileName", RegText("standard.xml") } });
    Manager().LoadProfiles();

    EXPECT_THAT(AvailableNames(Manager()), ElementsAre("Standard"));
    EXPECT_THAT(Logs,
        ElementsAre(Failed("C-PathIsNumber") + " Invalid data type for 'Path'", Failed("D-MissingFile"),
            Failed("E-Malformed"), Failed("F-WrongRoot"),
            Failed("G-AutoIncludeIsBinary") + " Invalid data type for 'AutoInclude'", Loaded("H-Good")));
}

TEST_F(ExtensionManagerTest, ProfileIsFoundByTheNameInItsFileWhileTheLogNamesTheKey)
{
    RegisterFixture("OldName", "renamed.xml");
    Manager().LoadProfiles();
    EXPECT_NE(Manager().FindAvailableProfile("Renamed"), nullptr);
    EXPECT_EQ(Manager().FindAvailableProfile("OldName"), nullptr);
    EXPECT_THAT(Logs, ElementsAre(Loaded("OldName")));
}

TEST_F(ExtensionManagerTest, RelativeFolderIsTakenBesideTheProgram)
{
    SetProgramDir(MORVANE_TEST_DATA_DIR);
    RegisterProfile("Standard", { { "Path", RegText("profiles") }, { "FileName", RegText("standard.xml") } });
    Manager().LoadProfiles();
    // Reset before the ASSERT, which leaves the test at once on failure and would carry the
    // changed program folder into later tests.
    SetProgramDir({});
    ASSERT_EQ(Manager().GetAvailableProfileCount(), 1);
    EXPECT_EQ(
        Manager().GetAvailableProfileAt(0)->GetFileName(), (ProfileDataDir() / "standard.xml").string());
}

TEST_F(ExtensionManagerTest, IncludingTwiceKeepsOneAndUnknownNamesRaise)
{
    RegisterFixture("Standard", "standard.xml");
    RegisterFixture("Second", "second.xml");
    Manager().LoadProfiles();
    Manager().IncludeProfile("Second");
    Manager().IncludeProfile("Standard");
    // The repeat neither adds an entry nor moves the old one: Second keeps index 0.
    Manager().IncludeProfile("Second");
    EXPECT_THAT(IncludedNames(Manager()), ElementsAre("Second", "Standard"));
    // Names match with case, so "standard" does not find "Standard". The message carries the name
    // as it was given.
    EXPECT_EQ(MessageOf<EProfileNotFound>([&] { Manager().IncludeProfile("standard"); }),
        "유효하지 않은 프로파일입니다. (standard)");
    EXPECT_EQ(MessageOf<EProfileNotFound>([&] { Manager().ExcludeProfile("Gone"); }),
        "유효하지 않은 프로파일입니다. (Gone)");
    EXPECT_EQ(Manager().GetIncludedProfileCount(), 2);
}

TEST_F(ExtensionManagerTest, LookUpsSeeOnlyIncludedProfilesInTheirOrder)
{
    RegisterFixture("Standard", "standard.xml");
    RegisterFixture("Second", "second.xml");
    Manager().LoadProfiles();
    // Loaded but not yet included: look-ups answer nil rather than raising.
    EXPECT_EQ(Manager().FindTagDefinition("Standard", "Persistence", "tableName"), nullptr);
    EXPECT_EQ(Manager().FindStereotype("Standard", "entity", ""), nullptr);
    EXPECT_EQ(Manager().FindFirstStereotype("entity", ""), nullptr);

    // Both profiles have Persistence/tableName and an "entity" stereotype. Including Second first
    // makes it win the search without a profile name, while a search that names its profile is not
    // affected by the order.
    Manager().IncludeProfile("Second");
    Manager().IncludeProfile("Standard");
    const PProfile* standard = Manager().FindIncludedProfile("Standard");
    const PProfile* second = Manager().FindIncludedProfile("Second");
    EXPECT_EQ(Manager().FindTagDefinition("Standard", "Persistence", "tableName")->GetDefaultValue(), "");
    EXPECT_EQ(Manager().FindTagDefinition("Second", "Persistence", "tableName")->GetDefaultValue(), "T");
    EXPECT_EQ(Manager().FindTagDefinitionSet("Standard", "Documentation"),
        standard->FindTagDefinitionSet("Documentation"));
    EXPECT_EQ(Manager().FindTagDefinitionSet("Second", "Documentation"), nullptr);
    EXPECT_EQ(Manager().FindStereotype("Standard", "entity", "UMLInterface"), standard->GetStereotypeAt(3));
    EXPECT_EQ(Manager().FindFirstStereotype("entity", ""), second->GetStereotypeAt(0));
    // Second is searched first but does not answer for UMLInterface, so the search goes on to
    // Standard and its stereotype at index 3.
    EXPECT_EQ(Manager().FindFirstStereotype("entity", "UMLInterface"), standard->GetStereotypeAt(3));
    EXPECT_EQ(Manager().FindFirstStereotype("control", ""), standard->FindStereotype("control"));
}

TEST_F(ExtensionManagerTest, ExcludingRemovesTheProfileTaggedValuesButKeepsStereotypeNames)
{
    IncludeStandardAndSecond();
    PExtensibleModel* order = NewElement("Order");
    PExtensibleModel* customer = NewElement("Customer");
    order->SetStereotypeProfile("Standard");
    order->SetStereotypeName("entity");
    PTaggedValue* owner = NewTaggedValue("Standard", "Persistence", "owner", order);
    // Leaves a back link on Customer, which must go when the owner value is freed, or Customer
    // would still refer to a freed tag.
    owner->AddReferenceValue(customer);
    NewTaggedValue("Standard", "Persistence", "tableName", customer);
    PTaggedValue* kept = NewTaggedValue("Second", "Persistence", "tableName", order);
    NewTaggedValue("Standard", "Persistence", "rowCount"); // free: no owner

    Manager().ExcludeProfile("Standard");

    EXPECT_THAT(IncludedNames(Manager()), ElementsAre("Second"));
    ASSERT_EQ(order->GetTaggedValueCount(), 1);
    EXPECT_EQ(order->GetTaggedValueAt(0), kept);
    EXPECT_EQ(customer->GetTaggedValueCount(), 0);
    EXPECT_EQ(customer->GetReferencingTagCount(), 0);
    // Four tagged values were created and one is left. The count also covers the value without an
    // owner, which no element's list would reveal.
    EXPECT_EQ(GlobalMetaModel()->FindMetaClass("TaggedValue")->GetInstanceCount(), 1);
    // The stereotype is kept as plain names, so an element can go on naming a profile that is no
    // longer included.
    EXPECT_EQ(order->GetStereotypeProfile(), "Standard");
    EXPECT_EQ(order->GetStereotypeName(), "entity");
}

TEST_F(ExtensionManagerTest, TaggedValuesOnAReadOnlyElementRefuseTheExclusion)
{
    IncludeStandardAndSecond();
    PExtensibleModel* locked = NewElement("Locked");
    PExtensibleModel* open = NewElement("Open");
    NewTaggedValue("Standard", "Persistence", "tableName", locked);
    NewTaggedValue("Standard", "Persistence", "tableName", open);
    MakeReadOnly(locked);
    // One read-only user is enough to block Standard. Second has no tagged values here and stays
    // removable.
    EXPECT_FALSE(Manager().CanExcludeProfile(Manager().FindAvailableProfile("Standard")));
    EXPECT_TRUE(Manager().CanExcludeProfile(Manager().FindAvailableProfile("Second")));

    EXPECT_EQ(MessageOf<ECannotExcludeProfile>([&] { Manager().ExcludeProfile("Standard"); }),
        "프로파일을 제거할 수 없습니다. 읽기전용 요소에서 이 프로파일을 사용하는 것 같습니다. (Standard)");
    EXPECT_THAT(IncludedNames(Manager()), ElementsAre("Standard", "Second"));
    EXPECT_EQ(locked->GetTaggedValueCount(), 1);
    // The refusal is all or nothing: the value on the writable element survives too.
    EXPECT_EQ(open->GetTaggedValueCount(), 1);
}

TEST_F(ExtensionManagerTest, ExcludingAllStopsAtAReadOnlyElementUnlessTheProjectCloses)
{
    IncludeStandardAndSecond();
    PExtensibleModel* locked = NewElement("Locked");
    PExtensibleModel* open = NewElement("Open");
    NewTaggedValue("Standard", "Persistence", "tableName", locked);
    NewTaggedValue("Second", "Persistence", "tableName", open);
    MakeReadOnly(locked);

    // The last first: Second goes, then Standard is refused and stays included.
    EXPECT_THROW(Manager().ExcludeAllProfiles(), ECannotExcludeProfile);
    EXPECT_THAT(IncludedNames(Manager()), ElementsAre("Standard"));
    // Unlike a single exclusion, the refusal here does not roll back earlier steps: Second's
    // tagged value is gone although the call raised.
    EXPECT_EQ(open->GetTaggedValueCount(), 0);
    EXPECT_THROW(Manager().ClearIncludedProfiles(), ECannotExcludeProfile);

    // On close Standard leaves the list without a refusal, and both profiles stay available for
    // the next project.
    Manager().ExcludeAllProfilesOnClose();
    EXPECT_EQ(Manager().GetIncludedProfileCount(), 0);
    EXPECT_EQ(locked->GetTaggedValueCount(), 1); // a read-only element is never changed
    EXPECT_EQ(Manager().GetAvailableProfileCount(), 2);
}

// Takes a memento of the element and changes it; undo puts the memento back, as a deletion
// does with the element's slots (its tagged values among them).
class MementoCommand : public PCommand {
public:
    explicit MementoCommand(PExtensibleModel* element)
        : FElement(element)
    {
    }
    // The memento is taken before the rename, so undo brings back the old name along with the
    // slots.
    void Reexecute() override
    {
        FMemento = FElement->CreateMemento();
        FElement->SetName("changed");
    }
    // Valid only after Reexecute, which fills FMemento.
    void Unexecute() override { FElement->RestoreMemento(*FMemento); }

private:
    // Not owned; the element must outlive the last undo.
    PExtensibleModel* FElement;
    // Owned, and replaced by a fresh snapshot when Reexecute runs again.
    std::unique_ptr<PMemento> FMemento;
};

TEST_F(ExtensionManagerTest, ExcludingAProfileDiscardsTheHistoriesThatMayHoldItsTaggedValues)
{
    IncludeStandardAndSecond();
    PExtensibleModel* element = NewElement("E");
    NewTaggedValue("Standard", "Persistence", "tableName", element);
    // Neither engine is handed to the manager, so the exclusion has to reach the live engines by
    // other means.
    PEngine engine;
    PEngine idle;
    int discarded = 0;
    engine.OnHistoryDiscarded = [&](PEngine& source) {
        EXPECT_EQ(&source, &engine);
        ++discarded;
    };
    idle.OnHistoryDiscarded = [&](PEngine&) { ADD_FAILURE() << "an empty history is not reported"; };
    ASSERT_TRUE(engine.Execute(new MementoCommand(element)));

    // A profile without tagged values frees nothing: the history stays.
    Manager().ExcludeProfile("Second");
    EXPECT_EQ(engine.GetUndoCount(), 1);
    EXPECT_EQ(discarded, 0);

    // Undo after the exclusion would put back the freed tagged value.
    Manager().ExcludeProfile("Standard");
    EXPECT_EQ(discarded, 1);
    EXPECT_FALSE(engine.CanUndo());
    // With the history gone this changes nothing. A restored memento would show as the name "E"
    // and one tagged value.
    engine.Undo();
    EXPECT_EQ(element->GetTaggedValueCount(), 0);
    EXPECT_EQ(element->GetName(), "changed");
}

TEST_F(ExtensionManagerTest, LoadingAgainKeepsTheIncludedProfilesByName)
{
    IncludeStandardAndSecond();
    Manager().LoadProfiles();
    EXPECT_THAT(AvailableNames(Manager()), ElementsAre("Second", "Standard"));
    // The included profiles keep their order of inclusion; a reload must not sort them by key like
    // the available ones.
    EXPECT_THAT(IncludedNames(Manager()), ElementsAre("Standard", "Second"));
    // Compared by address: the included entry must be the very object in the available list, not a
    // leftover of the first load.
    EXPECT_EQ(Manager().GetIncludedProfileAt(0), Manager().FindAvailableProfile("Standard"));
}

TEST_F(ExtensionManagerTest, StartUpRunsOnceAndShutDownFreesTheManager)
{
    // The fixture already made a manager; it goes first, so that InitializeExtensions is seen to
    // create one.
    FreeGlobalExtensionManager();
    // The fixture has declared the extension kinds already, so start-up must not add them a second
    // time.
    const int classes = GlobalMetaModel()->GetMetaClassCount();
    InitializeExtensions();
    PExtensionManager* manager = GlobalExtensionManager();
    ASSERT_NE(manager, nullptr);
    InitializeExtensions();
    EXPECT_EQ(GlobalExtensionManager(), manager);
    EXPECT_EQ(GlobalMetaModel()->GetMetaClassCount(), classes);
    FinalizeExtensions();
    EXPECT_EQ(GlobalExtensionManager(), nullptr);
    // Leaves a global manager behind, as the test found one.
    CreateGlobalExtensionManager();
}
