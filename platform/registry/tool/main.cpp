/*
 * Runs the registry tool on the process's arguments and standard streams.
 */
#include "platform/registry/tool/reg_tool.h"

#include <iostream>

int main(int argc, char** argv)
{
    return RunRegistryTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
