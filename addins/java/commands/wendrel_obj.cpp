/*
 * Builds the Java add-in's object by handing its fixed profile to the shared base class.
 */
#include "addins/java/commands/wendrel_obj.h"

namespace wendrel {

TWendrelObj::TWendrelObj(MComServerModule& module)
    : PCodeEngineeringObject(module,
        { "Java", "MORVANESOFTWARE.Java", kit::TGateFailures::Refuse, kit::TApplicationBinding::ByProgId,
            kit::TWizardHandOver::Own })
{
}

} // namespace wendrel
