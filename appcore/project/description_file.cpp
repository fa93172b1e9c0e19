/*
 * Finds the items registered on the machine and reads the part of their description files that
 * frameworks and approaches share. LoadRegisteredItems turns the values of each registry subkey
 * into full paths and hands them to an adder, whose reader comes back through ReadDescriptionFile
 * with a callback for its own BODY. A bad file or a registry value of the wrong type costs only
 * the item it belongs to.
 */
#include "appcore/project/description_file.h"

#include "appcore/project/registered_item.h"
#include "framework/core/log_manager.h"
#include "nls/messages/message_table.h"
#include "platform/files/paths.h"
#include "platform/registry/registry.h"
#include "platform/xml/xml_document.h"

#include <exception>
#include <filesystem>

namespace {

std::string TextOf(const XmlElement& element)
{
    return element.Text().value_or(std::string());
}

bool ReadFile(PRegisteredItem& item, std::string_view rootName,
    const std::function<bool(const XmlElement& body)>& readBody)
{
    const XmlDocument document = XmlDocument::LoadFromFile(item.GetFileName());
    const XmlElement root = document.DocumentElement();
    if (!root || root.LocalName() != rootName)
        return false;
    const XmlElement header = root.FindChild("HEADER");
    // A missing HEADER counts as empty, so such a file is refused at this NAME test.
    std::string name = TextOf(header.FindChild("NAME"));
    if (name.empty())
        return false;
    std::string displayName = TextOf(header.FindChild("DISPLAYNAME"));
    if (displayName.empty())
        return false;
    // Both names are known before the item is touched, so a bad header leaves it unchanged; when
    // readBody fails, the new names stay in it.
    item.SetName(std::move(name));
    item.SetDisplayName(std::move(displayName));
    item.SetDescription(TextOf(header.FindChild("DESCRIPTION")));
    return readBody(root.FindChild("BODY"));
}

} // namespace

bool ReadDescriptionFile(PRegisteredItem& item, std::string_view rootName,
    const std::function<bool(const XmlElement& body)>& readBody)
{
    // The try spans readBody as well, so a standard exception thrown by the caller's callback also
    // becomes false.
    try {
        return ReadFile(item, rootName, readBody);
    } catch (const std::exception&) {
        // Whatever is wrong with the file only means that the item is not installed.
        return false;
    }
}

std::vector<std::string> ListTexts(const XmlElement& list, std::string_view itemName)
{
    std::vector<std::string> texts;
    for (XmlElement child = list.FirstChild(); child; child = child.NextSibling())
        if (child.LocalName() == itemName)
            if (std::string text = TextOf(child); !text.empty())
                texts.push_back(std::move(text));
    return texts;
}

void ReadImportedProfiles(PRegisteredItem& item, const XmlElement& body)
{
    if (const XmlElement profiles = body.FindChild("IMPORTPROFILES"))
        item.SetProfileNames(ListTexts(profiles, "PROFILE"));
}

void LoadRegisteredItems(
    std::string_view key, TMessageKey loadedKey, TMessageKey failedKey, const TRegisteredItemAdder& add)
{
    namespace fs = std::filesystem;
    TRegistry registry(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly(key))
        return;
    for (const std::string& name : registry.GetKeyNames()) {
        // The names were asked for once, before this call moves the registry object from the
        // parent key to a subkey.
        if (!registry.OpenKeyReadOnly(std::string(key) + "\\" + name))
            continue;
        bool kept = false;
        try {
            if (!registry.ValueExists("Path") || !registry.ValueExists("FileName"))
                continue;
            const fs::path folder = ResolvePath(ProgramDir(), registry.ReadString("Path"));
            const fs::path file = ResolvePath(folder, registry.ReadString("FileName"));
            const std::string iconName = registry.ReadString("IconFileName");
            // Joining an empty name adds just the separator: "/a/b" becomes "/a/b/".
            const fs::path icon = iconName.empty() ? folder / "" : ResolvePath(folder, iconName);
            // Only registry errors are caught here, so `add` must answer false for its own
            // failures; any other exception ends the whole load.
            kept = add(name, folder.string(), icon.string(), file.string());
        } catch (const ERegistryException&) {
            // A value of the wrong type: this item fails, the others still load.
            kept = false;
        }
        GlobalLogManager().Log(FormatMessageText(kept ? loadedKey : failedKey, { name }));
    }
}
