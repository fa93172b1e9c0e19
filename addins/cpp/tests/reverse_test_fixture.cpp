/*
 * Aims a reverse engine at an empty package and turns its callbacks into plain records for the
 * tests to read. SetUp wires everything before a test body starts; Reverse then writes the
 * sources, queues them and runs the engine, and the lookups search the resulting model and the
 * recorded texts.
 */
#include "addins/cpp/tests/reverse_test_fixture.h"

#include "automation/generated/client/uml_class_diagram.h"

namespace MC = MORVANE::Client;

void ReverseTest::SetUp()
{
    KestrumHostTest::SetUp();
    InstallProfiles(true);
    Target = Factory.CreatePackage(Project);
    Target.SetName("Target");
    Engine = std::make_unique<kestrum::PRevEngine>();
    Engine->SetApplication(App);
    Engine->SetTargetPackage(Target);
    // Progress arguments and engine messages go into the same list in order of arrival, so a test
    // sees a text whichever way it was reported.
    Engine->OnProgress = [this](kestrum::PRevEngine&, int state, const std::vector<std::string>& args) {
        States.push_back(state);
        for (const std::string& arg : args)
            Messages.push_back(arg);
    };
    Engine->OnMessage = [this](kestrum::PRevEngine&, const std::string& text) { Messages.push_back(text); };
    Engine->OnFileFailed
        = [this](kestrum::PRevEngine&, int, int, const std::string& fileName) { Failed.push_back(fileName); };
    Engine->OnElementCreated = [this](kestrum::PRevEngine&, const MC::ExtensibleModel&) { ++Created; };
    // This program has no working area: the diagrams made are counted instead of opened.
    Engine->OpenDiagram = [this](const MC::UMLClassDiagram&) { ++Opened; };
}

void ReverseTest::TearDown()
{
    // The engine and the package handle are dropped before the base class takes down the program
    // they refer to.
    Engine.reset();
    Target = {};
    Sources.reset();
    KestrumHostTest::TearDown();
}

void ReverseTest::Reverse(const std::map<std::string, std::string>& files)
{
    // The folder is kept in a member so that the files outlive this call; a further call replaces
    // it.
    Sources = std::make_unique<TempDir>();
    for (const auto& [name, text] : files)
        Engine->AddFile(Sources->Write(name, text).string());
    Engine->Execute();
}

MC::UMLModelElement ReverseTest::At(const std::string& path) const
{
    const MC::Model found = Target.FindByRelativePathname(path);
    return found ? found.As<MC::UMLModelElement>() : MC::UMLModelElement();
}

std::vector<std::string> ReverseTest::MessagesWith(const std::string& text) const
{
    std::vector<std::string> found;
    for (const std::string& message : Messages)
        if (message.find(text) != std::string::npos)
            found.push_back(message);
    return found;
}
