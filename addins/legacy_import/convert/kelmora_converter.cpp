/*
 * Walks a legacy project from its root folder down and rebuilds it in the open project: properties
 * first, then a package per folder and each diagram through the converter of its kind. Folders
 * recurse, and a set of those already visited stops cycles. The converters called on the way come
 * back to the same object for messages, name checks and the map from legacy objects to new
 * elements, which fills up as the import proceeds.
 */
#include "addins/legacy_import/convert/kelmora_converter.h"

#include "addins/legacy_import/convert/diagram_converter.h"
#include "addins/legacy_import/legacy/legacy_structure.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_model_element.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_project.h"
#include "platform/rtl/exceptions.h"

#include <filesystem>

namespace nuvrek {

namespace MC = MORVANE::Client;

// The last line gets its CR LF too: "a" and "b" give "a\r\nb\r\n", and no lines give an empty
// text.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The progress is held by reference and must outlive the converter.
PKelmoraTo2003Converter::PKelmoraTo2003Converter(
    MC::MorvaneApplication application, IImportProgress& progress)
    : FApplication(std::move(application))
    , FProgress(progress)
{
}

void PKelmoraTo2003Converter::ReportMessage(const std::string& text, const MC::Element& element) const
{
    // When the message list refuses the item, control falls through to the log, so the text is not
    // lost with the exception.
    if (element) {
        try {
            FApplication.AddMessageItem(MORVANE::mkGeneral, text, element);
            return;
        } catch (const Exception&) {
            // Without a message list the log still has it.
        }
    }
    try {
        FApplication.Log(text);
    } catch (const Exception&) {
        // Reporting never stops the conversion.
    }
}

void PKelmoraTo2003Converter::ConvertProject(const PProject& project, const MC::UMLProject& target)
{
    const TMessageCatalogue<TNuvrekMessage>& messages = NuvrekMessages();
    ReportMessage(messages.Text(TNuvrekMessage::MSG_STATUS_CONVERT_PJT_INTO));
    if (!project.GetTitle().empty()) {
        target.SetTitle(project.GetTitle());
    } else {
        // The file's name before its last dot; a dot that begins the name does not count.
        const std::string name = std::filesystem::path(project.GetFileName()).filename().string();
        // "plan.v2.prj" gives "plan.v2". For ".prj" the dot is at 0, and for "plan" there is none;
        // in both cases the target keeps the title it had.
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos && dot >= 1)
            target.SetTitle(name.substr(0, dot));
    }
    target.SetAuthor(project.GetAuthor());
    target.SetCopyright(project.GetCopyright());
    target.SetCompany(project.GetCompany());
    target.SetDocumentation(JoinLines(project.GetDocumentation().Lines()));
    target.AddAttachment(project.GetFileName());

    const PFolder* root = project.GetRootFolder();
    if (!root)
        return;
    // The root is marked as well, so a folder that lists the root among its items does not convert
    // it again as a package.
    FFoldersConverted.insert(root);
    MC::UMLPackage topLevel;
    // Diagrams directly in the root have no folder to become their package, so one package is made
    // for all of them at the first one found. This separate pass creates it before any folder is
    // converted; without such diagrams `topLevel` stays empty and is not used.
    for (PObject* item : root->GetItems().Items()) {
        if (dynamic_cast<PDiagram*>(item)) {
            topLevel = FApplication.GetUMLFactory().CreatePackage(target);
            const std::string name = messages.Text(TNuvrekMessage::TXT_AUTO_GEN_PACKAGE_NAME);
            topLevel.SetName(name);
            ReportMessage(messages.Format(TNuvrekMessage::MSG_AUTO_GEN_PACKAGE, { name }), topLevel);
            break;
        }
    }
    for (PObject* item : root->GetItems().Items()) {
        if (auto* folder = dynamic_cast<PFolder*>(item))
            ConvertFolder(*folder, target);
        else if (auto* diagram = dynamic_cast<PDiagram*>(item))
            ConvertDiagram(*diagram, topLevel);
    }
}

