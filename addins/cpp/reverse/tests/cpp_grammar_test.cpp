#include "addins/cpp/reverse/parser/cpp_grammar.h"
#include "addins/cpp/reverse/tests/tree_dump.h"
#include "addins/kit/parse/tree_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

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
    const char* text = std::getenv("CPP_DUMP");
    if (!text)
        GTEST_SKIP();
    ParseText(text);
    std::cout << Dump();
    for (int n = 0; n < Control.GetNumErrors(); ++n)
        std::cout << Control.GetErrorDescription(n) << " at " << Control.GetErrorStartPos(n) << "\n";
}

} // namespace
} // namespace kestrum
