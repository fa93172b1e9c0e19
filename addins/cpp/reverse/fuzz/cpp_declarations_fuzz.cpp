// Any bytes as a C++ source file through directive removal, the declaration grammar and the
// code model builder: the parse ends, every node lies inside the text and inside its parent,
// and reading the tree into the code model raises nothing but the reader's own errors.

#include "addins/cpp/reverse/codemodel/code_model_builder.h"
#include "addins/cpp/reverse/parser/cpp_grammar.h"
#include "addins/kit/parse/parser_control.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckTree(const ParseTree& tree)
{
    const auto size = static_cast<int>(tree.GetInput().size());
    std::vector<ParseNodeId> pending { tree.GetRoot() };
    while (!pending.empty()) {
        const ParseNodeId node = pending.back();
        pending.pop_back();
        const int pos = tree.GetValuePos(node);
        const int end = pos + static_cast<int>(tree.GetValue(node).size());
        Require(pos >= 0 && end <= size);
        int last = pos;
        for (int i = 0; i < tree.GetNumChildren(node); ++i) {
            const ParseNodeId child = tree.GetChild(node, i);
            const int childPos = tree.GetValuePos(child);
            Require(childPos >= last && childPos + static_cast<int>(tree.GetValue(child).size()) <= end);
            last = childPos;
            pending.push_back(child);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    static kestrum::PCppGrammar grammar;
    static kit::PParserControl control;
    control.SetGrammar(&grammar);
    control.SetInputString(input);
    control.Parse();
    Require(control.Status() == ParseStatus::Complete);
    CheckTree(control.GetTree());

    kestrum::PCppNamespace root;
    root.SetGlobal(true);
    kestrum::PCodeModelBuilder builder;
    builder.SetRootNamespace(&root);
    builder.ParseText("fuzz.h", input);
    builder.Build(); // attaches the pending types
    kestrum::PElementCounter counter;
    root.Accept(counter);
    Require(counter.GetCount() >= 1);
    return 0;
}
