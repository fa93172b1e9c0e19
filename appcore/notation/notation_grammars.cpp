#include "appcore/notation/notation_grammars.h"

#include "appcore/notation/notation_scanner.h"
#include "platform/parsetree/parse_tree.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace {

// Unwinds a grammar after its first error; the error is in the tree by then.
struct StopParse { };

// What ends a name or a type where it stands: `Stops` outside the brackets that
// `Nesting` lets pair up (among "([{<"). A ":" among the stops is a single colon: "::"
// always belongs to the text. `Assignment` stops at ":=" as well; with `EmptyBrackets`
// a "[]" belongs to the text even though "[" is a stop.
struct TPartRule {
    std::string_view Stops;
    std::string_view Nesting = {};
    bool Assignment = false;
    bool EmptyBrackets = false;
};

// Names and types take every character but the delimiters of where they stand.
constexpr TPartRule AttributeNameRule { ":[]=" };
constexpr TPartRule AttributeTypeRule { ":[]=", "([{<", false, true };
constexpr TPartRule OperationNameRule { ":()" };
constexpr TPartRule ParameterNameRule { ":=,)" };
constexpr TPartRule ParameterTypeRule { ":=,)", "([{<" };
constexpr TPartRule ReturnTypeRule { ":)", "([{<" };
constexpr TPartRule MessageNameRule { "()", {}, true };
// Names of roles and objects, and the names of their classifiers.
constexpr TPartRule InstanceNameRule { ":" };

// What may follow a bracketed structure of the notation (a parameter list, a clause) inside
// it and after it: its closer, the separators of its parts, and how a later part after it
// begins (`AnyFollower`: any text does). A structure whose parts are not `ClosedAtEnd` is
// never closed for the user: more of the text always follows it.
struct TStructureRule {
    char Closer;
    std::string_view Separators;
    std::string_view Followers;
    bool AnyFollower = false;
    bool ClosedAtEnd = true;
};

constexpr TStructureRule ParameterListRule { ')', ",", ":" };
// A message's name follows its clauses.
constexpr TStructureRule RecurrenceClauseRule { ']', {}, {}, true, false };
// The arguments of a message without a name open where its name would stand.
constexpr TStructureRule NamelessArgumentsRule { ')', {}, {}, false, false };

// What no name of a parameter or a message holds: one there means the text was read otherwise
// than meant ("f((a: T))" and "f(\"a: T\")" would name a parameter "(a: T)" and "\"a" of
// type "T\""). A ":" among them is a single colon.
constexpr std::string_view NameRefusals = "()[]{}<>\"':";

class NotationGrammar {
public:
    explicit NotationGrammar(ParseTree& tree)
        : T(tree)
        , S(tree.GetInput())
    {
    }

    template <class Body> void Run(const char* startSymbol, Body body)
    {
        T.Open(T.InternSymbol(startSymbol), 0);
        try {
            body();
            S.SkipBlanks();
            if (!S.AtEnd())
                Fail(S.Pos(), necUnexpectedText, "unexpected text", necTrailingSeverity);
        } catch (const StopParse&) {
        }
        T.Finish(ParseStatus::Complete);
    }

