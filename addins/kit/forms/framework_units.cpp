/*
 * Collects the unit files listed by the frameworks registered on the machine, and tells whether a
 * file is among them. LoadFrameworkUnits goes from each registry subkey to that framework's XML
 * document and its UNIT entries. Both functions normalize paths the same way, which lets them be
 * compared as text.
 */
#include "addins/kit/forms/framework_units.h"

#include "platform/registry/registry.h"
#include "platform/rtl/strings.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_element.h"

#include <filesystem>

namespace kit {

namespace {

constexpr std::string_view kFrameworksKey = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Frameworks";

// Registry texts may separate folders with "\".
std::filesystem::path Joined(std::string_view folder, std::string_view name)
{
    // Folder "Lib\X" with name "..\A" gives Lib/X/../A, normalized to Lib/A. An absolute name
    // replaces the folder.
    return (std::filesystem::path(ReplaceAll(folder, "\\", "/")) / ReplaceAll(name, "\\", "/"))
        .lexically_normal();
}

} // namespace

std::vector<std::string> LoadFrameworkUnits()
{
    std::vector<std::string> units;
    // The try encloses the whole loop, so an exception from one framework also ends the reading of
    // those after it.
    try {
        TRegistry registry(HKEY_LOCAL_MACHINE);
        if (!registry.OpenKeyReadOnly(kFrameworksKey) || !registry.HasSubKeys())
            return units;
        for (const std::string& name : registry.GetKeyNames()) {
            TRegistry framework(HKEY_LOCAL_MACHINE);
            if (!framework.OpenKeyReadOnly(std::string(kFrameworksKey) + "\\" + name))
                continue;
            const std::string path = framework.ReadString("Path");
            const XmlDocument document
                = XmlDocument::LoadFromFile(Joined(path, framework.ReadString("FileName")));
            const XmlElement body = document.DocumentElement().FindChild("BODY");
            if (!body)
                continue;
            const XmlElement models = body.FindChild("FRAMEWORKMODELS");
            if (!models)
                return units;
            for (const XmlElement& unit : models.Children())
                if (unit.LocalName() == "UNIT")
                    units.push_back(Joined(path, unit.Text().value_or(std::string())).string());
        }
    } catch (const std::exception&) {
        // What was found before the failure stays.
    }
    return units;
}

bool IsFrameworkUnitFile(const std::vector<std::string>& units, std::string_view fileName)
{
    // Normalizing is purely lexical: the file need not exist, links are not resolved, and a
    // relative name stays relative.
    const std::string normal
        = std::filesystem::path(ReplaceAll(fileName, "\\", "/")).lexically_normal().string();
    for (const std::string& unit : units)
        if (SameText(unit, normal))
            return true;
    return false;
}

} // namespace kit
