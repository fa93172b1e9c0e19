/*
 * Packs values into the frames of the script channel and unpacks them again. A writer collects
 * bytes behind an empty length field, which Take fills in at the end; a reader moves a position
 * through the content, and its reads go through one bounds check. Fields carry no tags, so both
 * sides must handle them in the same order, as PutLibrary and TakeLibrary do.
 */
#include "platform/script/script_channel.h"

#include <cstring>
#include <limits>

namespace script::channel {

TFrameWriter::TFrameWriter(TMessage message)
{
    // Room for the length, which is known only in Take.
    Bytes.assign(kLengthBytes, '\0');
    U8(static_cast<uint8_t>(message));
}

void TFrameWriter::Raw(const void* data, size_t size)
{
    Bytes.append(static_cast<const char*>(data), size);
}

void TFrameWriter::Text(std::string_view text)
{
    if (text.size() > std::numeric_limits<uint32_t>::max())
        throw EChannelError("text too long to send");
    U32(static_cast<uint32_t>(text.size()));
    Raw(text.data(), text.size());
}

void TFrameWriter::Units(std::u16string_view units)
{
    // The count is in units, but their bytes must fit 32 bits as well.
    if (units.size() > std::numeric_limits<uint32_t>::max() / 2)
        throw EChannelError("text too long to send");
    U32(static_cast<uint32_t>(units.size()));
    Raw(units.data(), units.size() * sizeof(char16_t));
}

void TFrameWriter::Iid(const IID& iid)
{
    U32(iid.D1);
    U16(iid.D2);
    U16(iid.D3);
    Raw(iid.D4, sizeof iid.D4);
}

// Ends the writer's use: the buffer is moved out. The length leaves out its own field, so a
// message byte and one U8 give 6 bytes with a length of 2.
std::string TFrameWriter::Take()
{
    const size_t length = Bytes.size() - kLengthBytes;
    if (length > std::numeric_limits<uint32_t>::max())
        throw EChannelError("message too long to send");
    const auto field = static_cast<uint32_t>(length);
    std::memcpy(Bytes.data(), &field, sizeof field);
    return std::move(Bytes);
}

const char* TFrameReader::Take(size_t size)
{
    // Compared with what is left, not by adding to FAt, so that a huge size cannot overflow the
    // sum.
    if (size > Left())
        throw EChannelError("message ends early");
    const char* at = FContent.data() + FAt;
    FAt += size;
    return at;
}

// The view points into the frame's content and lasts only as long as that buffer.
std::string_view TFrameReader::Text()
{
    const uint32_t size = U32();
    return { Take(size), size };
}

std::u16string TFrameReader::Units()
{
    const uint32_t count = U32();
    // Checked before the string is allocated, so a false count cannot ask for gigabytes. Dividing
    // avoids overflow: with 8 bytes left, a count of 5 is refused.
    if (count > Left() / sizeof(char16_t))
        throw EChannelError("message ends early");
    std::u16string units(count, u'\0');
    // Copied, because the units may lie at an odd address in the frame.
    std::memcpy(units.data(), Take(count * sizeof(char16_t)), count * sizeof(char16_t));
    return units;
}

IID TFrameReader::Iid()
{
    IID iid;
    iid.D1 = U32();
    iid.D2 = U16();
    iid.D3 = U16();
    std::memcpy(iid.D4, Take(sizeof iid.D4), sizeof iid.D4);
    return iid;
}

// Content left over means that the two sides disagree about the message's layout.
void TFrameReader::End() const
{
    if (Left() != 0)
        throw EChannelError("message longer than its content");
}

// Every list is preceded by its count. A field added or moved here needs the same change in
// TakeLibrary.
void PutLibrary(TFrameWriter& frame, const TScriptTypeLibrary& library)
{
    frame.U32(static_cast<uint32_t>(library.GetInterfaceCount()));
    for (size_t i = 0; i < library.GetInterfaceCount(); ++i) {
        const TScriptInterface& interface = library.GetInterfaceAt(i);
        frame.Text(interface.Name);
        frame.Iid(interface.Iid);
        frame.Text(interface.Parent);
        frame.U32(static_cast<uint32_t>(interface.Members.size()));
        for (const TScriptMember& member : interface.Members) {
            frame.Text(member.Name);
            frame.U8(static_cast<uint8_t>(member.Kind));
            frame.I32(member.Id);
            frame.U32(static_cast<uint32_t>(member.ParamTypes.size()));
            for (const std::string& type : member.ParamTypes)
                frame.Text(type);
            frame.Text(member.ResultType);
        }
    }
    frame.U32(static_cast<uint32_t>(library.Enumerations().size()));
    for (const auto& [name, literals] : library.Enumerations()) {
        frame.Text(name);
        frame.U32(static_cast<uint32_t>(literals.size()));
        for (const auto& [literal, value] : literals) {
            frame.Text(literal);
            frame.I32(value);
        }
    }
}

std::shared_ptr<const TScriptTypeLibrary> TakeLibrary(TFrameReader& frame)
{
    auto library = std::make_shared<TScriptTypeLibrary>();
    // The counts are not used to reserve memory: one that is too large runs into the end of the
    // frame and raises EChannelError.
    for (uint32_t interfaces = frame.U32(); interfaces > 0; --interfaces) {
        TScriptInterface interface;
        interface.Name = frame.Text();
        interface.Iid = frame.Iid();
        interface.Parent = frame.Text();
        for (uint32_t members = frame.U32(); members > 0; --members) {
            TScriptMember member;
            member.Name = frame.Text();
            const uint8_t kind = frame.U8();
            // Checked before the cast, so that no kind beyond Method gets into the library.
            if (kind > static_cast<uint8_t>(TScriptMemberKind::Method))
                throw EChannelError("unknown member kind");
            member.Kind = static_cast<TScriptMemberKind>(kind);
            member.Id = frame.I32();
            for (uint32_t params = frame.U32(); params > 0; --params)
                member.ParamTypes.emplace_back(frame.Text());
            member.ResultType = frame.Text();
            interface.Members.push_back(std::move(member));
        }
        library->AddInterface(std::move(interface));
    }
    for (uint32_t enumerations = frame.U32(); enumerations > 0; --enumerations) {
        std::string name(frame.Text());
        std::map<std::string, int32_t> literals;
        for (uint32_t count = frame.U32(); count > 0; --count) {
            // Read in a statement of its own: the name comes first in the frame, while an
            // assignment evaluates its right side, the value, before its left.
            std::string literal(frame.Text());
            // A literal that occurs twice keeps its last value.
            literals[std::move(literal)] = frame.I32();
        }
        library->AddEnumeration(std::move(name), std::move(literals));
    }
    return library;
}

} // namespace script::channel
