/*
 * Turns petal text into a header tree and a design tree in one recursive-descent pass with one
 * token of lookahead. The builder stores the text and runs a TParser over it; a parse method
 * starts with the lexer on its first token and leaves it on the token after its last. The header
 * goes first because its charSet picks the decoder for the texts after it. A syntax error travels
 * as a thrown TSyntaxStop to BuildSyntaxTreeFromText, which empties the trees and reports it,
 * while an unreadable value is reported on the spot and comes back as null.
 */
#include "addins/petal_import/petal/petal_ast_builder.h"

#include "addins/petal_import/messages/ilvaset_messages.h"
#include "addins/petal_import/petal/petal_code_page.h"
#include "addins/petal_import/petal/petal_lexer.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

namespace ilvaset {

namespace {

// Thrown inside the parser to stop at the first syntax error.
struct TSyntaxStop {
    int64_t Pos;
    std::string Description;
};

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal takes its length from `a` alone and would
    // read past a shorter `b`. Only ASCII letters are folded.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
    });
}

bool ToInteger(std::string_view text, int32_t& value)
{
    // std::from_chars accepts a minus sign but no plus, so "+5" is cut to "5" first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "2147483648" fails with a range error, while "12x" converts to 12
    // without an error but stops before the end.
    return error == std::errc() && end == text.data() + text.size();
}

