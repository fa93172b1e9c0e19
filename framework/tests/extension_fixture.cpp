/*
 * Sets up and takes down the global state that profile and extension tests rely on. ProfileTest
 * captures the log and creates the global meta model with a few UML kinds; ExtensionTest adds a
 * registry directory of its own, real extensible classes and the extension manager. SetUp works
 * outward from registry to model to manager, and TearDown goes the opposite way, freeing leftover
 * elements and documents before the model. The remaining methods build test data on top of that
 * state.
 */
#include "framework/tests/extension_fixture.h"

#include "framework/declarations/core_unit.h"
#include "framework/declarations/extension_unit.h"
#include "framework/extensions/constraint.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/profile_reader.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/document.h"
#include "framework/model/element.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"

#include <cstdlib>

std::filesystem::path ProfileDataDir()
{
    return std::filesystem::path(MORVANE_TEST_DATA_DIR) / "profiles";
}

void ProfileTest::SetUp()
{
    // The log manager is global and outlives the fixture, while the new listener captures this, so
    // the old one must be put back in TearDown.
    FPreviousListener = GlobalLogManager().OnLog;
    GlobalLogManager().OnLog = [this](PLogManager&, const std::string& line) {
        // Drops the prefix so that tests can compare plain text: in "[10:00]  Loaded" the mark is
        // at 6, and 6 + 3 = 9 is where "Loaded" starts. A line without the mark is kept whole.
        const size_t stamp = line.find("]  ");
        Logs.push_back(stamp == std::string::npos ? line : line.substr(stamp + 3));
    };
    DeclareKinds(CreateGlobalMetaModel());
}

void ProfileTest::TearDown()
{
    // The model goes first, so lines logged while it is freed still reach Logs.
    FreeGlobalMetaModel();
    GlobalLogManager().OnLog = FPreviousListener;
}

void ProfileTest::DeclareKinds(PMetaModel& model)
{
    model.AddMetaClass(PElement::ClassInfo, "UMLElement", true);
    model.AddMetaClass(PElement::ClassInfo, "UMLClassifier", true);
    model.AddMetaClass(PElement::ClassInfo, "UMLClass", false);
    model.AddMetaClass(PElement::ClassInfo, "UMLInterface", false);
    // The superclass comes first, then the class that derives from it.
    model.SetSuperclass("UMLElement", "UMLClassifier");
    model.SetSuperclass("UMLClassifier", "UMLClass");
    model.SetSuperclass("UMLClassifier", "UMLInterface");
}

PObjectPtr<PProfile> ProfileTest::ReadFixture(const std::string& fileName)
{
    PObjectPtr<PProfile> profile(new PProfile);
    profile->SetPath(ProfileDataDir().string());
    profile->SetFileName((ProfileDataDir() / fileName).string());
    PProfileReader reader;
    // A profile that cannot be read is destroyed and a nil pointer returned, so callers must check
    // the result.
    if (!reader.ReadProfile(*profile))
        profile.reset();
    return profile;
}

std::string RegText(const std::string& text)
{
    return "\"" + text + "\"";
}

void ExtensionTest::SetUp()
{
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    if (const char* dir = std::getenv("MORVANE_REGISTRY_DIR"))
        FPreviousRegistryDir = dir;
    // Must happen before the manager is created, so that profiles are looked up in the test's own
    // registry.
    setenv("MORVANE_REGISTRY_DIR", Registry.Path().c_str(), 1);
    ProfileTest::SetUp();
    CreateGlobalExtensionManager();
}

