/*
 * Scans the text line by line and builds the directive tree directly, without a token stage. Run
 * gathers plain lines into a block, and each directive line flushes that block and goes to
 * Directive, which opens and closes the nodes. A stack of frames mirrors the open conditionals and
 * replaces recursion. Nodes must be opened and closed in strict nesting order, so each Close
 * belongs to the innermost node still open.
 */
#include "addins/cpp/reverse/parser/preprocess_grammar.h"

#include <string_view>
#include <vector>

namespace kestrum {

namespace {

bool IsSpace(char c)
{
    // The newline is left out, so skipping blanks cannot run into the next line. The carriage
    // return is included, so CR LF line ends do no harm.
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r';
}
bool IsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether a block comment is open after the line [begin, end), given whether one was open
// at its start. Literals are stepped over so that "/*" inside them counts for nothing.
bool CommentOpenAfter(std::string_view text, size_t begin, size_t end, bool open)
{
    size_t k = begin;
    while (k < end) {
        if (open) {
            const size_t close = text.find("*/", k);
            // The search is not bounded by the line, so a close found beyond `end` means the
            // comment is still open here.
            if (close == std::string_view::npos || close + 2 > end)
                return true;
            k = close + 2;
            open = false;
            continue;
        }
        const char c = text[k];
        if (c == '/' && k + 1 < end && text[k + 1] == '/')
            return false;
        if (c == '/' && k + 1 < end && text[k + 1] == '*') {
            open = true;
            k += 2;
            continue;
        }
        if (c == '"' || c == '\'') {
            ++k;
            // An unclosed quote, such as an apostrophe in plain text, ends at the line break and
            // does not swallow the following lines.
            while (k < end && text[k] != c && text[k] != '\n') {
                if (text[k] == '\\')
                    ++k;
                ++k;
            }
            ++k;
            continue;
        }
        ++k;
    }
    return open;
}

// The state of one nesting level. The bottom frame stands for the whole unit and has Conditional
// false; each #if pushes one more. Begin is the offset of the opening directive, kept for the
// error message.
struct TFrame {
    bool ListOpen = false;
    bool Conditional = false;
    size_t Begin = 0;
};

class TDirectiveParser {
public:
    TDirectiveParser(ParseTree& tree, kit::TParsePoll& poll)
        : T(tree)
        , Text(tree.GetInput())
        , FPoll(poll)
    {
        // The names must stand in the order of the enum below, because its values index Sym.
        for (std::string_view name : { "compilation_unit", "awareness_unit_list", "awareness_unit",
                 "directive", "no_directive_block", "conditional", "if_part", "elif_part", "else_part",
                 "if_directive", "elif_directive", "else_directive", "endif_directive", "include_directive",
                 "define_directive", "other_directive" })
            Sym.push_back(T.InternSymbol(name));
    }

    void Run()
    {
        T.Open(Sym[CompilationUnit], 0);
        Frames.push_back({});
        // Start of the plain lines not yet written to the tree; npos when there are none.
        size_t block = std::string_view::npos;
        bool comment = false;
        size_t pos = 0;
        while (pos < Text.size()) {
            FPoll.Step();
            const size_t lineEnd = LineEnd(pos);
            size_t p = pos;
            // Inside an open comment nothing is skipped, since a "#" there starts no directive.
            while (!comment && p < lineEnd && IsSpace(Text[p]))
                ++p;
            if (comment || p >= lineEnd || Text[p] != '#') {
                if (block == std::string_view::npos)
                    block = pos;
                comment = CommentOpenAfter(Text, pos, lineEnd, comment);
                pos = lineEnd;
                continue;
            }
            if (block != std::string_view::npos) {
                // The block must be written before the directive, or the units would leave text
                // order and a block before #endif would land outside its branch.
                EnsureList(block);
                T.Open(Sym[AwarenessUnit], block);
                T.AddLeaf(Sym[NoDirectiveBlock], block, pos);
                T.Close(pos);
                block = std::string_view::npos;
            }
            const size_t end = DirectiveEnd(p);
            Directive(pos, p + 1, end);
            // DirectiveEnd has already passed any comment opened on the directive, so `comment`
            // can stay false here.
            pos = end;
        }
        if (block != std::string_view::npos) {
            EnsureList(block);
            T.Open(Sym[AwarenessUnit], block);
            T.AddLeaf(Sym[NoDirectiveBlock], block, Text.size());
            T.Close(Text.size());
        }
        if (Frames.size() > 1) {
            // Frames[1] is the outermost conditional still open, so a single error is reported
            // even when several are unclosed.
            const size_t begin = Frames[1].Begin;
            T.AddError({ 1, 1, static_cast<int>(begin), static_cast<int>(LineEnd(begin) - begin),
                "The conditional has no #endif." });
        }
    }

private:
    enum : size_t {
        CompilationUnit,
        AwarenessUnitList,
        AwarenessUnit,
        DirectiveSym,
        NoDirectiveBlock,
        Conditional,
        IfPart,
        ElifPart,
        ElsePart,
        IfDirective,
        ElifDirective,
        ElseDirective,
        EndifDirective,
        IncludeDirective,
        DefineDirective,
        OtherDirective,
    };

