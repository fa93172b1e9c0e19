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
// A name as the source spells it, made one line: comments dropped, and of its blanks only one
// kept between two words or after a comma ("Map<\n  int, // keys\n  V >" is "Map<int, V>").
std::string NormalizedName(std::string_view text);

} // namespace kestrum
