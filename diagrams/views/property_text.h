#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

class PExtensibleModel;

// The property text of an element as property labels and compartment items show it: the
// extra items in order (empty ones left out), then one item per tagged value whose tag definition is found in
// the included profiles, joined by ", " and enclosed in "{" and "}"; empty without items. Booleans show their
// name alone when "True" (a leading "is"/"Is" before an upper-case letter dropped); strings are cut to 20
// characters (not bytes) and their first line; references show the one referenced element's name, collections
// every name.
std::string GetPropertyText(
    const PExtensibleModel* element, std::initializer_list<std::string_view> extraItems = {});
