/*
 * Links a document and its root element in both directions, and cuts the link when the document is
 * destroyed.
 */
#include "framework/document.h"

#include "framework/element.h"

MORVANE_DEFINE_CLASS(PDocument, PObject)

PDocument::~PDocument() = default;

void PDocument::BeforeDestruction() { SetDocumentElement(nullptr); }

void PDocument::SetDocumentElement(PElement* element)
{
    if (element == FDocumentElement)
        return;
    PElement* old = FDocumentElement;
    // Cleared before the old element is told, so that a call back with nullptr finds nothing to
    // change and ends at once.
    FDocumentElement = nullptr;
    if (old)
        old->SetDocument(nullptr);
    FDocumentElement = element;
    if (element)
        element->SetDocument(this);
}
