/*
 * Supplies the root name, which must stay equal to the one the fragment input stream checks for.
 */
#include "umlmodel/uml_model_fragment_document_output_stream.h"

std::string PUMLModelFragmentDocumentOutputStream::GetRootName() const
{
    return "MODELFRAGMENT";
}
