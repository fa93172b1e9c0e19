/*
 * Reads the members of a class, struct or interface body into the syntax tree by recursive descent
 * over token indexes. The loop over the body measures attributes and modifiers, a dispatcher looks
 * ahead to decide which kind of member follows, and one method per kind then adds the nodes. The
 * indexes passed along mark token boundaries: k is the member's first token, ka follows its
 * attributes, km its modifiers, te its type and ne its name. Each parsing method returns the index
 * of the token after what it read, which is where its caller goes on. The kind has to be settled
 * before the first node is opened, since nodes are added in text order and are not taken back.
 * Errors leave by exception, so callers do not test results for failure.
 */
#include "addins/csharp/reverse/parser/cs_grammar.h"
#include "addins/csharp/reverse/parser/cs_grammar_parser.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace dellaq::csgrammar {

void TCsParser::ParseMembers(int k, int end, bool inInterface, std::string_view typeName, int depth)
{
    // The range is [k, end), and every pass moves k forward: past one stray semicolon or past a
    // whole declaration.
    while (k < end) {
        FPoll.Step();
        // Comments that begin before the end of the preceding token are passed over, so those
        // inside a body already read do not turn up as siblings of the next member.
        EmitComments(k);
        if (P(k, ';')) {
            ++k;
            continue;
        }
        // Both calls only measure. With no attributes ka equals k, and with no modifiers km equals
        // ka; the nodes come later, once the member's own node is open.
        const int ka = SkipAttributes(k);
        const int km = SkipModifiers(ka);
        // Only nested types receive depth, because only they can lead back into this method.
        if (IsTypeKeyword(km))
            k = ParseTypeDeclaration(k, ka, km, end, depth);
        else
            k = ParseMember(k, ka, km, end, inInterface, typeName);
    }
    // Comments after the last member have no following member to emit them, so the end of the body
    // does it.
    EmitComments(end);
}

void TCsParser::Attributes(int k, int ka)
{
    // Leaf would add an empty node for an empty range, so the test keeps undecorated declarations
    // free of an attributes node.
    if (ka > k)
        Leaf(attributes, k, ka);
}

// attributes and modifiers of a method, property, indexer or event.
void TCsParser::MethodHeaderStart(int k, int ka, int km)
{
    // The header is left open on purpose. A method closes it after its constraints, while
    // properties, indexers and events close it at km, so theirs holds only attributes and
    // modifiers.
    OpenAt(method_header, k);
    Attributes(k, ka);
    WordList(method_modifiers, ka, km);
}

// The end of a member's name (a dotted name for an explicit interface member, without the
// method's own type parameters); `dotThis` receives the "this" of "IList<T>.this".
int TCsParser::MemberNameEnd(int k, int* dotThis) const
{
    *dotThis = -1;
    // One segment of the dotted name is read per pass. For the tokens of "IList<T>.this", numbered
    // from 0, dotThis becomes 5 and the result is 4, the dot. For "ICollection<T>.Add<U>(" the
    // result is 6, the "<" that opens the method's own type parameters.
    while (true) {
        if (!IsIdent(k))
            return -1;
        ++k;
        int after = k;
        // Type arguments belong to the name only when a qualifier follows the closing ">".
        // Otherwise after stays at k and the "<" is left for the caller.
        if (P(k, '<')) {
            const int gt = AngleClose(k);
            if (gt > 0 && (P(gt + 1, '.') || P(gt + 1, "::")))
                after = gt + 1;
        }
        if ((P(after, '.') || P(after, "::")) && W(after + 1, "this")) {
            *dotThis = after + 1;
            return after;
        }
        if ((P(after, '.') || P(after, "::")) && IsIdent(after + 1)) {
            k = after + 1;
            continue;
        }
        return k;
    }
}