void ExtensionTest::TearDown()
{
    FreeGlobalExtensionManager();
    // Whatever a test left alive goes with its owner, which frees its parts.
    std::vector<PElement*> tops;
    // The tops are collected before anything is freed, because freeing changes the instance lists
    // being walked. Tagged values and constraints with an owner are left out: they go with it, and
    // listing them would free them twice.
    const PMetaModel* model = GlobalMetaModel();
    for (int c = 0; c < model->GetMetaClassCount(); ++c) {
        const PMetaClass* metaClass = model->GetMetaClassAt(c);
        for (int i = 0; i < metaClass->GetInstanceCount(); ++i) {
            PElement* element = metaClass->GetInstanceAt(i);
            const auto* value = dynamic_cast<const PTaggedValue*>(element);
            const auto* constraint = dynamic_cast<const PConstraint*>(element);
            if ((!value || !value->GetTaggedModel()) && (!constraint || !constraint->GetConstrainedModel()))
                tops.push_back(element);
        }
    }
    for (PElement* top : tops)
        FreeObject(top);
    for (PDocument* document : FDocuments)
        FreeObject(document);
    // The meta model is freed after the elements, which are registered in its classes.
    ProfileTest::TearDown();
    if (FPreviousRegistryDir.empty())
        unsetenv("MORVANE_REGISTRY_DIR");
    else
        setenv("MORVANE_REGISTRY_DIR", FPreviousRegistryDir.c_str(), 1);
}

void ExtensionTest::DeclareKinds(PMetaModel& model)
{
    DeclareCoreMetaModel(model);
    DeclareExtensionMetaModel(model);
    // Unlike in ProfileTest, these kinds create PExtensibleModel objects, which NewElement relies
    // on for its cast.
    for (const char* kind : { "UMLElement", "UMLClassifier", "UMLClass", "UMLInterface", "UMLPackage" })
        model.AddMetaClass(PExtensibleModel::ClassInfo, kind, false);
    model.SetSuperclass("ExtensibleModel", "UMLElement");
    model.SetSuperclass("UMLElement", "UMLClassifier");
    model.SetSuperclass("UMLClassifier", "UMLClass");
    model.SetSuperclass("UMLClassifier", "UMLInterface");
    model.SetSuperclass("UMLElement", "UMLPackage");
}

PExtensionManager& ExtensionTest::Manager()
{
    return *GlobalExtensionManager();
}

void ExtensionTest::RegisterProfile(
    const std::string& key, const std::vector<std::pair<std::string, std::string>>& values)
{
    // The text grows with each call and the whole file is rewritten, so earlier registrations are
    // kept. Values must arrive already formatted, for instance quoted by RegText.
    FRegistryText += "[HKEY_LOCAL_MACHINE\\Software\\MORVANE SOFTWARE\\MORVANE\\Profiles\\" + key + "]\n";
    for (const auto& [name, value] : values)
        FRegistryText += RegText(name) + "=" + value + "\n";
    Registry.Write("machine.reg", "MORVANE REGISTRY 1\n" + FRegistryText);
}

void ExtensionTest::RegisterFixture(const std::string& key, const std::string& fileName)
{
    RegisterProfile(
        key, { { "Path", RegText(ProfileDataDir().string()) }, { "FileName", RegText(fileName) } });
}

void ExtensionTest::IncludeStandardAndSecond()
{
    RegisterFixture("Standard", "standard.xml");
    RegisterFixture("Second", "second.xml");
    // Loading reads what has been registered, so both profiles must be in the registry before
    // this, and loaded before they can be included.
    Manager().LoadProfiles();
    Manager().IncludeProfile("Standard");
    Manager().IncludeProfile("Second");
}

PExtensibleModel* ExtensionTest::NewElement(const std::string& name, const std::string& metaClass)
{
    // The cast is unchecked, so metaClass must name a kind that creates a PExtensibleModel.
    auto* element = static_cast<PExtensibleModel*>(GlobalMetaModel()->CreateInstance(metaClass));
    element->SetName(name);
    return element;
}

PTaggedValue* ExtensionTest::NewTaggedValue(
    const std::string& profile, const std::string& set, const std::string& name, PExtensibleModel* owner)
{
    auto* value = static_cast<PTaggedValue*>(GlobalMetaModel()->CreateInstance("TaggedValue"));
    value->SetProfileName(profile);
    value->SetTagDefinitionSetName(set);
    value->SetName(name);
    // Without an owner the value stays free, and TearDown treats it as a top of its own.
    if (owner)
        owner->AddTaggedValue(value);
    return value;
}

void ExtensionTest::MakeReadOnly(PExtensibleModel* element)
{
    auto* document = new PDocument;
    // The element does not own its document, so it is remembered here for TearDown to free.
    FDocuments.push_back(document);
    element->SetDocument(document);
    document->SetReadOnly(true);
}
