/*
 * Reads the declarations of Java source by recursive descent and files them under their packages.
 * ParseFile loads a file and hands its text to ParseText, which builds the tokens, runs one
 * TJavaFileReader over them and, only when that succeeds, moves the unit and its types into the
 * package tree. The reader works with a single cursor, P, which its methods advance, look ahead
 * from, or save and put back. Method bodies and initialiser blocks are jumped over through the
 * bracket partners, so only declarations are parsed. A syntax error is thrown as TParseFault from
 * wherever it is met and becomes line, column and text in ParseText.
 */
#include "addins/java/reverse/parser/java_parser.h"

#include "addins/java/reverse/parser/java_lexer.h"
#include "addins/kit/parse/read_source.h"
#include "platform/rtl/exceptions.h"

#include <unordered_map>

namespace wendrel {

namespace {

// Carries a token index and no position; ParseText works out line and column from it only when a
// fault has really occurred.
struct TParseFault {
    int Token = 0;
    std::string Description;
};

// What a reserved word is to the reader (java_keywords.def); None for any other word.
enum class TJavaWord : uint8_t {
    None,
    Public,
    Protected,
    Private,
    Abstract,
    Final,
    Native,
    Static,
    Strictfp,
    Synchronized,
    Volatile,
    Transient,
    Primitive,
    Reserved,
};

// The table is built once, on the first call. Its keys are views of the words in the included
// list, so those must be string literals or other text that outlives the table.
TJavaWord JavaWordOf(std::string_view word)
{
    static const std::unordered_map<std::string_view, TJavaWord> table {
#define JAVA_KEYWORD(word, kind) { word, TJavaWord::kind },
#include "addins/java/reverse/parser/java_keywords.def"
#undef JAVA_KEYWORD
    };
    const auto found = table.find(word);
    return found == table.end() ? TJavaWord::None : found->second;
}

bool IsReserved(std::string_view word)
{
    return JavaWordOf(word) != TJavaWord::None;
}

// Primitive names are reserved words too, which is why ReadType has to let them through
// separately.
bool IsPrimitive(std::string_view word)
{
    return JavaWordOf(word) == TJavaWord::Primitive;
}

// The declarations of one file, read from its tokens.
class TJavaFileReader {
public:
    TJavaFileReader(const PJavaTokens& tokens, PJavaCompilationUnit& unit, kit::TParsePoll& poll)
        : T(tokens)
        , FUnit(unit)
        , FPoll(poll)
    {
    }

    void ReadUnit();

    std::vector<std::string> PackageSegments;
    std::string PackageDoc;
    // Package, module flag and types are gathered here and not put into the parser, so a fault
    // halfway through a file leaves the packages as they were.
    bool HasPackage = false;
    bool IsModule = false;
    std::vector<std::unique_ptr<PJavaType>> Types;

private:
    // Modifiers are read before it is known what they belong to, so they wait here until
    // ApplyModifiers copies them to a type, method or field. HasAccess tells a written access
    // modifier from the default value of Flags.
    struct TModifiers {
        PJavaMember Flags;
        bool HasAccess = false;
        std::string Doc;
    };

    // Keeps the nesting of the reader's recursion bounded.
    class TDepth {
    public:
        // When the limit is passed, Fail throws out of this constructor and the destructor does
        // not run for that level; the reader is given up with the fault, so the count is not used
        // again. Type arguments take two levels each, one in ReadTypeArguments and one in
        // ReadType: "A<B<C>>" goes five deep.
        TDepth(TJavaFileReader& reader)
            : FReader(reader)
        {
            if (++FReader.FDepth > PJavaParser::MaxDepth)
                FReader.Fail("declarations are nested too deeply");
        }
        ~TDepth() { --FReader.FDepth; }
        TDepth(const TDepth&) = delete;
        TDepth& operator=(const TDepth&) = delete;

    private:
        TJavaFileReader& FReader;
    };

