#pragma once

#include "framework/model/document.h"

// Common base of the project, unit and model-fragment documents.
class PUMLDocument : public PDocument {
    MORVANE_DECLARE_CLASS(PUMLDocument)
};
