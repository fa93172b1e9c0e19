/*
 * Feeds short texts to PObjectStringInputStream and checks the values, the object graph and the
 * failure messages that come out. A text is a run of typed values and records; a record opens with
 * "object", a class name and an identity, and closes with "end", while "reference" and "nil" stand
 * for objects without a body. The stream looks class names up in a PClassRegistry and makes the
 * objects in a PObjectPool, and TStreamFixture ties the three together. Reads consume the text, so
 * the calls in a test must follow the order in which it was written.
 */
#include "addins/legacy_import/stream/class_registry.h"
#include "addins/legacy_import/stream/legacy_object.h"
#include "addins/legacy_import/stream/object_input_stream.h"
#include "addins/legacy_import/stream/object_pool.h"
#include "addins/legacy_import/stream/stream_exceptions.h"
#include "addins/legacy_import/tests/stream_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace nuvrek {

namespace {

using testing::TStreamWriter;

// A record that holds an integer and a reference to another object, as the model classes do.
class PLinkRecord : public PObject {
public:
    // Reads just the fields between the record's header and its "end", in the order they are
    // written. It does not call the base version, so a record in these tests carries no base
    // fields.
    void ReadObject(PObjectInputStream& stream) override
    {
        FNumber = stream.ReadInteger();
        // The call goes back into the stream, so a nested record is read completely before this
        // one goes on. The depth of nesting in the text thus becomes depth of recursion.
        FLink = stream.ReadObject();
    }
    int32_t GetNumber() const { return FNumber; }
    PObject* GetLink() const { return FLink; }

private:
    int32_t FNumber = 0;
    PObject* FLink = nullptr;
};

PClassRegistry StreamClasses()
{
    PClassRegistry registry;
    RegisterValueClasses(registry);
    // The name must match the one in the texts letter for letter; an unregistered name fails with
    // "No Such Class".
    registry.Register<PLinkRecord>("PLinkRecord");
    return registry;
}

struct TStreamFixture {
    explicit TStreamFixture(const std::string& text)
        : Stream(text, Registry, Pool)
    {
    }
    // Members are constructed in the order of declaration. Stream is given the other two, so it
    // must stay last; it is then also destroyed first.
    PClassRegistry Registry = StreamClasses();
    PObjectPool Pool;
    PObjectStringInputStream Stream;
};

TEST(ObjectInputStream, ReadsEveryTypedValue)
{
    TStreamFixture f(TStreamWriter()
                         .Integer(-42)
                         .String("a \"b\"")
                         .Boolean(true)
                         .Raw("BOOLEAN yes")
                         .Real("1.5E+3")
                         .Char("xyz")
                         .Raw("InTeGeR 7")
                         .GetText());
    EXPECT_EQ(f.Stream.ReadInteger(), -42);
    EXPECT_EQ(f.Stream.ReadString(), "a \"b\"");
    EXPECT_TRUE(f.Stream.ReadBoolean());
    // The keyword is accepted in any letter case, and a value other than "true" reads as false
    // instead of failing.
    EXPECT_FALSE(f.Stream.ReadBoolean());
    EXPECT_DOUBLE_EQ(f.Stream.ReadReal(), 1500.0);
    // Three characters were written, but a char value keeps the first and drops the rest.
    EXPECT_EQ(f.Stream.ReadChar(), "x");
    EXPECT_EQ(f.Stream.ReadInteger(), 7);
    // At the end of the text a token is empty and no exception is thrown. Later tests use this to
    // show that everything was consumed.
    EXPECT_EQ(f.Stream.ReadToken(), "");
}

TEST(ObjectInputStream, BooleanIsTrueInAnyLetterCase)
{
    TStreamFixture f("boolean true\nboolean TrUe\nboolean 1\n");
    EXPECT_TRUE(f.Stream.ReadBoolean());
    EXPECT_TRUE(f.Stream.ReadBoolean());
    // Even "1" is false: the word "true" is what counts, not a number.
    EXPECT_FALSE(f.Stream.ReadBoolean());
}

TEST(ObjectInputStream, UnquotedStringIsTakenAsItStands)
{
    TStreamFixture f("string abc.d\nstring \"\"\n");
    EXPECT_EQ(f.Stream.ReadString(), "abc.d");
    EXPECT_EQ(f.Stream.ReadString(), "");
}

TEST(ObjectInputStream, ObjectsAndReferencesResolveByIdentity)
{
    TStreamFixture f(TStreamWriter()
                         .Begin("PLinkRecord", 1)
                         .Integer(10)
                         .Begin("PLinkRecord", 2)
                         .Integer(20)
                         .Reference("PLinkRecord", 1)
                         .End()
                         .End()
                         .Reference("PLinkRecord", 2)
                         .Reference("PLinkRecord", 99)
                         .Nil()
                         .GetText());
    auto* outer = dynamic_cast<PLinkRecord*>(f.Stream.ReadObject());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetNumber(), 10);
    auto* inner = dynamic_cast<PLinkRecord*>(outer->GetLink());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetNumber(), 20);
    // Record 2 refers to record 1 while record 1 is still being read. This works because an object
    // is known by its identity before its fields are read.
    EXPECT_EQ(inner->GetLink(), outer);
    EXPECT_EQ(f.Stream.ReadObject(), inner);
    // An identity that was never read gives null, just as nil does on the next line, so a caller
    // cannot tell the two apart.
    EXPECT_EQ(f.Stream.ReadObject(), nullptr);
    EXPECT_EQ(f.Stream.ReadObject(), nullptr);
    // Serial numbers follow the order of creation, so the outer record comes before the one nested
    // in it. References and nil create nothing, which leaves two objects in the pool.
    EXPECT_EQ(outer->GetSerialNumber(), 0);
    EXPECT_EQ(inner->GetSerialNumber(), 1);
    EXPECT_EQ(f.Pool.GetCount(), 2);
}

