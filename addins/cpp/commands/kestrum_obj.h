#pragma once

#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/cpp/wizards/code_gen_form.h"
#include "addins/cpp/wizards/rev_engine_form.h"
#include "addins/kit/forms/code_engineering_object.h"

#include <functional>

class QDialog;

namespace kestrum {

// The add-in object of Kestrum: C++ code generation (action 2) and reverse engineering
// (action 3) behind the gates of the profile "Cpp"; a failing automation call inside a gate
// fails the command with its message.
class TKestrumObj final : public kit::PCodeEngineeringObject<TCodeGenForm, TRevEngineForm, TKestrumMessage> {
public:
    explicit TKestrumObj(MComServerModule& module);

    // How the add-in shows a wizard it has prepared: modally (QDialog::exec) unless a test
    // sets another way. Process-wide.
    static void SetWizardRunner(std::function<int(QDialog&)> runner);

private:
    int ShowWizard(QDialog& wizard) override;
};

} // namespace kestrum
