#pragma once

#include "addins/kit/server/add_in_object.h"
#include "addins/kit/server/profile_gate.h"

#include <functional>

class QDialog;

namespace dellaq {

// {18936F35-F68E-4D92-AC51-CE481938A23A}: class DellaqObj, ProgID "Dellaq.DellaqObj".
inline constexpr CLSID CLSID_DellaqObj { 0x18936F35, 0xF68E, 0x4D92,
    { 0xAC, 0x51, 0xCE, 0x48, 0x19, 0x38, 0xA2, 0x3A } };
inline constexpr const char* DellaqProgId = "Dellaq.DellaqObj";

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

// The class factory's create function of TDellaqObj in `module`.
HRESULT CreateDellaqObj(MComServerModule& module, REFIID iid, void** object);

} // namespace dellaq
