/*
 * Brings the spellings of a C++ type to one form, so that two of them can be judged the same,
 * different or undecidable without a compiler. Text is cut into tokens, a reader walks them with
 * one cursor and fills the form's base, arguments and declarators, and a key is then built from
 * those fields. Using lines found in the surrounding code decide whether a bare library name is
 * read as its std name. Comparison looks at the keys first and at the fields only when the keys
 * differ, so a key has to be rebuilt after a change to a form's fields. Where an alias or unread
 * text might hide the real type, the answer is Unknown rather than a guess.
 */
#include "addins/cpp/codegen/type_form.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <utility>

namespace kestrum {

namespace {

// String and character literals are carried as Mark too, so the reader never takes one for a name,
// and no blank is put beside one on joining.
struct TTypeToken {
    enum TKind { Word, Number, Mark } Kind;
    std::string Text;
};

// Bytes from 0x80 up count as word characters, which keeps a UTF-8 name in one token. The cast
// matters because plain char may be signed, and such bytes would then be negative.
bool WordCharacter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
        || u >= 0x80;
}

// The tokens of a type text or of a few lines of code: comments and the insides of literals
// dropped, ">>" as two ">" (in a type it closes two argument lists).
std::vector<TTypeToken> TypeTokens(std::string_view text)
{
    std::vector<TTypeToken> tokens;
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) <= ' ') {
            ++at;
        } else if (text.substr(at, 2) == "//") {
            // The search stops on the line break itself, which the next pass skips as a blank. A
            // comment on the last line runs to the end of the text.
            at = std::min(text.find('\n', at), text.size());
        } else if (text.substr(at, 2) == "/*") {
            const size_t end = text.find("*/", at + 2);
            at = end == std::string_view::npos ? text.size() : end + 2;
        } else if (c == '"' || c == '\'') {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. That step, or a missing closing quote, can carry the end beyond the text,
            // hence the clamp when the piece is cut out. The token keeps its quotes, so '>' in a
            // literal is not equal to the mark that closes an argument list.
            size_t end = at + 1;
            while (end < text.size() && text[end] != c)
                end += text[end] == '\\' ? 2 : 1;
            tokens.push_back(
                { TTypeToken::Mark, std::string(text.substr(at, std::min(end + 1, text.size()) - at)) });
            at = end + 1;
        } else if (WordCharacter(c)) {
            size_t end = at;
            // Only a token that starts with a digit may hold a point: "3.5" stays whole, and so
            // does "0x1F", while "a.b" becomes three tokens.
            const bool number = c >= '0' && c <= '9';
            while (end < text.size() && (WordCharacter(text[end]) || (number && text[end] == '.')))
                ++end;
            tokens.push_back(
                { number ? TTypeToken::Number : TTypeToken::Word, std::string(text.substr(at, end - at)) });
            at = end;
        } else if (text.substr(at, 2) == "::" || text.substr(at, 2) == "&&") {
            tokens.push_back({ TTypeToken::Mark, std::string(text.substr(at, 2)) });
            at += 2;
        } else {
            // Every other character stands alone, which is how ">>" turns into two closing marks.
            tokens.push_back({ TTypeToken::Mark, std::string(1, c) });
            ++at;
        }
    }
    return tokens;
}

// Tokens as one spelling: a blank only between two words or numbers.
std::string JoinedTokens(const std::vector<TTypeToken>& tokens, size_t from, size_t to)
{
    std::string text;
    for (size_t at = from; at < to; ++at) {
        // The first test also keeps the look back inside the range. "unsigned   long" joins to
        // "unsigned long" and "N + 1" to "N+1", so spacing in the source does not make two
        // spellings differ.
        if (at > from && tokens[at].Kind != TTypeToken::Mark && tokens[at - 1].Kind != TTypeToken::Mark)
            text += ' ';
        text += tokens[at].Text;
    }
    return text;
}

// The names of namespace std that are classes or class templates, never an alias of another
// type than a class of the library (the aliases of basic_string and the streams stand for one
// class each; basic_string itself, which they name, is not among them). Sorted.
constexpr auto StdClasses = std::to_array<std::string_view>({ "any", "array", "bad_alloc", "bitset",
    "complex", "deque", "exception", "forward_list", "fstream", "function", "ifstream", "invalid_argument",
    "iostream", "istream", "istringstream", "list", "logic_error", "map", "multimap", "multiset", "mutex",
    "ofstream", "optional", "ostream", "ostringstream", "out_of_range", "pair", "priority_queue", "queue",
    "runtime_error", "set", "shared_ptr", "stack", "string", "string_view", "stringstream", "thread", "tuple",
    "u16string", "u16string_view", "u32string", "u32string_view", "u8string", "u8string_view", "unique_ptr",
    "unordered_map", "unordered_multimap", "unordered_multiset", "unordered_set", "variant", "vector",
    "weak_ptr", "wstring", "wstring_view" });
