// The JavaDoc comments: elements and operations with their @param and @return lines.
#include "addins/java/codegen/comment_text.h"
#include "addins/java/codegen/java_doc_writer.h"
#include "addins/java/tests/java_host_fixture.h"

namespace {

namespace MC = MORVANE::Client;

// Runs one PJavaDocWriter over elements made in a live test project and compares the text line by
// line. Tests hang their operations on Type, a class made afresh for each test.
class JavaDocWriterTest : public JavaHostTest {
protected:
    void SetUp() override
    {
        // The base must run first: Class needs the Factory and Project handles that it sets.
        JavaHostTest::SetUp();
        Type = Class(Project, "T");
    }
    void TearDown() override
    {
        // Type is a handle into the host's model, so it is emptied before the base class destroys
        // the host.
        Type = {};
        JavaHostTest::TearDown();
    }

    // The comment of an operation, and whether one was written.
    std::vector<std::string> OperationDoc(const MC::UMLOperation& operation, bool* written = nullptr) const
    {
        // A new writer per call keeps the lines of an earlier comment out of the result.
        kit::PStringWriter writer(kit::TStringWriterOptions::Java());
        const bool answer = Doc.WriteOperationJavaDoc(writer, operation);
        if (written)
            *written = answer;
        return writer.GetLines();
    }
    std::vector<std::string> ElementDoc(const MC::Model& element, bool* written = nullptr) const
    {
        kit::PStringWriter writer(kit::TStringWriterOptions::Java());
        const bool answer = Doc.WriteElementJavaDoc(writer, element);
        if (written)
            *written = answer;
        return writer.GetLines();
    }

    // googletest builds a new fixture object for each test, so a setting such as
    // SetCreateEmptyJavaDoc does not carry over.
    wendrel::PJavaDocWriter Doc;
    MC::UMLClass Type;
};

TEST_F(JavaDocWriterTest, AnElementCommentHasALinePerDocumentationLine)
{
    // The text mixes all three line endings. "\r\n" counts as one break, not two, so the two in a
    // row give a single empty line, written as a star with a blank after it.
    Type.SetDocumentation("First\r\n\r\nThird\rFourth\nFifth");
    EXPECT_EQ(ElementDoc(Type),
        (std::vector<std::string> { "/**", " * First", " * ", " * Third", " * Fourth", " * Fifth", "**/" }));
}

TEST_F(JavaDocWriterTest, WithoutDocumentationAnEmptyCommentOnlyWhenAskedFor)
{
    // Starting from true shows that the false below comes from the writer and not from the initial
    // value.
    bool written = true;
    EXPECT_TRUE(ElementDoc(Type, &written).empty());
    EXPECT_FALSE(written);
    Doc.SetCreateEmptyJavaDoc(true);
    EXPECT_EQ(ElementDoc(Type, &written), std::vector<std::string> { "/** */" });
    EXPECT_TRUE(written);
    const MC::UMLOperation plain = Operation(Type, "plain");
    // A parameter without documentation does not count as something to say, so this operation is
    // treated like an element with no text.
    Parameter(plain, "a", "int");
    EXPECT_EQ(OperationDoc(plain, &written), std::vector<std::string> { "/** */" });
    Doc.SetCreateEmptyJavaDoc(false);
    EXPECT_TRUE(OperationDoc(plain, &written).empty());
    EXPECT_FALSE(written);
}

TEST_F(JavaDocWriterTest, ParametersLineUpAndTheReturnComesLast)
{
    // Names are padded to the longest one and two blanks follow: "a" gets one blank of padding
    // plus two, "bb" just the two.
    const MC::UMLOperation op = Operation(Type, "sum");
    op.SetDocumentation("Adds two numbers.");
    Parameter(op, "a", "int").SetDocumentation("the first");
    Parameter(op, "bb", "int").SetDocumentation("the second");
    Result(op, "int").SetDocumentation("their sum");
    EXPECT_EQ(OperationDoc(op),
        (std::vector<std::string> { "/**", " * Adds two numbers.", " *", " * @param    a   the first",
            " * @param    bb  the second", " *", " * @return  their sum", "**/" }));
}

TEST_F(JavaDocWriterTest, OnlyADocumentedParameterStillGivesTheComment)
{
    const MC::UMLOperation op = Operation(Type, "f");
    Parameter(op, "x", "int").SetDocumentation("the x");
    // Once a comment is written, the undocumented y is listed too, with no blanks after its name.
    // The bare star line stands before the tags even though no description precedes it.
    Parameter(op, "y", "int");
    EXPECT_EQ(OperationDoc(op),
        (std::vector<std::string> { "/**", " *", " * @param    x  the x", " * @param    y", "**/" }));
}

TEST_F(JavaDocWriterTest, DocumentationWithoutParametersHasNoSeparatorLine)
{
    const MC::UMLOperation op = Operation(Type, "g");
    op.SetDocumentation("Does g.");
    EXPECT_EQ(OperationDoc(op), (std::vector<std::string> { "/**", " * Does g.", "**/" }));
}

TEST_F(JavaDocWriterTest, ADocumentedReturnWithoutOtherParameters)
{
    const MC::UMLOperation op = Operation(Type, "h");
    op.SetDocumentation("Gives h.");
    // The second line starts under the first: " * @return  " is 12 characters wide, and so are the
    // star and the ten blanks that replace it.
    Result(op, "int").SetDocumentation("the h\nor nothing");
    EXPECT_EQ(OperationDoc(op),
        (std::vector<std::string> {
            "/**", " * Gives h.", " *", " * @return  the h", " *          or nothing", "**/" }));
}

TEST_F(JavaDocWriterTest, FurtherLinesOfAParameterStartInTheSameColumn)
{
    const MC::UMLOperation op = Operation(Type, "k");
    Parameter(op, "abcde", "int").SetDocumentation("first\nsecond");
    Parameter(op, "x", "int");
    const std::vector<std::string> lines = OperationDoc(op);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], " * @param    abcde  first");
    // The 17 blanks are "@param" (6), four blanks, the longest name "abcde" (5) and the two blanks
    // after it.
    EXPECT_EQ(lines[3], " * " + std::string(17, ' ') + "second");
}