    // --- errors ---------------------------------------------------------------------
    [[noreturn]] void Fail(size_t pos, PNotationErrorCode code, const char* description, int severity = 1)
    {
        PNotationScanner at(S.Text());
        at.MoveTo(pos);
        T.AddError({ code, severity, static_cast<int>(pos), static_cast<int>(at.CharLength()), description });
        throw StopParse();
    }
    // A closer missing at the very end: supplied, and the parse goes on.
    void Repair(const char* description)
    {
        T.AddError({ necMissingCloser, 3, static_cast<int>(S.End()), 0, description });
    }
    void Closer(char closer, const char* description)
    {
        S.SkipBlanks();
        if (S.Peek() == closer && !S.AtEnd())
            S.Advance();
        else if (S.AtEnd())
            Repair(description);
        else
            Fail(S.Pos(), necMissingCloser, description);
    }
    // The closer of a structure that opens at `opener` and whose last part starts at
    // `lastPart`: missing at the end, it is supplied only when the structure may be closed
    // there and no bracket of that part may have taken it instead.
    void StructureCloser(const TStructureRule& rule, size_t opener, size_t lastPart, const char* description)
    {
        S.SkipBlanks();
        if (S.AtEnd()) {
            if (const size_t bracket = SwallowingBracket(rule, lastPart); bracket != std::string_view::npos)
                Fail(bracket, necMissingCloser, "bracket swallows what follows");
            if (!rule.ClosedAtEnd)
                Fail(opener, necMissingCloser, "bracket left open");
        }
        Closer(rule.Closer, description);
    }
    // A bracket opened at the top of the last part of a structure left open at the end, whose
    // closer is the structure's own, and which holds a separator of the structure or is
    // followed by the start of a later part: left open instead, its closer would have closed
    // the structure, and what it holds or what follows it would be later parts. So
    // "f(a = (1, b: T)" is no list of one parameter. Where it opens, or npos.
    size_t SwallowingBracket(const TStructureRule& rule, size_t lastPart) const
    {
        const std::string_view text = S.Text();
        std::string open; // the closers still expected, innermost last
        size_t opener = 0;
        bool holdsSeparator = false;
        for (size_t i = lastPart; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"' || c == '\'') {
                // Quoted as the values of the notation are; one left open holds no bracket.
                size_t partner = i + 1;
                while (partner < text.size() && text[partner] != c)
                    partner += text[partner] == '\\' ? 2 : 1;
                if (partner >= text.size())
                    return std::string_view::npos;
                i = partner;
            } else if (const size_t kind = std::string_view("([{").find(c); kind != std::string_view::npos) {
                if (open.empty()) {
                    opener = i;
                    holdsSeparator = false;
                }
                open += ")]}"[kind];
            } else if (!open.empty() && c == open.back()) {
                open.pop_back();
                if (!open.empty() || c != rule.Closer)
                    continue;
                size_t next = i + 1;
                while (next < text.size() && PNotationScanner::IsBlank(text[next]))
                    ++next;
                const bool followed = next < text.size()
                    && (rule.AnyFollower || rule.Followers.find(text[next]) != std::string_view::npos);
                if (holdsSeparator || followed)
                    return opener;
            } else if (open.size() == 1 && rule.Separators.find(c) != std::string_view::npos) {
                holdsSeparator = true;
            }
        }
        return std::string_view::npos;
    }

    // --- helpers --------------------------------------------------------------------
    bool At(char c)
    {
        S.SkipBlanks();
        return !S.AtEnd() && S.Peek() == c;
    }
    int Sym(const char* name) { return T.InternSymbol(name); }
    void Open(const char* symbol) { T.Open(Sym(symbol), S.Pos()); }
    void Close() { T.Close(S.Pos()); }
    // A leaf over the text between `begin` and `end` without blanks around; none when
    // nothing is left.
    void Leaf(const char* symbol, size_t begin, size_t end)
    {
        const std::string_view text = S.Text();
        while (begin < end && PNotationScanner::IsBlank(text[begin]))
            ++begin;
        end = S.TrimmedEnd(begin, end);
        if (end > begin)
            T.AddLeaf(Sym(symbol), begin, end);
    }
    // --- parts of free text ------------------------------------------------------------
    // Moves the cursor over the text of a part; [begin, end) is that text without blanks
    // around. Fails inside the part: on a closing bracket that closes nothing open (unless it
    // is a stop), and at the end with a bracket still open.
    void Part(const TPartRule& rule, size_t& begin, size_t& end)
    {
        S.SkipBlanks();
        begin = S.Pos();
        std::string open; // the closers still expected, innermost last
        for (; !S.AtEnd(); S.Advance()) {
            const char c = S.Peek();
            if (c == ':' && S.Looking("::")) {
                S.Advance();
                continue;
            }
            if (open.empty()) {
                if (rule.Assignment && S.Looking(":="))
                    break;
                if (rule.EmptyBrackets && S.Looking("[]")) {
                    S.Advance();
                    continue;
                }
                if (rule.Stops.find(c) != std::string_view::npos)
                    break;
            }
            if (const size_t opener = std::string_view("([{<").find(c);
                opener != std::string_view::npos && rule.Nesting.find(c) != std::string_view::npos) {
                open += ")]}>"[opener];
            } else if (!open.empty() && c == open.back()) {
                open.pop_back();
            } else if (const size_t closer = std::string_view(")]}>").find(c);
                       closer != std::string_view::npos
                       && rule.Nesting.find("([{<"[closer]) != std::string_view::npos && c != '>') {
                Fail(S.Pos(), necUnexpectedText, "unexpected text");
            }
        }
        if (!open.empty()) {
            const std::string expected = std::string("'") + open.back() + "' expected";
            Fail(S.End(), necMissingCloser, expected.c_str());
        }
        end = S.TrimmedEnd(begin, S.Pos());
    }

    // A part as a leaf; false, with nothing added, when its text is empty.
    bool PartLeaf(const char* symbol, const TPartRule& rule)
    {
        size_t begin = 0, end = 0;
        Part(rule, begin, end);
        if (end == begin)
            return false;
        T.AddLeaf(Sym(symbol), begin, end);
        return true;
    }
    void RequiredPart(const char* symbol, const TPartRule& rule, const char* missing)
    {
        if (!PartLeaf(symbol, rule))
            Fail(S.Pos(), necMissingPart, missing);
    }
    // Fails at the first of `NameRefusals` in [begin, end) ("::" is none).
    void PlainName(size_t begin, size_t end)
    {
        const std::string_view text = S.Text();
        for (size_t i = begin; i < end; ++i) {
            if (text.substr(i, 2) == "::")
                ++i;
            else if (NameRefusals.find(text[i]) != std::string_view::npos)
                Fail(i, necUnexpectedText, "bracket, quote or colon in a name");
        }
    }

    // --- shared parts ----------------------------------------------------------------
    void StereotypePart()
    {
        S.SkipBlanks();
        if (!S.Looking("<<"))
            return;
        Open("stereotype_part");
        S.Advance(2);
        const size_t close = S.Text().find(">>", S.Pos());
        if (close == std::string_view::npos)
            Fail(S.End(), necMissingCloser, "'>>' expected");
        Leaf("stereotype", S.Pos(), close);
        S.MoveTo(close + 2);
        Close();
    }

    void Visibility()
    {
        S.SkipBlanks();
        const char c = S.Peek();
        if (c == '+' || c == '#' || c == '-' || c == '~') {
            T.AddLeaf(Sym("visibility"), S.Pos(), S.Pos() + 1);
            S.Advance();
        }
    }

    // Text inside the bracket at `opener` up to `closer`, which is consumed (or supplied at
    // the end). A clause that parts of the text may follow (`rule`) is supplied its closer
    // only as a structure is.
    void Clause(const char* symbol, size_t opener, char closer, const char* missing,
        const TStructureRule* rule = nullptr)
    {
        S.SkipBlanks();
        const size_t begin = S.Pos();
        const char stops[] = { closer, '\0' };
        const PNotationScanner::BalancedEnd end = S.ScanBalanced(stops);
        if (end == PNotationScanner::BalancedEnd::Unclosed)
            Fail(S.End(), necMissingCloser, "closing bracket or quote expected");
        if (end == PNotationScanner::BalancedEnd::Mismatch)
            Fail(S.Pos(), necUnexpectedText, "unexpected text");
        Leaf(symbol, begin, S.Pos());
        if (end == PNotationScanner::BalancedEnd::Stop)
            S.Advance();
        else if (rule)
            StructureCloser(*rule, opener, begin, missing);
        else
            Repair(missing);
    }

    void ClassifierNamePart()
    {
        if (!At(':'))
            return;
        Open("classifier_name_part");
        S.Advance();
        RequiredPart("classifier_name", InstanceNameRule, "classifier name expected");
        Close();
    }

    // --- attribute parts --------------------------------------------------------------
    void MultiplicityPart()
    {
        if (!At('['))
            return;
        Open("multiplicity_part");
        S.Advance();
        if (!OrderingAlone() && !At(']') && !S.AtEnd()) {
            const size_t begin = S.Pos();
            size_t end = begin;
            while (true) {
                Range();
                end = S.Pos();
                if (!At(','))
                    break;
                S.Advance();
            }
            T.AddLeaf(Sym("multiplicity_term"), begin, end);
            S.SkipBlanks();
            if (PNotationScanner::IsBoundChar(S.Peek())) {
                const size_t word = S.Pos();
                S.ScanWord();
                T.AddLeaf(Sym("ordering_term"), word, S.Pos());
            }
        }
        Closer(']', "']' expected");
        Close();
    }

    // "[ordered]" or "[unordered]": the ordering without a multiplicity.
    bool OrderingAlone()
    {
        S.SkipBlanks();
        const size_t begin = S.Pos();
        if (!S.ScanWord())
            return false;
        const size_t end = S.Pos();
        const std::string_view word = S.Text().substr(begin, end - begin);
        if ((SameText(word, "ordered") || SameText(word, "unordered")) && (At(']') || S.AtEnd())) {
            T.AddLeaf(Sym("ordering_term"), begin, end);
            return true;
        }
        S.MoveTo(begin);
        return false;
    }

    void Range()
    {
        Bound();
        const size_t after = S.Pos();
        S.SkipBlanks();
        if (S.Looking("..")) {
            S.Advance(2);
            Bound();
        } else {
            S.MoveTo(after);
        }
    }

    void Bound()
    {
        S.SkipBlanks();
        if (S.Peek() == '*' && !S.AtEnd()) {
            S.Advance();
            return;
        }
        if (!PNotationScanner::IsBoundChar(S.Peek()))
            Fail(S.Pos(), necMissingPart, "multiplicity expected");
        while (PNotationScanner::IsBoundChar(S.Peek()))
            S.Advance();
    }

    void InitialValuePart()
    {
        if (!At('='))
            return;
        Open("initial_value_part");
        S.Advance();
        S.SkipBlanks();
        if (S.AtEnd())
            Fail(S.End(), necMissingPart, "value expected");
        Leaf("initial_value", S.Pos(), S.End());
        S.MoveTo(S.End());
        Close();
    }

    // --- operation parts --------------------------------------------------------------
    // "operator()" keeps its brackets when the parameter list follows them.
    void OperationName()
    {
        size_t begin = 0, end = 0;
        Part(OperationNameRule, begin, end);
        const std::string_view name = S.Text().substr(begin, end - begin);
        if (name.ends_with("operator") && (name.size() == 8 || !IsWordByte(name[name.size() - 9]))) {
            const size_t mark = S.Pos();
            if (S.Peek() == '(') {
                S.Advance();
                S.SkipBlanks();
                if (S.Peek() == ')' && !S.AtEnd()) {
                    S.Advance();
                    const size_t brackets = S.Pos();
                    if (At('(')) {
                        S.MoveTo(brackets);
                        end = brackets;
                    } else {
                        S.MoveTo(mark);
                    }
                } else {
                    S.MoveTo(mark);
                }
            }
        }
        if (end > begin)
            T.AddLeaf(Sym("operation_name"), begin, end);
    }
    static bool IsWordByte(char c)
    {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
    }

    void ParameterListPart()
    {
        Open("parameter_list_part");
        const size_t opener = S.Pos();
        S.Advance();
        size_t lastParameter = S.Pos();
        if (!At(')') && !S.AtEnd()) {
            while (true) {
                lastParameter = S.Pos();
                Parameter();
                if (!At(','))
                    break;
                S.Advance();
                if (At(')') || S.AtEnd())
                    Fail(S.Pos(), necMissingPart, "parameter expected");
            }
        }
        StructureCloser(ParameterListRule, opener, lastParameter, "')' expected");
        Close();
    }

    void Parameter()
    {
        S.SkipBlanks();
        Open("parameter");
        ParameterKind();
        size_t begin = 0, end = 0;
        Part(ParameterNameRule, begin, end);
        if (end == begin)
            Fail(S.Pos(), necMissingPart, "name expected");
        PlainName(begin, end);
        T.AddLeaf(Sym("parameter_name"), begin, end);
        if (At(':')) {
            S.Advance();
            RequiredPart("parameter_type_expression", ParameterTypeRule, "type expected");
        }
        if (At('=')) {
            S.Advance();
            S.SkipBlanks();
            const size_t value = S.Pos();
            const PNotationScanner::BalancedEnd end = S.ScanBalanced(",)");
            if (end == PNotationScanner::BalancedEnd::Unclosed)
                Fail(S.End(), necMissingCloser, "closing bracket or quote expected");
            if (end == PNotationScanner::BalancedEnd::Mismatch)
                Fail(S.Pos(), necUnexpectedText, "unexpected text");
            if (S.TrimmedEnd(value, S.Pos()) == value)
                Fail(S.Pos(), necMissingPart, "value expected");
            Leaf("parameter_default_value", value, S.Pos());
        }
        Close();
    }

    // A kind word is a kind only when a word of a name follows it: "in" alone, or before
    // ":", is a name.
    void ParameterKind()
    {
        const size_t begin = S.Pos();
        size_t end = begin;
        while (end < S.End() && std::isalpha(static_cast<unsigned char>(S.Text()[end])))
            ++end;
        const std::string_view word = S.Text().substr(begin, end - begin);
        if (!SameText(word, "in") && !SameText(word, "out") && !SameText(word, "inout")
            && !SameText(word, "return"))
            return;
        if (end >= S.End() || !PNotationScanner::IsBlank(S.Text()[end]))
            return;
        S.MoveTo(end);
        S.SkipBlanks();
        if (S.AtEnd() || ParameterNameRule.Stops.find(S.Peek()) != std::string_view::npos) {
            S.MoveTo(begin);
            return;
        }
        T.AddLeaf(Sym("parameter_kind"), begin, end);
    }

    // --- message parts ----------------------------------------------------------------
    void RecurrencePart()
    {
        if (!At('*') && !At('['))
            return;
        Open("recurrence_part");
        if (At('*')) {
            Open("iteration_clause_part");
            S.Advance();
            if (!At('['))
                Fail(S.AtEnd() ? S.End() : S.Pos(), necMissingPart, "'[' expected");
            const size_t opener = S.Pos();
            S.Advance();
            Clause("iteration_clause", opener, ']', "']' expected", &RecurrenceClauseRule);
            Close();
        }
        if (At('[')) {
            Open("branch_clause_part");
            const size_t opener = S.Pos();
            S.Advance();
            Clause("branch_clause", opener, ']', "']' expected", &RecurrenceClauseRule);
            Close();
        }
        Close();
    }

    void MessageNameAndArguments()
    {
        size_t begin = 0, end = 0;
        bool named = true;
        Part(MessageNameRule, begin, end);
        if (S.Looking(":=")) {
            if (end == begin)
                Fail(S.Pos(), necMissingPart, "name expected");
            T.Open(Sym("return_part"), begin);
            T.AddLeaf(Sym("return_id"), begin, end);
            S.Advance(2);
            Close();
            if (!At('(')) {
                Part(MessageNameRule, begin, end);
                if (end == begin)
                    Fail(S.Pos(), necMissingPart, "name expected");
                MessageName(begin, end);
            } else {
                named = false;
            }
        } else if (end > begin) {
            MessageName(begin, end);
        } else {
            named = false;
        }
        Arguments(named);
    }
    // A call of an operator keeps its symbols: "operator[]", "operator<<".
    void MessageName(size_t begin, size_t end)
    {
        const std::string_view name = S.Text().substr(begin, end - begin);
        const size_t word = name.rfind("operator");
        size_t plain = end;
        if (word != std::string_view::npos && (word == 0 || !IsWordByte(name[word - 1]))
            && word + 8 < name.size() && !IsWordByte(name[word + 8]))
            plain = begin + word + 8;
        PlainName(begin, plain);
        T.AddLeaf(Sym("message_name"), begin, end);
    }

    // A message without a name may still carry arguments, so its text keeps them; but not
    // from a bracket left open where the name stands, which would have gone into the name.
    void Arguments(bool named)
    {
        if (At('(')) {
            Open("argument_part");
            const size_t opener = S.Pos();
            S.Advance();
            Clause("argument_string", opener, ')', "')' expected", named ? nullptr : &NamelessArgumentsRule);
            Close();
        }
    }

    ParseTree& T;
    PNotationScanner S;
};

} // namespace