// The lookup is a binary search, so a name added out of order would be missed without notice; this
// stops the build instead.
static_assert(std::is_sorted(StdClasses.begin(), StdClasses.end()));

// Takes the bare name, without "std::".
bool StdClass(std::string_view name)
{
    return std::binary_search(StdClasses.begin(), StdClasses.end(), name);
}

// The size and sign words are listed beside the full type names, since "unsigned" or "long" alone
// already makes a type.
constexpr auto FundamentalWords = std::to_array<std::string_view>({ "bool", "char", "char16_t", "char32_t",
    "char8_t", "double", "float", "int", "long", "short", "signed", "unsigned", "void", "wchar_t" });
static_assert(std::is_sorted(FundamentalWords.begin(), FundamentalWords.end()));

// The words no type the reader takes may hold.
constexpr auto ForeignWords = std::to_array<std::string_view>(
    { "__typeof__", "auto", "decltype", "operator", "sizeof", "template", "typeof" });
static_assert(std::is_sorted(ForeignWords.begin(), ForeignWords.end()));

// The list handed in must be sorted.
bool InWords(std::span<const std::string_view> words, std::string_view word)
{
    return std::binary_search(words.begin(), words.end(), word);
}

// The one spelling of a fundamental type's words in any order ("int long unsigned" is
// "unsigned long"), empty when they make none.
std::string FundamentalSpelling(const std::vector<std::string>& words)
{
    // Counting the words makes their order irrelevant: "long unsigned long int" has two long, one
    // unsigned and one int, and comes out as "unsigned long long". With no words at all the result
    // would be "int", so the caller rules that out first.
    int signedWords = 0, unsignedWords = 0, shortWords = 0, longWords = 0, intWords = 0;
    std::vector<std::string> others;
    for (const std::string& word : words) {
        if (word == "signed")
            ++signedWords;
        else if (word == "unsigned")
            ++unsignedWords;
        else if (word == "short")
            ++shortWords;
        else if (word == "long")
            ++longWords;
        else if (word == "int")
            ++intWords;
        else
            others.push_back(word);
    }
    // Refuses what no type can hold, such as "signed unsigned", "long long long" or "short long".
    if (signedWords + unsignedWords > 1 || shortWords > 1 || longWords > 2 || intWords > 1
        || others.size() > 1 || (shortWords && longWords))
        return {};
    const bool sign = signedWords + unsignedWords > 0;
    if (!others.empty()) {
        const std::string& word = others.front();
        if (intWords)
            return {};
        // char, signed char and unsigned char are three distinct types, so "signed" is kept here,
        // while for the integers below it is dropped as saying nothing.
        if (word == "char")
            return shortWords || longWords ? std::string()
                : signedWords              ? "signed char"
                : unsignedWords            ? "unsigned char"
                                           : "char";
        // A single long is the one modifier double takes.
        if (word == "double")
            return sign || shortWords || longWords > 1 ? std::string() : longWords ? "long double" : "double";
        // What is left (bool, float, void, wchar_t and the charN_t types) takes no sign or size
        // word.
        return sign || shortWords || longWords ? std::string() : word;
    }
    const char* size = shortWords ? "short" : longWords == 2 ? "long long" : longWords ? "long" : "int";
    return (unsignedWords ? std::string("unsigned ") : std::string()) + size;
}

} // namespace

// Reads by recursive descent: a type may hold a name, a name may hold arguments, and an argument
// is again a type. The methods share the cursor FAt and leave it behind what they took. After a
// false the form may be half filled and the cursor anywhere, so the caller has to discard the one
// and, to go on, reset the other.
class TTypeReader {
public:
    TTypeReader(const std::vector<TTypeToken>& tokens, const TTypeScope& scope)
        : FTokens(tokens)
        , FScope(scope)
    {
    }

