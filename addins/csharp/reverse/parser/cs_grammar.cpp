#include "addins/csharp/reverse/parser/cs_grammar.h"

#include "addins/csharp/reverse/parser/cs_grammar_parser.h"

#include <string>
#include <string_view>

namespace dellaq::csgrammar {

namespace {

constexpr std::array<std::string_view, SymbolCount> kSymbolNames = {
#define DELLAQ_NAME(name) #name,
    DELLAQ_CS_SYMBOLS(DELLAQ_NAME)
#undef DELLAQ_NAME
};

// Raised to end the parse at the first error (already recorded in the tree).
struct TStop { };

} // namespace

TCsParser::TCsParser(ParseTree& tree, const TCsTokens& tokens, kit::TParsePoll& poll)
    : T(tree)
    , K(tokens)
    , N(tokens.GetCount())
    , FPoll(poll)
{
    for (int s = 0; s < SymbolCount; ++s)
        FSym[static_cast<size_t>(s)] = T.InternSymbol(kSymbolNames[static_cast<size_t>(s)]);
}

void TCsParser::Run()
{
    Open(compilation_unit, 0u);
    try {
        ParseNamespaceMembers(0, N, 0);
    } catch (const TStop&) {
        // The error is recorded; the tree keeps what was read before it.
    }
}

bool TCsParser::P(int k, std::string_view s) const
{
    return k >= 0 && k < N && K.At(k).Kind == TCsTokenKind::Punct && Tx(k) == s;
}

// A childless node over the tokens [from, to).
void TCsParser::Leaf(S s, int from, int to)
{
    if (to > from)
        T.AddLeaf(FSym[static_cast<size_t>(s)], K.BeginOf(from), K.EndBefore(to));
    else
        T.AddLeaf(FSym[static_cast<size_t>(s)], K.BeginOf(from), K.BeginOf(from));
}

// One node with one child per token of [from, to).
void TCsParser::WordList(S s, int from, int to)
{
    if (to <= from)
        return;
    OpenAt(s, from);
    for (int k = from; k < to; ++k)
        Leaf(modifier, k, k + 1);
    CloseBefore(to);
}

[[noreturn]] void TCsParser::Error(int k, std::string description)
{
    const uint32_t pos = K.BeginOf(k);
    const uint32_t length = k < N ? K.At(k).End - K.At(k).Begin : 0;
    if (k < N)
        description += " (found \"" + std::string(Tx(k)) + "\")";
    else
        description += " (found the end of the text)";
    T.AddError({ 1, 2, static_cast<int>(pos), static_cast<int>(length), description });
    throw TStop {};
}

void TCsParser::Expect(int k, char c, const char* what)
{
    if (!P(k, c))
        Error(k, what);
}

// Comments between the token before `k` and `k` become disregarded_symbol nodes.
void TCsParser::EmitComments(int k)
{
    const auto& comments = K.Comments();
    const uint32_t floor = K.EndBefore(k);
    const uint32_t upto = K.BeginOf(k);
    while (FComment < comments.size() && comments[FComment].Begin < floor)
        ++FComment;
    while (FComment < comments.size() && comments[FComment].End <= upto) {
        T.AddLeaf(FSym[disregarded_symbol], comments[FComment].Begin, comments[FComment].End);
        ++FComment;
    }
}

} // namespace dellaq::csgrammar

namespace dellaq {

void PCSharpGrammar::Parse(ParseTree& tree, kit::TParsePoll& poll) const
{
    const TCsTokens tokens(tree.GetInput(), &poll);
    if (!tokens.Faults().empty()) {
        // A text whose brackets, literals or comments do not close is not read further: the
        // first fault is what the file reports.
        const TCsLexFault& fault = tokens.Faults().front();
        tree.AddError(
            { 2, 2, static_cast<int>(fault.Pos), static_cast<int>(fault.Length), fault.Description });
        tree.Finish(ParseStatus::Error);
        return;
    }
    csgrammar::TCsParser parser(tree, tokens, poll);
    parser.Run();
    tree.Finish(tree.GetNumErrors() == 0 ? ParseStatus::Complete : ParseStatus::Error);
}

} // namespace dellaq
