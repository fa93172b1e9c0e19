#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dellaq {

// The type argument list of the last name of a C# type text, without its angle brackets, with
// blanks as the generator writes them: "int, List<C>" for "A<int>.B<int,List< C >>[]", empty for
// "A<int>.B" and "int".
std::string LastTypeArguments(std::string_view text);

// The arguments of a type argument list, each without the blanks around it: "int" and
// "Map<K, V>" for "int, Map<K, V>"; none for "".
std::vector<std::string> SplitTypeArguments(std::string_view arguments);

} // namespace dellaq