    // The type from the next token on; false when the tokens there are none the reader takes.
    bool ReadType(TTypeForm& form)
    {
        // Fundamental words are gathered here and judged together after the loop, as they may be
        // mixed with const. A type is made of such words or of one name, never of both, which
        // "named" and "words" enforce between them.
        std::vector<std::string> words;
        bool named = false;
        while (FAt < FTokens.size()) {
            const TTypeToken& token = FTokens[FAt];
            if (token.Kind == TTypeToken::Word) {
                // Qualifiers are taken on either side of the type, so "const int" and "int const"
                // give the same form.
                if (token.Text == "const" || token.Text == "volatile") {
                    (token.Text == "const" ? form.FConst : form.FVolatile) = true;
                    ++FAt;
                    continue;
                }
                // These words name no other type: "struct Foo" reads as "Foo".
                if (token.Text == "class" || token.Text == "struct" || token.Text == "union"
                    || token.Text == "enum" || token.Text == "typename") {
                    ++FAt;
                    continue;
                }
                if (InWords(ForeignWords, token.Text))
                    return false;
                if (InWords(FundamentalWords, token.Text)) {
                    if (named)
                        return false;
                    words.push_back(token.Text);
                    ++FAt;
                    continue;
                }
                // A second name is refused, so a text that still carries a variable's name, such
                // as "Foo bar", is not read as a type.
                if (named || !words.empty())
                    return false;
                if (!ReadName(form))
                    return false;
                named = true;
                continue;
            }
            if (Is("::") && !named && words.empty()) {
                if (!ReadName(form))
                    return false;
                named = true;
                continue;
            }
            // Any other mark or a number ends the type itself; whether it may stand there is
            // decided by the declarators and then by the caller.
            break;
        }
        if (!named) {
            if (words.empty())
                return false;
            form.FName = FundamentalSpelling(words);
            if (form.FName.empty())
                return false;
            form.FBase = TTypeForm::TBase::Fundamental;
        }
        return ReadDeclarators(form);
    }

    // Pointers, references and array bounds after the type, each with its own const and volatile;
    // const or volatile before any of them are the type's own.
    bool ReadDeclarators(TTypeForm& form)
    {
        auto& declarators = form.FDeclarators;
        while (FAt < FTokens.size()) {
            const std::string& text = FTokens[FAt].Text;
            if (text == "const" || text == "volatile") {
                const bool isConst = text == "const";
                // With no declarator yet, the qualifier belongs to the type: "const &" after a
                // classifier means a reference to const. After "*" it belongs to that pointer.
                // After a reference or an array bound it is refused.
                if (declarators.empty())
                    (isConst ? form.FConst : form.FVolatile) = true;
                else if (declarators.back().Kind == '*')
                    (isConst ? declarators.back().Const : declarators.back().Volatile) = true;
                else
                    return false;
                ++FAt;
            } else if (text == "*" || text == "&" || text == "&&") {
                // An rvalue reference is stored as 'r', since the kind is a single character.
                declarators.push_back({ text == "*" ? '*' : text == "&" ? '&' : 'r', false, false, {} });
                ++FAt;
            } else if (text == "[") {
                // The bound is kept as joined text, which is empty for "[]". A bracket that is
                // never closed makes the read fail.
                const size_t from = ++FAt;
                while (FAt < FTokens.size() && !Is("]"))
                    ++FAt;
                if (FAt == FTokens.size())
                    return false;
                declarators.push_back({ '[', false, false, JoinedTokens(FTokens, from, FAt) });
                ++FAt;
            } else {
                // Not an error here: inside an argument list the next token is rightly "," or ">".
                break;
            }
        }
        return true;
    }

    // To be asked after a successful read of a whole text: "int (*)(int)" reads as "int" and stops
    // at the "(", which would otherwise pass for a plain int.
    bool AtEnd() const { return FAt == FTokens.size(); }

private:
    // False at the end of the tokens, so callers need no bounds check of their own.
    bool Is(std::string_view text) const
    {
        return FAt < FTokens.size() && FTokens[FAt].Kind == TTypeToken::Mark && FTokens[FAt].Text == text;
    }

