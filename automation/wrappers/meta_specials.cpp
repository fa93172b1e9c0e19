/*
 * Rejects list indexes outside 0 to count - 1; an empty list rejects all.
 */
#include "automation/wrappers/meta_specials.h"

void TMetaMembers::CheckIndex(int32_t index, int count)
{
    if (index < 0 || index >= count)
        RaiseListIndexError(index);
}
