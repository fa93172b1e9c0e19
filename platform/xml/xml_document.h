#pragma once

#include "platform/xml/xml_element.h"

#include <filesystem>
#include <string>
#include <string_view>

struct _xmlDoc;

// An XML document parsed from a file or a buffer, or built in memory; owns the tree
// that its XmlElements view. Parsing is safe for untrusted files: no DTD is loaded,
// nothing is fetched from the network, a document that declares entities is refused
// (so no entity is ever expanded), nesting deeper than 256 elements, more than 256
// attributes on one element or more than 256 namespace declarations in scope are
// refused, and so is a reference to an entity that is not declared (with an external
// DTD, which is never read, the parser would pass over it).
// Line ends read as LF. Besides what libxml2 knows, "EUC-KR" and "KS_C_5601-1987"
// declarations are read as CP949 (its superset, which is what such files hold).
class XmlDocument {
public:
    XmlDocument() = default;
    ~XmlDocument();
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Raise EXmlParseError (file name, line, parser message), or EInOutError when the
    // file cannot be read.
    static XmlDocument LoadFromFile(const std::filesystem::path& path);
    // `sourceName` names the buffer in error messages.
    static XmlDocument LoadFromBuffer(std::string_view bytes, std::string_view sourceName = "(buffer)");

    // A new document with only its root element. A prefixed root name is bound to
    // `namespaceURI`; an unprefixed one puts the root in that default namespace.
    static XmlDocument Create(std::string_view rootName, std::string_view namespaceURI = {});

    explicit operator bool() const { return FDoc != nullptr; }
    // The root element; a null element for an empty XmlDocument.
    XmlElement DocumentElement() const;
    // The file name or buffer name the document was read from.
    const std::string& SourceName() const { return FSourceName; }

    // UTF-8 with the declaration '<?xml version="1.0" encoding="UTF-8"?>' and LF line ends;
    // namespace names are escaped like attribute values.
    std::string SaveToString(bool indent = true) const;
    // Written atomically; `crlf` writes CR LF line ends.
    void SaveToFile(const std::filesystem::path& path, bool indent = true, bool crlf = false) const;

private:
    XmlDocument(_xmlDoc* doc, std::string sourceName);

    _xmlDoc* FDoc = nullptr;
    std::string FSourceName;
};
