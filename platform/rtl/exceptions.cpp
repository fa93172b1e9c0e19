/*
 * Throws the list index failure with the rejected index written in decimal.
 */
#include "platform/rtl/exceptions.h"

#include <string>

void RaiseListIndexError(long long index)
{
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}
