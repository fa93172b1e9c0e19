/*
 * Defines the run-time class data of PDataType, a PObject, without a factory.
 */
#include "framework/data_type.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PDataType, PObject)
