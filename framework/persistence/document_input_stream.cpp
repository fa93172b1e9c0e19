#include "framework/persistence/document_input_stream.h"

#include "framework/model/document.h"
#include "framework/model/element.h"
#include "framework/persistence/object_stream_reader.h"
#include "framework/persistence/persistence_exceptions.h"
#include "framework/persistence/reference_resolver.h"
#include "nls/messages/message_table.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_stream_reader.h"

#include <filesystem>
#include <vector>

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

// The frame of a model file read as a stream: the root, the first HEADER built as a small
// tree for the header readers, and the first BODY, whose elements go to the object reader.
// Anything else below the root is passed over. Texts of header elements that have child
// elements are left out (no header line has both).
class PDocumentInputStream::TFileFrame : public XmlStreamHandler {
public:
    TFileFrame(PDocumentInputStream& stream, PXMLObjectStreamReader& body)
        : FStream(stream)
        , FBody(body)
    {
    }

    bool HeaderSeen() const { return FHeaderSeen; }
    bool BodySeen() const { return FBodySeen; }
    const std::string& Version() const { return FVersion; }

    void StartElement(std::string_view localName, std::string_view prefix,
        std::span<const XmlStreamAttribute> attributes) override
    {
        const int depth = FDepth++;
        if (depth == 0) {
            FStream.CheckRoot(localName);
            ReadVersion(attributes);
            for (int position = 2; position <= 4; ++position)
                FStream.Progress(position);
        } else if (FInHeader) {
            FHeaderPath.back().HasChildren = true;
            XmlElement element = FHeaderPath.back().Element.AppendElement(localName);
            for (const bool prefixed : { false, true })
                for (const XmlStreamAttribute& attribute : attributes)
                    if (attribute.Prefix.empty() != prefixed && !element.HasAttribute(attribute.LocalName))
                        element.SetAttribute(attribute.LocalName, attribute.Value);
            FHeaderPath.push_back({ element, {}, false });
        } else if (FInBody) {
            FBody.StartElement(localName, prefix, attributes);
        } else if (depth == 1 && localName == "HEADER" && !FHeaderSeen) {
            FInHeader = FHeaderSeen = true;
            FHeader = XmlDocument::Create("HEADER");
            FHeaderPath.push_back({ FHeader.DocumentElement(), {}, false });
        } else if (depth == 1 && localName == "BODY" && !FBodySeen) {
            FInBody = FBodySeen = true;
        }
    }

    void EndElement() override
    {
        const int depth = --FDepth;
        if (FInHeader) {
            THeaderElement& element = FHeaderPath.back();
            if (!element.Text.empty() && !element.HasChildren)
                element.Element.SetText(element.Text);
            FHeaderPath.pop_back();
            if (depth == 1) {
                FInHeader = false;
                FStream.HeaderRead(FHeader.DocumentElement());
            }
        } else if (FInBody) {
            if (depth == 1)
                FInBody = false;
            else
                FBody.EndElement();
        }
    }

    void Characters(std::string_view text) override
    {
        if (FInHeader)
            FHeaderPath.back().Text.append(text);
        else if (FInBody && FDepth > 2)
            FBody.Characters(text);
    }

private:
    struct THeaderElement {
        XmlElement Element;
        std::string Text;
        bool HasChildren;
    };

    // As the tree answers the attribute by local name: one without a prefix wins.
    void ReadVersion(std::span<const XmlStreamAttribute> attributes)
    {
        bool found = false;
        for (const XmlStreamAttribute& attribute : attributes)
            if (attribute.LocalName == "version" && (!found || attribute.Prefix.empty())) {
                FVersion.assign(attribute.Value);
                if (attribute.Prefix.empty())
                    return;
                found = true;
            }
    }

    PDocumentInputStream& FStream;
    PXMLObjectStreamReader& FBody;
    int FDepth = 0;
    std::string FVersion;
    bool FHeaderSeen = false;
    bool FInHeader = false;
    XmlDocument FHeader;
    std::vector<THeaderElement> FHeaderPath;
    bool FBodySeen = false;
    bool FInBody = false;
};

void PDocumentInputStream::CheckRoot(std::string_view) { }

void PDocumentInputStream::ReadHeader(const XmlElement&) { }

void PDocumentInputStream::HeaderRead(const XmlElement& header)
{
    ReadHeader(header);
    Progress(5);
}

void PDocumentInputStream::CheckFileStatus() const
{
    // Only a regular file can be a model file: reading a device or a pipe could never end.
    // One that is there but is no file is said to be so, not to be missing.
    std::error_code error;
    const std::filesystem::file_status status
        = FFileName.empty() ? std::filesystem::file_status() : std::filesystem::status(FFileName, error);
    if (!std::filesystem::exists(status))
        throw EFileNotFound(FormatMessageText(TMessageKey::ERR_FILE_NOT_FOUND, { FFileName }));
    if (!std::filesystem::is_regular_file(status))
        throw EInOutError("Cannot read file \"" + FFileName + "\". It is not a regular file");
}

namespace {

// Stops the parse at the root element once the stream has accepted it.
class TRootCheck : public XmlStreamHandler {
public:
    struct TRootAccepted { };

    explicit TRootCheck(PDocumentInputStream& stream)
        : FStream(stream)
    {
    }

    void StartElement(
        std::string_view localName, std::string_view, std::span<const XmlStreamAttribute>) override
    {
        FStream.CheckRoot(localName);
        throw TRootAccepted();
    }
    void EndElement() override { }
    void Characters(std::string_view) override { }

private:
    PDocumentInputStream& FStream;
};

} // namespace

void PDocumentInputStream::CheckFile()
{
    CheckFileStatus();
    TRootCheck check(*this);
    try {
        ReadXmlFileStream(FFileName, check);
    } catch (const TRootCheck::TRootAccepted&) {
    }
}

PObjectPtr<PDocument> PDocumentInputStream::Load()
{
    CheckFileStatus();
    // The parser's load states follow as it reads: loading, then loaded, interactive and
    // complete once the root element is read.
    Progress(0);
    Progress(1);
    const int queuedBefore = FResolver ? FResolver->GetItemCount() : 0;
    FDocumentElement = nullptr;
    PXMLObjectStreamReader body(FResolver);
    TFileFrame frame(*this, body);
    ReadXmlFileStream(FFileName, frame);
    if (!frame.HeaderSeen())
        HeaderRead(XmlElement());
    FDocumentElement = frame.BodySeen() ? body.TakeObject("DocumentElement") : nullptr;
    try {
        PObjectPtr<PDocument> document = CreateDocument();
        document->SetFileName(FFileName);
        document->SetVersion(frame.Version());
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