int TCsParser::ParseMember(int k, int ka, int km, int end, bool inInterface, std::string_view typeName)
{
    int t = km;
    // Members recognised by a leading word or sign come first, because none of them starts with
    // the type that the general path below expects.
    if (W(t, "const"))
        return ParseConstant(k, ka, km, end);
    if (W(t, "event"))
        return ParseEvent(k, ka, km, end, inInterface);
    if (P(t, '~'))
        return ParseDestructor(k, ka, km, end);
    if ((W(t, "implicit") || W(t, "explicit")) && W(t + 1, "operator"))
        return ParseConversionOperator(k, ka, km, end);
    // This has to precede the type scan, which would take the constructor's name for a type and
    // then miss a member name. A method returning its own type, as in "Foo Make(", has no "("
    // straight after "Foo" and falls through.
    if (IsIdent(t) && Tx(t) == typeName && P(t + 1, '(') && !inInterface)
        return ParseConstructor(k, ka, km, end);
    std::vector<int> ranks;
    // Scans the type without adding nodes and keeps its ranks, which are handed on to EmitType
    // when the chosen method has opened its own node.
    const int te = TypeEnd(t, &ranks);
    if (te < 0 || te >= end)
        Error(t, "Member declaration expected");
    if (W(te, "operator"))
        return ParseOperator(k, ka, km, te, ranks, end);
    // In a plain indexer "this" stands directly after the type, so te serves as both the type's
    // end and the position of "this". The explicit interface form is only known after the name
    // scan below.
    if (W(te, "this") && P(te + 1, '['))
        return ParseIndexer(k, ka, km, te, te, ranks, end, inInterface);
    int dotThis = -1;
    const int ne = MemberNameEnd(te, &dotThis);
    if (ne < 0)
        Error(te, "Member name expected");
    if (dotThis >= 0 && P(dotThis + 1, '['))
        return ParseIndexer(k, ka, km, te, dotThis, ranks, end, inInterface);
    if (P(ne, '(') || P(ne, '<'))
        return ParseMethod(k, ka, km, te, ranks, ne, end, inInterface);
    if (P(ne, '{') || P(ne, "=>"))
        return ParseProperty(k, ka, km, te, ranks, ne, end, inInterface);
    // A field name is a single token, so a dotted name ends in the error below. The "[" admits
    // fixed-size buffers.
    if (ne == te + 1 && (P(ne, '=') || P(ne, ',') || P(ne, ';') || P(ne, '[')))
        return ParseField(k, ka, km, te, ranks, end);
    Error(ne, "\"(\", \"{\", \"=\" or \";\" expected after a member name");
}

// "{ ... }", "=> expression;" or ";": the end.
int TCsParser::ParseBody(int k, int end, S symbol, const char* what)
{
    if (P(k, '{')) {
        const int m = Match(k);
        if (m < 0 || m >= end)
            Error(k, "\"}\" expected");
        // The body is one opaque leaf, brackets included; nothing inside it is parsed.
        Leaf(symbol, k, m + 1);
        return m + 1;
    }
    if (P(k, "=>")) {
        const int e = SkipExpression(k + 1, end, false);
        Expect(e, ';', "\";\" expected");
        Leaf(symbol, k, e + 1);
        return e + 1;
    }
    // A lone semicolon adds no leaf, so a declaration without a body is told by the missing body
    // node.
    Expect(k, ';', what);
    return k + 1;
}

int TCsParser::ParseVariableDeclarators(int k, int end, S list, S item, S value)
{
    // Expects k on the first name. For "a = 1, b;" with tokens numbered from 0, the items cover
    // [0, 3) and [4, 5), the list ends before the semicolon at 5, and the result is 6.
    OpenAt(list, k);
    while (true) {
        FPoll.Step();
        if (!IsIdent(k))
            Error(k, "Name expected");
        OpenAt(item, k);
        Leaf(cs_ident, k, k + 1);
        ++k;
        // The size gets no node of its own and only lies within the span of the item.
        if (P(k, '[')) { // the size of a fixed-size buffer
            const int m = Match(k);
            if (m < 0)
                Error(k, "\"]\" expected");
            k = m + 1;
        }
        if (P(k, '=')) {
            // The last argument is true wherever commas separate items, so that the expression
            // ends at the next declarator; an unmoved index means that no value was written.
            const int e = SkipExpression(k + 1, end, true);
            if (e == k + 1)
                Error(e, "Value expected");
            Leaf(value, k + 1, e);
            // Fields and events share this loop and may omit the value; a constant may not.
            k = e;
        } else if (item == constant_declarator) {
            Error(k, "\"=\" expected");
        }
        CloseBefore(k);
        if (!P(k, ','))
            break;
        ++k;
    }
    CloseBefore(k);
    Expect(k, ';', "\";\" expected");
    return k + 1;
}