TEST(ObjectInputStream, SelfReferenceGetsTheObjectItself)
{
    TStreamFixture f(
        TStreamWriter().Begin("PLinkRecord", 5).Integer(1).Reference("PLinkRecord", 5).End().GetText());
    auto* record = dynamic_cast<PLinkRecord*>(f.Stream.ReadObject());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetLink(), record);
}

TEST(ObjectInputStream, ForwardReferenceIsNullAndDuplicateIdentityKeepsTheFirst)
{
    TStreamFixture f(TStreamWriter()
                         .Begin("PLinkRecord", 1)
                         .Integer(1)
                         .Reference("PLinkRecord", 2)
                         .End()
                         .Begin("PLinkRecord", 2)
                         .Integer(2)
                         .Nil()
                         .End()
                         .Begin("PLinkRecord", 2)
                         .Integer(3)
                         .Nil()
                         .End()
                         .Reference("PLinkRecord", 2)
                         .GetText());
    auto* first = dynamic_cast<PLinkRecord*>(f.Stream.ReadObject());
    ASSERT_NE(first, nullptr);
    // Record 2 comes later in the text, so the reference finds nothing when record 1 is read.
    EXPECT_EQ(first->GetLink(), nullptr);
    PObject* second = f.Stream.ReadObject();
    PObject* duplicate = f.Stream.ReadObject();
    // The second record with identity 2 still gives an object of its own, but the identity stays
    // with the first one, as the closing reference shows.
    EXPECT_NE(duplicate, second);
    EXPECT_EQ(f.Stream.ReadObject(), second);
}

TEST(ObjectInputStream, ValueClassesReadTheirValue)
{
    TStreamFixture f(TStreamWriter()
                         .Begin("PStringList", 1)
                         .Integer(2)
                         .String("one")
                         .String("two")
                         .End()
                         .Begin("PString", 2)
                         .String("text")
                         .End()
                         .Begin("POID", 3)
                         .Integer(77)
                         .End()
                         .GetText());
    auto* list = dynamic_cast<PStringList*>(f.Stream.ReadObject());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Lines(), (std::vector<std::string> { "one", "two" }));
    auto* text = dynamic_cast<PString*>(f.Stream.ReadObject());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetValue(), "text");
    // The hash is the plain sum of the character codes: 116 + 101 + 120 + 116 = 453.
    EXPECT_EQ(text->HashCode(), 't' + 'e' + 'x' + 't');
    auto* oid = dynamic_cast<POID*>(f.Stream.ReadObject());
    ASSERT_NE(oid, nullptr);
    // The two objects are of different classes, so this compares the number 77 and not the type.
    EXPECT_TRUE(oid->Equals(f.Pool.Make<PInteger>(77)));
}

