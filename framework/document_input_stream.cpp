/*
 * Loads a document from an XML file: Load parses the whole file, passes the header and body to
 * their readers, and wraps the element read from the body in a new document. The root element
 * travels from ReadBody to Load through FDocumentElement. Progress is reported on the way as
 * positions 0 to 6.
 */
#include "framework/document_input_stream.h"

#include "framework/document.h"
#include "framework/element.h"
#include "framework/messages.h"
#include "framework/object_xml_reader.h"
#include "framework/persistence_exceptions.h"
#include "framework/reference_resolver.h"
#include "platform/files/file_io.h"

#include <filesystem>

// An empty name stays empty, so that Load reports it as not found instead of resolving it against
// the current folder.
PDocumentInputStream::PDocumentInputStream(const std::string& fileName, PReferenceResolver* resolver)
    : FFileName(fileName.empty() ? fileName : std::filesystem::absolute(fileName).lexically_normal().string()),
      FResolver(resolver)
{
}

PDocumentInputStream::~PDocumentInputStream() = default;

std::string PDocumentInputStream::GetFolder() const
{
    return std::filesystem::path(FFileName).parent_path().string();
}

void PDocumentInputStream::Progress(int position)
{
    if (OnProgress)
        OnProgress(*this, FFileName, 6, position);
}

void PDocumentInputStream::ReadHeader(const XmlElement&) {}

void PDocumentInputStream::ReadBody(const XmlElement& body)
{
    PXMLObjectReader reader(body, FResolver);
    // References met while reading go through the resolver, if there is one; the root is read with
    // no owner given.
    FDocumentElement = reader.ReadObject("DocumentElement", nullptr);
}

PObjectPtr<PDocument> PDocumentInputStream::Load()
{
    if (FFileName.empty() || !FileExists(FFileName))
        throw EFileNotFound(FrameworkMessage("ERR_FILE_NOT_FOUND", {FFileName}));
    Progress(0);
    // The parser's load states: loading, then loaded, interactive and complete at once
    // (parsing runs to the end before anything is read).
    Progress(1);
    FXml = XmlDocument::LoadFromFile(FFileName);
    for (int state = 2; state <= 4; ++state)
        Progress(state);

    const XmlElement root = FXml.DocumentElement();
    // Remembers how long the queue was, since it may hold references from earlier loads. With 5
    // queued before and 3 added here, a failure cuts it back to 5.
    const int queuedBefore = FResolver ? FResolver->GetItemCount() : 0;
    FDocumentElement = nullptr;
    ReadHeader(root.FindChild("HEADER"));
    Progress(5);
    ReadBody(root.FindChild("BODY"));
    try {
        PObjectPtr<PDocument> document = CreateDocument();
        document->SetFileName(FFileName);
        document->SetVersion(root.AttributeOr("version", ""));
        document->SetDocumentElement(FDocumentElement);
        document->RefreshFileStatus();
        Progress(6);
        return document;
    } catch (...) {
        // Nothing read may outlive a load that failed.
        if (FResolver)
            FResolver->Truncate(queuedBefore);
        // Unwinding has already destroyed the local document pointer when this runs, so the
        // element is freed after it.
        FreeObject(FDocumentElement);
        FDocumentElement = nullptr;
        throw;
    }
}
