#pragma once

#include <vector>

class PExtensionManager;
class PProfile;

// The profile manager's two lists: every available profile whose file exists, in the
// extension manager's order, under "included" when the project includes a profile of that
// name, else under "available".
struct TProfileLists {
    std::vector<PProfile*> Available;
    std::vector<PProfile*> Included;
};

TProfileLists ListProfiles(const PExtensionManager& extensions);
