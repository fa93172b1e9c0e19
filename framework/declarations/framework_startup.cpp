#include "framework/declarations/framework_startup.h"

#include "framework/core/log_manager.h"
#include "framework/declarations/core_unit.h"
#include "framework/declarations/extension_unit.h"
#include "framework/declarations/view_unit.h"

void InitializeFramework()
{
    InitializeCore();
    InitializeViews();
    GlobalLogManager();
    InitializeExtensions();
}

// The log manager lives as long as the program: lines logged during shut-down still go out.
void FinalizeFramework()
{
    FinalizeExtensions();
    FinalizeCore();
}
