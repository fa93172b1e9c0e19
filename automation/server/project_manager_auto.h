#pragma once

#include "automation/generated/sdk/project_manager.h"
#include "automation/wrappers/auto_frame.h"

#include <functional>

class PUMLPackage;

// IProjectManager over the application object's project operations, so a client meets the
// same checks, questions and messages as the File menu's user. Package arguments are found by
// GUID among the packages (the project and models included); one that names nothing does
// nothing.
class PProjectManagerAuto final : public PAutoFrame<MORVANE::IProjectManager> {
public:
    using PAutoFrame::PAutoFrame;

    HRESULT get_FileName(BSTR* Value) override;
    HRESULT get_Modified(VARIANT_BOOL* Value) override;
    HRESULT get_UnitsModified(VARIANT_BOOL* Value) override;
    HRESULT get_Project(MORVANE::IUMLProject** Value) override;
    HRESULT GetUnitDocumentCount(int32_t* ReturnValue) override;
    HRESULT GetUnitDocumentAt(int32_t Index, MORVANE::IUMLUnitDocument** ReturnValue) override;
    HRESULT get_ProjectDocument(MORVANE::IUMLProjectDocument** Value) override;
    HRESULT NewProject() override;
    HRESULT NewProjectByApproach(BSTR ApproachName) override;
    HRESULT OpenProject(BSTR FileName) override;
    HRESULT SaveProject() override;
    HRESULT SaveProjectAs(BSTR FileName) override;
    HRESULT SaveAllUnits() override;
    HRESULT CloseProject() override;
    HRESULT ImportFramework(MORVANE::IUMLPackage* OwnerPackage, BSTR FrameworkName) override;
    HRESULT ImportModelFragment(MORVANE::IUMLPackage* OwnerPackage, BSTR FileName) override;
    HRESULT ExportModelFragment(MORVANE::IUMLPackage* APackage, BSTR FileName) override;
    HRESULT SeparateUnit(
        MORVANE::IUMLPackage* APackage, BSTR FileName, MORVANE::IUMLUnitDocument** ReturnValue) override;
    HRESULT MergeUnit(MORVANE::IUMLPackage* APackage) override;
    HRESULT OpenUnit(
        MORVANE::IUMLPackage* ABasePackage, BSTR FileName, MORVANE::IUMLUnitDocument** ReturnValue) override;
    HRESULT DeleteUnit(MORVANE::IUMLPackage* APackage) override;
    HRESULT UpdateDocuments() override;
    HRESULT GetAvailableFrameworkAt(int32_t Index, BSTR* ReturnValue) override;
    HRESULT GetAvailableFrameworkCount(int32_t* ReturnValue) override;
    HRESULT GetAvailableApproachAt(int32_t Index, BSTR* ReturnValue) override;
    HRESULT GetAvailableApproachCount(int32_t* ReturnValue) override;

private:
    // Runs `body` with the package the argument names; a null argument fails, one that names
    // nothing does nothing.
    HRESULT WithPackage(MORVANE::IUMLPackage* argument, const std::function<void(PUMLPackage&)>& body);
};