bool ToFloat(std::string_view text, double& value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

// The state of a single parse. The lexer reads a view of the builder's FInput, so that string must
// stay unchanged while the parser lives.
class RPetalASTBuilder::TParser {
public:
    // The cast to 32 bits holds because the builder refuses input above kMaxInputBytes before it
    // makes a parser. The progress step is a hundredth of the input but at least 100 bytes:
    // 1,000,000 bytes give 10,000, and 5,000 bytes give 100 rather than 50.
    TParser(RPetalASTBuilder& builder, std::string_view input)
        : FBuilder(builder)
        , FLexer(input)
        , FLength(static_cast<int32_t>(input.size()))
        , FProgressStep(std::max<int32_t>(100, FLength / 100))
    {
    }

    void Run()
    {
        Next();
        std::unique_ptr<NObject> header = TopObject("header");
        // The decoder must exist before the design is parsed. The lookahead already stands on the
        // design's first token here, which does no harm, since texts are decoded when they are
        // stored and not when they are scanned.
        FBuilder.FCharSet = CharSetOf(*header);
        FDecoder = std::make_unique<TPetalDecoder>(FBuilder.FCharSet);
        DecodeTexts(*header);
        FBuilder.FHeader->SetObject(std::move(header));
        std::unique_ptr<NObject> design = TopObject("design");
        if (FLexer.GetToken() != TPetalToken::End)
            Stop("text after the design object");
        FBuilder.FDesign->SetObject(std::move(design));
        // The calls from ObjectBody carry the start of an object and so stop short of the end;
        // this one brings the display to its maximum.
        if (FBuilder.OnProgress)
            FBuilder.OnProgress(FBuilder, FLength, FLength, Msg(TIlvasetMessage::MSG_ON_PARSING));
    }

private:
    TPetalToken Next()
    {
        const TPetalToken token = FLexer.Next();
        // For an Error token the lexer's text serves as the description of what went wrong.
        if (token == TPetalToken::Error)
            throw TSyntaxStop { FLexer.GetPos(), std::string(FLexer.GetText()) };
        return token;
    }

    // Reports the position of the current token, so a caller must stop before it advances past the
    // culprit. Being noreturn, it may end a switch branch in Value and Bracketed without a return.
    [[noreturn]] void Stop(std::string description)
    {
        throw TSyntaxStop { FLexer.GetPos(), std::move(description) };
    }

    void Expect(TPetalToken token, std::string_view what)
    {
        // The end of the file gets its own wording, because a missing bracket often shows only
        // there.
        if (FLexer.GetToken() != token) {
            if (FLexer.GetToken() == TPetalToken::End)
                Stop("end of file where " + std::string(what) + " is missing");
            Stop(std::string(what) + " expected, not " + Describe());
        }
        Next();
    }

    std::string Describe() const
    {
        const TPetalToken token = FLexer.GetToken();
        // Cut to 40 bytes so that a long token does not flood the message.
        if (token == TPetalToken::Word || token == TPetalToken::Number)
            return "\"" + std::string(FLexer.GetText().substr(0, 40)) + "\"";
        return PetalTokenName(token);
    }

    bool AtWord(std::string_view word) const
    {
        return FLexer.GetToken() == TPetalToken::Word && FLexer.GetText() == word;
    }

    // A value that cannot be read: reported, and the piece that holds it is dropped.
    void Drop(int64_t pos, const std::string& description)
    {
        // This only reports. The caller must still consume the rest of the piece and return null,
        // or the parser loses its place.
        const auto [line, column] = FBuilder.LineColumnOf(pos);
        FBuilder.DoError(FormatMsg(TIlvasetMessage::ERR_PETAL_VALUE, { line, column, description }));
    }

    std::string Text(std::string_view raw) const
    {
        // While the header is parsed there is no decoder yet, so its texts are stored as raw bytes
        // until DecodeTexts converts them.
        return FDecoder ? FDecoder->Decode(raw) : std::string(raw);
    }

    void Open(int depth)
    {
        // Each nested bracket costs several recursive calls, so this limit bounds the stack use of
        // the parser and of DecodeTexts. The top object's bracket counts as 1; a 257th open
        // bracket stops the parse.
        if (depth > kMaxNesting)
            Stop("nesting deeper than " + std::to_string(kMaxNesting) + " brackets");
        Next();
    }

    std::unique_ptr<NObject> TopObject(const char* part)
    {
        if (FLexer.GetToken() == TPetalToken::End)
            Stop(std::string("the ") + part + " object is missing");
        // Taken before Expect moves on, so that the object's position is its opening bracket.
        const int64_t pos = FLexer.GetPos();
        Expect(TPetalToken::LeftParen, "\"(object\"");
        if (!AtWord("object"))
            Stop(std::string("the ") + part + " part must be one object, not " + Describe());
        std::unique_ptr<NObject> object = ObjectBody(1, 0, pos);
        // ObjectBody returns null only for an unreadable tag. A nested object is then dropped with
        // its holder, but a top object has no holder, so the whole parse fails.
        if (!object)
            Stop(std::string("the ") + part + " object cannot be read");
        return object;
    }

    // At the word "object" after its "(".
    std::unique_ptr<NObject> ObjectBody(int depth, int32_t level, int64_t pos)
    {
        // Counted before anything can fail, so that dropped objects are included.
        ++FBuilder.FObjectCount;
        // Reports at most once per step: with a step of 10,000, an object at 25,300 reports and
        // the next report waits for one at 35,300 or later.
        if (FBuilder.OnProgress && pos >= FNextProgress) {
            FNextProgress = pos + FProgressStep;
            FBuilder.OnProgress(
                FBuilder, static_cast<int32_t>(pos), FLength, Msg(TIlvasetMessage::MSG_ON_PARSING));
        }
        auto object = std::make_unique<NObject>();
        object->SetDepth(level);
        object->SetPos(pos);
        bool dropped = false;
        Next();
        if (FLexer.GetToken() != TPetalToken::Word)
            Stop("object type name expected, not " + Describe());
        object->SetTypeName(std::string(FLexer.GetText()));
        Next();
        while (FLexer.GetToken() == TPetalToken::String) {
            object->AddName(Text(FLexer.GetText()));
            Next();
        }
        if (FLexer.GetToken() == TPetalToken::Tag) {
            int32_t tag = 0;
            if (ToInteger(FLexer.GetText(), tag))
                object->SetTag(tag);
            else {
                // Parsing goes on to the closing bracket even though the object is lost, which
                // keeps the lexer in step and still reports bad values inside it.
                Drop(FLexer.GetPos(), "tag outside 32 bits");
                dropped = true;
            }
            Next();
        }
        std::vector<std::unique_ptr<NProperty>> properties;
        while (FLexer.GetToken() == TPetalToken::Word) {
            auto property = std::make_unique<NProperty>();
            property->SetDepth(level + 1);
            property->SetPos(FLexer.GetPos());
            property->SetName(std::string(FLexer.GetText()));
            Next();
            // A null value takes the property with it, name included; the loop goes on with the
            // next property, since Value has consumed the bad token.
            std::unique_ptr<NNode> value = Value(depth, level + 2);
            if (value) {
                property->SetValue(std::move(value));
                properties.push_back(std::move(property));
            }
        }
        Expect(TPetalToken::RightParen, "\")\" closing the object");
        object->SetPropertiesInFileOrder(std::move(properties));
        if (dropped)
            return nullptr;
        return object;
    }

    static std::unique_ptr<NNode> Wrap(std::unique_ptr<NNodeChild> child, int32_t level)
    {
        // Passing null through lets a dropped child drop its node as well, without a test in each
        // caller.
        if (!child)
            return nullptr;
        child->SetDepth(level + 1);
        auto node = std::make_unique<NNode>();
        node->SetDepth(level);
        node->SetChild(std::move(child));
        return node;
    }

    static std::unique_ptr<NNodeChild> Literal(std::unique_ptr<NLiteralChild> kind)
    {
        auto literal = std::make_unique<NLiteral>();
        literal->SetChild(std::move(kind));
        return literal;
    }

    // One value; null when it was dropped. `depth` counts the brackets around it.
    std::unique_ptr<NNode> Value(int depth, int32_t level)
    {
        // Kept because the lexer will have moved on by the time a nested piece is reported.
        const int64_t pos = FLexer.GetPos();
        switch (FLexer.GetToken()) {
        case TPetalToken::LeftParen:
            return Wrap(Bracketed(depth + 1, level + 1, pos), level);
        case TPetalToken::Number: {
            const std::string_view text = FLexer.GetText();
            std::unique_ptr<NLiteralChild> kind;
            // The lexer's notion of an integer decides the type: a whole number beyond 32 bits is
            // dropped, not turned into a float.
            if (FLexer.IsInteger()) {
                int32_t number = 0;
                if (ToInteger(text, number)) {
                    auto integer = std::make_unique<NInteger>();
                    integer->SetValue(number);
                    kind = std::move(integer);
                } else
                    Drop(pos, "integer outside 32 bits");
            } else {
                double number = 0;
                if (ToFloat(text, number)) {
                    auto real = std::make_unique<NFloat>();
                    real->SetValue(number);
                    kind = std::move(real);
                } else
                    Drop(pos, "number out of range");
            }
            // Advances after a failed conversion too; otherwise the bad number would be met again
            // as the next token.
            Next();
            return kind ? Wrap(Literal(std::move(kind)), level) : nullptr;
        }
        case TPetalToken::Word: {
            const std::string_view text = FLexer.GetText();
            std::unique_ptr<NBoolean> boolean;
            // Truth values match in any case, unlike the keywords "object", "list" and "value",
            // which AtWord compares exactly.
            if (EqualsNoCase(text, "TRUE") || EqualsNoCase(text, "FALSE")) {
                boolean = std::make_unique<NBoolean>();
                boolean->SetValue(EqualsNoCase(text, "TRUE"));
            } else
                Drop(pos, "\"" + std::string(text.substr(0, 40)) + "\" is no value");
            Next();
            return boolean ? Wrap(Literal(std::move(boolean)), level) : nullptr;
        }
        // Both string forms become the same literal, so the tree does not tell them apart.
        case TPetalToken::String:
        case TPetalToken::MultiString: {
            auto string = std::make_unique<NStringLiteral>();
            string->SetText(Text(FLexer.GetText()));
            Next();
            return Wrap(Literal(std::move(string)), level);
        }
        case TPetalToken::Tag: {
            int32_t number = 0;
            std::unique_ptr<NTag> tag;
            if (ToInteger(FLexer.GetText(), number)) {
                tag = std::make_unique<NTag>();
                tag->SetValue(number);
            } else
                Drop(pos, "tag outside 32 bits");
            Next();
            return tag ? Wrap(Literal(std::move(tag)), level) : nullptr;
        }
        case TPetalToken::End:
            Stop("end of file where a value is missing (unbalanced brackets)");
        default:
            Stop("value expected, not " + Describe());
        }
    }

    // After "(": an object, a list, a value literal, a location or a tuple.
    std::unique_ptr<NNodeChild> Bracketed(int depth, int32_t level, int64_t pos)
    {
        // Moves past the bracket; the token behind it alone decides the kind, so (12, 34) is a
        // location and ("text" 5) is a tuple. Each branch consumes its own closing bracket.
        Open(depth);
        switch (FLexer.GetToken()) {
        case TPetalToken::Word: {
            if (AtWord("object"))
                return ObjectBody(depth, level, pos);
            if (AtWord("list"))
                return List(depth, level);
            if (AtWord("value"))
                return ValueLiteral();
            Stop("\"object\", \"list\" or \"value\" expected, not " + Describe());
        }
        case TPetalToken::Number:
            return Location(pos);
        case TPetalToken::String:
            return Tuple(pos);
        case TPetalToken::End:
            Stop("end of file inside brackets (unbalanced brackets)");
        default:
            Stop("unexpected " + Describe() + " after \"(\"");
        }
    }

    std::unique_ptr<NNodeChild> List(int depth, int32_t level)
    {
        Next();
        if (FLexer.GetToken() == TPetalToken::Word)
            Next(); // the list's type name, which nothing reads
        auto list = std::make_unique<NList>();
        while (FLexer.GetToken() != TPetalToken::RightParen) {
            if (FLexer.GetToken() == TPetalToken::End)
                Stop("end of file inside a list (unbalanced brackets)");
            // Value consumes at least one token or throws, so the loop ends. A dropped item
            // arrives here as null.
            list->AddItem(Value(depth, level + 1));
        }
        Next();
        return list;
    }

    std::unique_ptr<NNodeChild> ValueLiteral()
    {
        Next();
        if (FLexer.GetToken() == TPetalToken::Word)
            Next(); // the value's type word, which is not kept
        if (FLexer.GetToken() != TPetalToken::String && FLexer.GetToken() != TPetalToken::MultiString)
            Stop("string expected in a value, not " + Describe());
        auto value = std::make_unique<NValue>();
        value->SetText(Text(FLexer.GetText()));
        Next();
        Expect(TPetalToken::RightParen, "\")\" closing the value");
        return Literal(std::move(value));
    }

    std::unique_ptr<NNodeChild> Location(int64_t pos)
    {
        // Both numbers and the closing bracket are consumed before the location is judged. Thus
        // (1.5, 2) loses just this value and parsing continues behind it, while a missing comma is
        // a syntax error.
        const bool xInteger = FLexer.IsInteger();
        int32_t x = 0;
        bool good = xInteger && ToInteger(FLexer.GetText(), x);
        Next();
        Expect(TPetalToken::Comma, "\",\" in a location");
        if (FLexer.GetToken() != TPetalToken::Number)
            Stop("number expected in a location, not " + Describe());
        int32_t y = 0;
        good = good && FLexer.IsInteger() && ToInteger(FLexer.GetText(), y);
        Next();
        Expect(TPetalToken::RightParen, "\")\" closing the location");
        if (!good) {
            Drop(pos, "a location needs two integers");
            return nullptr;
        }
        auto location = std::make_unique<NLocation>();
        location->SetX(x);
        location->SetY(y);
        return Literal(std::move(location));
    }

    std::unique_ptr<NNodeChild> Tuple(int64_t pos)
    {
        auto tuple = std::make_unique<NTuple>();
        // The text is copied into the tuple before Next, as the lexer's text belongs to the
        // current token.
        tuple->SetText(Text(FLexer.GetText()));
        Next();
        if (FLexer.GetToken() != TPetalToken::Number)
            Stop("number expected in a tuple, not " + Describe());
        int32_t number = 0;
        const bool good = FLexer.IsInteger() && ToInteger(FLexer.GetText(), number);
        tuple->SetNumber(number);
        Next();
        Expect(TPetalToken::RightParen, "\")\" closing the tuple");
        if (!good) {
            Drop(pos, "a tuple needs an integer");
            return nullptr;
        }
        return Literal(std::move(tuple));
    }

    static int32_t CharSetOf(const NObject& header)
    {
        // The first integer "charSet" wins. The kind test is what makes the unchecked casts below
        // valid, so it must stay in front of them.
        for (const auto& property : header.GetProperties())
            if (property->GetName() == "charSet" && ValueKindOf(*property) == TPetalValueKind::Integer)
                return static_cast<const NInteger*>(
                    static_cast<NLiteral*>(property->GetValue()->GetChild())->GetChild())
                    ->GetValue();
        // Zero has no entry of its own in PetalCodePageName and so selects its default, CP1252.
        return 0;
    }

    // The header is read before its code page is known; its texts are decoded after it.
    void DecodeTexts(NObject& object)
    {
        std::vector<std::string> names = object.GetNames();
        for (std::string& name : names)
            name = FDecoder->Decode(name);
        object.SetNames(std::move(names));
        for (const auto& property : object.GetProperties())
            DecodeTexts(property->GetValue());
    }

    void DecodeTexts(NNode* node)
    {
        if (!node || !node->GetChild())
            return;
        NNodeChild* child = node->GetChild();
        if (auto* object = dynamic_cast<NObject*>(child))
            DecodeTexts(*object);
        else if (auto* list = dynamic_cast<NList*>(child)) {
            for (int i = 0; i < list->Count(); ++i)
                DecodeTexts(list->GetItem(i));
        } else if (auto* literal = dynamic_cast<NLiteral*>(child)) {
            // The remaining literal kinds hold numbers, truth values or locations and have no text
            // to convert.
            if (auto* string = dynamic_cast<NStringLiteral*>(literal->GetChild()))
                string->SetText(FDecoder->Decode(string->GetText()));
            else if (auto* value = dynamic_cast<NValue*>(literal->GetChild()))
                value->SetText(FDecoder->Decode(value->GetText()));
            else if (auto* tuple = dynamic_cast<NTuple*>(literal->GetChild()))
                tuple->SetText(FDecoder->Decode(tuple->GetText()));
        }
    }

    RPetalASTBuilder& FBuilder;
    TPetalLexer FLexer;
    int32_t FLength;
    int32_t FProgressStep;
    // Starts at 0 so that the header object itself gives the first report.
    int64_t FNextProgress = 0;
    std::unique_ptr<TPetalDecoder> FDecoder;
};

// The two roots are made once and kept for the builder's life; later parses exchange only the
// objects in them, so references from GetHeader and GetDesign stay valid.
RPetalASTBuilder::RPetalASTBuilder()
    : FHeader(std::make_unique<NHeader>())
    , FDesign(std::make_unique<NDesign>())
{
}

RPetalASTBuilder::~RPetalASTBuilder() = default;

// Leaves FInput and FLineStarts alone, because LineColumnOf must still work on the failed text
// after the error path has called this.
void RPetalASTBuilder::Reset()
{
    FObjectCount = 0;
    FCharSet = 0;
    FHeader->SetObject(nullptr);
    FDesign->SetObject(nullptr);
    FError.reset();
}

void RPetalASTBuilder::ReleaseInSteps(int every, const std::function<void()>& step)
{
    // The trees are taken out of the roots before they are freed, which leaves Reset only the
    // counters and the error to clear.
    FreeInSteps(FDesign->TakeObject(), every, step);
    FreeInSteps(FHeader->TakeObject(), every, step);
    Reset();
}

void RPetalASTBuilder::DoError(const std::string& message)
{
    if (OnError)
        OnError(*this, message);
}

bool RPetalASTBuilder::BuildSyntaxTree(const std::filesystem::path& fileName)
{
    // The old text goes too, so that a file that cannot be opened does not leave LineColumnOf
    // answering for the previous input.
    Reset();
    FInput.clear();
    FLineStarts.clear();
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(fileName, error);
    std::ifstream stream;
    // An oversized file is not opened. A stream that was never opened is not in a failed state, so
    // such a file passes the next test and gets the size error instead of "not found".
    if (!error && size <= kMaxInputBytes)
        stream.open(fileName, std::ios::binary);
    if (error || !stream) {
        DoError(FormatMsg(TIlvasetMessage::MSG_FILE_NOT_FOUND, { fileName.string() }));
        return false;
    }
    if (size > kMaxInputBytes) {
        FError
            = std::make_unique<TPetalSyntaxError>(TPetalSyntaxError { 0, 1, 1, "file larger than 256 MB" });
        DoError(FormatMsg(TIlvasetMessage::ERR_PETAL_SYNTAX, { 1, 1, FError->Description }));
        return false;
    }
    std::string text(static_cast<size_t>(size), '\0');
    stream.read(text.data(), static_cast<std::streamsize>(size));
    // Cuts the text to the bytes really read, in case the file became shorter after its size was
    // taken.
    text.resize(static_cast<size_t>(stream.gcount()));
    return BuildSyntaxTreeFromText(std::move(text));
}

bool RPetalASTBuilder::BuildSyntaxTreeFromText(std::string text)
{
    Reset();
    FLineStarts.clear();
    // The text must be in its final place before the parser takes a view of it, and the line table
    // of the old text must be gone.
    FInput = std::move(text);
    if (FInput.size() > kMaxInputBytes) {
        FError
            = std::make_unique<TPetalSyntaxError>(TPetalSyntaxError { 0, 1, 1, "file larger than 256 MB" });
        DoError(FormatMsg(TIlvasetMessage::ERR_PETAL_SYNTAX, { 1, 1, FError->Description }));
        FInput.clear();
        return false;
    }
    try {
        TParser(*this, FInput).Run();
        return true;
    } catch (const TSyntaxStop& stop) {
        // Reset sets the count to 0, but the objects met before the stop should still be reported
        // by GetObjectCount.
        const int32_t objects = FObjectCount;
        Reset();
        FObjectCount = objects;
        const auto [line, column] = LineColumnOf(stop.Pos);
        // Set after Reset, which would clear it, and before DoError, so that a handler can already
        // ask for GetSyntaxError.
        FError = std::make_unique<TPetalSyntaxError>(
            TPetalSyntaxError { stop.Pos, line, column, stop.Description });
        DoError(FormatMsg(TIlvasetMessage::ERR_PETAL_SYNTAX, { line, column, stop.Description }));
        return false;
    }
}

std::pair<int, int> RPetalASTBuilder::LineColumnOf(int64_t pos) const
{
    // The table is built on first use and kept, so parses without errors do not pay for it.
    // Whoever changes FInput must clear it.
    if (FLineStarts.empty()) {
        FLineStarts.push_back(0);
        for (size_t i = 0; i < FInput.size(); ++i)
            if (FInput[i] == '\n')
                FLineStarts.push_back(static_cast<int64_t>(i + 1));
    }
    pos = std::clamp<int64_t>(pos, 0, static_cast<int64_t>(FInput.size()));
    const auto it = std::upper_bound(FLineStarts.begin(), FLineStarts.end(), pos) - 1;
    return { static_cast<int>(it - FLineStarts.begin()) + 1, static_cast<int>(pos - *it) + 1 };
}

} // namespace ilvaset
