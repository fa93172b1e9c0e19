#pragma once

#include "optionmanager/schema/option_value.h"

struct VARIANT;

// Option values across the server's interfaces. Integers and numbers cross as VT_I4 and
// VT_R8, booleans as VT_BOOL, texts as VT_BSTR; a by-reference variant is read through.
// A value of any other type (an object, an array, an error) becomes null, which no option
// type accepts.
TOptionValue VariantToOptionValue(const VARIANT& value);
// Fills `result`, which must be empty. Raises std::bad_alloc when a text cannot be made.
void OptionValueToVariant(const TOptionValue& value, VARIANT& result);
