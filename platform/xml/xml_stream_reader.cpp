/*
 * Feeds a document, from memory or from a file read through one TFileReader, to RunXmlParser with
 * the caller's handler, so no tree comes back to be freed.
 */
#include "platform/xml/xml_stream_reader.h"

#include "platform/files/file_io.h"
#include "platform/files/file_reader.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_parser.h"

#include <climits>
#include <string>

void ReadXmlStream(std::string_view bytes, std::string_view sourceName, XmlStreamHandler& handler)
{
    const std::string name(sourceName);
    // Refused before the parser starts, so the handler gets no call.
    if (bytes.size() > INT_MAX)
        throw EXmlParseError(name, 0, "Document too large");
    RunXmlParser(XmlBufferSource(bytes), name, &handler);
}

void ReadXmlFileStream(const std::filesystem::path& path, XmlStreamHandler& handler)
{
    TFileReader reader(path, kMaxReadFileBytes);
    RunXmlParser(
        [&](char* buffer, size_t length) { return reader.Read(buffer, length); }, path.string(), &handler);
}
