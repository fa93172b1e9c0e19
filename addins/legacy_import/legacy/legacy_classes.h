#pragma once

namespace nuvrek {

class PClassRegistry;

// The library's one registry, filled with every legacy class at its first use: the only class
// names an object of a file may carry.
const PClassRegistry& LegacyClasses();

} // namespace nuvrek
