/*
 * Checks the identity text an object gets and the class reference that makes objects.
 * GuidToIdentity packs the 16 GUID bytes and two zero bytes, 18 in all, into 24 Base64 characters;
 * SetGuid replaces that text with a stored one.
 */
#include "framework/core/object.h"

#include "platform/rtl/guid.h"

#include <gtest/gtest.h>

namespace {

bool IsBase64(const std::string& text)
{
    return text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
        == std::string::npos;
}

} // namespace

TEST(ObjectIdentity, FixedGuidGivesExactText)
{
    // D1..D3 go little-endian, then the eight bytes of D4 as they are.
    const TGUID guid { 0x00112233, 0x4455, 0x6677, { 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF } };
    EXPECT_EQ(GuidToIdentity(guid), "MyIRAFVEd2aImaq7zN3u/wAA");
}

TEST(ObjectIdentity, HighBitsUseBothExtraCharacters)
{
    // D1 gives the bytes FB FF FE 00; the first three split into the six-bit values 62, 63, 63 and
    // 62, written as +, /, / and +.
    const TGUID guid { 0x00FEFFFB, 0, 0, {} };
    EXPECT_EQ(GuidToIdentity(guid), "+//+AAAAAAAAAAAAAAAAAAAA");
}

TEST(ObjectIdentity, FreshObjectsHaveDistinctIdentities)
{
    PObjectPtr<PObject> a(new PObject);
    PObjectPtr<PObject> b(new PObject);
    for (const PObject* object : { a.get(), b.get() }) {
        const std::string& guid = object->GetGuid();
        EXPECT_EQ(guid.size(), 24u);
        // The last two characters cover only zero bits, whatever the GUID is.
        EXPECT_EQ(guid.substr(22), "AA");
        EXPECT_TRUE(IsBase64(guid)) << guid;
    }
    EXPECT_NE(a->GetGuid(), b->GetGuid());
}

TEST(ObjectIdentity, StoredIdentityReplacesFreshOne)
{
    PObjectPtr<PObject> object(new PObject);
    object->SetGuid("stored-identity");
    EXPECT_EQ(object->GetGuid(), "stored-identity");
}

TEST(ObjectClass, ClassReferenceKnowsItsNameAndMakesObjects)
{
    EXPECT_STREQ(PObject::ClassInfo.Name, "PObject");
    PObjectPtr<PObject> made(PObject::ClassInfo.Create());
    EXPECT_EQ(&made->GetClass(), &PObject::ClassInfo);
    EXPECT_TRUE(PObject::ClassInfo.InheritsFrom(PObject::ClassInfo));
}

TEST(ObjectClass, FreeObjectIgnoresNil)
{
    EXPECT_NO_THROW(FreeObject(nullptr));
}
