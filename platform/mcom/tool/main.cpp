/*
 * Hands the words after the program name to RunRegsvrTool and exits with its status.
 */
#include "platform/mcom/tool/regsvr_tool.h"

#include <iostream>

int main(int argc, char** argv)
{
    return RunRegsvrTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
