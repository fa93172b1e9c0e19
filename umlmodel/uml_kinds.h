#pragma once

#include <initializer_list>
#include <string_view>

// Kind tests of the capability rules, by meta-class name: a kind is of kind N when the
// meta-model has a meta class of that exact name and N is its name or the name of one of
// its superclasses. A name that no meta class has is of no kind.
bool IsOfKind(std::string_view kind, std::string_view ancestor);
bool IsOfAnyKind(std::string_view kind, std::initializer_list<std::string_view> ancestors);
