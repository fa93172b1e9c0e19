/*
 * Ties the fragment document to its base class and supplies its symbol.
 */
#include "umlmodel/uml_model_fragment_document.h"

MORVANE_DEFINE_CLASS(PUMLModelFragmentDocument, PUMLDocument)

std::string PUMLModelFragmentDocument::GetDocumentSymbol() const
{
    return "MODELFRAGMENT";
}
