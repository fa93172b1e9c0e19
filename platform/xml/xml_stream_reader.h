#pragma once

#include <filesystem>
#include <span>
#include <string_view>

// One attribute of a start tag as the stream reader passes it on; valid during the call.
struct XmlStreamAttribute {
    std::string_view LocalName;
    std::string_view Prefix; // "" without one
    std::string_view Value;
};

// What a document read as a stream tells, in document order: local names with their
// prefix apart, decoded texts and values. Comments and processing instructions are passed
// over (OtherContent only tells that one was there); namespace declarations are no attributes.
// An exception raised by a call stops the parse, and the reader passes it on.
class XmlStreamHandler {
public:
    virtual ~XmlStreamHandler() = default;
    virtual void StartElement(
        std::string_view localName, std::string_view prefix, std::span<const XmlStreamAttribute> attributes)
        = 0;
    virtual void EndElement() = 0;
    // Character data of the innermost open element, possibly in several pieces.
    virtual void Characters(std::string_view text) = 0;
    // A comment or processing instruction inside the innermost open element.
    virtual void OtherContent() { }

    // During StartElement: the line of the start tag, as a parsed tree records it.
    int CurrentLine() const { return FLine; }

private:
    friend struct XmlStreamPosition; // the reader's, which sets the line
    int FLine = 0;
};

// Reads a document without building its tree, under every rule XmlDocument parses by (no
// DTD or network, no entity, the limits of depth, attributes and namespaces), and raises
// EXmlParseError as XmlDocument::LoadFromBuffer does.
void ReadXmlStream(std::string_view bytes, std::string_view sourceName, XmlStreamHandler& handler);
// The file is read a piece at a time: only a regular file, and EInOutError when it cannot be read.
void ReadXmlFileStream(const std::filesystem::path& path, XmlStreamHandler& handler);
