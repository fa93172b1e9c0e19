#pragma once

#include "addins/java/messages/wendrel_messages.h"
#include "addins/java/wizards/code_gen_wizard_form.h"
#include "addins/java/wizards/rev_eng_wizard_form.h"
#include "addins/kit/forms/code_engineering_object.h"

namespace wendrel {

// The Java add-in's object (class WendrelObj): Java code generation (action 2) and reverse
// engineering (action 3) behind the gates of the profile "Java". It binds the running program
// by the ProgID "MORVANE.MorvaneApplication"; a failing automation call inside a gate refuses
// it silently, and the code-generation wizard shows its own boxes.
class TWendrelObj final
    : public kit::PCodeEngineeringObject<TCodeGenWizardForm, TRevEngWizardForm, TWendrelMessage> {
public:
    explicit TWendrelObj(MComServerModule& module);
};

} // namespace wendrel
