#include "addins/cpp/reverse/parser/cpp_grammar.h"

#include "addins/cpp/reverse/parser/cpp_grammar_parser.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace kestrum::cppgrammar {

namespace {

constexpr std::array<std::string_view, SymbolCount> kSymbolNames = {
#define KESTRUM_NAME(name) #name,
    KESTRUM_CPP_SYMBOLS(KESTRUM_NAME)
#undef KESTRUM_NAME
};

// The keyword table, looked up by word.
const std::unordered_map<std::string_view, TCppKeyword>& Keywords()
{
    static const std::unordered_map<std::string_view, TCppKeyword> table {
#define CPP_KEYWORD(word, kind, when) { word, { Kw::kind, TKeywordWhen::when } },
#include "addins/cpp/reverse/parser/cpp_keywords.def"
#undef CPP_KEYWORD
    };
    return table;
}

} // namespace

bool IsMacroLike(std::string_view word)
{
    bool underscore = false;
    bool letter = false;
    for (const char c : word) {
        if (c == '_')
            underscore = true;
        else if (c >= 'A' && c <= 'Z')
            letter = true;
        else if (!(c >= '0' && c <= '9'))
            return false;
    }
    return underscore && letter && word.size() >= 3;
}

bool IsAllCaps(std::string_view word)
{
    bool letter = false;
    for (const char c : word) {
        if (c >= 'A' && c <= 'Z')
            letter = true;
        else if (!(c >= '0' && c <= '9') && c != '_')
            return false;
    }
    return letter && word.size() >= 2;
}

TCppParser::TCppParser(ParseTree& tree, const TCppTokens& tokens, kit::TParsePoll& poll)
    : T(tree)
    , K(tokens)
    , FPoll(poll)
    , N(tokens.GetCount())
{
    for (int s = 0; s < SymbolCount; ++s)
        FSym[static_cast<size_t>(s)] = T.InternSymbol(kSymbolNames[static_cast<size_t>(s)]);
    ClassifyWords();
}

void TCppParser::Run()
{
    Open(program, 0);
    ParseScope(false, N, 0, {});
    Close(N);
}

void TCppParser::ClassifyWords()
{
    const auto& table = Keywords();
    FKw.assign(static_cast<size_t>(N), Kw::None);
    for (int k = 0; k < N; ++k) {
        if (!IsIdent(k))
            continue;
        const std::string_view word = Tx(k);
        const auto found = table.find(word);
        if (found == table.end())
            continue;
        // A word of the managed extensions is a name unless another word follows.
        if (found->second.When == TKeywordWhen::BeforeWord && !IsIdent(k + 1))
            continue;
        FKw[static_cast<size_t>(k)] = found->second.Kind;
    }
}

bool TCppParser::P(int k, std::string_view s) const
{
    return k >= 0 && k < N && K.At(k).Kind == TCppTokenKind::Punct && Tx(k) == s;
}

// Spans are kept nested and in order whatever the tokens say: a node starts no earlier
// than the node opened before it, and ends no earlier than its last child.
void TCppParser::OpenAt(S s, uint32_t begin)
{
    begin = std::max(begin, FLastBegin);
    FLastBegin = begin;
    T.Open(FSym[static_cast<size_t>(s)], begin);
    FOpen.push_back({ begin, begin });
}

void TCppParser::CloseAt(uint32_t end)
{
    if (FOpen.empty())
        return;
    end = std::max({ end, FOpen.back().Begin, FOpen.back().ChildEnd });
    T.Close(end);
    FOpen.pop_back();
    if (!FOpen.empty())
        FOpen.back().ChildEnd = std::max(FOpen.back().ChildEnd, end);
}

// A childless node over the tokens [from, to); an empty one sits just after what came before.
void TCppParser::Leaf(S s, int from, int to)
{
    if (to > from) {
        OpenAt(s, K.BeginOf(from));
        CloseAt(K.EndBefore(to));
    } else {
        OpenAt(s, K.EndBefore(from));
        CloseAt(0);
    }
}

void TCppParser::Rollback(const TMark& mark)
{
    T.Rollback(mark.Tree);
    // The tree's open list holds the root, which this parser never opens.
    FOpen.resize(std::min(FOpen.size(), mark.Tree.OpenDepth - 1));
    FLastBegin = mark.LastBegin;
}

void TCppParser::CloseTo(size_t depth, int toToken)
{
    while (OpenDepth() > depth)
        Close(toToken);
}

void TCppParser::Recovered(int from, int to, const char* description)
{
    T.AddError({ 1, 3, static_cast<int>(K.BeginOf(from)), static_cast<int>(K.EndBefore(to) - K.BeginOf(from)),
        description });
}

} // namespace kestrum::cppgrammar

namespace kestrum {

void PCppGrammar::Parse(ParseTree& tree, kit::TParsePoll& poll) const
{
    const TCppTokens tokens(tree.GetInput(), &poll);
    // Faults of the text come first: they are what a failed file reports.
    for (const TCppLexFault& fault : tokens.Faults())
        tree.AddError(
            { 2, 2, static_cast<int>(fault.Pos), static_cast<int>(fault.Length), fault.Description });
    cppgrammar::TCppParser parser(tree, tokens, poll);
    parser.Run();
    tree.Finish(ParseStatus::Complete);
}

} // namespace kestrum
