/*
 * Refuses files of the wrong kind at two points, by the root element's name and by the element
 * read from the body, with the same exception and message.
 */
#include "umlmodel/uml_document_input_stream.h"

#include "framework/model/element.h"
#include "framework/persistence/persistence_exceptions.h"
#include "nls/messages/message_table.h"

void PUMLDocumentInputStream::CheckRoot(std::string_view rootName)
{
    if (rootName != GetRootName())
        throw EInvalidFileFormat(MessageText(TMessageKey::ERR_INVALID_MODEL_FILE));
}

void PUMLDocumentInputStream::CheckDocumentElement(std::string_view kind, std::string_view refusedKind) const
{
    const PElement* element = GetDocumentElement();
    if (!element)
        return;
    // The refused kind is tested separately, so an element that passes as the wanted kind can
    // still be turned away.
    if (!element->IsKindOf(kind) || (!refusedKind.empty() && element->IsKindOf(refusedKind)))
        throw EInvalidFileFormat(MessageText(TMessageKey::ERR_INVALID_MODEL_FILE));
}
