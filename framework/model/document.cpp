/*
 * Keeps a document's link to its root element, its modified state and what was last seen of its
 * file. The root link is set by mutual calls that end once both sides agree. The writable checks
 * find an element's document through its holders.
 */
#include "framework/model/document.h"

#include "framework/core/ordered_set.h"
#include "framework/model/element.h"
#include "framework/model/model_exceptions.h"
#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"

MORVANE_DEFINE_CLASS(PDocument, PObject)

PDocument::PDocument() = default;

PDocument::~PDocument() = default;

void PDocument::BeforeDestruction()
{
    SetDocumentElement(nullptr);
}

std::string PDocument::GetDocumentSymbol() const
{
    return {};
}

void PDocument::SetModified(bool modified)
{
    if (modified == FModified)
        return;
    // Stored before the event, so a handler sees the new state.
    FModified = modified;
    const DocumentEvent& event = modified ? OnModified : OnSaved;
    if (event)
        event(*this);
}

void PDocument::SetDocumentElement(PElement* element)
{
    if (element == FDocumentElement)
        return;
    PElement* old = FDocumentElement;
    // Cleared first: the old root's SetDocument calls back with nil, finds nil here and the
    // exchange stops.
    FDocumentElement = nullptr;
    if (old)
        old->SetDocument(nullptr);
    FDocumentElement = element;
    if (element)
        element->SetDocument(this);
}

void PDocument::RefreshFileStatus()
{
    if (FFileName.empty())
        return;
    if (FileExists(FFileName)) {
        const int64_t time = FileLastWriteTimeNs(FFileName);
        // A stamp of 0 means no earlier sight, so the time is only recorded. With 100 recorded and
        // 120 found, the flag goes up and 120 becomes the new stamp.
        if (FTimeStamp != 0 && FTimeStamp != time)
            FChangedOutside = true;
        FTimeStamp = time;
        FReadOnly = IsFileReadOnly(FFileName);
    } else {
        FModified = true;
        FReadOnly = false;
    }
}

void CheckElementWritable(const PElement* element)
{
    if (!element)
        return;
    const PDocument* document = element->GetContainingDocument();
    if (document && document->IsReadOnly())
        throw EReadOnlyDocument(MessageText(TMessageKey::ERR_READONLY));
}

void CheckElementsWritable(const POrderedSet& elements)
{
    // An object that is no element casts to nil and passes.
    for (PObject* item : elements)
        CheckElementWritable(dynamic_cast<const PElement*>(item));
}
