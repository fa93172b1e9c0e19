#pragma once

#include "platform/mcom/mcom_types.h"
#include "platform/script/script_type_library.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// What the program and its script host say to each other over their socket: frames of a 32-bit
// length (in the machine's order: both ends are the same build) and as many bytes, the first of
// which names the message. The host asks, the program answers, one message at a time:
//
//   program -> host  Start   the type library, the script, its file name, the limits
//                            the host applies itself, the servers (ProgID, handle, interface)
//   host -> program  Call    handle, DISPID, flags, whether a result is wanted, arguments
//   program -> host  Result  ok and the value, or the failure's message
//   host -> program  Query   handle and an IID: whether the object has that interface
//   program -> host  Answer  yes or no
//   host -> program  Done    ok, or the failure's message and line
//
// Objects travel as handles the program gives out (1 and up, the same object always the same
// handle; 0 for no object).
namespace script::channel {

enum class TMessage : uint8_t { Start = 1, Call, Result, Query, Answer, Done };
enum class TValue : uint8_t { Empty, Null, Bool, Short, Long, Double, Text, Object };

// The frame's length field.
inline constexpr size_t kLengthBytes = 4;

class EChannelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds one frame.
class TFrameWriter {
public:
    explicit TFrameWriter(TMessage message);
    void U8(uint8_t value) { Bytes.push_back(static_cast<char>(value)); }
    void U16(uint16_t value) { Raw(&value, sizeof value); }
    void U32(uint32_t value) { Raw(&value, sizeof value); }
    void I32(int32_t value) { Raw(&value, sizeof value); }
    void U64(uint64_t value) { Raw(&value, sizeof value); }
    void F64(double value) { Raw(&value, sizeof value); }
    void Text(std::string_view text);
    void Units(std::u16string_view units);
    void Iid(const IID& iid);
    // The frame with its length filled in.
    std::string Take();

private:
    void Raw(const void* data, size_t size);
    std::string Bytes;
};

// Reads one frame's content (after its length), raising EChannelError for anything short or
// out of bounds.
class TFrameReader {
public:
    explicit TFrameReader(std::string_view content)
        : FContent(content)
    {
    }
    TMessage Message() { return static_cast<TMessage>(U8()); }
    uint8_t U8() { return Scalar<uint8_t>(); }
    uint16_t U16() { return Scalar<uint16_t>(); }
    uint32_t U32() { return Scalar<uint32_t>(); }
    int32_t I32() { return Scalar<int32_t>(); }
    uint64_t U64() { return Scalar<uint64_t>(); }
    double F64() { return Scalar<double>(); }
    std::string_view Text();
    std::u16string Units();
    IID Iid();
    size_t Left() const { return FContent.size() - FAt; }
    // Raises unless everything was read.
    void End() const;

private:
    const char* Take(size_t size);
    template <class T> T Scalar()
    {
        T value;
        std::memcpy(&value, Take(sizeof value), sizeof value);
        return value;
    }
    std::string_view FContent;
    size_t FAt = 0;
};

// The type library as the Start message carries it: the host rebuilds it without parsing a
// description.
void PutLibrary(TFrameWriter& frame, const TScriptTypeLibrary& library);
std::shared_ptr<const TScriptTypeLibrary> TakeLibrary(TFrameReader& frame);

} // namespace script::channel
