#pragma once

#include "appcore/project/registered_item.h"

#include <string>
#include <vector>

// A ready-made model installed with the program: unit files imported into a package of a
// project, together with the profiles their elements need.
class PFramework : public PRegisteredItem {
public:
    using PRegisteredItem::PRegisteredItem;

    // Full paths, in file order.
    const std::vector<std::string>& GetUnitFiles() const { return FUnitFiles; }
    void SetUnitFiles(std::vector<std::string> files) { FUnitFiles = std::move(files); }

private:
    std::vector<std::string> FUnitFiles;
};
