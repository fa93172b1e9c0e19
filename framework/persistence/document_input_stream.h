#pragma once

#include "framework/core/object.h"
#include "platform/xml/xml_element.h"

#include <functional>
#include <string>
#include <string_view>

class PDocument;
class PElement;
class PReferenceResolver;

// Reads a model file: parses it, reads the header and the document element, and makes the
// document. References are only queued with the resolver; the caller resolves once every
// file of the project is read. Kinds of document make their document class and read
// their header sections by overriding the hooks.
//
// Relative names in a file are resolved against the file's folder (GetFolder); the
// process's current directory is never used or changed.
class PDocumentInputStream {
public:
    // (stream, file name, total 6, position)
    using ProgressEvent = std::function<void(
        PDocumentInputStream& sender, const std::string& fileName, int total, int position)>;

    // The file name is made absolute; the resolver is not owned.
    PDocumentInputStream(const std::string& fileName, PReferenceResolver* resolver);
    PDocumentInputStream(const PDocumentInputStream&) = delete;
    PDocumentInputStream& operator=(const PDocumentInputStream&) = delete;
    virtual ~PDocumentInputStream();

    ProgressEvent OnProgress;

    const std::string& GetFileName() const { return FFileName; }
    std::string GetFolder() const;
    PReferenceResolver* GetResolver() const { return FResolver; }
    // The element read from the body; nil before Load or for an empty body.
    PElement* GetDocumentElement() const { return FDocumentElement; }

    // A new empty document of the stream's kind.
    virtual PObjectPtr<PDocument> CreateDocument() = 0;
    // Before anything is read, with the local name of the root element: kinds of file that
    // know their root refuse another one. Nothing is refused here.
    virtual void CheckRoot(std::string_view rootName);
    // The first HEADER of the root; a missing one reads as an empty one (a null element).
    // Nothing is read here.
    virtual void ReadHeader(const XmlElement& header);

    // Reads the file as a stream, never holding a tree of it: the header is built as a small
    // tree for ReadHeader, and the object "DocumentElement" of the first BODY is read as the
    // document element. Raises EFileNotFound (message ERR_FILE_NOT_FOUND) for a missing file,
    // EInOutError for one that is no regular file (a folder, device or pipe), the parser's error for
    // malformed XML and EInvalidFileFormat (or a conversion or meta-model error) for content
    // that is not the object vocabulary; then no document is made and no element read stays
    // alive.
    PObjectPtr<PDocument> Load();
    // Raises what Load would for a file that cannot be one of this kind, reading no further
    // than its root element: a missing file, one that is no regular file or cannot be read,
    // one that does not start as XML and one whose root CheckRoot refuses. Reads nothing into
    // the model, so that a caller can check a file before it gives up what it has open.
    void CheckFile();

private:
    // The first two failures of Load: a missing file and one that is no regular file.
    void CheckFileStatus() const;
    void Progress(int position);
    void HeaderRead(const XmlElement& header);

    class TFileFrame;

    std::string FFileName;
    PReferenceResolver* FResolver;
    PElement* FDocumentElement = nullptr;
};
