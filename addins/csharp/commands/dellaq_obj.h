#pragma once

#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/csharp/wizards/code_gen_form.h"
#include "addins/csharp/wizards/rev_engine_form.h"
#include "addins/kit/forms/code_engineering_object.h"

namespace dellaq {

// The add-in object of Dellaq: C# code generation (action 2) and reverse engineering
// (action 3) behind the gates of the profile "CSharp"; a failing look-up inside a gate counts
// as no.
class TDellaqObj final : public kit::PCodeEngineeringObject<TCodeGenForm, TRevEngineForm, TDellaqMessage> {
public:
    explicit TDellaqObj(MComServerModule& module);
};

} // namespace dellaq
