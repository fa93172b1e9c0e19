#pragma once

#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/csharp/wizards/code_gen_form.h"
#include "addins/csharp/wizards/rev_engine_form.h"
#include "addins/kit/forms/code_engineering_object.h"

#include <functional>

class QDialog;

namespace dellaq {

// The add-in object of Dellaq: C# code generation (action 2) and reverse engineering
// (action 3) behind the gates of the profile "CSharp"; a failing look-up inside a gate counts
// as no.
class TDellaqObj final : public kit::PCodeEngineeringObject<TCodeGenForm, TRevEngineForm, TDellaqMessage> {
public:
    explicit TDellaqObj(MComServerModule& module);

    // How the add-in shows a wizard it has prepared: modally (QDialog::exec) unless a test
    // sets another way. Process-wide.
    static void SetWizardRunner(std::function<int(QDialog&)> runner);

private:
    int ShowWizard(QDialog& wizard) override;
};

} // namespace dellaq