    // A name, qualified or not, with template arguments; a bare name of the standard library a
    // using brings is the name in std.
    bool ReadName(TTypeForm& form)
    {
        // The leading "::" is not kept in the name, so "::std::string" reads as "std::string". It
        // only prevents the lookup through using below.
        const bool global = Is("::");
        if (global)
            ++FAt;
        std::vector<std::string> parts;
        std::vector<TTypeForm::TArgument> arguments;
        bool argumentsWithin = false;
        while (true) {
            if (FAt >= FTokens.size() || FTokens[FAt].Kind != TTypeToken::Word
                || InWords(FundamentalWords, FTokens[FAt].Text) || InWords(ForeignWords, FTokens[FAt].Text))
                return false;
            std::string part = FTokens[FAt++].Text;
            // Cleared for each segment, so that only the last segment's arguments reach the form
            // as a list.
            arguments.clear();
            bool listed = false;
            if (Is("<")) {
                if (!ReadArguments(arguments))
                    return false;
                listed = true;
            }
            if (Is("::") && FAt + 1 < FTokens.size() && FTokens[FAt + 1].Kind == TTypeToken::Word) {
                // Arguments of an enclosing class stay in the name.
                if (listed) {
                    // "Outer<int>::Inner" gets the name "Outer<int>::Inner" and no argument list
                    // of its own.
                    argumentsWithin = true;
                    part += ArgumentsKey(arguments);
                }
                parts.push_back(std::move(part));
                ++FAt;
                continue;
            }
            parts.push_back(std::move(part));
            break;
        }
        // Only names in the class list are completed: with "using namespace std;" in force,
        // "string" becomes "std::string", but "size_t" stays bare and so counts as a possible
        // alias.
        if (parts.size() == 1 && !global
            && (FScope.AllOfStd
                || std::find(FScope.StdNames.begin(), FScope.StdNames.end(), parts.front())
                    != FScope.StdNames.end())
            && StdClass(parts.front()))
            parts.insert(parts.begin(), "std");
        std::string name;
        for (const std::string& part : parts)
            name += (name.empty() ? "" : "::") + part;
        form.FBase = TTypeForm::TBase::Named;
        form.FName = std::move(name);
        // Exactly "std::" and a listed class. A member such as "std::vector<int>::iterator" has
        // three segments and may be an alias of anything.
        form.FKnownClass
            = !argumentsWithin && parts.size() == 2 && parts.front() == "std" && StdClass(parts.back());
        form.FArguments = std::move(arguments);
        return true;
    }

    // Reads the nested types' finished keys, so each argument's MakeKey must have run before.
    static std::string ArgumentsKey(const std::vector<TTypeForm::TArgument>& arguments)
    {
        std::string key = "<";
        for (size_t at = 0; at < arguments.size(); ++at)
            key += (at ? "," : "")
                + (arguments[at].IsType ? arguments[at].Type.Key() : arguments[at].Expression);
        return key + ">";
    }

    bool ReadArguments(std::vector<TTypeForm::TArgument>& arguments)
    {
        ++FAt; // "<"
        // An empty list leaves no arguments, so "Foo<>" and "Foo" come out alike.
        if (Is(">")) {
            ++FAt;
            return true;
        }
        while (FAt < FTokens.size()) {
            const size_t from = FAt;
            TTypeForm::TArgument argument;
            // A type is tried first and counts only if it ends at "," or ">". "N+1" reads as the
            // type "N", stops at "+", and is read again from its start as an expression. A lone
            // "N" therefore stays a type, even where it stands for a value.
            if (ReadType(argument.Type) && (Is(",") || Is(">"))) {
                argument.Type.MakeKey();
            } else {
                // An expression: up to the "," or ">" outside its brackets.
                FAt = from;
                // Drops whatever the failed attempt at a type left behind.
                argument = {};
                argument.IsType = false;
                int depth = 0;
                // Within round or square brackets a comma does not end the argument: "f(a,b)" is
                // one expression.
                while (FAt < FTokens.size() && (depth > 0 || (!Is(",") && !Is(">")))) {
                    if (Is("(") || Is("["))
                        ++depth;
                    else if (Is(")") || Is("]"))
                        --depth;
                    ++FAt;
                }
                if (FAt == from)
                    return false;
                argument.Expression = JoinedTokens(FTokens, from, FAt);
            }
            arguments.push_back(std::move(argument));
            if (Is(">")) {
                ++FAt;
                return true;
            }
            if (!Is(","))
                return false;
            ++FAt;
        }
        // The tokens ran out before the closing ">".
        return false;
    }

    // Both are references, so the tokens and the scope must outlive the reader.
    const std::vector<TTypeToken>& FTokens;
    const TTypeScope& FScope;
    size_t FAt = 0;
};

