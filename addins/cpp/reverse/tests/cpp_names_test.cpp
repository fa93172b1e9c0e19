/*
 * Checks the small functions that turn words from source or UML into codes, C++ types and tidy
 * names. The word lookups are case-sensitive, and each has its own answer for a word it does not
 * know.
 */
#include "addins/cpp/reverse/parser/cpp_names.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

TEST(CppNamesTest, AccessOfWrittenWordsOnly)
{
    EXPECT_EQ(AccessOf("public"), 3);
    EXPECT_EQ(AccessOf("protected"), 2);
    EXPECT_EQ(AccessOf("private"), 1);
    EXPECT_EQ(AccessOf("Public"), 0);
    EXPECT_EQ(AccessOf(""), 0);
    EXPECT_EQ(AccessOf("signals"), 0);
}

TEST(CppNamesTest, ClassKeys)
{
    EXPECT_EQ(ClassKeyOf("class"), 0);
    EXPECT_EQ(ClassKeyOf("struct"), 1);
    EXPECT_EQ(ClassKeyOf("union"), 2);
    for (const char* key : { "interface", "_interface", "__interface" })
        EXPECT_EQ(ClassKeyOf(key), 3) << key;
    // An unknown word gives the same 0 as "class", so the result alone cannot tell them apart.
    EXPECT_EQ(ClassKeyOf("enum"), 0);
    EXPECT_EQ(ClassKeyOf("Struct"), 0);
}

TEST(CppNamesTest, TypeParameterKeysAndUmlTypes)
{
    EXPECT_EQ(TypeParameterKeyOf("class"), 0);
    EXPECT_EQ(TypeParameterKeyOf("typename"), 1);
    // Here the fallback is 1, the code of "typename", not 0.
    EXPECT_EQ(TypeParameterKeyOf("Class"), 1);
    // A name outside the mapping comes back unchanged, as "integer" does for its small first
    // letter.
    const std::pair<const char*, const char*> cases[]
        = { { "Integer", "int" }, { "Boolean", "bool" }, { "Real", "float" }, { "String", "char*" },
              { "Package", "class" }, { "Class", "class" }, { "Interface", "class" }, { "Type", "typename" },
              { "QWidget", "QWidget" }, { "integer", "integer" } };
    for (const auto& [uml, cpp] : cases)
        EXPECT_EQ(CppTypeOfUMLType(uml), cpp) << uml;
}

TEST(CppNamesTest, NamesAreOneLineWithoutComments)
{
    // Blanks survive as one space between words or after a comma, but none is added: ",T * >"
    // becomes ",T*>". Slashes inside quotes start no comment, and an unclosed comment swallows the
    // rest.
    const std::pair<const char*, const char*> cases[] = {
        { "QTypeInfo<std::pair<T1, T2>>", "QTypeInfo<std::pair<T1, T2>>" },
        { "Map<\n    int,   // keys\n    V /* values */\n>", "Map<int, V>" },
        { "Map< unsigned\tlong ,T * >", "Map<unsigned long,T*>" },
        { "A<B<C> >", "A<B<C>>" },
        { "Tag<'/', \"//\">", "Tag<'/', \"//\">" },
        { "  Plain  ", "Plain" },
        { "Box<N /* open", "Box<N" },
    };
    for (const auto& [source, name] : cases)
        EXPECT_EQ(NormalizedName(source), name) << source;
}

} // namespace
} // namespace kestrum
