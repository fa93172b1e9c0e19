#pragma once

#include "appcore/project/approach_manager.h"
#include "appcore/project/framework_manager.h"
#include "appcore/project/project_manager.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui/recording_message_port.h"
#include "umlmodel/uml_factory_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class PMetaModel;
class PUMLNamespace;

// While it lives, no file of the process grows past `bytes`: a full disk on demand, for root
// too (SIGXFSZ is ignored, so a write past the limit fails).
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(unsigned long bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    unsigned long FOldLimit = 0;
    void (*FOldHandler)(int) = nullptr;
};

// Makes each element the meta-model names, appended to its owner, with the kind word and a
// number as its name; remembers every call as "Kind in Owner".
class TRecordingFactory : public PUMLFactoryService {
public:
    PModel* CreateModelByKind(PModel* owner, std::string_view kind, const TCreation& creation) override;
    PUMLDiagram* CreateDiagramByKind(PModel* element, std::string_view kind, PModel*& createdOwner) override;
    void AssignDefaultName(PModel* element, std::string_view word) override;

    std::vector<std::string> Calls;
};

// The program's start-up up to the UML documents, a registry of the test's own, the log
// and the message boxes recorded, and a project manager on the test's approach and
// framework managers and a recording factory. The project is closed after each test and
// whatever else is alive freed; the meta-model goes last.
class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A machine-wide key with string values, as an installer's drop-in gives them; with
    // `raw`, the values are registry texts ("dword:0000002a").
    void Register(const std::string& key, const std::vector<std::pair<std::string, std::string>>& values,
        bool raw = false);
    // A drop-in file of the machine hive, as the build writes them beside the program.
    void WriteDropIn(const std::string& name, const std::string& text);
    // Under "\SOFTWARE\MORVANE SOFTWARE\MORVANE\<list>\<name>" with "Path" and "FileName".
    void RegisterItem(const std::string& list, const std::string& name, const std::filesystem::path& path,
        const std::string& fileName);

    // A new project saved as that file with the packages named, each split off into a unit
    // file "<name>.mvu" beside it (when `units`), all saved; the project stays open.
    void WriteProject(
        const std::filesystem::path& file, const std::vector<std::string>& packages, bool units);
    PUMLPackage* AddPackage(PUMLNamespace* owner, const std::string& name);
    // A framework named `name` in its description file and registered under `key` (the name
    // when empty), of unit files each holding a package of that name with a class
    // "<unit>Class" that depends on the class of the unit before; made through a project of the
    // test's manager that is closed again.
    void InstallFramework(const std::string& name, const std::vector<std::string>& units,
        const std::vector<std::string>& profiles = {}, const std::string& key = {});
    PUMLPackage* FindPackage(const std::string& name) const;

    // Elements alive in the meta-model's instance lists.
    int LiveElementCount() const;
    // The message-box texts shown so far.
    std::vector<std::string> Boxes() const;
    static std::string ReadText(const std::filesystem::path& file);

    TempDir Dir;
    TRecordingMessagePort Port;
    std::vector<std::string> Logs;
    TRecordingFactory Factory;
    PApproachManager Approaches;
    PFrameworkManager Frameworks;
    PProjectManager Manager;

private:
    TempDir FRegistry;
    std::string FRegistryText;
    std::string FPreviousRegistryDir;
};
