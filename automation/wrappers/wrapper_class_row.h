#pragma once

#include "framework/core/class_registry.h"

// A wrapper class by name ("PUMLClassAuto") and the function that makes one.
struct TWrapperClass {
    const char* WrapperClassName;
    PAutoClass Make;
};