int TCsParser::ParseConstant(int k, int ka, int km, int end)
{
    OpenAt(constant_declaration, k);
    Attributes(k, ka);
    WordList(constant_modifiers, ka, km);
    // km is the word "const" itself, so the type starts one token later. ParseType scans and adds
    // the type in one step, which is why no EmitType follows.
    const int te = ParseType(km + 1, "Type expected");
    const int next
        = ParseVariableDeclarators(te, end, constant_declarators, constant_declarator, constant_expression);
    CloseBefore(next);
    return next;
}

int TCsParser::ParseField(int k, int ka, int km, int te, const std::vector<int>& ranks, int end)
{
    OpenAt(field_declaration, k);
    Attributes(k, ka);
    WordList(field_modifiers, ka, km);
    EmitType(km, te, ranks);
    const int next
        = ParseVariableDeclarators(te, end, variable_declarators, variable_declarator, variable_initializer);
    CloseBefore(next);
    return next;
}

int TCsParser::ParseMethod(
    int k, int ka, int km, int te, const std::vector<int>& ranks, int ne, int end, bool inInterface)
{
    // Interface methods are flat: modifiers, return type, name and parameters are direct children
    // of the declaration. Elsewhere they sit in a method_header, which stays open until the
    // constraints are read.
    if (inInterface) {
        OpenAt(interface_method_declaration, k);
        Attributes(k, ka);
        WordList(member_modifiers, ka, km);
    } else {
        OpenAt(method_declaration, k);
        MethodHeaderStart(k, ka, km);
    }
    OpenAt(return_type, km);
    EmitType(km, te, ranks);
    CloseBefore(te);
    Leaf(inInterface ? cs_ident : member_name, te, ne);
    int j = ParseTypeParameters(ne);
    j = ParseFormalParameters(j, ')');
    j = ParseConstraints(j, end);
    // Closing here puts the body beside the header, not inside it.
    if (!inInterface)
        CloseBefore(j);
    j = ParseBody(j, end, method_body, "Method body or \";\" expected");
    CloseBefore(j);
    return j;
}

// The accessors of a property, indexer or event in braces at `k`, or an expression body.
int TCsParser::ParseAccessors(int k, int end, S list, S first, S second, std::string_view firstWord,
    std::string_view secondWord, bool setLike)
{
    // The whole expression body becomes one leaf under the second label. That label is the getter
    // for properties and indexers, so "int X => 1;" reads as having only a getter; events come
    // here only with braces.
    if (P(k, "=>")) {
        const int e = SkipExpression(k + 1, end, false);
        Expect(e, ';', "\";\" expected");
        OpenAt(list, k);
        Leaf(second, k, e + 1);
        CloseBefore(e + 1);
        return e + 1;
    }
    const int m = Match(k);
    if (m < 0 || m >= end)
        Error(k, "\"}\" expected");
    OpenAt(list, k);
    int j = k + 1;
    while (j < m) {
        const int ja = SkipAttributes(j);
        // Accessor modifiers get no nodes, but the accessor is opened at j below and its span
        // includes them.
        int jm = ja;
        while (W(jm, "public") || W(jm, "protected") || W(jm, "internal") || W(jm, "private")
            || W(jm, "readonly"))
            ++jm;
        S symbol;
        // setLike admits "init" under the setter's label; events pass false.
        if (W(jm, firstWord) || (setLike && W(jm, "init")))
            symbol = first;
        else if (W(jm, secondWord))
            symbol = second;
        else
            Error(jm,
                std::string("\"") + std::string(firstWord) + "\" or \"" + std::string(secondWord)
                    + "\" expected");
        OpenAt(symbol, j);
        // The limit is m, the closing brace of the list, so an accessor cannot run past its own
        // property.
        const int e = ParseBody(jm + 1, m, method_body, "Accessor body or \";\" expected");
        CloseBefore(e);
        j = e;
    }
    CloseBefore(m + 1);
    return m + 1;
}