void PKelmoraTo2003Converter::ConvertFolder(const PFolder& folder, const MC::UMLNamespace& owner)
{
    // A damaged project may name a folder inside itself: each folder is converted once.
    if (!FFoldersConverted.insert(&folder).second)
        return;
    const MC::UMLPackage package = FApplication.GetUMLFactory().CreatePackage(owner);
    // Named only after the check: the program refuses a name with "::" in it.
    package.SetDocumentation(JoinLines(folder.GetDocumentation().Lines()));
    package.SetName("");
    // NameCheck changes its argument, so it works on a copy and the report can show both the old
    // and the new name.
    std::string name = folder.GetName();
    const bool kept = NameCheck(package, name);
    package.SetName(name);
    if (!kept)
        ReportMessage(
            FormatMsg(TNuvrekMessage::MSG_CONFLICT_NAME_CHANGED, { folder.GetName(), name }), package);
    for (PObject* item : folder.GetItems().Items()) {
        if (auto* sub = dynamic_cast<PFolder*>(item))
            ConvertFolder(*sub, package);
        else if (auto* diagram = dynamic_cast<PDiagram*>(item))
            ConvertDiagram(*diagram, package);
    }
}

void PKelmoraTo2003Converter::ConvertDiagram(PDiagram& diagram, const MC::Model& owner)
{
    const TMessageCatalogue<TNuvrekMessage>& messages = NuvrekMessages();
    ReportMessage(messages.Format(TNuvrekMessage::MSG_STATUS_CONVERT_DGM, { diagram.GetFileName() }));
    FProgress.SetConvertingText(messages.Text(TNuvrekMessage::TXT_STATUS_CONVERT_DGM));
    FProgress.ResetConverting();
    // A diagram of unspecified kind is only logged, and the import goes on with the next item.
    if (diagram.GetKind() == static_cast<int32_t>(TLegacyDiagramKind::Unspecified))
        ReportMessage(messages.Text(TNuvrekMessage::MSG_UNSPECIFIED_DGM));
    else
        ConvertDiagramOfKind(*this, diagram, owner);
    // Reached for a skipped diagram as well, so the bar ends full either way; an exception from
    // the converter passes it by.
    FProgress.SetConvertingProgress(1, 1, "completed");
    FProgress.SetConvertingText(messages.Text(TNuvrekMessage::MSG_STATUS_CONVERT_DGM_COMPLETED));
}

bool PKelmoraTo2003Converter::NameCheck(const MC::Model& element, std::string& name) const
{
    bool kept = true;
    if (name.find("::") != std::string::npos) {
        name = Msg(TNuvrekMessage::TXT_INVALID_NAME_CHANGED_TO);
        kept = false;
    }
    // Empty names are not compared, so several unnamed classifiers may share a namespace.
    if (!name.empty() && element.IsKindOf("UMLClassifier")) {
        try {
            const MC::UMLNamespace space = element.As<MC::UMLModelElement>().GetNamespace();
            std::string distinguisher = Msg(TNuvrekMessage::TXT_NAME_DISTINGUISHER);
            // An empty distinguisher from a language file would never end the search.
            if (distinguisher.empty())
                distinguisher = "_";
            // Repeats until the name is free: with "Order" and "Order_" taken and "_" as
            // distinguisher, "Order" becomes "Order__". Each round makes the name longer.
            while (space.ContainsName(name)) {
                name += distinguisher;
                kept = false;
            }
        } catch (const Exception&) {
            // No namespace to compare with.
        }
    }
    return kept;
}

MC::Element PKelmoraTo2003Converter::Counterpart(const PObject* object) const
{
    // Uses find and not the index operator, so asking for an object not yet converted adds no
    // entry.
    const auto found = FCounterparts.find(object);
    return found == FCounterparts.end() ? MC::Element() : found->second;
}

// A null object is ignored, and a second call for the same object replaces the first element. The
// keys are bare addresses, so the legacy objects must stay alive as long as the map is consulted.
void PKelmoraTo2003Converter::SetCounterpart(const PObject* object, const MC::Element& element)
{
    if (object)
        FCounterparts[object] = element;
}

} // namespace nuvrek
