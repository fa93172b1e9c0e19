#include "framework/persistence/document_input_stream.h"

#include "framework/model/document.h"
#include "framework/model/element.h"
#include "framework/persistence/object_xml_reader.h"
#include "framework/persistence/persistence_exceptions.h"
#include "framework/persistence/reference_resolver.h"
#include "nls/messages/message_table.h"

#include <filesystem>

PDocumentInputStream::PDocumentInputStream(const std::string& fileName, PReferenceResolver* resolver)
    : FFileName(fileName.empty() ? fileName : std::filesystem::absolute(fileName).lexically_normal().string())
    , FResolver(resolver)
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

void PDocumentInputStream::CheckRoot(const XmlElement&) { }

void PDocumentInputStream::ReadHeader(const XmlElement&) { }

void PDocumentInputStream::ReadBody(const XmlElement& body)
{
    PXMLObjectReader reader(body, FResolver);
    FDocumentElement = reader.ReadObject("DocumentElement", nullptr);
}

PObjectPtr<PDocument> PDocumentInputStream::Load()
{
    // Only a regular file can be a model file: reading a device or a pipe could never end.
    std::error_code error;
    if (FFileName.empty() || !std::filesystem::is_regular_file(FFileName, error))
        throw EFileNotFound(FormatMessageText(TMessageKey::ERR_FILE_NOT_FOUND, { FFileName }));
    Progress(0);
    // The parser's load states: loading, then loaded, interactive and complete at once
    // (parsing runs to the end before anything is read).
    Progress(1);
    FXml = XmlDocument::LoadFromFile(FFileName);
    for (int state = 2; state <= 4; ++state)
        Progress(state);

    const XmlElement root = FXml.DocumentElement();
    CheckRoot(root);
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
        FreeObject(FDocumentElement);
        FDocumentElement = nullptr;
        throw;
    }
}