TTypeScope TTypeScope::Of(std::string_view code)
{
    // Works on tokens, so a using in a comment or a literal is not seen. Blocks are not tracked: a
    // using inside a function counts for the whole text.
    TTypeScope scope;
    const std::vector<TTypeToken> tokens = TypeTokens(code);
    const auto is
        = [&](size_t at, std::string_view text) { return at < tokens.size() && tokens[at].Text == text; };
    for (size_t at = 0; at < tokens.size(); ++at) {
        if (!is(at, "using"))
            continue;
        size_t next = at + 1;
        const bool directive = is(next, "namespace");
        if (directive)
            ++next;
        if (is(next, "::"))
            ++next;
        if (!is(next, "std"))
            continue;
        // The semicolon must follow at once: "using namespace std::chrono;" does not open std, and
        // "using std::chrono::seconds;" adds no name.
        if (directive && is(next + 1, ";"))
            scope.AllOfStd = true;
        else if (!directive && is(next + 1, "::") && next + 2 < tokens.size()
            && tokens[next + 2].Kind == TTypeToken::Word && is(next + 3, ";"))
            scope.StdNames.push_back(tokens[next + 2].Text);
    }
    return scope;
}

TTypeForm TTypeForm::Read(std::string_view text, const TTypeScope& scope)
{
    const std::vector<TTypeToken> tokens = TypeTokens(text);
    TTypeReader reader(tokens, scope);
    TTypeForm form;
    // Leftover tokens count as failure too. The form then starts over, with nothing but the joined
    // tokens as its name, so equal texts still get equal keys.
    if (!reader.ReadType(form) || !reader.AtEnd()) {
        form = {};
        form.FName = JoinedTokens(tokens, 0, tokens.size());
    }
    form.MakeKey();
    return form;
}

// For a type the model knows as an element: the id stands in for the name, and only what follows
// it, such as "const &" or "*", is read from text.
TTypeForm TTypeForm::OfClassifier(
    const void* id, bool alias, bool isClass, std::string_view declarators, const TTypeScope& scope)
{
    const std::vector<TTypeToken> tokens = TypeTokens(declarators);
    TTypeReader reader(tokens, scope);
    TTypeForm form;
    form.FBase = TBase::Classifier;
    form.FClassifier = id;
    form.FAlias = alias;
    form.FClass = isClass;
    if (!reader.ReadDeclarators(form) || !reader.AtEnd()) {
        // This also clears the id set above, so it is written into the name; otherwise two
        // classifiers with the same unread text after them would get the same key.
        form = {};
        char at[32];
        std::snprintf(at, sizeof at, "#%p", id);
        form.FName = at + JoinedTokens(tokens, 0, tokens.size());
    }
    form.MakeKey();
    return form;
}

// Writes the qualifiers in a fixed order, whatever their order in the source: "int volatile const
// *const" gives "const volatile int*const". The keys of type arguments are read as they stand, so
// those must be made first.
void TTypeForm::MakeKey()
{
    FKey.clear();
    // The "?" keeps unread text from equalling the key of a type that was read under the same
    // spelling.
    if (FBase == TBase::Unread) {
        FKey = "?" + FName;
        return;
    }
    if (FConst)
        FKey += "const ";
    if (FVolatile)
        FKey += "volatile ";
    if (FBase == TBase::Classifier) {
        char at[32];
        // The address identifies the classifier only within this run, so the key is not fit for
        // storing.
        std::snprintf(at, sizeof at, "#%p", FClassifier);
        FKey += at;
    } else {
        FKey += FName;
    }
    if (!FArguments.empty()) {
        FKey += "<";
        for (size_t at = 0; at < FArguments.size(); ++at)
            FKey += (at ? "," : "")
                + (FArguments[at].IsType ? FArguments[at].Type.Key() : FArguments[at].Expression);
        FKey += ">";
    }
    for (const TDeclarator& declarator : FDeclarators) {
        switch (declarator.Kind) {
        case '*':
            FKey += "*";
            FKey += declarator.Const ? "const" : "";
            FKey += declarator.Volatile ? "volatile" : "";
            break;
        case '&':
            FKey += "&";
            break;
        case 'r':
            FKey += "&&";
            break;
        default:
            FKey += "[" + declarator.Bound + "]";
            break;
        }
    }
}

// Removes only the outermost qualifiers: "const int" becomes "int" and "int*const" becomes "int*",
// while "const int*" and "const int&" stay, as there the const belongs to what is pointed or
// referred to.
TTypeForm TTypeForm::WithoutOwnQualifiers() const
{
    TTypeForm form = *this;
    if (form.FBase == TBase::Unread)
        return form;
    if (form.FDeclarators.empty()) {
        form.FConst = form.FVolatile = false;
    } else if (form.FDeclarators.back().Kind == '*') {
        form.FDeclarators.back().Const = form.FDeclarators.back().Volatile = false;
    }
    form.MakeKey();
    return form;
}

