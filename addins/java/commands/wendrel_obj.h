#pragma once

#include "addins/kit/server/add_in_object.h"
#include "addins/kit/server/profile_gate.h"

namespace wendrel {

// The Java add-in's object (class WendrelObj). It binds the running program by the ProgID
// "MORVANE.MorvaneApplication" when it is made and runs the command of action 2: Java code
// generation, behind the gate of the profile "Java" (or the option CREATE_WITH_NO_PROFILE of
// "MORVANESOFTWARE.Java"), in the modal code-generation wizard over the main window; and
// action 3: Java reverse engineering, behind the gate that offers to include the installed
// profile, in its modal wizard. Other action ids do nothing. A failing automation call inside a
// gate refuses it silently.
class TWendrelObj : public kit::PAddInObject {
public:
    explicit TWendrelObj(MComServerModule& module);

    // The gate, with the add-in's texts and boxes.
    kit::TProfileGate Gate() const;

private:
    void GenerateCode();
    void ReverseEngineer();
};

} // namespace wendrel