    // The position after the line break that ends the line holding `pos`.
    size_t LineEnd(size_t pos) const
    {
        const size_t nl = Text.find('\n', pos);
        return nl == std::string_view::npos ? Text.size() : nl + 1;
    }

    // A directive runs over backslash continuations and over a comment opened on its line.
    size_t DirectiveEnd(size_t p) const
    {
        while (p < Text.size()) {
            const char c = Text[p];
            if (c == '\n')
                return p + 1;
            if (c == '\\' && p + 1 < Text.size() && Text[p + 1] == '\n') {
                p += 2;
            } else if (c == '\\' && p + 2 < Text.size() && Text[p + 1] == '\r' && Text[p + 2] == '\n') {
                p += 3;
            } else if (c == '/' && p + 1 < Text.size() && Text[p + 1] == '*') {
                const size_t close = Text.find("*/", p + 2);
                p = close == std::string_view::npos ? Text.size() : close + 2;
            } else if (c == '/' && p + 1 < Text.size() && Text[p + 1] == '/') {
                // A line comment ends with the line, continuations included.
                while (p < Text.size() && Text[p] != '\n') {
                    if (Text[p] == '\\' && p + 1 < Text.size() && Text[p + 1] == '\n')
                        ++p;
                    ++p;
                }
            } else {
                ++p;
            }
        }
        return Text.size();
    }

    // Opens the list of the current level on first use. A branch without content thus gets no list
    // node, a case the reader of the tree has to handle.
    void EnsureList(size_t pos)
    {
        if (!Frames.back().ListOpen) {
            T.Open(Sym[AwarenessUnitList], pos);
            Frames.back().ListOpen = true;
        }
    }

    void CloseList(size_t pos)
    {
        if (Frames.back().ListOpen) {
            T.Close(pos);
            Frames.back().ListOpen = false;
        }
    }

    void Directive(size_t begin, size_t afterHash, size_t end)
    {
        size_t k = afterHash;
        while (k < end && IsSpace(Text[k]))
            ++k;
        const size_t wordBegin = k;
        while (k < end && IsWordChar(Text[k]))
            ++k;
        const std::string_view word = Text.substr(wordBegin, k - wordBegin);
        const bool conditional = !Frames.empty() && Frames.back().Conditional;
        // Four nodes stay open after this branch: unit, directive, conditional and if_part. The
        // matching #endif closes them, so the two branches must change together.
        if (word == "if" || word == "ifdef" || word == "ifndef") {
            EnsureList(begin);
            T.Open(Sym[AwarenessUnit], begin);
            T.Open(Sym[DirectiveSym], begin);
            T.Open(Sym[Conditional], begin);
            T.Open(Sym[IfPart], begin);
            T.AddLeaf(Sym[IfDirective], begin, end);
            Frames.push_back({ false, true, begin });
            // 256 levels pass and the 257th adds the error. The equality test keeps still deeper
            // levels from repeating it.
            if (static_cast<int>(Frames.size()) - 1 == PPreprocessGrammar::kMaxNesting + 1)
                T.AddError({ 2, 1, static_cast<int>(begin), static_cast<int>(end - begin),
                    "The conditionals are nested too deeply." });
            return;
        }
        const bool elif = word == "elif" || word == "elifdef" || word == "elifndef";
        if ((elif || word == "else") && conditional) {
            // The list has to close before the part that holds it. Clearing ListOpen also lets the
            // next part open a list of its own.
            CloseList(begin);
            T.Close(begin); // the part before
            T.Open(Sym[elif ? ElifPart : ElsePart], begin);
            T.AddLeaf(Sym[elif ? ElifDirective : ElseDirective], begin, end);
            return;
        }
        if (word == "endif" && conditional) {
            CloseList(begin);
            T.Close(begin); // the last part
            T.AddLeaf(Sym[EndifDirective], begin, end);
            // The last three nodes end at `end`, so that they cover the #endif line; the part
            // before ended at `begin`.
            T.Close(end); // conditional
            T.Close(end); // directive
            T.Close(end); // awareness_unit
            Frames.pop_back();
            return;
        }
        // Reached only when no conditional is open. The line is still added as an other_directive
        // after the error.
        if (elif || word == "else" || word == "endif")
            T.AddError({ 3, 1, static_cast<int>(begin), static_cast<int>(end - begin),
                "The directive closes no conditional." });
        EnsureList(begin);
        T.Open(Sym[AwarenessUnit], begin);
        T.Open(Sym[DirectiveSym], begin);
        T.AddLeaf(Sym[word == "include" || word == "include_next" || word == "import" ? IncludeDirective
                          : word == "define"                                          ? DefineDirective
                                                                                      : OtherDirective],
            begin, end);
        T.Close(end);
        T.Close(end);
    }

    ParseTree& T;
    std::string_view Text;
    kit::TParsePoll& FPoll;
    std::vector<int> Sym;
    std::vector<TFrame> Frames;
};

} // namespace

void PPreprocessGrammar::Parse(ParseTree& tree, kit::TParsePoll& poll) const
{
    TDirectiveParser parser(tree, poll);
    parser.Run();
    tree.Finish(ParseStatus::Complete);
}

} // namespace kestrum
