#include "platform/rtl/guid.h"

#include "platform/rtl/exceptions.h"

#include <pthread.h>
#include <sys/random.h>
#include <uuid/uuid.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

// libuuid keeps the RFC 4122 byte order: every field big-endian.
TGUID FromUuid(const uuid_t u)
{
    TGUID g;
    g.D1 = (uint32_t { u[0] } << 24) | (uint32_t { u[1] } << 16) | (uint32_t { u[2] } << 8)
        | uint32_t { u[3] };
    g.D2 = static_cast<uint16_t>((u[4] << 8) | u[5]);
    g.D3 = static_cast<uint16_t>((u[6] << 8) | u[7]);
    for (int i = 0; i < 8; ++i)
        g.D4[i] = u[8 + i];
    return g;
}

void ToUuid(const TGUID& g, uuid_t u)
{
    u[0] = static_cast<unsigned char>(g.D1 >> 24);
    u[1] = static_cast<unsigned char>(g.D1 >> 16);
    u[2] = static_cast<unsigned char>(g.D1 >> 8);
    u[3] = static_cast<unsigned char>(g.D1);
    u[4] = static_cast<unsigned char>(g.D2 >> 8);
    u[5] = static_cast<unsigned char>(g.D2);
    u[6] = static_cast<unsigned char>(g.D3 >> 8);
    u[7] = static_cast<unsigned char>(g.D3);
    for (int i = 0; i < 8; ++i)
        u[8 + i] = g.D4[i];
}

} // namespace

namespace {

// Random bytes from the kernel, drawn a page at a time: a large paste or import makes
// hundreds of thousands of identities, and a system call (or two, as libuuid makes)
// per GUID dominated their cost. A forked child refills, so it never repeats its parent;
// a fork count kept by a fork handler tells it so without asking the pid every time.
std::atomic<unsigned> ForkCount { 0 };

void CountForkInChild()
{
    ForkCount.fetch_add(1, std::memory_order_relaxed);
}

void RandomBytes(unsigned char* out, size_t count)
{
    static const int registered = pthread_atfork(nullptr, nullptr, CountForkInChild);
    (void)registered;
    thread_local unsigned char pool[4096];
    thread_local size_t available = 0;
    thread_local unsigned forks = 0;
    if (const unsigned now = ForkCount.load(std::memory_order_relaxed); forks != now) {
        available = 0;
        forks = now;
    }
    while (count > 0) {
        if (available == 0) {
            size_t filled = 0;
            while (filled < sizeof pool) {
                const ssize_t got = getrandom(pool + filled, sizeof pool - filled, 0);
                if (got < 0) {
                    if (errno == EINTR)
                        continue;
                    throw Exception(std::string("No random numbers for a new GUID: ") + std::strerror(errno));
                }
                filled += static_cast<size_t>(got);
            }
            available = sizeof pool;
        }
        const size_t take = count < available ? count : available;
        std::memcpy(out, pool + (sizeof pool - available), take);
        // Used bytes are wiped so nothing left in memory predicts a later identity.
        std::memset(pool + (sizeof pool - available), 0, take);
        available -= take;
        out += take;
        count -= take;
    }
}

} // namespace

TGUID CreateGUID()
{
    uuid_t u;
    RandomBytes(u, sizeof u);
    u[6] = static_cast<unsigned char>((u[6] & 0x0F) | 0x40); // version 4: random
    u[8] = static_cast<unsigned char>((u[8] & 0x3F) | 0x80); // RFC 4122 variant
    return FromUuid(u);
}

bool IsNullGUID(const TGUID& guid)
{
    return guid == TGUID {};
}

std::string GUIDToString(const TGUID& guid)
{
    uuid_t u;
    ToUuid(guid, u);
    char text[37];
    uuid_unparse_upper(u, text);
    return "{" + std::string(text) + "}";
}

bool TryStringToGUID(std::string_view text, TGUID& guid)
{
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return false;
    const std::string inner(text.substr(1, 36));
    uuid_t u;
    if (uuid_parse(inner.c_str(), u) != 0)
        return false;
    guid = FromUuid(u);
    return true;
}

TGUID StringToGUID(std::string_view text)
{
    TGUID guid;
    if (!TryStringToGUID(text, guid))
        throw EConvertError("'" + std::string(text) + "' is not a valid GUID value");
    return guid;
}

std::array<uint8_t, 16> GUIDToBytes(const TGUID& guid)
{
    std::array<uint8_t, 16> b {};
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<uint8_t>(guid.D1 >> (8 * i));
    b[4] = static_cast<uint8_t>(guid.D2);
    b[5] = static_cast<uint8_t>(guid.D2 >> 8);
    b[6] = static_cast<uint8_t>(guid.D3);
    b[7] = static_cast<uint8_t>(guid.D3 >> 8);
    for (int i = 0; i < 8; ++i)
        b[8 + i] = guid.D4[i];
    return b;
}

TGUID GUIDFromBytes(const std::array<uint8_t, 16>& b)
{
    TGUID g;
    g.D1 = uint32_t { b[0] } | (uint32_t { b[1] } << 8) | (uint32_t { b[2] } << 16)
        | (uint32_t { b[3] } << 24);
    g.D2 = static_cast<uint16_t>(b[4] | (b[5] << 8));
    g.D3 = static_cast<uint16_t>(b[6] | (b[7] << 8));
    for (int i = 0; i < 8; ++i)
        g.D4[i] = b[8 + i];
    return g;
}
