#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dellaq {

// A C# type text in a form in which two texts that name one type alike are equal: blanks left
// out (one kept between two names), "global::" written "::", a type of the System namespace that
// has a keyword by its keyword ("System.String", "global::System.String" and "String" are
// "string"), "Nullable<T>" as "T?", and a generic method's own type parameters (`method`) by
// their places ("``0"). What else the text holds stays as it is. With `modelHead` the text starts
// with the name of a class of the model, which no keyword stands for (a class Object of the model
// is no object).
std::string CSharpTypeKey(
    std::string_view text, const std::vector<std::string_view>& method = {}, bool modelHead = false);

// Whether two keys (CSharpTypeKey) may name one type where both stand: equal, or equal but for
// names of which one is the other qualified further ("List" and "System.Collections.Generic.List";
// a name from the top, "::Shop.Item", only as the longer one). Two names apart stay apart.
bool SameCSharpType(std::string_view a, std::string_view b);

} // namespace dellaq
