/*
 * Fills a framework from its description file through the shared reader, taking the profiles and
 * then the unit files as full paths.
 */
#include "appcore/project/framework_reader.h"

#include "appcore/project/description_file.h"
#include "appcore/project/framework.h"
#include "platform/files/paths.h"
#include "platform/xml/xml_element.h"

bool PFrameworkReader::ReadFrameworkFile(PFramework& framework)
{
    return ReadDescriptionFile(framework, "MORVANEFRAMEWORK", [&](const XmlElement& body) {
        ReadImportedProfiles(framework, body);
        // Without FRAMEWORKMODELS the unit list stays as it was and the framework still counts as
        // read.
        if (const XmlElement models = body.FindChild("FRAMEWORKMODELS")) {
            std::vector<std::string> files;
            for (const std::string& text : ListTexts(models, "UNIT"))
                files.push_back(ResolvePath(framework.GetPath(), text).string());
            framework.SetUnitFiles(std::move(files));
        }
        return true;
    });
}