// Looks at the outer type alone; arguments get the same test when they are compared in turn.
bool TTypeForm::MayAlias() const
{
    return (FBase == TBase::Named && !FKnownClass) || (FBase == TBase::Classifier && FAlias);
}

TTypeMatch TTypeForm::Compare(const TTypeForm& one, const TTypeForm& other)
{
    // Equal keys settle it even for unread texts and possible aliases, so this has to come before
    // the tests that answer Unknown.
    if (one.FKey == other.FKey)
        return TTypeMatch::Same;
    if (one.FBase == TBase::Unread || other.FBase == TBase::Unread)
        return TTypeMatch::Unknown;
    // An alias may stand for pointers, references and qualifiers too.
    const bool alias = one.MayAlias() || other.MayAlias();
    // Must precede the test of declarators: an unlisted name "Foo" may stand for "int*", so the
    // two cannot be said to differ.
    if (alias)
        return TTypeMatch::Unknown;
    // No alias is left at this point, so "int*" against "int&", or "const int" against "int", is a
    // certain difference.
    if (one.FDeclarators != other.FDeclarators || one.FConst != other.FConst
        || one.FVolatile != other.FVolatile)
        return TTypeMatch::Differ;
    if (one.FBase != other.FBase) {
        // A class of the model may be a class of the library reverse-engineered.
        const bool classifierAndNamed = (one.FBase == TBase::Classifier && other.FBase == TBase::Named)
            || (one.FBase == TBase::Named && other.FBase == TBase::Classifier);
        return classifierAndNamed ? TTypeMatch::Unknown : TTypeMatch::Differ;
    }
    if (one.FBase == TBase::Named && one.FName == other.FName)
        return CompareArguments(one, other);
    // Two fundamental types, two classifiers or two listed classes of different names end here.
    return TTypeMatch::Differ;
}

TTypeMatch TTypeForm::CompareArguments(const TTypeForm& one, const TTypeForm& other)
{
    // A class template's specializations differ where one argument does; a list shorter than
    // the other may be completed by defaults.
    bool unknown = one.FArguments.size() != other.FArguments.size();
    const size_t count = std::min(one.FArguments.size(), other.FArguments.size());
    // Only plain digits can prove two expressions different: "3" and "4" differ, while "3" and
    // "0x3" may be equal.
    const auto decimal = [](const std::string& text) {
        return !text.empty()
            && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    for (size_t at = 0; at < count; ++at) {
        const TArgument& a = one.FArguments[at];
        const TArgument& b = other.FArguments[at];
        // Stays so when one side is a type and the other an expression: in "std::array<int,N>"
        // against "std::array<int,4>" the N was read as a type but may be the value 4.
        TTypeMatch match = TTypeMatch::Unknown;
        if (a.IsType && b.IsType)
            match = Compare(a.Type, b.Type);
        else if (!a.IsType && !b.IsType)
            match = a.Expression == b.Expression                 ? TTypeMatch::Same
                : decimal(a.Expression) && decimal(b.Expression) ? TTypeMatch::Differ
                                                                 : TTypeMatch::Unknown;
        // One certain difference outweighs any doubt, whether from earlier arguments or from lists
        // of unequal length.
        if (match == TTypeMatch::Differ)
            return TTypeMatch::Differ;
        unknown = unknown || match == TTypeMatch::Unknown;
    }
    return unknown ? TTypeMatch::Unknown : TTypeMatch::Same;
}

const void* TTypeForm::ReferredClass() const
{
    // Exactly one pointer or reference to a class is wanted: "Foo**", a plain "Foo" and an array
    // give null, and so does an alias, whose real type is not known.
    if (FBase != TBase::Classifier || FAlias || !FClass || FDeclarators.size() != 1
        || FDeclarators.front().Kind == '[')
        return nullptr;
    return FClassifier;
}

// This form is the overridden method's return type and the other the overrider's. The overrider
// may drop qualifiers but not add them: "const Base*" takes "Derived*", not the other way round.
// Whether one class derives from the other is not looked at here; the caller has to settle that.
bool TTypeForm::TakesCovariant(const TTypeForm& narrower) const
{
    return ReferredClass() && narrower.ReferredClass() && FDeclarators == narrower.FDeclarators
        && (!narrower.FConst || FConst) && (!narrower.FVolatile || FVolatile);
}

} // namespace kestrum
