#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class PRegisteredItem;
class XmlElement;
enum class TMessageKey : uint16_t;

// The parts of framework and approach description files that both read alike. Element
// names are compared exactly, without any namespace prefix; an element that is missing or
// has no text counts as empty.

// Reads the file named by the item's FileName: the root must be named `rootName`, and its
// HEADER must give a NAME and a DISPLAYNAME, which replace the item's (DESCRIPTION may be
// empty). Then `readBody` gets the BODY (a null element when there is none) and decides.
// Any failure to read the file (missing, unreadable, malformed) answers false.
bool ReadDescriptionFile(PRegisteredItem& item, std::string_view rootName,
    const std::function<bool(const XmlElement& body)>& readBody);

// The texts of the list's children named `itemName`, in order, empty ones left out.
std::vector<std::string> ListTexts(const XmlElement& list, std::string_view itemName);

// When the body has IMPORTPROFILES, the item's profile names become its PROFILE texts.
void ReadImportedProfiles(PRegisteredItem& item, const XmlElement& body);

// (registry name, folder, icon file, description file) -> whether the item was kept.
using TRegisteredItemAdder = std::function<bool(const std::string& registryName, const std::string& path,
    const std::string& iconFileName, const std::string& fileName)>;

// Every subkey of the key below HKEY_LOCAL_MACHINE, in the order the registry lists them,
// that has both "Path" and "FileName" goes to `add` with its full paths: the folder (a
// relative one counts from the program's folder), the icon file ("IconFileName" in the
// folder; the folder itself with a trailing separator when none is registered) and the
// description file. The log gets `loadedKey` or `failedKey` with the subkey's name. A
// subkey without those values is passed over silently; one whose values cannot be read
// (wrong type) counts as failed. A missing key adds nothing.
void LoadRegisteredItems(
    std::string_view key, TMessageKey loadedKey, TMessageKey failedKey, const TRegisteredItemAdder& add);
