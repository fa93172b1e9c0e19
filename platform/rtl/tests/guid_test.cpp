#include "platform/rtl/exceptions.h"
#include "platform/rtl/guid.h"

#include <gtest/gtest.h>

#include <set>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const TGUID kSample { 0x01234567, 0x89AB, 0xCDEF, { 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10 } };

} // namespace

TEST(RtlGuid, TextForm)
{
    EXPECT_EQ(GUIDToString(kSample), "{01234567-89AB-CDEF-FEDC-BA9876543210}");
    EXPECT_EQ(GUIDToString(TGUID {}), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(StringToGUID("{01234567-89ab-cdef-fedc-ba9876543210}"), kSample);
}

TEST(RtlGuid, InvalidTexts)
{
    const char* cases[] = {
        "",
        "01234567-89AB-CDEF-FEDC-BA9876543210",
        "{01234567-89AB-CDEF-FEDC-BA9876543210",
        "{01234567-89AB-CDEF-FEDC-BA987654321}",
        "{01234567-89AB-CDEF-FEDC-BA98765432100}",
        "{0123456789AB-CDEF-FEDC-BA9876543210-}",
        "{01234567-89AB-CDEF-FEDC-BA987654321G}",
        " {01234567-89AB-CDEF-FEDC-BA9876543210}",
    };
    for (const char* text : cases) {
        TGUID g = kSample;
        EXPECT_FALSE(TryStringToGUID(text, g)) << text;
        EXPECT_EQ(g, kSample);
    }
    try {
        StringToGUID("{x}");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'{x}' is not a valid GUID value");
    }
}

TEST(RtlGuid, ByteOrderIsLittleEndianForTheFirstThreeFields)
{
    const std::array<uint8_t, 16> expected
        = { 0x67, 0x45, 0x23, 0x01, 0xAB, 0x89, 0xEF, 0xCD, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10 };
    EXPECT_EQ(GUIDToBytes(kSample), expected);
    EXPECT_EQ(GUIDFromBytes(expected), kSample);
}

TEST(RtlGuid, FreshGuidsAreRandomVersion4AndRoundTrip)
{
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const TGUID g = CreateGUID();
        EXPECT_FALSE(IsNullGUID(g));
        EXPECT_EQ(g.D3 >> 12, 4); // version 4
        EXPECT_EQ(g.D4[0] & 0xC0, 0x80); // RFC 4122 variant
        const std::string text = GUIDToString(g);
        EXPECT_EQ(StringToGUID(text), g);
        EXPECT_EQ(GUIDFromBytes(GUIDToBytes(g)), g);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_TRUE(IsNullGUID(TGUID {}));
}

// A forked child draws fresh random bytes, not the rest of its parent's pool.
TEST(RtlGuid, ForkedChildNeverRepeatsItsParent)
{
    CreateGUID(); // the pool now holds bytes a child would inherit
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string text = GUIDToString(CreateGUID());
        const ssize_t written = write(fds[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(fds[1]);
    const std::string mine = GUIDToString(CreateGUID());
    char buffer[64] = {};
    const ssize_t got = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(got, 38);
    EXPECT_NE(std::string(buffer, 38), mine);
}
