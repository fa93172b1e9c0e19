#include "framework/framework_startup.h"

#include "framework/core_unit.h"
#include "framework/extension_unit.h"
#include "framework/log_manager.h"
#include "framework/view_unit.h"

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
