#include "umlmodel/uml_document_input_stream.h"

#include "framework/element.h"
#include "framework/messages.h"
#include "framework/persistence_exceptions.h"

void PUMLDocumentInputStream::CheckDocumentElement(std::string_view kind, std::string_view refusedKind) const
{
    const PElement* element = GetDocumentElement();
    if (!element)
        return;
    if (!element->IsKindOf(kind) || (!refusedKind.empty() && element->IsKindOf(refusedKind)))
        throw EInvalidFileFormat(FrameworkMessage("ERR_INVALID_MODEL_FILE"));
}
