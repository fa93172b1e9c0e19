// The half of PCodeModelBuilder that reads the inside of declarations: class heads and bodies,
// members, parameters, templates, typedefs, enumerations and macro uses.
//
// Searches are anchored at the node being read (".name" for a direct child) where a search at
// any depth would reach into a nested class body or a parameter list.
#include "addins/cpp/reverse/codemodel/code_model_builder.h"

#include "addins/cpp/reverse/codemodel/code_model_exceptions.h"
#include "addins/cpp/reverse/parser/cpp_names.h"
#include "addins/kit/parse/tree_helpers.h"

#include <algorithm>

namespace kestrum {

using kit::ExpectNode;
using kit::FindValue;
using kit::HasNode;
using kit::SymbolNameOf;

namespace {

// The comparison is against whole words, so a compound attribute such as a declspec with its
// argument matches no keyword here and has to be read separately, as ApplyDeclaration does.
bool Holds(const std::vector<std::string>& words, std::string_view word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Writes both outcomes of every flag: a keyword missing from k sets its flag to false. Callers
// therefore come here only when an attribute list was found, so a plain declaration keeps the
// flags its member was created with.
void ApplyDataKeywords(const std::vector<std::string>& k, PCppDataMember* m)
{
    m->SetConst(Holds(k, "const"));
    m->SetMutable(Holds(k, "mutable"));
    m->SetStatic(Holds(k, "static"));
    m->SetVolatile(Holds(k, "volatile"));
    m->SetEvent(Holds(k, "__event"));
    m->SetGc(Holds(k, "__gc"));
    m->SetNoGc(Holds(k, "__nogc"));
}

void ApplyFunctionKeywords(const std::vector<std::string>& k, PCppFunctionMember* m)
{
    m->SetStatic(Holds(k, "static"));
    m->SetInline(Holds(k, "inline"));
    // Both spellings set the same flag. The standard inline is kept apart from it on the line
    // above, so the model can tell which one the source used.
    m->SetMsInline(Holds(k, "_inline") || Holds(k, "__inline"));
    m->SetForceInline(Holds(k, "__forceinline"));
    m->SetVirtual(Holds(k, "virtual"));
    m->SetFriend(Holds(k, "friend"));
    // The convention is stored as a code: 0 for none named, 1 for cdecl, 2 for stdcall, 3 for
    // fastcall. The tests are not exclusive and later ones overwrite earlier ones, so a list
    // holding both __fastcall and __cdecl ends as 1. Reordering them changes that result.
    int convention = 0;
    if (Holds(k, "_fastcall") || Holds(k, "__fastcall"))
        convention = 3;
    if (Holds(k, "_stdcall") || Holds(k, "__stdcall"))
        convention = 2;
    if (Holds(k, "_cdecl") || Holds(k, "__cdecl"))
        convention = 1;
    m->SetCallingConvention(convention);
    m->SetEvent(Holds(k, "__event"));
    m->SetProperty(Holds(k, "__property"));
    m->SetSealed(Holds(k, "__sealed"));
}

// Takes the words gathered by AttributesOf from a declarator or from the header of an extended
// one. As with members, a missing keyword clears its flag.
void ApplyClassKeywords(const std::vector<std::string>& k, PCppClassType* c)
{
    c->SetEvent(Holds(k, "__event"));
    c->SetAbstract(Holds(k, "__abstract"));
    c->SetGc(Holds(k, "__gc"));
    c->SetNoGc(Holds(k, "__nogc"));
    c->SetSealed(Holds(k, "__sealed"));
    c->SetValue(Holds(k, "__value"));
}

} // namespace

// Collects the text of each entry in the attribute lists directly under node, in source order.
// Lists nested deeper, such as those of a parameter or of a member in a class body, are not picked
// up. The found flag reports that a list node exists, which differs from words being non-empty: a
// list without children gives true and no words.
std::vector<std::string> PCodeModelBuilder::AttributesOf(ParseNodeId node, bool* found) const
{
    std::vector<std::string> words;
    *found = false;
    for (int n = 0, count = FParser.GetNumChildren(node); n < count; ++n) {
        const ParseNodeId list = FParser.GetChild(node, n);
        const std::string& symbol = SymbolNameOf(FParser, list);
        // Macro uses standing among the attributes are gathered with the keywords, so a macro's
        // text can appear in the result; it has no effect unless it equals a keyword being looked
        // for.
        if (symbol != "decl_attr_list" && symbol != "macro_using_list")
            continue;
        *found = true;
        for (int a = 0, attrs = FParser.GetNumChildren(list); a < attrs; ++a)
            words.emplace_back(FParser.GetValue(FParser.GetChild(list, a)));
    }
    // The words are copies of the node texts, so callers may keep them independently of the
    // parser's views.
    return words;
}

// --- classes -----------------------------------------------------------------------------

void PCodeModelBuilder::ReadClass(ParseNodeId declarator, PCppClassType* cls)
{
    // Fills in an already created class from a declarator whose class_form is a direct child. The
    // name is not set here, so whoever creates the class has to supply it.
    ExpectNode(FParser, declarator, "declarator");
    const ParseNodeId form = FParser.Find(".class_form", declarator);
    // Callers must have established that the declarator holds a class; without a class_form there
    // is no key, base list or body to read.
    KESTRUM_CHECK(form != 0);
    cls->SetClassKey(ClassKeyOf(FindValue(FParser, form, ".class_key")));
    if (const ParseNodeId templ = FParser.Find(".template_form", declarator))
        ReadTemplate(templ, cls);
    bool found = false;
    const std::vector<std::string> words = AttributesOf(declarator, &found);
    if (found)
        ApplyClassKeywords(words, cls);
    ReadBasesAndBody(form, cls);
}

// Counterpart of ReadClass for the extended declarator, which splits the same information in two:
// template and attributes sit in an optional header, the class_form in a mandatory body. Both
// readers end in ReadBasesAndBody, so a change to how members are read belongs there.
void PCodeModelBuilder::ReadClassExt(ParseNodeId declarator, PCppClassType* cls)
{
    ExpectNode(FParser, declarator, "declarator_ext");
    const ParseNodeId header = FParser.Find(".declarator_ext_header", declarator);
    const ParseNodeId body = FParser.Find(".declarator_ext_body", declarator);
    KESTRUM_CHECK(body != 0);
    const ParseNodeId form = FParser.Find(".class_form", body);
    KESTRUM_CHECK(form != 0);
    cls->SetClassKey(ClassKeyOf(FindValue(FParser, form, ".class_key")));
    // Without a header the class gets no template, and its keyword flags are left untouched.
    if (header) {
        if (const ParseNodeId templ = FParser.Find(".template_form", header))
            ReadTemplate(templ, cls);
        bool found = false;
        const std::vector<std::string> words = AttributesOf(header, &found);
        if (found)
            ApplyClassKeywords(words, cls);
    }
    ReadBasesAndBody(form, cls);
}

// Bases are read first, so they are recorded even when the form has no class_definition. In that
// case the method stops after them and adds no members.
void PCodeModelBuilder::ReadBasesAndBody(ParseNodeId form, PCppClassType* cls)
{
    const int bases = FParser.StartSearch(".inheritance_form_list.inheritance_form", form);
    while (const ParseNodeId node = FParser.FindNext(bases)) {
        ExpectNode(FParser, node, "inheritance_form");
        PCppBase* base = FFactory.NewBase(cls);
        // These searches are not anchored, so the virtual and access parts are found wherever they
        // stand within the one base, in either order.
        base->SetVirtual(HasNode(FParser, node, "virtual_form"));
        base->SetAccess(static_cast<uint8_t>(AccessOf(FindValue(FParser, node, "access_form"))));
        base->SetName(NormalizedName(FindValue(FParser, node, "scoped_name")));
    }
    const ParseNodeId body = FParser.Find(".class_definition", form);
    if (!body)
        return;
    // The current access text lives for one class body and is passed by reference, so an access
    // label changes it for the declarations that follow. A nested body is read by another call
    // with its own string, so a label inside it cannot change the access of the outer class's
    // later members. It starts empty, meaning no label has been seen yet.
    std::string access;
    for (int n = 0, count = FParser.GetNumChildren(body); n < count; ++n) {
        FPoll.Step();
        ReadClassScopeDecl(FParser.GetChild(body, n), cls, access);
    }
}

// Dispatches one entry of a class body on the symbol of its first child. Kinds not named below add
// nothing to the model, and an entry without children is skipped before GetChild is asked for one.
void PCodeModelBuilder::ReadClassScopeDecl(ParseNodeId node, PCppClassType* cls, std::string& access)
{
    ExpectNode(FParser, node, "class_scope_decl");
    if (FParser.GetNumChildren(node) == 0)
        return;
    const ParseNodeId x = FParser.GetChild(node, 0);
    const std::string& symbol = SymbolNameOf(FParser, x);
    if (symbol == "access_decl") {
        // An access label creates no element; it only updates the caller's string, so entries have
        // to be read in source order.
        access = std::string(FParser.GetValue(x));
    } else if (symbol == "friend_decl") {
        // A friend declaration has three shapes: an ordinary declarator, an extended one, or a
        // bare type name. The bare name declares no function and becomes a friend class entry
        // directly.
        if (const ParseNodeId d = FParser.Find(".declarator", x))
            ReadMemberDeclarator(d, cls, true, access);
        else if (const ParseNodeId e = FParser.Find(".declarator_ext", x))
            ReadMemberDeclaratorExt(e, cls, access);
        else if (const ParseNodeId t = FParser.Find(".type_name", x))
            ReadFriendClass(t, cls);
    } else if (symbol == "declarator") {
        ReadMemberDeclarator(x, cls, false, access);
    } else if (symbol == "declarator_ext") {
        ReadMemberDeclaratorExt(x, cls, access);
    }
}

// One declarator may do two jobs, and both are handled in order: define a nested type, then
// declare members of it. For example, "struct P { int x; } a, b;" first makes the nested class P
// and then the data members a and b with type name P.
void PCodeModelBuilder::ReadMemberDeclarator(
    ParseNodeId declarator, PCppClassType* cls, bool isFriend, const std::string& access)
{
    ExpectNode(FParser, declarator, "declarator");
    // Typedefs have to leave first: ReadTypeDefs defines the class or enumeration inside them
    // itself, so going on would define it a second time and turn the typedef names into members.
    if (HasNode(FParser, declarator, ".typedef_tag")) {
        ReadTypeDefs(declarator, nullptr, cls);
        return;
    }
    const ParseNodeId form = FParser.Find(".class_form", declarator);
    const bool hasEnum = HasNode(FParser, declarator, ".enum_form");
    // Nested types keep the access they were declared under, as members do.
    PCppType* nested = nullptr;
    if (form) {
        // A befriended class is named, not defined, unless a body follows its name.
        if (!isFriend || HasNode(FParser, form, ".class_definition"))
            nested = DefineNestedClass(declarator, cls);
        else
            ReadFriendClass(form, cls);
    } else if (hasEnum) {
        nested = ReadEnumeration(declarator, nullptr, cls);
    }
    // The pointer stays null when a class was merely befriended or when the declarator defines no
    // type, and then there is nothing to give an access to.
    if (nested)
        nested->SetAccess(static_cast<uint8_t>(AccessOf(access)));
    const bool hasList = HasNode(FParser, declarator, ".decl_item_list");
    if ((form || hasEnum) && hasList)
        ReadMemberList(declarator, cls, isFriend, access);
    else if (HasNode(FParser, declarator, ".type_name") && hasList)
        ReadMemberList(declarator, cls, isFriend, access);
    else if (HasNode(FParser, declarator, ".decl_item"))
        ReadSingleMember(declarator, cls, isFriend, access);
}

// The shapes are tried in turn and at most one is read. The element it yields, be it a macro use,
// a nested class or a nested enumeration, gets the current access; a shape that matches none
// yields nothing.
void PCodeModelBuilder::ReadMemberDeclaratorExt(
    ParseNodeId declarator, PCppClassType* cls, const std::string& access)
{
    ExpectNode(FParser, declarator, "declarator_ext");
    PCppMember* member = nullptr;
    if (const ParseNodeId lined = FParser.Find(".lined_macro_using", declarator))
        member = ReadMacroUse(lined, cls);
    else if (HasNode(FParser, declarator, ".typedef_tag"))
        return;
    else if (HasNode(FParser, declarator, ".declarator_ext_body.class_form"))
        member = DefineNestedClassExt(declarator, cls);
    else if (HasNode(FParser, declarator, ".declarator_ext_body.enum_form"))
        member = ReadEnumerationExt(declarator, nullptr, cls);
    if (member)
        member->SetAccess(static_cast<uint8_t>(AccessOf(access)));
}

// Sorts the items of one declaration by whether they carry method_stuff. In "int a, *b, f();" a
// and b become data members and f a function member. They are kept in two lists so that
// ApplyDeclaration can then give all three the shared type text "int" and the shared keywords.
void PCodeModelBuilder::ReadMemberList(
    ParseNodeId declarator, PCppClassType* cls, bool isFriend, const std::string& access)
{
    std::vector<PCppDataMember*> data;
    std::vector<PCppFunctionMember*> functions;
    const int items = FParser.StartSearch(".decl_item_list.decl_item", declarator);
    while (const ParseNodeId item = FParser.FindNext(items)) {
        if (HasNode(FParser, item, ".method_stuff")) {
            PCppFunctionMember* function = FFactory.NewFunctionMember(cls);
            function->SetFriend(isFriend);
            ReadFunctionItem(item, function);
            functions.push_back(function);
        } else {
            PCppDataMember* member = FFactory.NewDataMember(cls);
            ReadDataItem(item, member);
            data.push_back(member);
        }
    }
    // What the items have in common is applied after they have all been read, because it belongs
    // to the declarator and not to a single item.
    ApplyDeclaration(declarator, data, functions, access);
}

void PCodeModelBuilder::ReadSingleMember(
    ParseNodeId declarator, PCppClassType* cls, bool isFriend, const std::string& access)
{
    const ParseNodeId item = FParser.Find(".decl_item", declarator);
    // A lone item becomes a member only if it is a function. This path also takes functions with
    // no type in front, such as constructors, for which the type text stays empty.
    if (!HasNode(FParser, item, ".method_stuff"))
        return;
    PCppFunctionMember* function = FFactory.NewFunctionMember(cls);
    function->SetFriend(isFriend);
    ReadFunctionItem(item, function);
    ApplyDeclaration(declarator, {}, { function }, access);
}

// Applies what stands once in a declaration to each member it declares: type, access, keywords,
// based and declspec text. Pointer parts are not included, since they differ from item to item and
// are set by ReadDataItem and ReadFunctionItem.
void PCodeModelBuilder::ApplyDeclaration(ParseNodeId declarator, const std::vector<PCppDataMember*>& data,
    const std::vector<PCppFunctionMember*>& functions, const std::string& access)
{
    // A class or enumeration written in place is represented by its name, not by its whole text,
    // which would include the body. A plain type_name is taken as written. The text stays empty if
    // none of the three is there.
    std::string typeText;
    if (const ParseNodeId form = FParser.Find(".class_form", declarator))
        typeText = FindValue(FParser, form, ".scoped_name");
    else if (const ParseNodeId enumForm = FParser.Find(".enum_form", declarator))
        typeText = FindValue(FParser, enumForm, ".enum_name");
    else if (const ParseNodeId type = FParser.Find(".type_name", declarator))
        typeText = std::string(FParser.GetValue(type));
    const auto accessCode = static_cast<uint8_t>(AccessOf(access));
    // Access and type must be set before the early return below, as a declaration without
    // attributes needs them too.
    for (PCppDataMember* member : data) {
        member->SetAccess(accessCode);
        member->SetTypeName(typeText);
    }
    for (PCppFunctionMember* function : functions) {
        function->SetAccess(accessCode);
        function->SetReturnType(typeText);
    }
    bool found = false;
    const std::vector<std::string> words = AttributesOf(declarator, &found);
    if (!found)
        return;
    // These two carry an argument, so the keyword words are not enough and the lists are searched
    // again. The first non-empty value of each is kept when the declarator has several lists.
    std::string based;
    std::string declspec;
    for (int n = 0, count = FParser.GetNumChildren(declarator); n < count; ++n) {
        const ParseNodeId list = FParser.GetChild(declarator, n);
        if (SymbolNameOf(FParser, list) != "decl_attr_list")
            continue;
        if (based.empty())
            based = FindValue(FParser, list, ".decl_attr.based_specifier.simple_expression");
        // A declspec may be an attribute of its own or be wrapped in a function specifier; the
        // direct form is preferred within a list.
        ParseNodeId form = FParser.Find(".decl_attr.declspec_specifier", list);
        if (!form)
            form = FParser.Find(".decl_attr.fct_specifier.declspec_specifier", list);
        if (form && declspec.empty()) {
            const std::string_view text = FParser.GetValue(form);
            // The old export keywords have no argument to extract, so they are recorded as the
            // equivalent "dllexport". For "__declspec(dllimport)" the expression inside the
            // parentheses is used.
            declspec = text == "_export" || text == "__export"
                ? "dllexport"
                : FindValue(FParser, form, "simple_expression");
        }
    }
    for (PCppDataMember* member : data) {
        ApplyDataKeywords(words, member);
        member->SetBased(based);
        member->SetDeclspec(declspec);
    }
    for (PCppFunctionMember* function : functions) {
        ApplyFunctionKeywords(words, function);
        function->SetDeclspec(declspec);
    }
}

// Reads what belongs to one item alone. Bit width and initializer are kept as source text and not
// evaluated, so "1 << 3" stays that expression and does not become 8.
void PCodeModelBuilder::ReadDataItem(ParseNodeId item, PCppDataMember* member)
{
    if (const ParseNodeId name = FParser.Find(".declarator_name.scoped_name", item))
        member->SetName(FindValue(FParser, name, ".class_name"));
    member->SetBitWidth(FindValue(FParser, item, ".bit_offset"));
    if (const ParseNodeId expression = FParser.Find(".initializer.expression", item))
        member->SetInitializer(std::string(FParser.GetValue(expression)));
    else if (const ParseNodeId list = FParser.Find(".initializer_list", item))
        member->SetInitializer(std::string(FParser.GetValue(list)));
    member->SetPointerForm(FindValue(FParser, item, ".item_attr_list"));
}

void PCodeModelBuilder::ReadFunctionItem(ParseNodeId item, PCppFunctionMember* member)
{
    if (const ParseNodeId name = FParser.Find(".declarator_name.scoped_name", item)) {
        // An operator takes its whole operator_name text as its name and skips the constructor and
        // destructor tests, which compare class names.
        if (const ParseNodeId op = FParser.Find(".operator_name", name)) {
            member->SetOperator(true);
            member->SetName(std::string(FParser.GetValue(op)));
        } else {
            member->SetName(FindValue(FParser, name, ".class_name"));
            member->SetDestructor(HasNode(FParser, name, ".destructor_tag"));
            // The destructor flag must be set first: in class A both "A()" and "~A()" can yield
            // the name "A", and only the flag tells them apart. The owner's name must also be
            // known before its members are read, or no constructor is recognised. A function
            // without an owner class is not a constructor.
            member->SetConstructor(!member->IsDestructor() && member->GetOwnerClass()
                && member->GetName() == member->GetOwnerClass()->GetName());
        }
    }
    if (const ParseNodeId stuff = FParser.Find(".method_stuff", item)) {
        if (const ParseNodeId list = FParser.Find(".arg_decl_list", stuff)) {
            // The children are walked in order instead of searching for arg_decl, so that an
            // ellipsis is seen as well. It becomes a parameter named "..." without a type; "int
            // f(int a, ...)" therefore has two parameters.
            for (int n = 0, count = FParser.GetNumChildren(list); n < count; ++n) {
                const ParseNodeId child = FParser.GetChild(list, n);
                const std::string& symbol = SymbolNameOf(FParser, child);
                if (symbol == "arg_decl")
                    ReadParameter(child, FFactory.NewParameter(member));
                else if (symbol == "ellipses")
                    FFactory.NewParameter(member)->SetName("...");
            }
        }
        // This is the const after the parameter list. A const in front of the declaration belongs
        // to the return type and does not set this flag.
        member->SetConst(HasNode(FParser, stuff, ".const_form"));
        member->SetThrowList(FindValue(FParser, stuff, ".throw_decl.arg_decl_list"));
        member->SetPureVirtual(HasNode(FParser, stuff, ".pure_virtual"));
    }
    member->SetReturnPointerForm(FindValue(FParser, item, ".item_attr_list"));
}

// Reduces a type name to the part that identifies the type, judging by its first child: "struct S"
// gives "S" and "enum E" gives "E". An empty node or an unlisted kind gives an empty string.
// Return and data member types do not pass through here; ApplyDeclaration keeps their full text.
std::string PCodeModelBuilder::TypeNameText(ParseNodeId typeName) const
{
    if (FParser.GetNumChildren(typeName) == 0)
        return {};
    const ParseNodeId x = FParser.GetChild(typeName, 0);
    const std::string& symbol = SymbolNameOf(FParser, x);
    if (symbol == "basic_type" || symbol == "scoped_name")
        return std::string(FParser.GetValue(x));
    if (symbol == "enum_reference")
        return FindValue(FParser, x, "enum_name");
    // The class key is itself the first child and the name is its sibling, so this search starts
    // from typeName and not from x.
    if (symbol == "class_key")
        return FindValue(FParser, typeName, "scoped_class_name.class_name");
    if (symbol == "typename_expr")
        return FindValue(FParser, x, "scoped_name");
    return {};
}

// Fills in a parameter the caller has already added to its function, so the order of calls is the
// order of the parameters. Missing parts are simply not set: a parameter may lack a name, a
// default or even a recognised type.
void PCodeModelBuilder::ReadParameter(ParseNodeId argDecl, PCppParameter* parameter)
{
    bool found = false;
    const std::vector<std::string> words = AttributesOf(argDecl, &found);
    if (found)
        parameter->SetConst(Holds(words, "const"));
    if (const ParseNodeId type = FParser.Find(".type_name", argDecl))
        parameter->SetTypeName(TypeNameText(type));
    if (const ParseNodeId item = FParser.Find(".decl_item", argDecl)) {
        parameter->SetPointerForm(FindValue(FParser, item, ".item_attr_list"));
        parameter->SetName(FindValue(FParser, item, ".declarator_name"));
    }
    // Not anchored, so the default value is found whether it hangs directly on the argument or
    // inside its decl_item. An expression wins over a braced list.
    if (const ParseNodeId expression = FParser.Find("initializer.expression", argDecl))
        parameter->SetDefaultValue(std::string(FParser.GetValue(expression)));
    else if (const ParseNodeId list = FParser.Find("initializer_list", argDecl))
        parameter->SetDefaultValue(std::string(FParser.GetValue(list)));
}

// Represents a macro used in a class body as a function member flagged as a macro, with each
// argument's text stored as a parameter name. "M(a, b)" gives a member M with parameters named a
// and b and no types.
PCppFunctionMember* PCodeModelBuilder::ReadMacroUse(ParseNodeId lined, PCppClassType* cls)
{
    PCppFunctionMember* function = FFactory.NewFunctionMember(cls);
    function->SetMacro(true);
    const ParseNodeId use = FParser.Find(".macro_using", lined);
    // The member has been added to the class by now, so it is returned even without a name and the
    // caller can still set its access.
    if (!use)
        return function;
    function->SetName(FindValue(FParser, use, ".macro_name"));
    const int parameters = FParser.StartSearch(".macro_parameters.macro_parameter", use);
    while (const ParseNodeId node = FParser.FindNext(parameters))
        FFactory.NewParameter(function)->SetName(std::string(FParser.GetValue(node)));
    return function;
}

// Accepts either node that can name a friend class. A class_form with a body is a definition and
// must go through DefineNestedClass; ReadMemberDeclarator makes that choice before calling.
void PCodeModelBuilder::ReadFriendClass(ParseNodeId node, PCppClassType* cls)
{
    ExpectNode(FParser, node, { "type_name", "class_form" });
    PCppFriendClass* friendClass = FFactory.NewFriend(cls);
    if (SymbolNameOf(FParser, node) == "class_form") {
        KESTRUM_CHECK(!HasNode(FParser, node, ".class_definition"));
        friendClass->SetName(FindValue(FParser, node, ".scoped_name"));
        return;
    }
    // The first pattern that matches gives the name. The bare scoped_name comes last because,
    // unanchored, it also matches inside a more specific form such as typename_expr. If none
    // matches, the friend entry remains without a name.
    for (const std::string_view pattern :
        { "enum_reference.enum_name", "scoped_class_name", "typename_expr.scoped_name", "scoped_name" }) {
        if (const ParseNodeId found = FParser.Find(pattern, node)) {
            friendClass->SetName(std::string(FParser.GetValue(found)));
            return;
        }
    }
}

// --- typedefs, enumerations, templates ------------------------------------------------------

void PCodeModelBuilder::ReadTypeDefs(ParseNodeId declarator, PCppNamespace* scope, PCppClassType* cls)
{
    // With a scope the typedefs go into that namespace and cls is not used; without one, cls must
    // be the class that owns them.
    KESTRUM_CHECK(HasNode(FParser, declarator, ".typedef_tag"));
    kit::PGmrNodeList items;
    // A single item hangs directly on the declarator, several hang in a list. Both end up in
    // items, so the rest need not distinguish them.
    if (const ParseNodeId single = FParser.Find(".decl_item", declarator)) {
        items.Add(single);
    } else {
        const int search = FParser.StartSearch(".decl_item_list.decl_item", declarator);
        while (const ParseNodeId item = FParser.FindNext(search))
            items.Add(item);
    }
    std::vector<PCppTypeDef*> typeDefs;
    // For "typedef struct T { int x; } A, *B;" this makes A and B, with "*" as the pointer form of
    // B. The struct itself is defined once further down and linked to both.
    for (const ParseNodeId item : items) {
        PCppTypeDef* typeDef = scope ? FFactory.NewTypeDef(scope) : FFactory.NewClassTypeDef(cls);
        typeDef->SetName(FindValue(FParser, item, ".declarator_name.scoped_name.class_name"));
        typeDef->SetPointerForm(FindValue(FParser, item, ".item_attr_list"));
        typeDefs.push_back(typeDef);
    }
    // The lines below read the first typedef to learn where the type belongs, so an empty list has
    // to stop here; a type in such a declarator is then not defined either.
    if (typeDefs.empty())
        return;
    PCppType* defined = nullptr;
    PCppNamespace* place = typeDefs.front()->GetNamespace();
    PCppClassType* owner = typeDefs.front()->GetOwnerClass();
    // The underlying type is defined next to its typedefs: in the namespace if the first one has
    // it, otherwise as a nested type of the owner class.
    if (HasNode(FParser, declarator, ".class_form"))
        defined = place ? DefineClass(declarator, place) : DefineNestedClass(declarator, owner);
    else if (HasNode(FParser, declarator, ".enum_form"))
        defined = ReadEnumeration(declarator, place, place ? nullptr : owner);
    const std::string typeText = HasNode(FParser, declarator, ".type_name")
        ? FindValue(FParser, declarator, ".type_name")
        : std::string();
    // Typedefs of an existing type get its text and no link. Those of a type defined in place get
    // the link, and their type text is empty unless the declarator also has a type_name.
    for (PCppTypeDef* typeDef : typeDefs) {
        if (defined)
            typeDef->SetDefinedType(defined);
        typeDef->SetTypeName(typeText);
    }
}

// Exactly one parent is used: scope if it is given, otherwise outer, which must then be valid. The
// enumeration joins its parent before its form is read, so a declarator without an enum_form still
// yields one, with no name or items.
PCppEnumeration* PCodeModelBuilder::ReadEnumeration(
    ParseNodeId declarator, PCppNamespace* scope, PCppType* outer)
{
    PCppEnumeration* enumeration
        = scope ? FFactory.NewEnumeration(scope) : FFactory.NewNestedEnumeration(outer);
    if (const ParseNodeId form = FParser.Find(".enum_form", declarator))
        ReadEnumerationForm(form, enumeration);
    return enumeration;
}

PCppEnumeration* PCodeModelBuilder::ReadEnumerationExt(
    ParseNodeId declarator, PCppNamespace* scope, PCppType* outer)
{
    // In the extended declarator the enum_form lies under the body, not directly under the
    // declarator; apart from that this works like ReadEnumeration.
    const ParseNodeId body = FParser.Find(".declarator_ext_body", declarator);
    KESTRUM_CHECK(body != 0);
    PCppEnumeration* enumeration
        = scope ? FFactory.NewEnumeration(scope) : FFactory.NewNestedEnumeration(outer);
    if (const ParseNodeId form = FParser.Find(".enum_form", body))
        ReadEnumerationForm(form, enumeration);
    return enumeration;
}

// Items are added in source order with their value as written. In "enum E { A = 1, B }" A gets the
// text "1", while the implied 2 of B is not worked out, so code that needs numbers must count for
// itself.
void PCodeModelBuilder::ReadEnumerationForm(ParseNodeId form, PCppEnumeration* enumeration)
{
    enumeration->SetName(FindValue(FParser, form, ".enum_name"));
    const int entries = FParser.StartSearch(".enum_list.enum_entry", form);
    while (const ParseNodeId entry = FParser.FindNext(entries)) {
        ExpectNode(FParser, entry, "enum_entry");
        PCppEnumerationItem* item = FFactory.NewEnumerationItem(enumeration);
        item->SetName(FindValue(FParser, entry, ".ident"));
        item->SetValue(FindValue(FParser, entry, ".expression"));
    }
}

// Sorts template arguments into type parameters and value parameters. In "template <class T, int N
// = 4>" T becomes a type parameter with its key, and N a value parameter of type "int" with the
// default text "4".
void PCodeModelBuilder::ReadTemplate(ParseNodeId templateForm, PCppClassType* cls)
{
    PCppTemplate* templ = FFactory.NewTemplate(cls);
    const int arguments = FParser.StartSearch(".template_decl_arg_list.template_decl_arg", templateForm);
    while (const ParseNodeId argument = FParser.FindNext(arguments)) {
        if (const ParseNodeId x = FParser.Find(".template_typedef_arg", argument)) {
            PCppTypeParameter* parameter = FFactory.NewTypeParameter(templ);
            parameter->SetKey(TypeParameterKeyOf(FindValue(FParser, x, ".template_typedef_key")));
            parameter->SetName(FindValue(FParser, x, ".ident"));
        }
        if (const ParseNodeId x = FParser.Find(".template_vardecl_arg", argument))
            ReadValueParameter(x, FFactory.NewTemplateValueParameter(templ));
        // An argument that gives a type but no name is still added, so the template keeps the
        // right number of parameters in the right order.
        if (const ParseNodeId x = FParser.Find(".template_type_arg", argument))
            ReadValueParameter(x, FFactory.NewTemplateValueParameter(templ));
    }
}

// Handles the named and the unnamed kind of value parameter, which differ here only in the
// identifier. ReadTemplate creates the parameter first and passes it in to be filled.
void PCodeModelBuilder::ReadValueParameter(ParseNodeId node, PCppParameter* parameter)
{
    ExpectNode(FParser, node, { "template_vardecl_arg", "template_type_arg" });
    if (SymbolNameOf(FParser, node) == "template_vardecl_arg")
        parameter->SetName(FindValue(FParser, node, ".ident"));
    if (const ParseNodeId form = FParser.Find(".type_form", node)) {
        // As in ApplyDeclaration, a class or enumeration is reduced to its name. Other types go
        // through TypeNameText, which means an unlisted kind leaves the type name empty.
        if (const ParseNodeId cls = FParser.Find("class_form", form))
            parameter->SetTypeName(FindValue(FParser, cls, "scoped_name"));
        else if (const ParseNodeId enumForm = FParser.Find("enum_form", form))
            parameter->SetTypeName(FindValue(FParser, enumForm, "enum_name"));
        else if (const ParseNodeId type = FParser.Find("type_name", form))
            parameter->SetTypeName(TypeNameText(type));
    }
    if (const ParseNodeId init = FParser.Find(".template_initializer", node)) {
        // The default may parse as a type or as an expression. The type is tried first, and either
        // one is stored as plain text.
        if (HasNode(FParser, init, ".type_form"))
            parameter->SetDefaultValue(FindValue(FParser, init, ".type_form"));
        else if (HasNode(FParser, init, ".expression"))
            parameter->SetDefaultValue(FindValue(FParser, init, ".expression"));
    }
}

} // namespace kestrum
