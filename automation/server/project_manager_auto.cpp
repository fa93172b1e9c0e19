/*
 * Carries a client's project calls to the application object. Reads hand a lambda to TextResult,
 * ValueResult or ObjectResult together with the client's out pointer; actions run inside Guard,
 * where a throw is how a body reports failure. Calls that name a package go through WithPackage,
 * which finds it before the body runs. New, open and close share RefuseClose for a project that
 * stayed open, and it depends on what the current TClientCall has recorded. The framework and
 * approach lists are read from their global managers, not from the application object.
 */
#include "automation/server/project_manager_auto.h"

#include "appcore/application/morvane_application.h"
#include "appcore/project/approach_manager.h"
#include "appcore/project/framework_manager.h"
#include "automation/generated/sdk/uml_package.h"
#include "automation/generated/sdk/uml_project.h"
#include "automation/generated/sdk/uml_project_document.h"
#include "automation/generated/sdk/uml_unit_document.h"
#include "automation/server/automation_host.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_document.h"

namespace {

// The global is read afresh on each call and not kept, so a manager freed between two calls is
// noticed. Callers use this inside the lambda they pass on, which puts the throw within the result
// helper.
const PFrameworkManager& Frameworks()
{
    const PFrameworkManager* frameworks = GlobalFrameworkManager();
    if (!frameworks)
        throw Exception("The framework manager is not running");
    return *frameworks;
}

const PApproachManager& Approaches()
{
    const PApproachManager* approaches = GlobalApproachManager();
    if (!approaches)
        throw Exception("The approach manager is not running");
    return *approaches;
}

// A close refused (the project left open) fails the client's call: with the question the
// user declined or nobody could answer when there was one, else with that the project stayed
// open (the user answered Yes and then cancelled the Save As dialog, or the save failed).
void RefuseClose()
{
    // Innermost gives null when no client call is in progress, which counts as nothing recorded.
    // With a kept or declined question on record this returns without throwing, so a caller must
    // not take a return for success.
    const TClientCall* call = TClientCall::Innermost();
    if (!call || (call->GetKept().empty() && call->GetDeclined().empty()))
        throw Exception(MessageText(TMessageKey::ERR_PROJECT_NOT_CLOSED));
}

// New and open close the project first as CloseProject does; a refused close ends them.
bool ProjectClosed()
{
    if (AutoApplication().CloseProject())
        return true;
    RefuseClose();
    // Still reached when RefuseClose found a recorded question and returned; the false keeps
    // NewProject from going on over the project left open.
    return false;
}

} // namespace

// The body runs before Guard returns, so callers may capture their own parameters by reference,
// and a throw from the body leaves through the same Guard as the null check.
HRESULT PProjectManagerAuto::WithPackage(
    MORVANE::IUMLPackage* argument, const std::function<void(PUMLPackage&)>& body)
{
    return Guard([&] {
        if (!argument)
            throw Exception("A package is required");
        // dynamic_cast gives null both for nothing found and for an element that is not a package;
        // either way the body is skipped and nothing is thrown.
        if (auto* package = dynamic_cast<PUMLPackage*>(ResolveElement(argument, "UMLPackage")))
            body(*package);
    });
}

HRESULT PProjectManagerAuto::get_FileName(BSTR* Value)
{
    return TextResult(*this, Value, [] { return AutoApplication().GetFileName(); });
}

