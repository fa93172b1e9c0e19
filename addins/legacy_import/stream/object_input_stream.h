#pragma once

#include "addins/legacy_import/stream/legacy_object.h"
#include "addins/legacy_import/stream/string_tokenizer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nuvrek {

class PClassRegistry;
class PObject;
class PObjectPool;

// The sixth diagram version, whose objects carry one more text in their base record.
inline constexpr std::string_view kDiagramSignatureV6 = "MORVANE3DIAGRAMV6";

// The typed reads of a legacy object stream. Each value is a keyword ("integer", "string",
// "boolean", "real", "char"; any letter case) and a value token; a wrong keyword raises
// EObjectInputStreamInvalidSignature naming the token and the line.
class PObjectInputStream {
public:
    virtual ~PObjectInputStream() = default;
    virtual int32_t ReadInteger() = 0;
    virtual std::string ReadString() = 0;
    virtual bool ReadBoolean() = 0;
    virtual double ReadReal() = 0;
    // The first character of the value token (its UTF-8 text); empty at the end of the text.
    virtual std::string ReadChar() = 0;
    // An object ("object" class id fields end), a reference to one read before ("reference"
    // class id; null when the id is unknown) or none ("nil").
    virtual PObject* ReadObject() = 0;
    virtual std::string ReadToken() = 0;
    // The line the reading is at, for failures.
    virtual int GetLineNumber() const = 0;

    // The signature of the diagram being read, which changes what the base record holds;
    // set by the reader for each diagram it reads and cleared after it.
    const std::string& GetDiagramSignature() const { return FDiagramSignature; }
    void SetDiagramSignature(std::string signature) { FDiagramSignature = std::move(signature); }

    // The diagram file a project's folder names, read at once by the reader that set the
    // hook; null when the file holds none.
    std::function<PObject*(const std::string& fileName)> OnDiagramFile;

private:
    std::string FDiagramSignature;
};

// The stream over a whole text (UTF-8; CR, LF and CR LF alike end a line). Objects are made
// in the pool; references resolve by identity through a table of the objects read.
class PObjectStringInputStream : public PObjectInputStream {
public:
    // Objects nested deeper than this are refused, so a damaged file cannot exhaust the stack.
    static constexpr int kMaxNesting = 400;

    PObjectStringInputStream(std::string_view text, const PClassRegistry& registry, PObjectPool& pool);

    int32_t ReadInteger() override;
    std::string ReadString() override;
    bool ReadBoolean() override;
    double ReadReal() override;
    std::string ReadChar() override;
    PObject* ReadObject() override;
    std::string ReadToken() override;

    int GetLineNumber() const override { return FTokenizer.GetLineNumber(); }
    // The innermost object being read, as "<class> <id>": after a failure, the record it broke
    // in; empty outside every object.
    std::string GetCurrentRecord() const;

private:
    std::string ReadValue(std::string_view keyword);
    // The platform's conversion failure, with the line it is in.
    int32_t ToInteger(std::string_view token) const;

    PStringTokenizer FTokenizer;
    const PClassRegistry& FRegistry;
    PObjectPool& FPool;
    std::unordered_map<int32_t, PObject*> FObjects;
    std::vector<std::string> FRecords;
};

[[noreturn]] void RaiseWrongClass(const PObjectInputStream& stream, const char* className);

// The next object, which must be a T (or none); another class raises EInvalidCast with the
// class wanted and the line.
template <class T> T* ReadObjectAs(PObjectInputStream& stream, const char* className)
{
    PObject* object = stream.ReadObject();
    if (!object)
        return nullptr;
    T* typed = dynamic_cast<T*>(object);
    if (!typed)
        RaiseWrongClass(stream, className);
    return typed;
}

// The text with CR LF after every line, as the tokenizer counts lines.
std::string NormalizeLineEnds(std::string_view text);

// The text of a file of the earlier product, from its code page (949) to UTF-8.
std::string DecodeLegacyText(std::string_view bytes);

} // namespace nuvrek