TEST(ObjectInputStream, BaseRecordHoldsATextOnlyInTheSixthDiagramVersion)
{
    const std::string text = TStreamWriter().Begin("PObject", 1).Integer(0).String("v6 only").End().GetText();
    TStreamFixture v6(text);
    // The signature must be set before the read, since it decides whether the text field is
    // expected.
    v6.Stream.SetDiagramSignature(std::string(kDiagramSignatureV6));
    EXPECT_NE(v6.Stream.ReadObject(), nullptr);
    EXPECT_EQ(v6.Stream.ReadToken(), "");

    TStreamFixture v5(text);
    v5.Stream.SetDiagramSignature("MORVANE3DIAGRAMV5");
    // After the integer the reader takes the word "string" where "end" would stand and does not
    // complain. The quoted value is therefore the next token.
    EXPECT_NE(v5.Stream.ReadObject(), nullptr);
    // The text is the closing token there, and what follows is left over.
    EXPECT_EQ(v5.Stream.ReadToken(), "v6 only");
}

TEST(ObjectInputStream, WrongKeywordNamesTheTokenAndTheLine)
{
    TStreamFixture f("integer 1\r\ninteger 2\r\ninteger 3\r\ninteger 4\r\nstring x\r\n");
    for (int i = 0; i < 4; ++i)
        (void)f.Stream.ReadInteger();
    try {
        (void)f.Stream.ReadInteger();
        FAIL() << "no failure";
    } catch (const EObjectInputStreamInvalidSignature& e) {
        EXPECT_EQ(e.Message(), "string: Invalid type signature, \"integer\" needed in 5 line");
    }
}

TEST(ObjectInputStream, WrongObjectKeywordNamesTheLowerCaseToken)
{
    TStreamFixture f("\r\nOBJ PString 1\r\n");
    try {
        (void)f.Stream.ReadObject();
        FAIL() << "no failure";
    } catch (const EObjectInputStreamInvalidSignature& e) {
        EXPECT_EQ(e.Message(), "obj:  Invalid type signature, \"object\" or \"reference\" needed in 2 line");
    }
}

TEST(ObjectInputStream, FailureNamesTheRecordItBrokeIn)
{
    TStreamFixture f(TStreamWriter()
                         .Begin("PLinkRecord", 1)
                         .Integer(1)
                         .Begin("PLinkRecord", 8)
                         .String("not a number")
                         .GetText());
    EXPECT_THROW((void)f.Stream.ReadObject(), EObjectInputStreamInvalidSignature);
    // The name of the innermost open record survives the exception, so a caller can report record
    // 8 and not the outer record 1.
    EXPECT_EQ(f.Stream.GetCurrentRecord(), "PLinkRecord 8");
}

// Damaged streams: each ends in a clear failure of the named kind, never a crash or a hang,
// and makes no more objects than the text holds.
struct TMalformedCase {
    // Becomes the last part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    std::string Text;
    // Just the beginning of the message is compared, because the rest may hold a line number or
    // other detail.
    const char* MessageStart;
};

class MalformedStream : public ::testing::TestWithParam<TMalformedCase> { };

TEST_P(MalformedStream, FailsWithAClearMessage)
{
    TStreamFixture f(GetParam().Text);
    try {
        // Several reads are allowed, so a case may also break in a later record and not just in
        // the first.
        for (int i = 0; i < 4; ++i)
            (void)f.Stream.ReadObject();
        FAIL() << "no failure";
    } catch (const Exception& e) {
        // rfind with position 0 can match at the very start or nowhere, which makes this a test
        // for a prefix.
        EXPECT_EQ(e.Message().rfind(GetParam().MessageStart, 0), 0U) << e.Message();
    }
    // A record needs at least one character, so the length of the text is a generous upper bound
    // for the objects made.
    EXPECT_LE(f.Pool.GetCount(), static_cast<int>(GetParam().Text.size()));
}

