#include "addins/cpp/commands/kestrum_obj.h"

namespace kestrum {

namespace {

std::function<int(QDialog&)>& WizardRunner()
{
    static std::function<int(QDialog&)> runner;
    return runner;
}

} // namespace

TKestrumObj::TKestrumObj(MComServerModule& module)
    : PCodeEngineeringObject(module, { "Cpp", "MORVANESOFTWARE.Cpp", kit::TGateFailures::Raise })
{
}

void TKestrumObj::SetWizardRunner(std::function<int(QDialog&)> runner)
{
    WizardRunner() = std::move(runner);
}

int TKestrumObj::ShowWizard(QDialog& wizard)
{
    return WizardRunner() ? WizardRunner()(wizard) : wizard.exec();
}

} // namespace kestrum
