/*
 * Installs the automation server, then hands control and the exit code to RunMorvane.
 */
#include "automation/program/automation_program.h"
#include "shell/main/program_entry.h"

int main(int argc, char** argv)
{
    InstallAutomationServer();
    return RunMorvane(argc, argv);
}