int TCsParser::ParseProperty(
    int k, int ka, int km, int te, const std::vector<int>& ranks, int ne, int end, bool inInterface)
{
    if (inInterface) {
        OpenAt(interface_property_declaration, k);
        Attributes(k, ka);
        WordList(member_modifiers, ka, km);
        EmitType(km, te, ranks);
        Leaf(cs_ident, te, ne);
        const int j
            = ParseAccessors(ne, end, interface_accessors, set_accessor, get_accessor, "set", "get", true);
        CloseBefore(j);
        return j;
    }
    OpenAt(property_declaration, k);
    MethodHeaderStart(k, ka, km);
    CloseBefore(km);
    EmitType(km, te, ranks);
    Leaf(member_name, te, ne);
    int j = ParseAccessors(ne, end, accessor_declarations, set_accessor_declaration, get_accessor_declaration,
        "set", "get", true);
    // Only the class form takes an initial value. The value and its semicolon stay inside the
    // property node, so in "{ get; } = 5;" the member ends after the last semicolon.
    if (P(j, '=')) { // an auto-property's initial value
        const int e = SkipExpression(j + 1, end, false);
        if (e == j + 1)
            Error(e, "Value expected");
        Leaf(variable_initializer, j + 1, e);
        Expect(e, ';', "\";\" expected");
        j = e + 1;
    }
    CloseBefore(j);
    return j;
}

int TCsParser::ParseIndexer(
    int k, int ka, int km, int te, int thisToken, const std::vector<int>& ranks, int end, bool inInterface)
{
    // In "int IList<int>.this[int i]", numbered from 0, te is 1 and thisToken is 6. The
    // interface_type leaf covers [1, 5), leaving out the dot, and the parameters open at 7.
    const int lb = thisToken + 1;
    if (inInterface) {
        OpenAt(interface_indexer_declaration, k);
        Attributes(k, ka);
        WordList(member_modifiers, ka, km);
        EmitType(km, te, ranks);
        const int j0 = ParseFormalParameters(lb, ']');
        const int j
            = ParseAccessors(j0, end, interface_accessors, set_accessor, get_accessor, "set", "get", true);
        CloseBefore(j);
        return j;
    }
    OpenAt(indexer_declaration, k);
    MethodHeaderStart(k, ka, km);
    CloseBefore(km);
    OpenAt(indexer_declarator, km);
    EmitType(km, te, ranks);
    if (thisToken > te)
        Leaf(interface_type, te, thisToken - 1);
    const int j0 = ParseFormalParameters(lb, ']');
    CloseBefore(j0);
    // Tested here so that a missing accessor list is reported as a missing "{"; ParseAccessors
    // would complain of the closing brace.
    if (!P(j0, '{') && !P(j0, "=>"))
        Error(j0, "\"{\" expected");
    const int j = ParseAccessors(j0, end, accessor_declarations, set_accessor_declaration,
        get_accessor_declaration, "set", "get", true);
    CloseBefore(j);
    return j;
}

