#pragma once

#include "appcore/project/registered_item.h"

#include <memory>

class PModelStructureNode;

// A template for the structure of a new project, installed with the program. Its profile
// names stay with it: creating a project from it includes none of them.
class PApproach : public PRegisteredItem {
public:
    PApproach(std::string registryName, std::string path, std::string iconFileName, std::string fileName);
    ~PApproach() override;

    // The root of the structure (its own name and kind mean nothing); owned.
    PModelStructureNode& GetModelStructure() const { return *FModelStructure; }

private:
    std::unique_ptr<PModelStructureNode> FModelStructure;
};