HRESULT PProjectManagerAuto::get_Modified(VARIANT_BOOL* Value)
{
    return ValueResult(
        *this, Value, [] { return AutoApplication().IsModified() ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT PProjectManagerAuto::get_UnitsModified(VARIANT_BOOL* Value)
{
    return ValueResult(
        *this, Value, [] { return AutoApplication().IsUnitsModified() ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT PProjectManagerAuto::get_Project(MORVANE::IUMLProject** Value)
{
    return ObjectResult(*this, Value, [] { return AutoApplication().GetProject(); });
}

HRESULT PProjectManagerAuto::GetUnitDocumentCount(int32_t* ReturnValue)
{
    return ValueResult(*this, ReturnValue, [] { return AutoApplication().GetUnitDocumentCount(); });
}

HRESULT PProjectManagerAuto::GetUnitDocumentAt(int32_t Index, MORVANE::IUMLUnitDocument** ReturnValue)
{
    // Index is passed on as given; no range check is made on this side.
    return ObjectResult(*this, ReturnValue, [&] { return AutoApplication().GetUnitDocumentAt(Index); });
}

HRESULT PProjectManagerAuto::get_ProjectDocument(MORVANE::IUMLProjectDocument** Value)
{
    return ObjectResult(*this, Value, [] { return AutoApplication().GetProjectDocument(); });
}

HRESULT PProjectManagerAuto::NewProject()
{
    return Guard([] {
        if (ProjectClosed())
            AutoApplication().NewProject("");
    });
}

HRESULT PProjectManagerAuto::NewProjectByApproach(BSTR ApproachName)
{
    return Guard([&] {
        if (ProjectClosed())
            AutoApplication().NewProject(BstrToUtf8(ApproachName));
    });
}

HRESULT PProjectManagerAuto::OpenProject(BSTR FileName)
{
    return Guard([&] {
        // The application object's own OpenProject does the closing here, so ProjectClosed is not
        // called first. A false result is handled as a refused close, and the default diagrams are
        // opened only once the project is.
        if (AutoApplication().OpenProject(BstrToUtf8(FileName)))
            AutomationHost().OpenDefaultDiagrams();
        else
            RefuseClose();
    });
}

HRESULT PProjectManagerAuto::SaveProject()
{
    return Guard([] { AutoApplication().SaveProject(); });
}

HRESULT PProjectManagerAuto::SaveProjectAs(BSTR FileName)
{
    return Guard([&] { AutoApplication().SaveProjectAs(BstrToUtf8(FileName)); });
}

HRESULT PProjectManagerAuto::SaveAllUnits()
{
    return Guard([] { AutoApplication().SaveAllUnits(); });
}

HRESULT PProjectManagerAuto::CloseProject()
{
    // The bool can be dropped: a refusal has by then either thrown or left its question on the
    // client call.
    return Guard([] { ProjectClosed(); });
}

HRESULT PProjectManagerAuto::ImportFramework(MORVANE::IUMLPackage* OwnerPackage, BSTR FrameworkName)
{
    return WithPackage(OwnerPackage, [&](PUMLPackage& package) {
        AutoApplication().ImportFramework(&package, BstrToUtf8(FrameworkName));
    });
}

HRESULT PProjectManagerAuto::ImportModelFragment(MORVANE::IUMLPackage* OwnerPackage, BSTR FileName)
{
    return WithPackage(OwnerPackage,
        [&](PUMLPackage& package) { AutoApplication().ImportModelFragment(&package, BstrToUtf8(FileName)); });
}

HRESULT PProjectManagerAuto::ExportModelFragment(MORVANE::IUMLPackage* APackage, BSTR FileName)
{
    return WithPackage(APackage,
        [&](PUMLPackage& package) { AutoApplication().ExportModelFragment(&package, BstrToUtf8(FileName)); });
}

HRESULT PProjectManagerAuto::SeparateUnit(
    MORVANE::IUMLPackage* APackage, BSTR FileName, MORVANE::IUMLUnitDocument** ReturnValue)
{
    // The out pointer is checked and cleared before WithPackage, because a package that names
    // nothing skips the body: the client then gets null along with a call that did not fail.
    if (!ReturnValue)
        return E_POINTER;
    *ReturnValue = nullptr;
    return WithPackage(APackage, [&](PUMLPackage& package) {
        HandOut(AutoApplication().SeparateUnit(&package, BstrToUtf8(FileName)), ReturnValue);
    });
}

HRESULT PProjectManagerAuto::MergeUnit(MORVANE::IUMLPackage* APackage)
{
    return WithPackage(APackage, [](PUMLPackage& package) { AutoApplication().MergeUnit(&package); });
}

HRESULT PProjectManagerAuto::OpenUnit(
    MORVANE::IUMLPackage* ABasePackage, BSTR FileName, MORVANE::IUMLUnitDocument** ReturnValue)
{
    // Same order as SeparateUnit: null is stored first, so it stands when the body is skipped or
    // throws.
    if (!ReturnValue)
        return E_POINTER;
    *ReturnValue = nullptr;
    return WithPackage(ABasePackage, [&](PUMLPackage& package) {
        HandOut(AutoApplication().OpenUnit(&package, BstrToUtf8(FileName)), ReturnValue);
    });
}

HRESULT PProjectManagerAuto::DeleteUnit(MORVANE::IUMLPackage* APackage)
{
    return WithPackage(APackage, [](PUMLPackage& package) { AutoApplication().DeleteUnit(&package); });
}

HRESULT PProjectManagerAuto::UpdateDocuments()
{
    return Guard([] {
        // The host is told after the update has returned; if the update throws, DocumentsUpdated
        // is not called.
        AutoApplication().UpdateDocuments();
        AutomationHost().DocumentsUpdated();
    });
}

// The names listed are those ImportFramework and NewProjectByApproach accept.
HRESULT PProjectManagerAuto::GetAvailableFrameworkAt(int32_t Index, BSTR* ReturnValue)
{
    return TextResult(
        *this, ReturnValue, [&] { return Frameworks().GetAvailableFrameworkAt(Index)->GetName(); });
}

HRESULT PProjectManagerAuto::GetAvailableFrameworkCount(int32_t* ReturnValue)
{
    return ValueResult(*this, ReturnValue, [] { return Frameworks().GetAvailableFrameworkCount(); });
}

HRESULT PProjectManagerAuto::GetAvailableApproachAt(int32_t Index, BSTR* ReturnValue)
{
    return TextResult(
        *this, ReturnValue, [&] { return Approaches().GetAvailableApproachAt(Index)->GetName(); });
}

HRESULT PProjectManagerAuto::GetAvailableApproachCount(int32_t* ReturnValue)
{
    return ValueResult(*this, ReturnValue, [] { return Approaches().GetAvailableApproachCount(); });
}