int TCsParser::ParseEvent(int k, int ka, int km, int end, bool inInterface)
{
    // km is the word "event". A name ending in "this" is refused below, as an event cannot be an
    // indexer.
    const int t = km + 1;
    std::vector<int> ranks;
    const int te = TypeEnd(t, &ranks);
    if (te < 0)
        Error(t, "Event type expected");
    int dotThis = -1;
    const int ne = MemberNameEnd(te, &dotThis);
    if (ne < 0 || dotThis >= 0)
        Error(te, "Event name expected");
    if (inInterface) {
        OpenAt(interface_event_declaration, k);
        Attributes(k, ka);
        WordList(member_modifiers, ka, km);
        EmitType(t, te, ranks);
        Leaf(cs_ident, te, ne);
        int j = ne;
        // Accessors of an interface event are skipped as a whole and leave no nodes.
        if (P(j, '{')) {
            const int m = Match(j);
            if (m < 0)
                Error(j, "\"}\" expected");
            j = m + 1;
        } else {
            Expect(j, ';', "\";\" expected");
            ++j;
        }
        CloseBefore(j);
        return j;
    }
    OpenAt(event_declaration, k);
    MethodHeaderStart(k, ka, km);
    CloseBefore(km);
    EmitType(t, te, ranks);
    int j;
    // Only the form with accessors may have a dotted name, held in one member_name. The form
    // without them is read like a field, so "event H A, B;" gives one declarator per event,
    // starting at te.
    if (P(ne, '{')) {
        Leaf(member_name, te, ne);
        j = ParseAccessors(ne, end, event_accessor_declarations, add_accessor_declaration,
            remove_accessor_declaration, "add", "remove", false);
    } else {
        if (ne != te + 1)
            Error(ne, "\"{\" expected");
        j = ParseVariableDeclarators(
            te, end, variable_declarators, variable_declarator, variable_initializer);
    }
    CloseBefore(j);
    return j;
}

int TCsParser::ParseDestructor(int k, int ka, int km, int end)
{
    OpenAt(destructor_declaration, k);
    Attributes(k, ka);
    WordList(destructor_modifiers, ka, km);
    // km is the "~", and the name follows it.
    int j = km + 1;
    if (!IsIdent(j))
        Error(j, "Class name expected");
    Leaf(cs_ident, j, j + 1);
    ++j;
    Expect(j, '(', "\"(\" expected");
    Expect(j + 1, ')', "\")\" expected");
    j = ParseBody(j + 2, end, destructor_body, "Destructor body expected");
    CloseBefore(j);
    return j;
}

int TCsParser::ParseConstructor(int k, int ka, int km, int end)
{
    // The modifier decides the label of the node, so it is looked up before anything is opened.
    const bool isStatic = HasModifier(ka, km, "static");
    OpenAt(isStatic ? static_constructor_declaration : constructor_declaration, k);
    Attributes(k, ka);
    WordList(constructor_modifiers, ka, km);
    OpenAt(constructor_declarator, km);
    Leaf(cs_ident, km, km + 1);
    int j = ParseFormalParameters(km + 1, ')');
    if (P(j, ':')) {
        ++j;
        if (!W(j, "base") && !W(j, "this"))
            Error(j, "\"base\" or \"this\" expected");
        Expect(j + 1, '(', "\"(\" expected");
        const int rp = Match(j + 1);
        if (rp < 0)
            Error(j + 1, "\")\" expected");
        OpenAt(constructor_initializer, j);
        // The list is opened by text position, right after the "(", and closed where the ")"
        // begins. It thus covers exactly what is between the parentheses, even for "base()", which
        // has no argument token to open at.
        Open(argument_list, K.EndBefore(j + 2));
        int a = j + 2;
        while (a < rp) {
            const int e = SkipExpression(a, rp, true);
            if (e == a)
                Error(a, "Argument expected");
            Leaf(argument, a, e);
            // A comma is consumed only when something follows it before the ")", so a trailing
            // comma ends in the error below.
            if (P(e, ',') && e + 1 < rp) {
                a = e + 1;
                continue;
            }
            if (e != rp)
                Error(e, "\",\" or \")\" expected");
            a = e;
        }
        Close(K.BeginOf(rp));
        CloseBefore(rp + 1);
        j = rp + 1;
    }
    CloseBefore(j);
    j = ParseBody(j, end, constructor_body, "Constructor body expected");
    CloseBefore(j);
    return j;
}