    // P + offset may lie past the End token; the token list answers false for that.
    bool IsPunct(char c, int offset = 0) const { return T.IsPunct(P + offset, c); }
    bool IsWord(std::string_view word, int offset = 0) const { return T.IsWord(P + offset, word); }
    bool IsIdent(int offset = 0) const
    {
        return P + offset < T.GetCount() && T.At(P + offset).Kind == TJavaTokenKind::Identifier;
    }
    // At(P) has no range check. It holds because the reader's methods move P only over tokens they
    // have recognised or after testing for the end, so the End token is not stepped over.
    bool AtEnd() const { return T.At(P).Kind == TJavaTokenKind::End; }
    std::string Describe(int index) const
    {
        if (T.At(index).Kind == TJavaTokenKind::End)
            return "end of file";
        // At most 40 bytes are quoted, so a long literal does not fill the message.
        std::string text(T.TextOf(index).substr(0, 40));
        return "'" + text + "'";
    }
    // The fault is placed at the current token, so P must still stand on the offending token when
    // this is called.
    [[noreturn]] void Fail(std::string description) const { throw TParseFault { P, std::move(description) }; }
    [[noreturn]] void Expected(std::string_view what) const
    {
        Fail(std::string(what) + " expected but " + Describe(P) + " found");
    }
    void Expect(char c)
    {
        if (!IsPunct(c))
            Expected(std::string("'") + c + "'");
        ++P;
    }
    // Rejects reserved words, which the lexer hands out as ordinary identifiers.
    std::string ExpectIdent()
    {
        if (!IsIdent() || IsReserved(T.TextOf(P)))
            Expected("identifier");
        return std::string(T.TextOf(P++));
    }
    // P must be on an opening bracket, as the callers check first; on a closing one the partner
    // lies behind and P would move backwards. The reader runs only on tokens without a fault,
    // where each bracket has its partner.
    void SkipBalanced()
    {
        const int match = T.MatchOf(P);
        if (match < 0)
            Fail("unpaired bracket");
        P = match + 1;
    }
    // The first comment found is kept: with one before an annotation and another after it, the one
    // before wins.
    void TakeDoc(std::string& doc) const
    {
        if (doc.empty())
            doc = T.DocOf(P);
    }

    bool SkipAnnotation();
    void SkipAnnotations()
    {
        while (SkipAnnotation()) { }
    }
    std::vector<std::string> QualifiedName();
    void ReadModifiers(TModifiers& modifiers);
    bool AtTypeDeclaration() const;
    std::unique_ptr<PJavaType> ReadTypeDeclaration(TModifiers& modifiers, PJavaType* outer);
    void ReadTypeParameters();
    std::string ReadTypeArguments();
    std::string ReadType(int32_t& dimensions);
    std::string ReadTypeWithDims();
    std::vector<std::string> ReadTypeList();
    void ReadMembers(PJavaType& type);
    void ReadEnumConstants(PJavaType& type);
    void ReadRecordHeader(PJavaType& type);
    void ReadMember(PJavaType& type);
    void ReadMethodRest(PJavaMethod& method);
    std::string SkipInitializer();
    void SkipAngles();
    void ApplyModifiers(PJavaMember& member, const TModifiers& modifiers, const PJavaType* owner) const;

