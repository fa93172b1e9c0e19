#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The parser behind XmlDocument and the stream reader; private to this layer.

struct _xmlDoc;
class XmlStreamHandler;

void InitXmlLibrary();

// Hands the parser its input: at most `length` bytes into `buffer`, 0 at the end. May raise;
// the parse then stops and passes the failure on.
using XmlPieceSource = std::function<size_t(char* buffer, size_t length)>;

// The bytes, which must outlive the parse, a piece at a time.
XmlPieceSource XmlBufferSource(std::string_view bytes);

// Parses under every rule of the adapter (see XmlDocument). Without a handler answers the
// tree, which the caller frees; with one, builds none and answers null. Raises
// EXmlParseError; a failure of the source or of the handler passes on as it was raised.
_xmlDoc* RunXmlParser(const XmlPieceSource& source, const std::string& sourceName, XmlStreamHandler* handler);
