#pragma once

#include "platform/rtl/exceptions.h"

// Misuse of the XML adapter, such as a name that is not a valid XML name.
class EXmlError : public Exception {
public:
    using Exception::Exception;
};

// A document that could not be parsed: where, and what the parser said.
class EXmlParseError : public EXmlError {
public:
    EXmlParseError(std::string sourceName, int line, std::string parserMessage);

    const std::string& SourceName() const { return FSourceName; }
    int Line() const { return FLine; }
    const std::string& ParserMessage() const { return FParserMessage; }

private:
    std::string FSourceName;
    int FLine;
    std::string FParserMessage;
};
