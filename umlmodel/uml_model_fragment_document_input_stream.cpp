/*
 * Makes the fragment document, but only once the body's element has passed the kind check.
 */
#include "umlmodel/uml_model_fragment_document_input_stream.h"

#include "umlmodel/uml_model_fragment_document.h"

PObjectPtr<PDocument> PUMLModelFragmentDocumentInputStream::CreateDocument()
{
    CheckDocumentElement("UMLPackage", "UMLProject");
    return PObjectPtr<PDocument>(new PUMLModelFragmentDocument);
}
