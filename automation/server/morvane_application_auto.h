#pragma once

#include "automation/generated/sdk/morvane_application.h"
#include "automation/wrappers/auto_frame.h"

#include <cstdint>
#include <functional>

// The class MorvaneApplication: one instance per client creation, all acting on the program's
// one application object and user interface. While instances live, the program serves (each
// counts once with CoAddRefServerProcess). An instance remembers the update and group
// brackets its client opened and closes those still open when it is released, so a client
// that ends mid-batch never leaves the program holding back its refreshes or undo steps.
class PMorvaneApplicationAuto final : public PAutoFrame<MORVANE::IMorvaneApplication> {
public:
    PMorvaneApplicationAuto();

    // Fired when the last instance is released (a program started for automation ends then).
    static std::function<void()>& OnLastReleased();
    static int GetInstanceCount();

    HRESULT get_Visible(VARIANT_BOOL* Value) override;
    HRESULT put_Visible(VARIANT_BOOL Value) override;
    HRESULT get_UMLFactory(MORVANE::IUMLFactory** Value) override;
    HRESULT get_ProjectManager(MORVANE::IProjectManager** Value) override;
    HRESULT get_SelectionManager(MORVANE::ISelectionManager** Value) override;
    HRESULT get_ElementSelector(MORVANE::IElementSelector** Value) override;
    HRESULT get_MetaModel(MORVANE::IMetaModel** Value) override;
    HRESULT get_ExtensionManager(MORVANE::IExtensionManager** Value) override;
    HRESULT get_ElementListSelector(MORVANE::IElementListSelector** Value) override;
    HRESULT get_EventPublisher(MORVANE::IEventPublisher** Value) override;
    HRESULT GetProject(MORVANE::IUMLProject** ReturnValue) override;
    HRESULT FindByPathname(BSTR Pathname, MORVANE::IElement** ReturnValue) override;
    HRESULT ClearHistory() override;
    HRESULT Undo() override;
    HRESULT Redo() override;
    HRESULT CanUndo(VARIANT_BOOL* ReturnValue) override;
    HRESULT CanRedo(VARIANT_BOOL* ReturnValue) override;
    HRESULT Copy() override;
    HRESULT Cut() override;
    HRESULT Paste() override;
    HRESULT DeleteModel(MORVANE::IModel* AModel) override;
    HRESULT DeleteView(MORVANE::IView* AView) override;
    HRESULT DeleteSelectedModels() override;
    HRESULT DeleteSelectedViews() override;
    HRESULT DeleteSelectedModelsAndViews() override;
    HRESULT GetOptionValue(BSTR SchemaID, BSTR Key, VARIANT* ReturnValue) override;
    HRESULT Log(BSTR Text) override;
    HRESULT BeginUpdate() override;
    HRESULT EndUpdate() override;
    HRESULT EndUpdate2(VARIANT_BOOL CompletelyRebuild, VARIANT_BOOL UseUpdateLock) override;
    HRESULT BeginGroupAction() override;
    HRESULT EndGroupAction() override;
    HRESULT CancelGroupAction() override;
    HRESULT EnableGeneralEditMenu() override;
    HRESULT DisableGeneralEditMenu() override;
    HRESULT OpenDiagram(MORVANE::IDiagram* ADiagram) override;
    HRESULT CloseDiagram(MORVANE::IDiagram* ADiagram) override;
    HRESULT CloseActiveDiagram() override;
    HRESULT CloseAllDiagrams() override;
    HRESULT GetOpenedDiagramAt(int32_t Index, MORVANE::IDiagram** ReturnValue) override;
    HRESULT GetOpenedDiagramCount(int32_t* ReturnValue) override;
    HRESULT SelectInModelExplorer(MORVANE::IModel* AModel) override;
    HRESULT ClearAllMessages() override;
    HRESULT ClearMessages(MORVANE::InformationMessageKind Kind) override;
    HRESULT AddMessageItem(
        MORVANE::InformationMessageKind Kind, BSTR Text, MORVANE::IElement* ElementLink) override;
    HRESULT NavigateWeb(BSTR URL) override;
    HRESULT Exit() override;
    HRESULT get_Handle(int32_t* Value) override;

protected:
    std::string_view GetErrorSource() const override { return "MORVANE.MorvaneApplication"; }

private:
    ~PMorvaneApplicationAuto() override;

    // The caller that made it: the group brackets it opens and ends are that caller's, whoever's
    // request is served when it is called (an add-in's subscriber runs during a client's change).
    uint64_t FCaller = 0;
    int FOpenUpdates = 0;
    int FOpenGroups = 0;
};
