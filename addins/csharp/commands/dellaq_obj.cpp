#include "addins/csharp/commands/dellaq_obj.h"

#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/csharp/wizards/code_gen_form.h"
#include "addins/csharp/wizards/rev_engine_form.h"
#include "addins/kit/forms/qt_message_boxes.h"

namespace dellaq {

using M = TDellaqMessage;

namespace {

std::function<int(QDialog&)>& WizardRunner()
{
    static std::function<int(QDialog&)> runner;
    return runner;
}

} // namespace

TDellaqObj::TDellaqObj(MComServerModule& module)
    : PAddInObject(module)
{
    SetMessageBoxes(std::make_unique<kit::TQtMessageBoxes>(kit::WindowOfHandle(GetMainWindowHandle())));
    AddAction(2, [this] { GenerateCode(); });
    AddAction(3, [this] { ReverseEngineer(); });
}

void TDellaqObj::SetWizardRunner(std::function<int(QDialog&)> runner)
{
    WizardRunner() = std::move(runner);
}

kit::TProfileGate TDellaqObj::Gate() const
{
    return kit::TProfileGate(GetApplication(), GetMessageBoxes(), "CSharp", "MORVANESOFTWARE.CSharp",
        { Msg(M::ERR_CODE_GEN_PROFILE_NOT_LOADED), Msg(M::QUERY_REVERSE_PROFILE_LOAD),
            Msg(M::ERR_PROFILE_NOT_DEFINED), Msg(M::MSG_DLG_REVERSE_CANCEL) },
        kit::TGateFailures::CountAsNo);
}

void TDellaqObj::GenerateCode()
{
    if (!Gate().CanGenerateCode())
        return;
    TCodeGenForm form(kit::WindowOfHandle(GetMainWindowHandle()));
    form.SetMessageBoxes(&GetMessageBoxes());
    form.SetApplication(GetApplication());
    form.Prepare();
    if (WizardRunner())
        WizardRunner()(form);
    else
        form.exec();
    form.SetApplication({});
}

void TDellaqObj::ReverseEngineer()
{
    if (!Gate().CanReverseEngineer())
        return;
    TRevEngineForm form(kit::WindowOfHandle(GetMainWindowHandle()));
    form.SetMessageBoxes(&GetMessageBoxes());
    form.SetApplication(GetApplication());
    form.Prepare();
    if (WizardRunner())
        WizardRunner()(form);
    else
        form.exec();
    form.SetApplication({});
}

} // namespace dellaq
