#include "addins/csharp/commands/dellaq_obj.h"

namespace dellaq {

TDellaqObj::TDellaqObj(MComServerModule& module)
    : PCodeEngineeringObject(module, { "CSharp", "MORVANESOFTWARE.CSharp", kit::TGateFailures::CountAsNo })
{
}

} // namespace dellaq
