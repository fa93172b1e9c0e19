/*
 * Reads the basic value objects from a typed stream and compares them by content. The object
 * stream creates an object first and then calls its ReadObject, which must take exactly the values
 * its class wrote, in order, or the next typed read meets the wrong keyword. Text hashes all go
 * through SumOfCharacterCodes, which adds code points rather than UTF-8 bytes.
 */
#include "addins/legacy_import/stream/legacy_object.h"

#include "addins/legacy_import/stream/object_input_stream.h"

#include <cstddef>
#include <functional>

namespace nuvrek {

namespace {

// The code point of the UTF-8 sequence at `at`, moving `at` past it; a malformed byte counts
// as itself.
uint32_t NextCodePoint(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    int extra = 0;
    uint32_t code = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        extra = 3;
        code = lead & 0x07U;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
        code = lead & 0x0FU;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        extra = 1;
        code = lead & 0x1FU;
    }
    // A sequence cut off by the end of the text yields its lead byte alone; the bytes after it are
    // then counted one by one on later calls.
    if (at + static_cast<std::size_t>(extra) > text.size())
        return lead;
    // Each continuation byte adds six bits: EA B0 80 starts as 0xA, becomes 0x2B0, then 0xAC00.
    for (int i = 0; i < extra; ++i)
        code = (code << 6U) | (static_cast<unsigned char>(text[at++]) & 0x3FU);
    return code;
}

} // namespace

int32_t SumOfCharacterCodes(std::string_view text)
{
    // The sum is unsigned so that a long text wraps around, where signed overflow would be
    // undefined.
    uint32_t sum = 0;
    for (std::size_t at = 0; at < text.size();)
        sum += NextCodePoint(text, at);
    return static_cast<int32_t>(sum);
}

void PObject::ReadObject(PObjectInputStream& stream)
{
    (void)stream.ReadInteger();
    // The text must be consumed although it is dropped, or the next field would start at its
    // "string" keyword.
    if (stream.GetDiagramSignature() == kDiagramSignatureV6)
        (void)stream.ReadString();
}

int32_t PObject::HashCode() const
{
    return static_cast<int32_t>(std::hash<const void*>()(this));
}

void PString::ReadObject(PObjectInputStream& stream)
{
    FValue = stream.ReadString();
}

bool PString::Equals(const PObject* other) const
{
    const auto* text = dynamic_cast<const PString*>(other);
    return text && text->FValue == FValue;
}

int32_t PString::HashCode() const
{
    return SumOfCharacterCodes(FValue);
}

void PInteger::ReadObject(PObjectInputStream& stream)
{
    FValue = stream.ReadInteger();
}

bool PInteger::Equals(const PObject* other) const
{
    // A null or an object of another class fails the cast and compares unequal; a POID passes it,
    // so PInteger 5 equals POID 5.
    const auto* number = dynamic_cast<const PInteger*>(other);
    return number && number->FValue == FValue;
}

void PBoolean::ReadObject(PObjectInputStream& stream)
{
    FValue = stream.ReadBoolean();
}

bool PBoolean::Equals(const PObject* other) const
{
    const auto* flag = dynamic_cast<const PBoolean*>(other);
    return flag && flag->FValue == FValue;
}

void PCharacter::ReadObject(PObjectInputStream& stream)
{
    FValue = stream.ReadChar();
}

bool PCharacter::Equals(const PObject* other) const
{
    const auto* character = dynamic_cast<const PCharacter*>(other);
    return character && character->FValue == FValue;
}

int32_t PCharacter::HashCode() const
{
    return SumOfCharacterCodes(FValue);
}

void PStringList::ReadObject(PObjectInputStream& stream)
{
    const int32_t count = stream.ReadInteger();
    if (count <= 0)
        return;
    // No room is made ahead: a damaged count ends at the end of the text, not in memory.
    FLines.clear();
    for (int32_t i = 0; i < count; ++i)
        FLines.push_back(stream.ReadString());
}

bool PStringList::Equals(const PObject* other) const
{
    const auto* list = dynamic_cast<const PStringList*>(other);
    return list && list->FLines == FLines;
}

int32_t PStringList::HashCode() const
{
    uint32_t sum = 0;
    // Every line adds 13 + 10 for its line end, so the single line "ab" gives 97 + 98 + 23 = 218.
    // The order of the lines does not change the sum.
    for (const std::string& line : FLines)
        sum += static_cast<uint32_t>(SumOfCharacterCodes(line)) + '\r' + '\n';
    return static_cast<int32_t>(sum);
}

bool PClass::Equals(const PObject* other) const
{
    const auto* type = dynamic_cast<const PClass*>(other);
    return type && type->FClassName == FClassName;
}

} // namespace nuvrek