// "(" parameters ")" for operators: each an operator_parameter > type, parameter_name.
int TCsParser::ParseOperatorParameters(int lp, int* count)
{
    Expect(lp, '(', "\"(\" expected");
    const int rp = Match(lp);
    if (rp < 0)
        Error(lp, "\")\" expected");
    *count = 0;
    OpenAt(operator_parameters, lp);
    int j = lp + 1;
    while (j < rp) {
        const int ja = SkipAttributes(j);
        int jm = ja;
        // These words are passed over without a parameter_modifier node, unlike those of ordinary
        // parameters.
        while (W(jm, "in") || W(jm, "scoped") || W(jm, "ref") || W(jm, "readonly"))
            ++jm;
        OpenAt(operator_parameter, j);
        Attributes(j, ja);
        const int te = ParseType(jm, "Parameter type expected");
        if (!IsIdent(te))
            Error(te, "Parameter name expected");
        Leaf(parameter_name, te, te + 1);
        CloseBefore(te + 1);
        ++*count;
        j = te + 1;
        if (P(j, ',') && j + 1 < rp) {
            ++j;
            continue;
        }
        if (j != rp)
            Error(j, "\",\" or \")\" expected");
    }
    CloseBefore(rp + 1);
    return rp + 1;
}

// The operator token(s) from `from` to the "(".
int TCsParser::OperatorTokensEnd(int from) const
{
    int j = from;
    if (W(j, "checked"))
        ++j;
    const int opFrom = j;
    // The limit of four tokens makes a missing "(" fail near the operator, not at some later
    // parenthesis. For "checked + (" numbered from 0, the scan starts counting at 1 and returns 2.
    while (j < N && !P(j, '(') && j - opFrom < 4)
        ++j;
    return j;
}

int TCsParser::ParseOperator(int k, int ka, int km, int te, const std::vector<int>& ranks, int end)
{
    OpenAt(operator_declaration, k);
    Attributes(k, ka);
    WordList(operator_modifiers, ka, km);
    int opFrom = te + 1;
    // Repeats the skip made by OperatorTokensEnd, so that the operator's leaf leaves "checked" out
    // and an operator with no token at all shows as lp == opFrom.
    if (W(opFrom, "checked"))
        ++opFrom;
    const int lp = OperatorTokensEnd(te + 1);
    if (lp == opFrom || !P(lp, '('))
        Error(lp, "Overloadable operator expected");
    // One parameter makes a unary operator, two a binary one.
    int commas = 0;
    // Commas are counted ahead because the declarator's label must be known before the parameters
    // are read. Brackets and type arguments are jumped over: "(Map<K, V> a)" counts 0 and is
    // unary, "(A a, B b)" counts 1 and is binary.
    const int rp = Match(lp);
    if (rp < 0)
        Error(lp, "\")\" expected");
    for (int j = lp + 1; j < rp; ++j) {
        if (P(j, '(') || P(j, '[')) {
            j = Match(j) < 0 ? rp : Match(j);
            continue;
        }
        if (P(j, '<')) {
            const int gt = AngleClose(j);
            if (gt > 0)
                j = gt;
            continue;
        }
        if (P(j, ','))
            ++commas;
    }
    const bool binary = commas > 0;
    OpenAt(operator_declarator, km);
    OpenAt(binary ? binary_operator_declarator : unary_operator_declarator, km);
    EmitType(km, te, ranks);
    Leaf(binary ? overloadable_binary_operator : overloadable_unary_operator, opFrom, lp);
    int count = 0;
    const int j0 = ParseOperatorParameters(lp, &count);
    // Two nodes end at the same token, the unary or binary declarator and the operator_declarator
    // around it; the body then follows as their sibling.
    CloseBefore(j0);
    CloseBefore(j0);
    const int j = ParseBody(j0, end, operator_body, "Operator body expected");
    CloseBefore(j);
    return j;
}

