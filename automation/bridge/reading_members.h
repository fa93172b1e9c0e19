#pragma once

#include "platform/mcom/dispatch.h"

#include <string>
#include <vector>

// Whether a call of member `id` with `flags` on an object whose wrapper interface is `iid` (a
// wrapper of this program) only reads: a property get, a method that reads the model by its
// template (a collection's count, item or index, an attribute or reference read) or a method
// written by hand that is known to read only. Anything else, an unknown interface or member
// included, may change the model, the history, the files or the window.
bool OnlyReads(REFIID iid, DISPID id, WORD flags);

// The members written by hand that count as reads ("IInterface.Member") and that the type
// library does not declare as such: none unless the library and the list drifted apart.
std::vector<std::string> UnknownReadingMembers();
