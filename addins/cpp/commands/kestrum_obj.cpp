/*
 * Ties the add-in object to its server module and gate settings.
 */
#include "addins/cpp/commands/kestrum_obj.h"

namespace kestrum {

TKestrumObj::TKestrumObj(MComServerModule& module)
    : PCodeEngineeringObject(module, { "Cpp", "MORVANESOFTWARE.Cpp", kit::TGateFailures::Raise })
{
}

} // namespace kestrum