TEST_F(JavaDocWriterTest, WidthsCountCharactersNotBytes)
{
    const MC::UMLOperation op = Operation(Type, "m");
    // The Korean name is one character but three bytes in UTF-8. Against "abc" it needs two blanks
    // of padding plus the usual two; counted in bytes it would get no padding and the columns
    // would shift.
    Parameter(op, "값", "int").SetDocumentation("한");
    Parameter(op, "abc", "int").SetDocumentation("b");
    const std::vector<std::string> lines = OperationDoc(op);
    EXPECT_EQ(lines[2], " * @param    값    한");
    EXPECT_EQ(lines[3], " * @param    abc  b");
    EXPECT_EQ(wendrel::CharacterCount("값a"), 2);
}

TEST_F(JavaDocWriterTest, TheLastOfSeveralReturnParametersCounts)
{
    const MC::UMLOperation op = Operation(Type, "r");
    // Both calls add a parameter with the return direction. The second one's text replaces the
    // first; the two are not joined.
    Result(op, "int").SetDocumentation("first");
    Result(op, "long").SetDocumentation("second");
    EXPECT_EQ(OperationDoc(op), (std::vector<std::string> { "/**", " *", " * @return  second", "**/" }));
}

// Java reads "\u" escapes everywhere before anything else: a comment holds what the model's text
// reads as, and javac refuses none of it.
TEST(JavaCommentTextTest, BackslashesThatWouldStartAnEscapeAreWrittenAsOne)
{
    const struct {
        const char* Text;
        const char* JavaDoc;
        const char* Header;
    } cases[] = {
        { "C:\\users", "C:\\u005cusers", "C:\\u005cusers" },
        { "\\u0041 \\uuu00e9", "\\u005cu0041 \\u005cuuu00e9", "\\u0041 \\uuu00e9" },
        // A backslash after an odd run of them starts nothing; after an even run it does.
        { "\\\\u \\\\\\u", "\\\\u \\\\\\u005cu", "\\\\u \\\\\\u005cu" },
        { "ends \\u", "ends \\u005cu", "ends \\u005cu" },
        { "\\u12", "\\u005cu12", "\\u005cu12" },
        { "a */ b **/", "a *&#47; b **&#47;", "a */ b **/" },
        { "plain \\n text", "plain \\n text", "plain \\n text" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wendrel::JavaDocText(c.Text), c.JavaDoc) << c.Text;
        EXPECT_EQ(wendrel::HeaderCommentText(c.Text), c.Header) << c.Text;
    }
}

} // namespace