    const PJavaTokens& T;
    PJavaCompilationUnit& FUnit;
    kit::TParsePoll& FPoll;
    // Index of the next token to read. Longer lookahead saves it and puts it back when the guess
    // fails.
    int P = 0;
    int FDepth = 0;
};

// "@interface" declares a type, so it is left for AtTypeDeclaration. The arguments of an
// annotation are jumped over unread.
bool TJavaFileReader::SkipAnnotation()
{
    if (!IsPunct('@') || IsWord("interface", 1))
        return false;
    ++P;
    QualifiedName();
    if (IsPunct('('))
        SkipBalanced();
    return true;
}

std::vector<std::string> TJavaFileReader::QualifiedName()
{
    std::vector<std::string> segments;
    segments.push_back(ExpectIdent());
    // The dot is taken only when an identifier follows, so in "a.b.*" the reading stops before
    // ".*" and ReadUnit can see it.
    while (IsPunct('.') && IsIdent(1)) {
        ++P;
        segments.push_back(ExpectIdent());
    }
    return segments;
}

// Takes modifiers and annotations in any order and any number, and stops at the first token that
// is neither. If several access modifiers are written the last one counts. The comment is looked
// for before each token, so one standing between two modifiers is found as well.
void TJavaFileReader::ReadModifiers(TModifiers& modifiers)
{
    PJavaMember& m = modifiers.Flags;
    for (;;) {
        TakeDoc(modifiers.Doc);
        if (SkipAnnotation())
            continue;
        if (!IsIdent())
            return;
        const std::string_view word = T.TextOf(P);
        const TJavaWord kind = JavaWordOf(word);
        if (kind == TJavaWord::Public || kind == TJavaWord::Protected || kind == TJavaWord::Private) {
            m.Visibility = kind == TJavaWord::Public ? TJavaVisibility::Public
                : kind == TJavaWord::Protected       ? TJavaVisibility::Protected
                                                     : TJavaVisibility::Private;
            modifiers.HasAccess = true;
        } else if (kind == TJavaWord::Abstract) {
            m.IsAbstract = true;
        } else if (kind == TJavaWord::Final) {
            m.IsFinal = true;
        } else if (kind == TJavaWord::Native) {
            m.IsNative = true;
        } else if (kind == TJavaWord::Static) {
            // "static {" is an initialiser, read by the caller.
            if (IsPunct('{', 1))
                return;
            m.IsStatic = true;
        } else if (kind == TJavaWord::Strictfp) {
            m.IsStrictfp = true;
        } else if (kind == TJavaWord::Synchronized) {
            m.IsSynchronized = true;
        } else if (kind == TJavaWord::Volatile) {
            m.IsVolatile = true;
        } else if (kind == TJavaWord::Transient) {
            // "default", "sealed", "transitive" and "non-sealed" are passed over without setting a
            // flag. The look at the next token keeps a member whose name is "sealed" or
            // "transitive" from losing it.
            m.IsTransient = true;
        } else if (word == "default" && !IsPunct(':', 1)) {
        } else if ((word == "sealed" || word == "transitive") && IsIdent(1)) {
        } else if (word == "non" && IsPunct('-', 1) && IsWord("sealed", 2)) {
            // "non-sealed" arrives as three tokens: two are passed here and the third by the step
            // at the end of the loop.
            P += 2;
        } else {
            return;
        }
        ++P;
    }
}

bool TJavaFileReader::AtTypeDeclaration() const
{
    if (IsWord("class") || IsWord("interface") || IsWord("enum"))
        return true;
    if (IsPunct('@') && IsWord("interface", 1))
        return true;
    // "record" is also an ordinary identifier, so a name and then '(' or '<' must follow: "record
    // Point(" is a declaration, while a method called "record" is not.
    return IsWord("record") && IsIdent(1) && (IsPunct('(', 2) || IsPunct('<', 2));
}

// Copies flag by flag and leaves the name, comment and other fields of the member alone. The owner
// is null for a type at the top of the file, which then gets package visibility when no access
// modifier was written.
void TJavaFileReader::ApplyModifiers(
    PJavaMember& member, const TModifiers& modifiers, const PJavaType* owner) const
{
    const PJavaMember& flags = modifiers.Flags;
    member.Visibility = flags.Visibility;
    member.IsAbstract = flags.IsAbstract;
    member.IsFinal = flags.IsFinal;
    member.IsNative = flags.IsNative;
    member.IsStatic = flags.IsStatic;
    member.IsStrictfp = flags.IsStrictfp;
    member.IsSynchronized = flags.IsSynchronized;
    member.IsVolatile = flags.IsVolatile;
    member.IsTransient = flags.IsTransient;
    // Members of interfaces are public unless they say otherwise.
    if (!modifiers.HasAccess)
        member.Visibility
            = owner && owner->IsInterface() ? TJavaVisibility::Public : TJavaVisibility::Package;
}

// P must be where AtTypeDeclaration answered true, with the modifiers already read. The new type
// points back to its unit and its outer type by plain pointers, so both have to outlive it; the
// caller takes ownership of the result.
std::unique_ptr<PJavaType> TJavaFileReader::ReadTypeDeclaration(TModifiers& modifiers, PJavaType* outer)
{
    TDepth depth(*this);
    auto type = std::make_unique<PJavaType>();
    ApplyModifiers(*type, modifiers, outer);
    type->JavaDoc = modifiers.Doc;
    type->Unit = &FUnit;
    type->DeclaringType = outer;
    if (IsPunct('@')) {
        type->Kind = TJavaTypeKind::Annotation;
        // '@' and "interface" are two tokens.
        P += 2;
    } else {
        const std::string_view word = T.TextOf(P++);
        type->Kind = word == "class" ? TJavaTypeKind::Class
            : word == "interface"    ? TJavaTypeKind::Interface
            : word == "enum"         ? TJavaTypeKind::Enum
                                     : TJavaTypeKind::Record;
    }
    type->Name = ExpectIdent();
    if (IsPunct('<'))
        ReadTypeParameters();
    if (type->Kind == TJavaTypeKind::Record)
        ReadRecordHeader(*type);
    if (IsWord("extends")) {
        ++P;
        // A class has one superclass; the types an interface extends go into Implements, the same
        // list a class uses for its interfaces. For the other kinds "extends" is an error.
        if (type->Kind == TJavaTypeKind::Class) {
            int32_t dims = 0;
            type->SuperClass = ReadType(dims);
        } else if (type->Kind == TJavaTypeKind::Interface) {
            type->Implements = ReadTypeList();
        } else {
            Expected("'{'");
        }
    }
    if (IsWord("implements")) {
        if (type->IsInterface())
            Expected("'{'");
        ++P;
        type->Implements = ReadTypeList();
    }
    if (IsWord("permits")) {
        ++P;
        // The permitted subclasses are checked for form and then dropped.
        ReadTypeList();
    }
    if (!IsPunct('{'))
        Expected("'{'");
    // The partner of the '{' is noted before the body is read. Comparing it with P afterwards
    // makes sure the members ended at this type's own bracket.
    const int close = T.MatchOf(P);
    ++P;
    if (type->Kind == TJavaTypeKind::Enum)
        ReadEnumConstants(*type);
    ReadMembers(*type);
    if (P != close)
        Expected("'}'");
    ++P;
    return type;
}

// The parameters are checked for form and not kept. Bounds joined by '&' are read in turn, as in
// "T extends A & B".
void TJavaFileReader::ReadTypeParameters()
{
    TDepth depth(*this);
    Expect('<');
    for (;;) {
        SkipAnnotations();
        ExpectIdent();
        if (IsWord("extends")) {
            ++P;
            int32_t dims = 0;
            ReadType(dims);
            while (IsPunct('&')) {
                ++P;
                ReadType(dims);
            }
        }
        if (!IsPunct(','))
            break;
        ++P;
    }
    Expect('>');
}

// Rebuilds the arguments with uniform spacing, whatever the source had: "<String,List<? extends
// Foo[]>>" gives "<String, List<? extends Foo[]>>". Annotations inside are lost. The empty "<>" is
// accepted too.
std::string TJavaFileReader::ReadTypeArguments()
{
    TDepth depth(*this);
    Expect('<');
    std::string text = "<";
    if (IsPunct('>')) {
        ++P;
        return "<>";
    }
    for (;;) {
        SkipAnnotations();
        if (IsPunct('?')) {
            ++P;
            text += '?';
            if (IsWord("extends") || IsWord("super")) {
                text += ' ';
                text += T.TextOf(P++);
                text += ' ';
                text += ReadTypeWithDims();
            }
        } else {
            text += ReadTypeWithDims();
        }
        if (!IsPunct(','))
            break;
        ++P;
        text += ", ";
    }
    Expect('>');
    return text + ">";
}

// Writes the counted brackets back, for types inside type arguments, where there is no separate
// field to hold the count.
std::string TJavaFileReader::ReadTypeWithDims()
{
    int32_t dims = 0;
    std::string text = ReadType(dims);
    for (int32_t i = 0; i < dims; ++i)
        text += "[]";
    return text;
}

// A type as written, without annotations and without its array brackets, which are counted.
std::string TJavaFileReader::ReadType(int32_t& dimensions)
{
    TDepth depth(*this);
    SkipAnnotations();
    if (!IsIdent() || (IsReserved(T.TextOf(P)) && !IsPrimitive(T.TextOf(P))))
        Expected("type");
    std::string text(T.TextOf(P++));
    if (IsPunct('<'))
        text += ReadTypeArguments();
    // A dot followed by another dot does not continue the name, which leaves the "..." of a
    // variable parameter for the caller.
    while (IsPunct('.') && (IsIdent(1) || IsPunct('@', 1))) {
        ++P;
        SkipAnnotations();
        text += '.';
        text += ExpectIdent();
        if (IsPunct('<'))
            text += ReadTypeArguments();
    }
    dimensions = 0;
    for (;;) {
        // Annotations may stand before a pair of brackets, so they are skipped on trial. When no
        // "[]" follows, P goes back and they remain unread.
        const int save = P;
        SkipAnnotations();
        if (IsPunct('[') && IsPunct(']', 1)) {
            P += 2;
            ++dimensions;
            continue;
        }
        P = save;
        break;
    }
    return text;
}

std::vector<std::string> TJavaFileReader::ReadTypeList()
{
    std::vector<std::string> names;
    for (;;) {
        int32_t dims = 0;
        names.push_back(ReadType(dims));
        if (!IsPunct(','))
            break;
        ++P;
    }
    return names;
}

// Stops on the closing '}' without taking it; ReadTypeDeclaration compares that position and steps
// over it. Initialiser blocks, static or not, are jumped over and leave nothing in the type.
void TJavaFileReader::ReadMembers(PJavaType& type)
{
    while (!IsPunct('}')) {
        FPoll.Step();
        if (AtEnd())
            Expected("'}'");
        if (IsPunct(';')) {
            ++P;
            continue;
        }
        if (IsPunct('{')) {
            SkipBalanced();
            continue;
        }
        // Tested before ReadMember, because ReadModifiers stops at a "static" that has '{' after
        // it and would leave it to be read as a type.
        if (IsWord("static") && IsPunct('{', 1)) {
            ++P;
            SkipBalanced();
            continue;
        }
        ReadMember(type);
    }
}

// Runs before ReadMembers and takes the ';' that separates the constants from the members. A '}'
// is left in place, since an enum may end right after its constants, and a comma after the last
// constant is accepted.
void TJavaFileReader::ReadEnumConstants(PJavaType& type)
{
    while (!IsPunct(';') && !IsPunct('}')) {
        FPoll.Step();
        std::string doc;
        // The comment may stand before the annotations or after them, so it is looked for on both
        // sides.
        TakeDoc(doc);
        SkipAnnotations();
        TakeDoc(doc);
        auto field = std::make_unique<PJavaField>();
        field->Name = ExpectIdent();
        field->JavaDoc = std::move(doc);
        field->TypeName = type.Name;
        // The language makes constants public, static and final without saying so in the source,
        // so the flags are set directly and not through ApplyModifiers.
        field->Visibility = TJavaVisibility::Public;
        field->IsStatic = true;
        field->IsFinal = true;
        field->IsEnumConstant = true;
        field->DeclaringType = &type;
        if (IsPunct('(')) {
            const int open = P;
            SkipBalanced();
            // On one line: what stood between two tokens (blanks, line breaks, comments) is one blank.
            for (int at = open + 1; at < P - 1; ++at) {
                if (at > open + 1 && T.At(at).Begin > T.At(at - 1).End)
                    field->ConstantArguments += ' ';
                field->ConstantArguments += T.Text().substr(T.At(at).Begin, T.At(at).End - T.At(at).Begin);
            }
        }
        if (IsPunct('{')) {
            SkipBalanced();
            field->HasConstantBody = true;
        }
        type.Fields.push_back(std::move(field));
        if (!IsPunct(','))
            break;
        ++P;
    }
    if (IsPunct(';'))
        ++P;
    else if (!IsPunct('}'))
        Expected("',', ';' or '}'");
}

// Each component becomes a private final field of the record, as the language defines it. No
// accessor methods are added.
void TJavaFileReader::ReadRecordHeader(PJavaType& type)
{
    if (!IsPunct('('))
        Expected("'('");
    ++P;
    while (!IsPunct(')')) {
        std::string doc;
        TakeDoc(doc);
        TModifiers modifiers;
        ReadModifiers(modifiers);
        auto field = std::make_unique<PJavaField>();
        field->TypeName = ReadType(field->Dimensions);
        if (IsPunct('.') && IsPunct('.', 1) && IsPunct('.', 2)) {
            P += 3;
            // A variable component is stored as an array, so "int... a" has one dimension.
            ++field->Dimensions;
        }
        field->Name = ExpectIdent();
        field->JavaDoc = doc.empty() ? modifiers.Doc : doc;
        field->Visibility = TJavaVisibility::Private;
        field->IsFinal = true;
        field->DeclaringType = &type;
        type.Fields.push_back(std::move(field));
        if (!IsPunct(','))
            break;
        ++P;
    }
    Expect(')');
}

// The kinds of member are told apart by looking ahead after the modifiers, and the order of the
// tests matters: nested types first, then type parameters, constructors, and last what begins with
// a type. A method is then known by the '(' after its name.
void TJavaFileReader::ReadMember(PJavaType& type)
{
    TModifiers modifiers;
    ReadModifiers(modifiers);
    if (AtTypeDeclaration()) {
        type.NestedTypes.push_back(ReadTypeDeclaration(modifiers, &type));
        return;
    }
    if (IsPunct('<'))
        ReadTypeParameters();
    // A constructor, or the compact constructor of a record.
    if (IsIdent() && IsPunct('(', 1)) {
        auto method = std::make_unique<PJavaMethod>();
        ApplyModifiers(*method, modifiers, &type);
        method->JavaDoc = modifiers.Doc;
        method->Name = ExpectIdent();
        method->IsConstructor = true;
        method->DeclaringType = &type;
        ReadMethodRest(*method);
        type.Methods.push_back(std::move(method));
        return;
    }
    if (type.Kind == TJavaTypeKind::Record && IsWord(type.Name) && IsPunct('{', 1)) {
        // The compact form has no parameter list of its own; its body is jumped over and no method
        // is added.
        ++P;
        SkipBalanced();
        return;
    }
    int32_t dims = 0;
    const std::string typeName = ReadType(dims);
    std::string name = ExpectIdent();
    if (IsPunct('(')) {
        auto method = std::make_unique<PJavaMethod>();
        ApplyModifiers(*method, modifiers, &type);
        method->JavaDoc = modifiers.Doc;
        method->Name = std::move(name);
        method->ResultType = typeName;
        method->Dimensions = dims;
        method->DeclaringType = &type;
        ReadMethodRest(*method);
        type.Methods.push_back(std::move(method));
        return;
    }
    // One declaration may name several variables. They share type, modifiers and comment, but
    // brackets after a name count for that name only: "int[] a, b[];" gives a one dimension and b
    // two.
    for (;;) {
        auto field = std::make_unique<PJavaField>();
        ApplyModifiers(*field, modifiers, &type);
        field->JavaDoc = modifiers.Doc;
        field->Name = std::move(name);
        field->TypeName = typeName;
        field->Dimensions = dims;
        field->DeclaringType = &type;
        while (IsPunct('[') && IsPunct(']', 1)) {
            P += 2;
            ++field->Dimensions;
        }
        // SkipInitializer stops on the ',' or ';', which the code below then uses to go on with
        // the next variable or to finish.
        if (IsPunct('=')) {
            ++P;
            field->Initializer = SkipInitializer();
        }
        type.Fields.push_back(std::move(field));
        if (!IsPunct(','))
            break;
        ++P;
        // The name was moved into the previous field, so it is filled again before the loop
        // returns to use it.
        name = ExpectIdent();
    }
    Expect(';');
}

// Shared by constructors and methods, with P on the '(' of the parameters. It runs to the end of
// the declaration and takes the body or the ';'. Of the modifiers of a parameter only "final" is
// kept.
void TJavaFileReader::ReadMethodRest(PJavaMethod& method)
{
    Expect('(');
    while (!IsPunct(')')) {
        TModifiers modifiers;
        ReadModifiers(modifiers);
        auto parameter = std::make_unique<PJavaParameter>();
        parameter->IsFinal = modifiers.Flags.IsFinal;
        parameter->TypeName = ReadType(parameter->Dimensions);
        if (IsPunct('.') && IsPunct('.', 1) && IsPunct('.', 2)) {
            P += 3;
            parameter->IsVarArgs = true;
            // "String... names" is stored as one dimension together with the flag, and
            // "String[]... names" as two.
            ++parameter->Dimensions;
        }
        // A receiver parameter ("Outer.this") names no parameter.
        if (IsWord("this")) {
            ++P;
        } else if (IsIdent() && IsPunct('.', 1) && IsWord("this", 2)) {
            P += 3;
        } else {
            parameter->Name = ExpectIdent();
            while (IsPunct('[') && IsPunct(']', 1)) {
                P += 2;
                ++parameter->Dimensions;
            }
            parameter->Method = &method;
            method.Parameters.push_back(std::move(parameter));
        }
        if (!IsPunct(','))
            break;
        ++P;
    }
    Expect(')');
    // The language still allows brackets after the parameter list: "int f()[]" returns an array,
    // so they are added to the result's dimensions.
    while (IsPunct('[') && IsPunct(']', 1)) {
        P += 2;
        ++method.Dimensions;
    }
    if (IsWord("throws")) {
        ++P;
        method.Throws = ReadTypeList();
    }
    // Default value of an annotation element, as in "int size() default 5;". Its text is thrown
    // away, and the ';' it stops at is taken below.
    if (IsWord("default")) {
        ++P;
        SkipInitializer();
    }
    if (IsPunct('{'))
        SkipBalanced();
    else
        Expect(';');
}

// From a '<' to its partner '>' within an initialiser.
void TJavaFileReader::SkipAngles()
{
    // P must be on the '<' at entry, which brings the count to 1; it falls back to 0 at the
    // partner. For "<A, List<B>>" it goes 1, 2, 1, 0.
    for (int angles = 0;; ++P) {
        FPoll.Step();
        if (AtEnd() || IsPunct(';'))
            Expected("'>'");
        if (IsPunct('(') || IsPunct('[') || IsPunct('{')) {
            // P is set on the closing bracket itself, because the loop's own step moves past it.
            P = T.MatchOf(P);
            continue;
        }
        angles += IsPunct('<') ? 1 : IsPunct('>') ? -1 : 0;
        if (angles == 0) {
            ++P;
            return;
        }
    }
}

// Up to the ',' or ';' that ends a variable's initialiser; its text as written.
std::string TJavaFileReader::SkipInitializer()
{
    const int first = P;
    // Commas inside brackets are not seen here, since a bracket is jumped over whole: "{1, 2}" or
    // the parameters "(a, b)" of a lambda do not end the text.
    while (!IsPunct(',') && !IsPunct(';')) {
        FPoll.Step();
        if (AtEnd() || IsPunct(')') || IsPunct(']') || IsPunct('}'))
            Expected("';'");
        if (IsPunct('(') || IsPunct('[') || IsPunct('{')) {
            SkipBalanced();
        } else if (IsPunct('.') && IsPunct('<', 1)) {
            // Explicit type arguments of a call may hold commas.
            ++P;
            SkipAngles();
        } else if (IsWord("new")) {
            // So may the type arguments of the class made.
            ++P;
            while (IsIdent() || IsPunct('.') || IsPunct('@'))
                ++P;
            if (IsPunct('<'))
                SkipAngles();
        } else {
            ++P;
        }
    }
    if (P == first)
        Expected("initializer");
    // Cut from the source in one piece, so blanks, line breaks and comments between the tokens
    // stay in it.
    const uint32_t begin = T.At(first).Begin;
    return std::string(T.Text().substr(begin, T.At(P - 1).End - begin));
}

// Follows the order of a Java file: package, imports, types. Empty statements are allowed between
// imports and between types.
void TJavaFileReader::ReadUnit()
{
    const int start = P;
    std::string doc;
    TakeDoc(doc);
    SkipAnnotations();
    if (IsWord("package")) {
        ++P;
        PackageSegments = QualifiedName();
        PackageDoc = doc;
        HasPackage = true;
        Expect(';');
    } else {
        // Annotations skipped in search of "package" belong to the first type when there is none,
        // so reading starts over and ReadModifiers finds them with their comment.
        P = start;
    }
    for (;;) {
        if (IsPunct(';')) {
            ++P;
            continue;
        }
        if (!IsWord("import"))
            break;
        ++P;
        PJavaImport import;
        if (IsWord("static") && !IsPunct('.', 1)) {
            import.Static = true;
            ++P;
        }
        import.Segments = QualifiedName();
        // The '*' is kept as the last segment, so the text joined below reads "a.b.*" as in the
        // source.
        if (IsPunct('.') && IsPunct('*', 1)) {
            P += 2;
            import.OnDemand = true;
            import.Segments.push_back("*");
        }
        for (const std::string& segment : import.Segments)
            import.Text += (import.Text.empty() ? "" : ".") + segment;
        Expect(';');
        FUnit.Imports.push_back(std::move(import));
    }
    const int beforeModule = P;
    // "open" and "module" are ordinary identifiers elsewhere, so the word after them decides.
    // Nothing of the module is read beyond this point.
    SkipAnnotations();
    if ((IsWord("open") && IsWord("module", 1)) || (IsWord("module") && IsIdent(1))) {
        IsModule = true;
        return;
    }
    // As with the package, annotations passed on trial are given back to the type they precede.
    P = beforeModule;
    while (!AtEnd()) {
        FPoll.Step();
        if (IsPunct(';')) {
            ++P;
            continue;
        }
        TModifiers modifiers;
        ReadModifiers(modifiers);
        if (!AtTypeDeclaration())
            Expected("class, interface, enum or record");
        Types.push_back(ReadTypeDeclaration(modifiers, nullptr));
    }
}

} // namespace

PJavaParser::PJavaParser() = default;
PJavaParser::~PJavaParser() = default;

// Also drops the packages, which ParseText does not: parsing several files one after the other
// collects them in the same tree.
void PJavaParser::Clear()
{
    FPackages.clear();
    FErrorLine = FErrorColumn = 0;
    FErrorText.clear();
    FNotice.clear();
}

bool PJavaParser::ParseFile(const std::string& path)
{
    std::string content;
    try {
        content = kit::ReadSourceFile(path, MaxFileBytes, FPoll);
    } catch (const kit::EParseStopped&) {
        throw;
    } catch (const Exception& error) {
        // ParseText, which otherwise resets these, is not reached on this path. There is no
        // position to give, so line and column are 0.
        FNotice.clear();
        FErrorLine = FErrorColumn = 0;
        FErrorText = error.Message();
        return false;
    }
    return ParseText(content, path);
}

// Finds the package for a name or makes it. "a.b.c" looks for "a" among the top packages and then
// goes down through b and c; no segments means the single unnamed package. The packages are held
// by pointer, so the reference stays valid when FPackages grows.
PJavaPackage& PJavaParser::PackageOf(const std::vector<std::string>& segments)
{
    PJavaPackage* package = nullptr;
    if (segments.empty()) {
        for (const std::unique_ptr<PJavaPackage>& top : FPackages)
            if (top->IsUnnamed)
                return *top;
        FPackages.push_back(std::make_unique<PJavaPackage>());
        FPackages.back()->IsUnnamed = true;
        return *FPackages.back();
    }
    for (const std::unique_ptr<PJavaPackage>& top : FPackages)
        if (!top->IsUnnamed && top->Name == segments.front())
            package = top.get();
    if (!package) {
        FPackages.push_back(std::make_unique<PJavaPackage>());
        package = FPackages.back().get();
        package->Name = segments.front();
    }
    for (size_t i = 1; i < segments.size(); ++i)
        package = &package->SubPackage(segments[i]);
    return *package;
}

// Returns false with position and message set, and then no package has been touched. A module file
// counts as success with a notice, and its unit is dropped.
bool PJavaParser::ParseText(std::string_view text, const std::string& fileName)
{
    FNotice.clear();
    FErrorLine = FErrorColumn = 0;
    FErrorText.clear();
    const PJavaTokens tokens(text, &FPoll);
    if (tokens.Fault().Present) {
        FErrorLine = static_cast<int32_t>(tokens.Fault().Line);
        FErrorColumn = static_cast<int32_t>(tokens.Fault().Column);
        FErrorText = tokens.Fault().Description;
        return false;
    }
    // The types keep a plain pointer to this unit. It lives on the heap, so that pointer stays
    // good when ownership moves to the package below. The reader is declared after it, so on
    // failure the types it still holds are destroyed first.
    auto unit = std::make_unique<PJavaCompilationUnit>();
    unit->FileName = fileName;
    TJavaFileReader reader(tokens, *unit, FPoll);
    try {
        reader.ReadUnit();
    } catch (const TParseFault& fault) {
        FErrorLine = static_cast<int32_t>(tokens.LineOf(fault.Token));
        FErrorColumn = static_cast<int32_t>(tokens.ColumnOf(fault.Token));
        FErrorText = fault.Description;
        return false;
    }
    if (reader.IsModule) {
        FNotice = "module declaration skipped";
        return true;
    }
    // Looked up only now, after the reading has succeeded, so a faulty file does not leave an
    // empty package behind.
    PJavaPackage& package = PackageOf(reader.PackageSegments);
    // A file without a package comment does not wipe the one another file brought; of several
    // comments the last one read stays.
    if (!reader.PackageDoc.empty())
        package.JavaDoc = reader.PackageDoc;
    package.Units.push_back(std::move(unit));
    for (std::unique_ptr<PJavaType>& type : reader.Types)
        package.Types.push_back(std::move(type));
    return true;
}

} // namespace wendrel
