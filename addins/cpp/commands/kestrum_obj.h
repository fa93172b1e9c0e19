#pragma once

#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/cpp/wizards/code_gen_form.h"
#include "addins/cpp/wizards/rev_engine_form.h"
#include "addins/kit/forms/code_engineering_object.h"

namespace kestrum {

// The add-in object of Kestrum: C++ code generation (action 2) and reverse engineering
// (action 3) behind the gates of the profile "Cpp"; a failing automation call inside a gate
// fails the command with its message.
class TKestrumObj final : public kit::PCodeEngineeringObject<TCodeGenForm, TRevEngineForm, TKestrumMessage> {
public:
    explicit TKestrumObj(MComServerModule& module);
};

} // namespace kestrum
