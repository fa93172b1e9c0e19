#include "addins/csharp/commands/dellaq_obj.h"

namespace dellaq {

namespace {

std::function<int(QDialog&)>& WizardRunner()
{
    static std::function<int(QDialog&)> runner;
    return runner;
}

} // namespace

TDellaqObj::TDellaqObj(MComServerModule& module)
    : PCodeEngineeringObject(module, { "CSharp", "MORVANESOFTWARE.CSharp", kit::TGateFailures::CountAsNo })
{
}

void TDellaqObj::SetWizardRunner(std::function<int(QDialog&)> runner)
{
    WizardRunner() = std::move(runner);
}

int TDellaqObj::ShowWizard(QDialog& wizard)
{
    return WizardRunner() ? WizardRunner()(wizard) : wizard.exec();
}

} // namespace dellaq
