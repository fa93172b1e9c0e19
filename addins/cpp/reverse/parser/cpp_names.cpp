#include "addins/cpp/reverse/parser/cpp_names.h"

namespace kestrum {

int AccessOf(std::string_view text)
{
    if (text == "public")
        return 3;
    if (text == "protected")
        return 2;
    if (text == "private")
        return 1;
    return 0;
}

int ClassKeyOf(std::string_view text)
{
    if (text == "struct")
        return 1;
    if (text == "union")
        return 2;
    if (text == "interface" || text == "_interface" || text == "__interface")
        return 3;
    return 0;
}

int TypeParameterKeyOf(std::string_view text)
{
    return text == "class" ? 0 : 1;
}

std::string CppTypeOfUMLType(std::string_view name)
{
    if (name == "Integer")
        return "int";
    if (name == "Boolean")
        return "bool";
    if (name == "Real")
        return "float";
    if (name == "String")
        return "char*";
    if (name == "Package" || name == "Class" || name == "Interface")
        return "class";
    if (name == "Type")
        return "typename";
    return std::string(name);
}

} // namespace kestrum
