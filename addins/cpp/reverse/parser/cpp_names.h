#pragma once

#include <string>
#include <string_view>

// The text rules the C++ reader and generator share. Every comparison is exact, letter case
// included.
namespace kestrum {

// "public" 3, "protected" 2, "private" 1, anything else 0 (no access written).
int AccessOf(std::string_view text);
// "class" 0, "struct" 1, "union" 2, "interface", "_interface", "__interface" 3, else 0.
int ClassKeyOf(std::string_view text);
// "class" 0, anything else ("typename") 1.
int TypeParameterKeyOf(std::string_view text);
// The C++ type a UML type name stands for ("Integer" is "int"); other names unchanged.
std::string CppTypeOfUMLType(std::string_view name);

} // namespace kestrum