int TCsParser::ParseConversionOperator(int k, int ka, int km, int end)
{
    OpenAt(operator_declaration, k);
    Attributes(k, ka);
    WordList(operator_modifiers, ka, km);
    OpenAt(operator_declarator, km);
    OpenAt(conversion_operator_declarator, km);
    Leaf(conversion_operator_type, km, km + 1);
    // km is "implicit" or "explicit" and km + 1 is "operator", so the target type starts at km +
    // 2, or one later after "checked".
    int t = km + 2;
    if (W(t, "checked"))
        ++t;
    const int te = ParseType(t, "Conversion type expected");
    int count = 0;
    const int j0 = ParseOperatorParameters(te, &count);
    CloseBefore(j0);
    CloseBefore(j0);
    const int j = ParseBody(j0, end, operator_body, "Operator body expected");
    CloseBefore(j);
    return j;
}

// "(" ... ")" (or "[" ... "]" of an indexer) at `open`: formal_parameter_list > fixed_parameters >
// fixed_parameter..., parameter_array. Returns the token after the closing bracket.
int TCsParser::ParseFormalParameters(int open, char close)
{
    Expect(open, close == ')' ? '(' : '[', close == ')' ? "\"(\" expected" : "\"[\" expected");
    const int rp = Match(open);
    if (rp < 0)
        Error(open, "Parameter list not closed");
    OpenAt(formal_parameter_list, open);
    // True while a fixed_parameters node is open. It opens at the first ordinary parameter, so
    // "()" has no such node and "(params int[] a)" has only a parameter_array.
    bool fixedOpen = false;
    int j = open + 1;
    while (j < rp) {
        // "__arglist" takes its place in the list but adds no node.
        if (W(j, "__arglist")) {
            ++j;
        } else {
            const int ja = SkipAttributes(j);
            int jm = ja;
            // "readonly" counts only after another modifier, as in "ref readonly".
            while (W(jm, "this") || W(jm, "ref") || W(jm, "out") || W(jm, "in") || W(jm, "scoped")
                || (W(jm, "readonly") && jm > ja) || W(jm, "params"))
                ++jm;
            const bool isArray = HasModifier(ja, jm, "params");
            // Closing first makes the parameter_array a sibling of fixed_parameters instead of its
            // child.
            if (isArray && fixedOpen) {
                CloseBefore(j);
                fixedOpen = false;
            }
            if (!isArray && !fixedOpen) {
                OpenAt(fixed_parameters, j);
                fixedOpen = true;
            }
            OpenAt(isArray ? parameter_array : fixed_parameter, j);
            Attributes(j, ja);
            // All modifier words share one leaf, so "ref readonly" is a single node. A params
            // parameter needs none, as its label already tells it apart.
            if (!isArray && jm > ja)
                Leaf(parameter_modifier, ja, jm);
            const int te = ParseType(jm, "Parameter type expected");
            if (!IsIdent(te))
                Error(te, "Parameter name expected");
            Leaf(cs_ident, te, te + 1);
            j = te + 1;
            if (P(j, '=')) {
                const int e = SkipExpression(j + 1, rp, true);
                if (e == j + 1)
                    Error(e, "Default value expected");
                Leaf(default_argument, j + 1, e);
                j = e;
            }
            CloseBefore(j);
        }
        // As with arguments, "(int a,)" leaves j on the comma and is reported as an error.
        if (P(j, ',') && j + 1 < rp) {
            ++j;
            continue;
        }
        if (j != rp)
            Error(j, close == ')' ? "\",\" or \")\" expected" : "\",\" or \"]\" expected");
    }
    // The inner group has to be closed before the list itself.
    if (fixedOpen)
        CloseBefore(rp);
    CloseBefore(rp + 1);
    return rp + 1;
}

} // namespace dellaq::csgrammar
