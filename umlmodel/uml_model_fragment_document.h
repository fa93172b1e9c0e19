#pragma once

#include "umlmodel/uml_document.h"

// A model-fragment file: one package exported from a project for import into another.
// Lives for one export or import only.
class PUMLModelFragmentDocument : public PUMLDocument {
    MORVANE_DECLARE_CLASS(PUMLModelFragmentDocument)
public:
    std::string GetDocumentSymbol() const override;
};
