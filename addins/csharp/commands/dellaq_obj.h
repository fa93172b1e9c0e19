#pragma once

#include "addins/kit/server/add_in_object.h"
#include "addins/kit/server/profile_gate.h"

#include <functional>

class QDialog;

namespace dellaq {

// The add-in object of Dellaq: action 2 opens C# code generation once the project uses the
// profile "CSharp" (or the option CREATE_WITH_NO_PROFILE allows it), action 3 opens C# reverse
// engineering once its gate passes (offering to include the installed profile); other ids do
// nothing.
// A failing look-up inside a gate counts as no. Its forms and boxes are modal over the
// program's main window.
class TDellaqObj final : public kit::PAddInObject {
public:
    explicit TDellaqObj(MComServerModule& module);

    kit::TProfileGate Gate() const;

    // How the add-in shows a wizard it has prepared: modally (QDialog::exec) unless a test
    // sets another way. Process-wide.
    static void SetWizardRunner(std::function<int(QDialog&)> runner);

private:
    void GenerateCode();
    void ReverseEngineer();
};

} // namespace dellaq
