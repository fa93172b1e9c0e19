/*
 * Starts the framework before each test and takes it down afterwards, records what the project
 * manager asks of its factory, and puts approaches, frameworks and projects on disk and in the
 * registry. SetUp redirects the registry before anything starts, and TearDown closes the project,
 * frees leftovers and only then finalizes. InstallFramework and WriteProject work through the same
 * Manager the test uses: they replace the open project, so a test calls them before it builds its
 * own state or refuses closes.
 */
#include "appcore/tests/project_fixture.h"

#include "diagrams/views/uml_view_unit.h"

#include "framework/core/log_manager.h"
#include "framework/declarations/framework_startup.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "platform/files/file_io.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit.h"
#include "umlmodel/uml_unit_document.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>

// The kind is a class name without its prefix: "Model" makes a "UMLModel". The call is noted with
// the owner's name at that moment, so renaming the owner later does not alter the note. The owner
// must be a namespace, since the cast is unchecked.
PModel* TRecordingFactory::CreateModelByKind(PModel* owner, std::string_view kind, const TCreation&)
{
    auto* element
        = static_cast<PUMLModelElement*>(GlobalMetaModel()->CreateInstance("UML" + std::string(kind)));
    static_cast<PUMLNamespace*>(owner)->AddOwnedElement(element);
    AssignDefaultName(element, kind);
    Calls.push_back(std::string(kind) + " in " + owner->GetName());
    return element;
}

// The diagram goes straight under the element, so no owner is made for it and createdOwner is
// null. Unlike a model element it gets no default name here.
PUMLDiagram* TRecordingFactory::CreateDiagramByKind(
    PModel* element, std::string_view kind, PModel*& createdOwner)
{
    auto* diagram = static_cast<PUMLDiagram*>(GlobalMetaModel()->CreateInstance("UML" + std::string(kind)));
    element->AddOwnedDiagram(diagram);
    createdOwner = nullptr;
    Calls.push_back(std::string(kind) + " in " + element->GetName());
    return diagram;
}

void TRecordingFactory::AssignDefaultName(PModel* element, std::string_view word)
{
    // The number is not counted up: two packages both become "Package1". Tests that need distinct
    // names must set them.
    element->SetName(std::string(word) + "1");
}

