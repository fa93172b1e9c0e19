/*
 * Turns legacy text into objects by pulling tokens one after another. ReadObject picks a factory
 * by class name, hands the new object to the pool and lets it read its own fields through the same
 * stream, which recurses for nested objects. The identity table and the stack of open records are
 * shared by all levels of that recursion: the first resolves references, the second limits depth
 * and names the place of a failure.
 */
#include "addins/legacy_import/stream/object_input_stream.h"

#include "addins/legacy_import/stream/class_registry.h"
#include "addins/legacy_import/stream/legacy_object.h"
#include "addins/legacy_import/stream/object_pool.h"
#include "addins/legacy_import/stream/stream_exceptions.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/text_codecs.h"

namespace nuvrek {

// "a\rb\n\nc" becomes four lines, each ending in CR LF: a, b, an empty one and c. A last line
// without an end gets one, while an empty text stays empty.
std::string NormalizeLineEnds(std::string_view text)
{
    std::string joined;
    joined.reserve(text.size() + text.size() / 16 + 2);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            joined.append(text.substr(at));
            joined.append("\r\n");
            break;
        }
        joined.append(text.substr(at, end - at));
        joined.append("\r\n");
        at = end + 1;
        // CR LF is one line end; without this step its LF would count as a further, empty line.
        if (text[end] == '\r' && at < text.size() && text[at] == '\n')
            ++at;
    }
    return joined;
}

void RaiseWrongClass(const PObjectInputStream& stream, const char* className)
{
    throw EInvalidCast(std::string("An object of another class where ") + className + " is needed in "
        + std::to_string(stream.GetLineNumber()) + " line");
}

// Must run before the text reaches the stream, because ReadChar finds character boundaries by
// UTF-8 byte patterns.
std::string DecodeLegacyText(std::string_view bytes)
{
    return Cp949ToUtf8(bytes);
}

// The registry and the pool are held by reference and must outlive the stream.
PObjectStringInputStream::PObjectStringInputStream(
    std::string_view text, const PClassRegistry& registry, PObjectPool& pool)
    : FTokenizer(NormalizeLineEnds(text))
    , FRegistry(registry)
    , FPool(pool)
{
}

// `keyword` must be given in lower case, as only the token from the text is lowered before the
// comparison.
std::string PObjectStringInputStream::ReadValue(std::string_view keyword)
{
    const std::string token = FTokenizer.NextToken();
    if (LowerCase(token) != keyword)
        throw EObjectInputStreamInvalidSignature(token + ": Invalid type signature, \"" + std::string(keyword)
            + "\" needed in " + std::to_string(GetLineNumber()) + " line");
    return FTokenizer.NextToken();
}

int32_t PObjectStringInputStream::ReadInteger()
{
    return ToInteger(ReadValue("integer"));
}

int32_t PObjectStringInputStream::ToInteger(std::string_view token) const
{
    int value = 0;
    if (!TryStrToInt(token, value))
        throw EConvertError("'" + std::string(token) + "' is not a valid integer value in "
            + std::to_string(GetLineNumber()) + " line");
    return value;
}

std::string PObjectStringInputStream::ReadString()
{
    return ReadValue("string");
}

bool PObjectStringInputStream::ReadBoolean()
{
    // Any value other than "true", in whatever letter case, reads as false without raising.
    return LowerCase(ReadValue("boolean")) == "true";
}

double PObjectStringInputStream::ReadReal()
{
    const std::string token = ReadValue("real");
    double value = 0;
    if (!TryStrToFloat(token, value))
        throw EConvertError("'" + token + "' is not a valid floating point value in "
            + std::to_string(GetLineNumber()) + " line");
    return value;
}

std::string PObjectStringInputStream::ReadChar()
{
    const std::string value = ReadValue("char");
    if (value.empty())
        return {};
    // Bytes of the form 10xxxxxx continue a character, so a value of two three-byte characters is
    // cut to its first 3 bytes.
    std::size_t length = 1;
    while (length < value.size() && (static_cast<unsigned char>(value[length]) & 0xC0) == 0x80)
        ++length;
    return value.substr(0, length);
}

std::string PObjectStringInputStream::ReadToken()
{
    return FTokenizer.NextToken();
}

PObject* PObjectStringInputStream::ReadObject()
{
    const std::string keyword = LowerCase(FTokenizer.NextToken());
    if (keyword == "nil")
        return nullptr;
    if (keyword == "object") {
        // For "object PInteger 7 integer 42 end" the name and id are taken here, the object reads
        // 42 itself, and the closing token is taken last. A later "reference PInteger 7" returns
        // the same pointer.
        const std::string className = FTokenizer.NextToken();
        const std::string identity = FTokenizer.NextToken();
        const int32_t id = ToInteger(identity);
        const TObjectFactory factory = FRegistry.ClassForName(className);
        // FRecords holds one entry for each object still open, so its size is the depth; with 400
        // open, the next is refused before it is made.
        if (static_cast<int>(FRecords.size()) >= kMaxNesting)
            throw EObjectStreamLimit("Objects nested deeper than " + std::to_string(kMaxNesting) + " in "
                + std::to_string(GetLineNumber()) + " line");
        PObject* object = FPool.Adopt(factory());
        // Entered before the fields, so references to the object itself resolve; a second
        // object of the same identity leaves references with the first.
        FObjects.try_emplace(id, object);
        FRecords.push_back(className + " " + identity);
        object->ReadObject(*this);
        (void)FTokenizer.NextToken();
        // Left in place when a field fails, so the failure can name its record.
        FRecords.pop_back();
        return object;
    }
    // Only the id decides the result; the class name is skipped. An object that comes later in the
    // text is not in the table yet, so a reference ahead to it gives null.
    if (keyword == "reference") {
        (void)FTokenizer.NextToken();
        const int32_t id = ToInteger(FTokenizer.NextToken());
        const auto found = FObjects.find(id);
        return found == FObjects.end() ? nullptr : found->second;
    }
    throw EObjectInputStreamInvalidSignature(keyword
        + ":  Invalid type signature, \"object\" or \"reference\" needed in "
        + std::to_string(GetLineNumber()) + " line");
}

std::string PObjectStringInputStream::GetCurrentRecord() const
{
    return FRecords.empty() ? std::string() : FRecords.back();
}

} // namespace nuvrek
