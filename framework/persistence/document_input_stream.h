#pragma once

#include "framework/core/object.h"
#include "platform/xml/xml_document.h"

#include <functional>
#include <string>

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
    // Before anything is read: kinds of file that know their root refuse another one.
    // Nothing is refused here.
    virtual void CheckRoot(const XmlElement& root);
    // A missing header reads as an empty one (a null element); nothing is read here.
    virtual void ReadHeader(const XmlElement& header);
    // The object "DocumentElement" of the body.
    virtual void ReadBody(const XmlElement& body);

    // Raises EFileNotFound (message ERR_FILE_NOT_FOUND) for a missing file or one that is no
    // regular file (a folder, device or pipe), the parser's error for malformed XML and
    // EInvalidFileFormat (or a conversion or meta-model error) for content that is not the
    // object vocabulary; then no document is made and no element read stays alive.
    PObjectPtr<PDocument> Load();

private:
    void Progress(int position);

    std::string FFileName;
    PReferenceResolver* FResolver;
    XmlDocument FXml;
    PElement* FDocumentElement = nullptr;
};
