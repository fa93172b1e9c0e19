/*
 * Supplies the out-of-line class definition for PDataType, whose methods are inline.
 */
#include "framework/extensions/data_type.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PDataType, PObject)