// Each record's link is the next record, and none is closed. For depth 2 the text is "object
// PLinkRecord 0 integer 0" followed by "object PLinkRecord 1 integer 0"; the caller adds the
// innermost link and the "end" words.
std::string DeepNesting(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "object PLinkRecord " + std::to_string(i) + " integer 0\n";
    return text;
}

// A message that starts with a colon or with '' shows an empty token, which means the text ran
// out. The huge list announces 2147483647 strings but holds one, so reading must stop at the
// missing second one and not trust the count. 99999999999 does not fit into 32 bits and must be
// refused, not cut down. The deepest case goes five levels past kMaxNesting. The function at the
// end names each test after its case.
INSTANTIATE_TEST_SUITE_P(Streams, MalformedStream,
    ::testing::Values(TMalformedCase { "Empty", "", ":  Invalid type signature" },
        TMalformedCase { "UnknownClass", "object PNoSuch 1\nend\n", "No Such Class: PNoSuch" },
        TMalformedCase { "BaseClassIsNotRegistered", "object PModel 1\n", "No Such Class: PModel" },
        TMalformedCase { "CaseOfClassNameMatters", "object pstring 1\n", "No Such Class: pstring" },
        TMalformedCase { "WrongFieldKind", "object PString 1\ninteger 4\nend\n",
            "integer: Invalid type signature, \"string\" needed in 2 line" },
        TMalformedCase { "TruncatedInsideAnObject", "object PLinkRecord 1\ninteger 3\nobject PString 2\n",
            ": Invalid type signature, \"string\" needed in" },
        TMalformedCase { "TruncatedBeforeTheValue", "object PInteger 1\ninteger", "'' is not a valid" },
        TMalformedCase { "IdentityIsNoNumber", "object PString x1\n", "'x1' is not a valid" },
        TMalformedCase { "IntegerOverflow", "object PInteger 1\ninteger 99999999999\nend\n",
            "'99999999999' is not a valid" },
        TMalformedCase { "HugeStringListCount", "object PStringList 1\ninteger 2147483647\nstring a\n",
            ": Invalid type signature, \"string\" needed in" },
        TMalformedCase { "ReferenceWithoutIdentity", "reference PString\n", "'' is not a valid" },
        TMalformedCase { "NestedTooDeep", DeepNesting(PObjectStringInputStream::kMaxNesting + 5),
            "Objects nested deeper than" }),
    [](const ::testing::TestParamInfo<TMalformedCase>& info) { return std::string(info.param.Name); });

TEST(ObjectInputStream, NestingUpToTheLimitReads)
{
    // The innermost record gets nil as its link, and 50 "end" words then close the records from
    // the inside out. Nil makes no object, so the pool holds exactly 50.
    std::string text = DeepNesting(50) + "nil\n";
    for (int i = 0; i < 50; ++i)
        text += "end\n";
    TStreamFixture f(text);
    EXPECT_NE(f.Stream.ReadObject(), nullptr);
    EXPECT_EQ(f.Pool.GetCount(), 50);
}

TEST(ObjectInputStream, DecodesTheKoreanCodePage)
{
    // "가" in code page 949.
    const std::string bytes = "string \"\xB0\xA1\"\r\n";
    // The bytes are decoded before the stream sees them. The two bytes of the code page come out
    // as the three bytes of the same syllable in UTF-8.
    TStreamFixture f(DecodeLegacyText(bytes));
    EXPECT_EQ(f.Stream.ReadString(), "\xEA\xB0\x80");
}

TEST(ClassRegistry, KeepsTheFirstClassOfAName)
{
    PClassRegistry registry;
    registry.Register<PString>("PX");
    registry.Register<PInteger>("PX");
    EXPECT_EQ(registry.GetCount(), 1);
    // The second registration is ignored without an error, so the count stays at 1. ClassForName
    // returns a function that makes an object; that object lives until the end of the statement,
    // long enough for the cast.
    EXPECT_NE(dynamic_cast<PString*>(registry.ClassForName("PX")().get()), nullptr);
    EXPECT_THROW((void)registry.ClassForName("PY"), EClassRegistryNoSuchClass);
}

} // namespace

} // namespace nuvrek