namespace {

// A text as the registry file quotes it.
std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        // Both the backslash and the quote have a meaning inside a quoted registry text, so each
        // gets a backslash in front: a\b is written as a\\b.
        if (c == '\\' || c == '"')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

void ProjectTest::SetUp()
{
    // Kept so that TearDown can put it back. An empty value is treated like an unset one.
    if (const char* dir = std::getenv("MORVANE_REGISTRY_DIR"))
        FPreviousRegistryDir = dir;
    // Must come before the framework starts, so that start-up already sees the test's registry.
    setenv("MORVANE_REGISTRY_DIR", FRegistry.Path().c_str(), 1);
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLViews();
    InitializeUMLAux();
    // A log line starts with a stamp that ends in "]  ". The three characters are skipped and the
    // rest kept, which lets tests compare lines without the time. A line without a stamp is kept
    // whole.
    GlobalLogManager().OnLog = [this](PLogManager&, const std::string& line) {
        const size_t stamp = line.find("]  ");
        Logs.push_back(stamp == std::string::npos ? line : line.substr(stamp + 3));
    };
    // The manager holds plain pointers to these members. They are declared before it in the class
    // and so outlive it.
    Manager.SetApproachManager(&Approaches);
    Manager.SetFrameworkManager(&Frameworks);
    Manager.SetFactory(&Factory);
}

// The handlers go first also because a close query left in place could refuse the CloseProject
// below and leave the model alive.
void ProjectTest::TearDown()
{
    // The listeners a test set may name its own locals, gone by now.
    Manager.OnCloseQuery = nullptr;
    Manager.OnProjectClosing = nullptr;
    Manager.OnReleaseHistory = nullptr;
    Manager.OnProjectClosed = nullptr;
    Manager.CloseProject();
    // Whatever a test left outside the project goes with its owner.
    std::vector<PElement*> tops;
    // Only models without an owner are gathered, since owned ones go with their owner. They are
    // collected first and freed afterwards, because freeing shrinks the instance lists this walk
    // goes through by index.
    const PMetaModel* metaModel = GlobalMetaModel();
    for (int c = 0; c < metaModel->GetMetaClassCount(); ++c)
        for (int i = 0; i < metaModel->GetMetaClassAt(c)->GetInstanceCount(); ++i)
            if (auto* model = dynamic_cast<PModel*>(metaModel->GetMetaClassAt(c)->GetInstanceAt(i));
                model && !model->GetOwner())
                tops.push_back(model);
    for (PElement* top : tops)
        FreeObject(top);
    // The handler holds this fixture, so it must not outlast it.
    GlobalLogManager().OnLog = nullptr;
    FinalizeFramework();
    if (FPreviousRegistryDir.empty())
        unsetenv("MORVANE_REGISTRY_DIR");
    else
        setenv("MORVANE_REGISTRY_DIR", FPreviousRegistryDir.c_str(), 1);
}

void ProjectTest::Register(
    const std::string& key, const std::vector<std::pair<std::string, std::string>>& values, bool raw)
{
    // The text grows with each call and the file is written anew as a whole, so keys registered
    // earlier in the test stay. Raw values go in as they are, without quotes or escapes.
    FRegistryText += "[HKEY_LOCAL_MACHINE" + key + "]\n";
    for (const auto& [name, value] : values)
        FRegistryText += "\"" + name + "\"=" + (raw ? value : "\"" + Escaped(value) + "\"") + "\n";
    FRegistry.Write("machine.reg", "MORVANE REGISTRY 1\n" + FRegistryText);
}

void ProjectTest::WriteDropIn(const std::string& name, const std::string& text)
{
    FRegistry.Write("machine.d/" + name, text);
}

void ProjectTest::RegisterItem(const std::string& list, const std::string& name,
    const std::filesystem::path& path, const std::string& fileName)
{
    Register("\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\" + list + "\\" + name,
        { { "Path", path.string() }, { "FileName", fileName } });
}

PUMLPackage* ProjectTest::AddPackage(PUMLNamespace* owner, const std::string& name)
{
    // Made directly and not through the factory, so Factory.Calls does not list it. The owner
    // takes the package over and frees it.
    auto* package = static_cast<PUMLPackage*>(GlobalMetaModel()->CreateInstance("UMLPackage"));
    package->SetName(name);
    owner->AddOwnedElement(package);
    return package;
}

// The units are built as packages of a throwaway project, split off into files, and listed in a
// description that is then registered and loaded.
void ProjectTest::InstallFramework(const std::string& name, const std::vector<std::string>& units,
    const std::vector<std::string>& profiles, const std::string& key)
{
    const std::filesystem::path folder = Dir.Path() / "frameworks" / name;
    std::filesystem::create_directories(folder);
    Manager.NewProject("");
    PUMLClass* previous = nullptr;
    std::string list;
    for (const std::string& unit : units) {
        PUMLPackage* package = AddPackage(Manager.GetProject(), unit);
        auto* klass = static_cast<PUMLClass*>(GlobalMetaModel()->CreateInstance("UMLClass"));
        klass->SetName(unit + "Class");
        package->AddOwnedElement(klass);
        // The first unit has nothing to depend on. With the units Base and Derived, DerivedClass
        // depends on BaseClass, which gives a reference that crosses unit files.
        if (previous) {
            auto* uses = static_cast<PUMLDependency*>(GlobalMetaModel()->CreateInstance("UMLDependency"));
            package->AddOwnedElement(uses);
            uses->SetClient(klass);
            uses->SetSupplier(previous);
        }
        previous = klass;
        list += "<UNIT>" + unit + ".mvu</UNIT>";
    }
    for (const std::string& unit : units) {
        PUMLPackage* package = FindPackage(unit);
        // An unmodified document is not written by a save, so the mark is what brings the unit's
        // file about.
        Manager.SeparateUnit(package, (folder / (unit + ".mvu")).string())->SetModified(true);
        ASSERT_TRUE(Manager.SaveUnit(package));
    }
    // The project itself was never saved. Only its unit files remain, and the manager is free for
    // the test.
    ASSERT_TRUE(Manager.CloseProject());
    std::string profileList;
    for (const std::string& profile : profiles)
        profileList += "<PROFILE>" + profile + "</PROFILE>";
    // Units are listed in the order given, so a unit comes after the one it depends on.
    Dir.Write("frameworks/" + name + "/" + name + ".xml",
        "<MORVANEFRAMEWORK><HEADER><NAME>" + name + "</NAME><DISPLAYNAME>" + name
            + "</DISPLAYNAME></HEADER><BODY><IMPORTPROFILES>" + profileList
            + "</IMPORTPROFILES><FRAMEWORKMODELS>" + list + "</FRAMEWORKMODELS></BODY></MORVANEFRAMEWORK>");
    RegisterItem("Frameworks", key.empty() ? name : key, folder, name + ".xml");
    // The registry is read again to make the new framework known. Boxes and log lines of the
    // installation are dropped afterwards, so a test sees just its own.
    Frameworks.LoadFrameworks();
    Port.Requests.clear();
    Logs.clear();
}

PUMLPackage* ProjectTest::FindPackage(const std::string& name) const
{
    // Searches the instance list and not the project's tree, so a package without an owner is
    // found too. Of several with the same name the first in the list is returned.
    const PMetaClass* packages = GlobalMetaModel()->FindMetaClass("UMLPackage");
    for (int i = 0; i < packages->GetInstanceCount(); ++i)
        if (auto* package = static_cast<PUMLPackage*>(packages->GetInstanceAt(i)); package->GetName() == name)
            return package;
    return nullptr;
}

void ProjectTest::WriteProject(
    const std::filesystem::path& file, const std::vector<std::string>& packages, bool units)
{
    Manager.NewProject("");
    for (const std::string& name : packages) {
        PUMLPackage* package = AddPackage(Manager.GetProject(), name);
        auto* klass = static_cast<PUMLClass*>(GlobalMetaModel()->CreateInstance("UMLClass"));
        klass->SetName(name + "Class");
        package->AddOwnedElement(klass);
    }
    // Needed for the save to write anything. This first save also gives the project its file name.
    Manager.GetProjectDocument()->SetModified(true);
    ASSERT_TRUE(Manager.SaveProjectAs(file.string()));
    if (!units)
        return;
    for (const std::string& name : packages) {
        PUMLPackage* package = FindPackage(name);
        Manager.SeparateUnit(package, (file.parent_path() / (name + ".mvu")).string())->SetModified(true);
        ASSERT_TRUE(Manager.SaveUnit(package));
    }
    // The second save replaces the packages in the project file by references to the unit files
    // written above.
    Manager.GetProjectDocument()->SetModified(true);
    ASSERT_TRUE(Manager.SaveProject());
}

int ProjectTest::LiveElementCount() const
{
    int count = 0;
    const PMetaModel* metaModel = GlobalMetaModel();
    // Counts what is alive anywhere, owned or not. Tests compare it before and after a step to
    // find elements left behind.
    for (int c = 0; c < metaModel->GetMetaClassCount(); ++c)
        count += metaModel->GetMetaClassAt(c)->GetInstanceCount();
    return count;
}

std::vector<std::string> ProjectTest::Boxes() const
{
    std::vector<std::string> texts;
    for (const TMessageRequest& request : Port.Requests)
        texts.push_back(request.Text);
    return texts;
}

std::string ProjectTest::ReadText(const std::filesystem::path& file)
{
    return ReadFileBytes(file);
}

// Past the limit the system sends SIGXFSZ, which ends the process by default. Ignored, it lets the
// write fail with an error the code under test can handle. Only the soft limit is lowered, so it
// can be raised again without privileges. The limit holds for the whole process.
TFileSizeLimit::TFileSizeLimit(unsigned long bytes)
{
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    FOldLimit = limit.rlim_cur;
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

TFileSizeLimit::~TFileSizeLimit()
{
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // The limit is raised before the old handler returns, so no write can meet the low limit while
    // the signal could end the process.
    limit.rlim_cur = FOldLimit;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, FOldHandler);
}
