/*
 * Hands the command line to RunMorvane and returns its status.
 */
#include "shell/main/program_entry.h"

int main(int argc, char** argv)
{
    return RunMorvane(argc, argv);
}
