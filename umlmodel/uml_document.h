#pragma once

#include "framework/persistence/document.h"

// Common base of the project, unit and model-fragment documents.
class PUMLDocument : public PDocument {
    MORVANE_DECLARE_CLASS(PUMLDocument)
};
