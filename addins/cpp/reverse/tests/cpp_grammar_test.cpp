#include "addins/cpp/reverse/parser/cpp_grammar.h"
#include "addins/cpp/reverse/tests/tree_dump.h"
#include "addins/kit/parse/tree_helpers.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

class CppGrammarTest : public ::testing::Test {
protected:
    void ParseText(std::string text)
    {
        Control.SetGrammar(&Grammar);
        Control.SetInputString(std::move(text));
        Control.Parse();
    }
    std::string Dump() const { return testing::DumpTree(Control, Control.GetRoot()); }

    PCppGrammar Grammar;
    kit::PParserControl Control;
};

TEST_F(CppGrammarTest, DumpsForDebugging)
{
    ParseText("class Q_CORE_EXPORT A : public B { Q_OBJECT\npublic:\n A(int x = 0);\n virtual ~A();\n "
              "QString name() const;\n int a, *b;\n};\n");
    std::cout << Dump();
    EXPECT_EQ(Control.GetNumErrors(), 0);
}

} // namespace
} // namespace kestrum
