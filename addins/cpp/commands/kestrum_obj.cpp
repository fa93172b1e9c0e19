#include "addins/cpp/commands/kestrum_obj.h"

#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/cpp/wizards/code_gen_form.h"
#include "addins/cpp/wizards/rev_engine_form.h"
#include "addins/kit/forms/qt_message_boxes.h"

namespace kestrum {

using M = TKestrumMessage;

namespace {

std::function<int(QDialog&)>& WizardRunner()
{
    static std::function<int(QDialog&)> runner;
    return runner;
}

} // namespace

TKestrumObj::TKestrumObj(MComServerModule& module)
    : PAddInObject(module)
{
    SetMessageBoxes(std::make_unique<kit::TQtMessageBoxes>(kit::WindowOfHandle(GetMainWindowHandle())));
    AddAction(2, [this] { GenerateCode(); });
    AddAction(3, [this] { ReverseEngineer(); });
}

void TKestrumObj::SetWizardRunner(std::function<int(QDialog&)> runner)
{
    WizardRunner() = std::move(runner);
}

kit::TProfileGate TKestrumObj::Gate() const
{
    return kit::TProfileGate(GetApplication(), GetMessageBoxes(), "Cpp", "MORVANESOFTWARE.Cpp",
        { Msg(M::ERR_CODE_GEN_PROFILE_NOT_LOADED), Msg(M::QUERY_REVERSE_PROFILE_LOAD),
            Msg(M::ERR_PROFILE_NOT_DEFINED), Msg(M::MSG_DLG_REVERSE_CANCEL) },
        kit::TGateFailures::Raise);
}

void TKestrumObj::GenerateCode()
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
}

void TKestrumObj::ReverseEngineer()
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
}

} // namespace kestrum