void ParseGeneralNameExpression(ParseTree& tree)
{
    NotationGrammar g(tree);
    g.Run("general_name_expression", [&g] {
        g.StereotypePart();
        g.Visibility();
        g.S.SkipBlanks();
        // Any text names a general element; only a second stereotype is no name.
        const std::string_view text = g.S.Text();
        const size_t stop = std::min({ text.find("<<", g.S.Pos()), text.find(">>", g.S.Pos()), text.size() });
        g.Leaf("name", g.S.Pos(), stop);
        g.S.MoveTo(stop);
    });
}

void ParseAttributeExpression(ParseTree& tree)
{
    NotationGrammar g(tree);
    g.Run("attribute_expression", [&g] {
        g.StereotypePart();
        g.Visibility();
        g.PartLeaf("attribute_name", AttributeNameRule);
        if (g.At(':')) {
            g.Open("type_expression_part");
            g.S.Advance();
            g.RequiredPart("type_expression", AttributeTypeRule, "type expected");
            g.Close();
        }
        g.MultiplicityPart();
        g.InitialValuePart();
    });
}

void ParseOperationExpression(ParseTree& tree)
{
    NotationGrammar g(tree);
    g.Run("operation_expression", [&g] {
        g.StereotypePart();
        g.Visibility();
        g.OperationName();
        if (g.At('('))
            g.ParameterListPart();
        if (g.At(':')) {
            g.Open("return_type_expression_part");
            g.S.Advance();
            g.RequiredPart("return_type_expression", ReturnTypeRule, "type expected");
            g.Close();
        }
    });
}

void ParseClassifierRoleExpression(ParseTree& tree)
{
    NotationGrammar g(tree);
    g.Run("classifier_role_expression", [&g] {
        g.StereotypePart();
        g.S.SkipBlanks();
        g.Open("classifier_role_name_part");
        g.Visibility();
        // Roles are drawn as "/name : Base"; the slash is no part of the name.
        if (g.At('/'))
            g.S.Advance();
        g.PartLeaf("classifier_role_name", InstanceNameRule);
        g.Close();
        g.ClassifierNamePart();
    });
}

void ParseObjectExpression(ParseTree& tree)
{
    NotationGrammar g(tree);
    g.Run("object_expression", [&g] {
        g.StereotypePart();
        g.Visibility();
        g.PartLeaf("object_name", InstanceNameRule);
        g.ClassifierNamePart();
    });
}

void ParseMessageExpression(ParseTree& tree)
{
    NotationGrammar g(tree);
    g.Run("message_expression", [&g] {
        g.StereotypePart();
        g.RecurrencePart();
        g.MessageNameAndArguments();
    });
}
