#pragma once

#include "addins/legacy_import/legacy/import_progress.h"
#include "automation/generated/client/element.h"
#include "automation/generated/client/model.h"
#include "automation/generated/client/morvane_application.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace MORVANE::Client {
class UMLNamespace;
class UMLProject;
} // namespace MORVANE::Client

namespace nuvrek {

class PDiagram;
class PFolder;
class PObject;
class PProject;

// Turns what the reader read into elements of the open project through the program's
// automation: the project's properties, a package per folder and each diagram by the
// converter of its kind. It also carries what every converter shares during one import: the
// messages to the user, the name check and the counterparts of the legacy objects converted.
class PKelmoraTo2003Converter {
public:
    PKelmoraTo2003Converter(MORVANE::Client::MorvaneApplication application, IImportProgress& progress);

    const MORVANE::Client::MorvaneApplication& GetApplication() const { return FApplication; }
    IImportProgress& Progress() const { return FProgress; }

    // A message linked to `element` in the message list, or a log line without one; never fails.
    void ReportMessage(const std::string& text, const MORVANE::Client::Element& element = {}) const;

    void ConvertProject(const PProject& project, const MORVANE::Client::UMLProject& target);
    void ConvertFolder(const PFolder& folder, const MORVANE::Client::UMLNamespace& owner);
    // Hands the diagram to the converter of its kind; a failure that leaves the converter ends
    // the import.
    void ConvertDiagram(PDiagram& diagram, const MORVANE::Client::Model& owner);

    // A name that contains "::" becomes "Name-changed"; a classifier's name gets "_" appended
    // while its namespace holds the name. False when `name` was changed.
    bool NameCheck(const MORVANE::Client::Model& element, std::string& name) const;

    // What a legacy view or element became; empty before it was converted.
    MORVANE::Client::Element Counterpart(const PObject* object) const;
    void SetCounterpart(const PObject* object, const MORVANE::Client::Element& element);

private:
    MORVANE::Client::MorvaneApplication FApplication;
    IImportProgress& FProgress;
    std::unordered_map<const PObject*, MORVANE::Client::Element> FCounterparts;
    std::unordered_set<const PFolder*> FFoldersConverted;
};

// Lines each followed by CR LF, as documentation texts are kept.
std::string JoinLines(const std::vector<std::string>& lines);

} // namespace nuvrek
