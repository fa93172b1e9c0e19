#pragma once

#include "platform/testing/scoped_registry_dir.h"
#include "umlmodel/testing/uml_document_fixture.h"
#include "umlmodel/uml_project_document.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class PMetaClass;

// The UML model and its documents with the UML views declared on top, as at start-up.
class UMLViewTest : public UMLDocumentTest {
protected:
    void SetUp() override;

    void TearDown() override;

    // The 76 view meta classes, in declaration order.
    std::vector<PMetaClass*> ViewClasses() const;
    // Installs profile files (registry key, file name) of the folder, by default the test
    // data folder "profiles", in a registry of the test's own and loads them; nothing is
    // included yet.
    void LoadTestProfiles(
        const std::vector<std::pair<std::string, std::string>>& profiles, std::filesystem::path folder = {});

private:
    std::unique_ptr<ScopedRegistryDir> FRegistry;
};
