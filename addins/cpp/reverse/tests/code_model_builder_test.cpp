/*
 * Feeds small C++ texts to PCodeModelBuilder and checks the model it builds under a root
 * namespace. Most tests call Read, which parses a text at once, and then look types up by name.
 * Classes written under a qualified name whose scope is not known yet are attached only by Build,
 * so those tests call it before looking. The file tests queue real files in a temporary folder and
 * follow the events. Access values are 3 public, 2 protected, 1 private and 0 for none written;
 * class keys are 0 for class and 1 for struct.
 */
#include "addins/cpp/reverse/codemodel/code_model_builder.h"
#include "addins/cpp/reverse/parser/parser_exceptions.h"
#include "addins/cpp/reverse/tests/named_part.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kestrum {
namespace {

using kestrum::testing::Named;

// The cast turns a type of another kind, such as an enumeration of that name, into null, so a
// non-null result proves that a class was read.
PCppClassType* ClassNamed(const kit::TOwnedList<PCppType>& types, std::string_view name)
{
    return dynamic_cast<PCppClassType*>(Named(types, name));
}

// Gives each test a fresh root, builder and message log. Root is declared before Builder and so is
// destroyed after it, which matters because the builder is handed its address.
class CodeModelBuilderTest : public ::testing::Test {
protected:
    CodeModelBuilderTest()
    {
        Root.SetGlobal(true);
        // Build throws ENotInitialized without this call, as the last test of the first group
        // shows.
        Builder.SetRootNamespace(&Root);
        Builder.OnMessage = [this](const std::string& text) { Messages.push_back(text); };
    }
    // Reads a text as one file; the test fails when it does not parse.
    void Read(const std::string& text, const std::string& fileName = "test.h")
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test body
        // still runs on. The last builder message is printed to show why the parse failed.
        ASSERT_TRUE(Builder.ParseText(fileName, text)) << (Messages.empty() ? "" : Messages.back());
    }
    PCppClassType* Class(std::string_view name) const { return ClassNamed(Root.Types(), name); }

    PCppNamespace Root;
    PCodeModelBuilder Builder;
    std::vector<std::string> Messages;
};

// --- classes and their members --------------------------------------------------------------

TEST_F(CodeModelBuilderTest, ReadsAccessConstructorsDestructorsAndOperators)
{
    Read("class A : public virtual B, C {\n"
         "  int before;\n"
         "public:\n"
         "  A(int x = 0);\n"
         "  virtual ~A();\n"
         "  bool operator==(const A& other) const;\n"
         "  static const int a, *b;\n"
         "protected:\n"
         "  virtual void paint(QPainter *painter, const QRect &rect) = 0;\n"
         "};\n");
    PCppClassType* a = Class("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetClassKey(), 0);
    ASSERT_EQ(a->Bases().GetCount(), 2);
    EXPECT_EQ(a->Bases().GetAt(0)->GetName(), "B");
    EXPECT_TRUE(a->Bases().GetAt(0)->IsVirtual());
    EXPECT_EQ(a->Bases().GetAt(0)->GetAccess(), 3);
    // No access is written before C, and the model keeps that as 0 instead of filling in the
    // default of a class.
    EXPECT_EQ(a->Bases().GetAt(1)->GetAccess(), 0);

    ASSERT_EQ(a->DataMembers().GetCount(), 3);
    EXPECT_EQ(a->DataMembers().GetAt(0)->GetName(), "before");
    // The same holds for members: `before` stands ahead of the first access label, so it gets 0
    // and not private.
    EXPECT_EQ(a->DataMembers().GetAt(0)->GetAccess(), 0);
    // One declaration with two declarators gives two members. Both share the type and the static
    // and const marks, while the pointer belongs to `b` alone.
    for (int n : { 1, 2 }) {
        const PCppDataMember* m = a->DataMembers().GetAt(n);
        EXPECT_EQ(m->GetTypeName(), "int");
        EXPECT_EQ(m->GetAccess(), 3);
        EXPECT_TRUE(m->IsStatic());
        EXPECT_TRUE(m->IsConst());
    }
    EXPECT_EQ(a->DataMembers().GetAt(2)->GetName(), "b");
    EXPECT_EQ(a->DataMembers().GetAt(2)->GetPointerForm(), "*");

    ASSERT_EQ(a->FunctionMembers().GetCount(), 4);
    const PCppFunctionMember* ctor = a->FunctionMembers().GetAt(0);
    EXPECT_TRUE(ctor->IsConstructor());
    EXPECT_EQ(ctor->GetAccess(), 3);
    // A constructor has an empty return type, not "void" or the class name.
    EXPECT_EQ(ctor->GetReturnType(), "");
    ASSERT_EQ(ctor->Parameters().GetCount(), 1);
    EXPECT_EQ(ctor->Parameters().GetAt(0)->GetTypeName(), "int");
    EXPECT_EQ(ctor->Parameters().GetAt(0)->GetName(), "x");
    EXPECT_EQ(ctor->Parameters().GetAt(0)->GetDefaultValue(), "0");

    const PCppFunctionMember* dtor = a->FunctionMembers().GetAt(1);
    EXPECT_TRUE(dtor->IsDestructor());
    EXPECT_FALSE(dtor->IsConstructor());
    EXPECT_TRUE(dtor->IsVirtual());
    // The tilde is not part of the name, so only IsDestructor tells this member from the
    // constructor, which is also called "A".
    EXPECT_EQ(dtor->GetName(), "A");

    const PCppFunctionMember* op = a->FunctionMembers().GetAt(2);
    EXPECT_TRUE(op->IsOperator());
    EXPECT_EQ(op->GetName(), "operator==");
    EXPECT_EQ(op->GetReturnType(), "bool");
    EXPECT_TRUE(op->IsConst());
    ASSERT_EQ(op->Parameters().GetCount(), 1);
    // "const A&" is split into three parts: the const mark, the type name "A" and the pointer form
    // "&".
    EXPECT_TRUE(op->Parameters().GetAt(0)->IsConst());
    EXPECT_EQ(op->Parameters().GetAt(0)->GetTypeName(), "A");
    EXPECT_EQ(op->Parameters().GetAt(0)->GetPointerForm(), "&");

    const PCppFunctionMember* paint = a->FunctionMembers().GetAt(3);
    // The "= 0" makes the function pure virtual and is not taken for an initializer.
    EXPECT_TRUE(paint->IsPureVirtual());
    EXPECT_EQ(paint->GetAccess(), 2);
    ASSERT_EQ(paint->Parameters().GetCount(), 2);
    EXPECT_EQ(paint->Parameters().GetAt(0)->GetTypeName(), "QPainter");
    EXPECT_EQ(paint->Parameters().GetAt(0)->GetPointerForm(), "*");
    EXPECT_EQ(paint->Parameters().GetAt(1)->GetName(), "rect");
}

TEST_F(CodeModelBuilderTest, ReadsFriendsEllipsesAndCallingConventions)
{
    Read("struct S {\n"
         "  friend class F;\n"
         "  friend bool operator<(const S&, const S&);\n"
         "  friend inline int g();\n"
         "  void log(const char* format, ...);\n"
         "  void __stdcall __cdecl call();\n"
         "  void __fastcall fast();\n"
         "};\n");
    PCppClassType* s = Class("S");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetClassKey(), 1);
    // A befriended class goes to the Friends list and creates no nested type, while befriended
    // functions are kept among the function members with a mark. That gives five here: two
    // friends, log, call and fast.
    ASSERT_EQ(s->Friends().GetCount(), 1);
    EXPECT_EQ(s->Friends().GetAt(0)->GetName(), "F");
    EXPECT_EQ(s->NestedTypes().GetCount(), 0);
    ASSERT_EQ(s->FunctionMembers().GetCount(), 5);
    EXPECT_TRUE(s->FunctionMembers().GetAt(0)->IsFriend());
    EXPECT_TRUE(s->FunctionMembers().GetAt(1)->IsFriend());
    EXPECT_TRUE(s->FunctionMembers().GetAt(1)->IsInline());
    const PCppFunctionMember* log = s->FunctionMembers().GetAt(2);
    ASSERT_EQ(log->Parameters().GetCount(), 2);
    // The ellipsis counts as a parameter of its own, with the dots as its name.
    EXPECT_EQ(log->Parameters().GetAt(1)->GetName(), "...");
    // Two conventions are written on this function, yet one value is kept.
    EXPECT_EQ(s->FunctionMembers().GetAt(3)->GetCallingConvention(), 1);
    EXPECT_EQ(s->FunctionMembers().GetAt(4)->GetCallingConvention(), 3);
}

TEST_F(CodeModelBuilderTest, ReadsTypedefsEnumerationsAndNestedTypes)
{
    Read("typedef struct { int x; } Point, *PPoint;\n"
         "enum Color { Red, Green = 2 };\n"
         "enum Color { Blue };\n"
         "class Outer {\n"
         "public:\n"
         "  typedef QList<int> IntList;\n"
         "  using Map = QMap<QString, int>;\n"
         "  enum class Mode : int { A = 1 << 0, B };\n"
         "  struct Inner { int y; } inner;\n"
         "};\n");
    ASSERT_EQ(Root.TypeDefs().GetCount(), 2);
    const PCppTypeDef* point = Root.TypeDefs().GetAt(0);
    const PCppTypeDef* ppoint = Root.TypeDefs().GetAt(1);
    EXPECT_EQ(point->GetName(), "Point");
    EXPECT_EQ(ppoint->GetName(), "PPoint");
    EXPECT_EQ(ppoint->GetPointerForm(), "*");
    ASSERT_NE(point->GetDefinedType(), nullptr);
    // Both names of the typedef must point to the very same unnamed struct, so the pointers are
    // compared and not the contents.
    EXPECT_EQ(point->GetDefinedType(), ppoint->GetDefinedType());
    EXPECT_EQ(point->GetDefinedType()->GetName(), "");

    int colors = 0;
    for (PCppType* type : Root.Types())
        if (auto* e = dynamic_cast<PCppEnumeration*>(type); e && e->GetName() == "Color")
            ++colors;
    // A second definition of an enumeration is kept beside the first and not merged, unlike a
    // class that is declared again.
    EXPECT_EQ(colors, 2);
    auto* color = dynamic_cast<PCppEnumeration*>(Named(Root.Types(), "Color"));
    ASSERT_NE(color, nullptr);
    // The lookup by name gives the first of the two, the one with Red and Green.
    ASSERT_EQ(color->Items().GetCount(), 2);
    EXPECT_EQ(color->Items().GetAt(1)->GetName(), "Green");
    EXPECT_EQ(color->Items().GetAt(1)->GetValue(), "2");

    PCppClassType* outer = Class("Outer");
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->TypeDefs().GetCount(), 2);
    EXPECT_EQ(outer->TypeDefs().GetAt(0)->GetName(), "IntList");
    EXPECT_EQ(outer->TypeDefs().GetAt(0)->GetTypeName(), "QList<int>");
    EXPECT_EQ(outer->TypeDefs().GetAt(1)->GetName(), "Map");
    // An alias written with `using` is stored as a typedef too, so both spellings land in one list
    // in source order.
    EXPECT_EQ(outer->TypeDefs().GetAt(1)->GetTypeName(), "QMap<QString, int>");
    auto* mode = dynamic_cast<PCppEnumeration*>(Named(outer->NestedTypes(), "Mode"));
    ASSERT_NE(mode, nullptr);
    // Values are kept as source text. The expression is not computed, so this is "1 << 0" and not
    // "1".
    EXPECT_EQ(mode->Items().GetAt(0)->GetValue(), "1 << 0");
    PCppClassType* inner = ClassNamed(outer->NestedTypes(), "Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->DataMembers().GetAt(0)->GetName(), "y");
    // A struct defined together with a variable gives two results: the nested type Inner and a
    // data member whose type name is "Inner".
    ASSERT_EQ(outer->DataMembers().GetCount(), 1);
    EXPECT_EQ(outer->DataMembers().GetAt(0)->GetTypeName(), "Inner");
    EXPECT_EQ(outer->DataMembers().GetAt(0)->GetAccess(), 3);
}

TEST_F(CodeModelBuilderTest, ReadsTemplatesAndMacroUses)
{
    Read("template <typename T, class U = int, int N = 4, typename... Rest>\n"
         "class QT_DEPRECATED_X(\"no\") Q_CORE_EXPORT Box : public Base<T, QMap<U, N>> {\n"
         "  Q_OBJECT\n"
         "  Q_PROPERTY(QString name READ name WRITE setName)\n"
         "public:\n"
         "  Q_INVOKABLE explicit Box(QObject *parent = nullptr) noexcept;\n"
         "  [[nodiscard]] constexpr std::vector<std::pair<int, int>> pairs() const override;\n"
         "  operator bool() const { return true; }\n"
         "  Box &operator=(Box &&) = default;\n"
         "Q_SIGNALS:\n"
         "  void changed(const QString &name);\n"
         "};\n");
    PCppClassType* box = Class("Box");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetTemplate(), nullptr);
    const auto& params = box->GetTemplate()->Parameters();
    ASSERT_EQ(params.GetCount(), 4);
    // The list mixes two kinds of parameter. T, declared with a keyword, is a PCppTypeParameter,
    // and N, which has a type, is a PCppParameter; the casts tell them apart.
    auto* t = dynamic_cast<PCppTypeParameter*>(params.GetAt(0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetName(), "T");
    // The key records the keyword used: 1 for typename, 0 for class, as in TypeParameterKeyOf.
    EXPECT_EQ(t->GetKey(), 1);
    EXPECT_EQ(dynamic_cast<PCppTypeParameter*>(params.GetAt(1))->GetKey(), 0);
    auto* n = dynamic_cast<PCppParameter*>(params.GetAt(2));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->GetName(), "N");
    EXPECT_EQ(n->GetTypeName(), "int");
    EXPECT_EQ(n->GetDefaultValue(), "4");
    // The dots of a parameter pack do not become part of its name.
    EXPECT_EQ(params.GetAt(3)->GetName(), "Rest");
    ASSERT_EQ(box->Bases().GetCount(), 1);
    // The ">>" here closes two argument lists and must not be read as a shift operator, or the
    // base name would be cut wrongly.
    EXPECT_EQ(box->Bases().GetAt(0)->GetName(), "Base<T, QMap<U, N>>");

    const auto& functions = box->FunctionMembers();
    // Q_OBJECT and Q_PROPERTY count as members of their own. Q_INVOKABLE and Q_SIGNALS do not, so
    // the seven are two macro uses, the constructor, pairs, two operators and changed.
    ASSERT_EQ(functions.GetCount(), 7);
    EXPECT_TRUE(functions.GetAt(0)->IsMacro());
    EXPECT_EQ(functions.GetAt(0)->GetName(), "Q_OBJECT");
    EXPECT_TRUE(functions.GetAt(1)->IsMacro());
    ASSERT_EQ(functions.GetAt(1)->Parameters().GetCount(), 1);
    // The arguments of a macro use are not split into type and name: the whole text between the
    // parentheses becomes the name of one parameter.
    EXPECT_EQ(functions.GetAt(1)->Parameters().GetAt(0)->GetName(), "QString name READ name WRITE setName");
    EXPECT_TRUE(functions.GetAt(2)->IsConstructor());
    EXPECT_EQ(functions.GetAt(2)->Parameters().GetAt(0)->GetDefaultValue(), "nullptr");
    EXPECT_EQ(functions.GetAt(3)->GetName(), "pairs");
    // The attribute and constexpr are left out of the return type, and the nested template
    // arguments stay whole.
    EXPECT_EQ(functions.GetAt(3)->GetReturnType(), "std::vector<std::pair<int, int>>");
    EXPECT_TRUE(functions.GetAt(4)->IsOperator());
    EXPECT_EQ(functions.GetAt(4)->GetName(), "operator bool");
    EXPECT_EQ(functions.GetAt(5)->GetName(), "operator=");
    EXPECT_EQ(functions.GetAt(6)->GetName(), "changed");
}

TEST_F(CodeModelBuilderTest, ReadsDefinitionsAfterMacroUses)
{
    // The macro use stands between the template header and the class keyword. The header must
    // still reach class A, and the trailing variable `v` must not count as a member of it.
    Read("template <class T>\n"
         "QT_DEPRECATED_X(\"use B\") class Q_CORE_EXPORT A : public B<T> { int a; } v;\n"
         "struct S {\n"
         "  Q_DECL_ENUM_DEPRECATED(\"x\") enum E { X, Y };\n"
         "};\n");
    PCppClassType* a = Class("A");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->GetTemplate(), nullptr);
    EXPECT_EQ(a->GetTemplate()->Parameters().GetAt(0)->GetName(), "T");
    ASSERT_EQ(a->Bases().GetCount(), 1);
    EXPECT_EQ(a->Bases().GetAt(0)->GetName(), "B<T>");
    ASSERT_EQ(a->DataMembers().GetCount(), 1);
    PCppClassType* s = Class("S");
    ASSERT_NE(s, nullptr);
    // The macro use before `enum` must not swallow the definition, so E is looked up with both of
    // its items.
    auto* e = dynamic_cast<PCppEnumeration*>(Named(s->NestedTypes(), "E"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Items().GetCount(), 2);
}

TEST_F(CodeModelBuilderTest, ReadsTheManagedAndMicrosoftKeywords)
{
    Read("__gc __sealed class M {\n"
         "public:\n"
         "  __property int get_X();\n"
         "  __event void Changed();\n"
         "  __forceinline __inline void f();\n"
         "  mutable volatile int v;\n"
         "  int __gc *p;\n"
         "  __declspec(dllexport) int e;\n"
         "  _export void g();\n"
         "  char __based(segment) *b;\n"
         "};\n"
         "__value struct V { int __value; };\n");
    PCppClassType* m = Class("M");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->IsGc());
    EXPECT_TRUE(m->IsSealed());
    EXPECT_FALSE(m->IsValue());
    const auto& f = m->FunctionMembers();
    ASSERT_EQ(f.GetCount(), 4);
    EXPECT_TRUE(f.GetAt(0)->IsProperty());
    EXPECT_TRUE(f.GetAt(1)->IsEvent());
    EXPECT_TRUE(f.GetAt(2)->IsForceInline());
    EXPECT_TRUE(f.GetAt(2)->IsMsInline());
    // The Microsoft spellings have marks of their own, so __inline does not set the mark of the
    // standard keyword.
    EXPECT_FALSE(f.GetAt(2)->IsInline());
    // The older _export is stored in the same form as __declspec(dllexport), so a reader of the
    // model has one case to handle.
    EXPECT_EQ(f.GetAt(3)->GetDeclspec(), "dllexport");
    const auto& d = m->DataMembers();
    ASSERT_EQ(d.GetCount(), 4);
    EXPECT_TRUE(d.GetAt(0)->IsMutable());
    EXPECT_TRUE(d.GetAt(0)->IsVolatile());
    EXPECT_TRUE(d.GetAt(1)->IsGc());
    EXPECT_EQ(d.GetAt(1)->GetName(), "p");
    EXPECT_EQ(d.GetAt(2)->GetDeclspec(), "dllexport");
    // Only the text inside the parentheses of __based is kept.
    EXPECT_EQ(d.GetAt(3)->GetBased(), "segment");
    PCppClassType* v = Class("V");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsValue());
    ASSERT_EQ(v->DataMembers().GetCount(), 1);
    // The same word is a keyword ahead of `struct` but an ordinary name here, so the reader has to
    // decide by position.
    EXPECT_EQ(v->DataMembers().GetAt(0)->GetName(), "__value");
}

TEST_F(CodeModelBuilderTest, ReadsModernMemberForms)
{
    Read("class X final {\n"
         "public:\n"
         "  X(const X &) = delete;\n"
         "  int operator()(int a) const;\n"
         "  bool operator[](std::size_t i) noexcept(true);\n"
         "  auto size() const -> qsizetype;\n"
         "  template <typename U> U convert() const;\n"
         "  static constexpr int K = 3;\n"
         "  int arr[4][2];\n"
         "  unsigned flags : 4;\n"
         "  std::function<void(int, int)> cb;\n"
         "  void (*raw)(int);\n"
         "  X *next = nullptr, *prev {};\n"
         "};\n");
    PCppClassType* x = Class("X");
    ASSERT_NE(x, nullptr);
    std::vector<std::string> functions;
    // Return type and name are joined so that one comparison checks count, order and content. The
    // constructor shows up as " X" because its return type is empty.
    for (PCppFunctionMember* f : x->FunctionMembers())
        functions.push_back(f->GetReturnType() + " " + f->GetName());
    EXPECT_EQ(functions,
        (std::vector<std::string> { " X", "int operator()", "bool operator[]", "auto size", "U convert" }));
    std::vector<std::string> data;
    // The fields are type, pointer form, name, initializer and bit width. "unsigned flags : 4"
    // thus reads "unsigned||flags||4", with the empty fields still visible.
    for (PCppDataMember* d : x->DataMembers())
        data.push_back(d->GetTypeName() + "|" + d->GetPointerForm() + "|" + d->GetName() + "|"
            + d->GetInitializer() + "|" + d->GetBitWidth());
    EXPECT_EQ(data,
        (std::vector<std::string> { "int||K|3|", "int||arr||", "unsigned||flags||4",
            "std::function<void(int, int)>||cb||", "void|*|raw||", "X|*|next|nullptr|", "X|*|prev|{}|" }));
}

// --- merging and scopes -----------------------------------------------------------------------

TEST_F(CodeModelBuilderTest, MergesForwardDeclarationsAndReopenedNamespaces)
{
    // Two reads share one root, so this covers merging across files: the forward declarations come
    // first and the bodies arrive with the second text.
    Read("class A;\nnamespace N { class A; }\n", "one.h");
    Read("class A { int a; };\nnamespace N { class B {}; }\nnamespace N { class A {}; }\n", "two.h");
    int count = 0;
    for (PCppType* type : Root.Types())
        count += type->GetName() == "A" ? 1 : 0;
    // The definition fills the class that the forward declaration made, so the root has one A and
    // it carries the member.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Class("A")->DataMembers().GetCount(), 1);
    ASSERT_EQ(Root.Namespaces().GetCount(), 1);
    const PCppNamespace* n = Root.Namespaces().GetAt(0);
    // N is opened three times in all, yet it is one namespace holding A and B once each.
    EXPECT_EQ(n->Types().GetCount(), 2);
    EXPECT_NE(ClassNamed(n->Types(), "B"), nullptr);
}

TEST_F(CodeModelBuilderTest, AttachesClassesDefinedUnderQualifiedNames)
{
    Read("class N::A { int a; };\n"
         "class Outer { class Inner; };\n"
         "class Outer::Inner { int i; };\n"
         "class Lone::Inner { int j; };\n"
         "class Lone {};\n");
    // Inner was declared inside Outer: the definition lands there.
    PCppClassType* outer = Class("Outer");
    ASSERT_NE(outer, nullptr);
    PCppClassType* inner = ClassNamed(outer->NestedTypes(), "Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->DataMembers().GetCount(), 1);
    EXPECT_EQ(inner->LookupScopes(), std::vector<std::string> { "::Outer::Inner" });

    // The others wait until the build ends.
    Builder.Build();
    // Nothing declares N, so a namespace is made for it. Lone turned out to be a class and must
    // not appear here as a second namespace.
    ASSERT_EQ(Root.Namespaces().GetCount(), 1);
    const PCppNamespace* n = Root.Namespaces().GetAt(0);
    EXPECT_EQ(n->GetName(), "N");
    ASSERT_NE(ClassNamed(n->Types(), "A"), nullptr);
    EXPECT_EQ(ClassNamed(n->Types(), "A")->LookupScopes(), std::vector<std::string> { "" });
    PCppClassType* lone = Class("Lone");
    ASSERT_NE(lone, nullptr);
    ASSERT_NE(ClassNamed(lone->NestedTypes(), "Inner"), nullptr);
    EXPECT_EQ(ClassNamed(lone->NestedTypes(), "Inner")->DataMembers().GetAt(0)->GetName(), "j");
}

TEST_F(CodeModelBuilderTest, AttachesQualifiedClassesInsideAWaitingClass)
{
    Read("class A::B {\n"
         "  class C::D { int d; };\n"
         "  class E { int e; };\n"
         "};\n"
         "class Z::Y {};\n");
    Builder.Build();
    const PCppNamespace* a = Named(Root.Namespaces(), "A");
    ASSERT_NE(a, nullptr);
    PCppClassType* b = ClassNamed(a->Types(), "B");
    ASSERT_NE(b, nullptr);
    PCppClassType* e = ClassNamed(b->NestedTypes(), "E");
    ASSERT_NE(e, nullptr);
    // C is never declared either, but it lies inside class B, where no namespace can stand, so it
    // is made as a class. A and Z at the outer level become namespaces.
    PCppClassType* c = ClassNamed(b->NestedTypes(), "C");
    ASSERT_NE(c, nullptr);
    PCppClassType* d = ClassNamed(c->NestedTypes(), "D");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DataMembers().GetAt(0)->GetName(), "d");
    // The scope recorded for D is the place where its definition was written, inside A::B, not the
    // class C that now holds it.
    EXPECT_EQ(d->LookupScopes(), std::vector<std::string> { "::A::B" });
    const PCppNamespace* z = Named(Root.Namespaces(), "Z");
    ASSERT_NE(z, nullptr);
    EXPECT_NE(ClassNamed(z->Types(), "Y"), nullptr);
}

TEST_F(CodeModelBuilderTest, ReadsNamespacesUsingsAndAliases)
{
    Read("namespace A::B { class C {}; }\n"
         "inline namespace V1 { struct D {}; }\n"
         "namespace { struct Hidden {}; }\n"
         "namespace Short = A::B;\n"
         "using namespace std;\n"
         "using std::string;\n"
         "extern \"C\" { struct CStruct { int c; }; }\n");
    const PCppNamespace* a = Named(Root.Namespaces(), "A");
    ASSERT_NE(a, nullptr);
    // The short form "namespace A::B" gives two levels, with B held by A and not by the root.
    const PCppNamespace* b = Named(a->Namespaces(), "B");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(ClassNamed(b->Types(), "C"), nullptr);
    EXPECT_NE(Named(Root.Namespaces(), "V1"), nullptr);
    // An unnamed namespace is kept as one with an empty name.
    EXPECT_NE(Named(Root.Namespaces(), ""), nullptr);
    ASSERT_EQ(Root.Aliases().GetCount(), 1);
    EXPECT_EQ(Root.Aliases().GetAt(0)->GetName(), "Short");
    // Using directives and using declarations share one list, in the order of the text.
    ASSERT_EQ(Root.UsingDeclarations().GetCount(), 2);
    EXPECT_EQ(Root.UsingDeclarations().GetAt(0)->GetName(), "std");
    EXPECT_EQ(Root.UsingDeclarations().GetAt(1)->GetName(), "std::string");
    // The extern "C" block makes no scope, so its struct sits directly in the root.
    EXPECT_NE(Class("CStruct"), nullptr);
}

// --- files, events and failures ---------------------------------------------------------------

class CodeModelBuilderFilesTest : public CodeModelBuilderTest {
protected:
    CodeModelBuilderFilesTest()
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        Folder = std::filesystem::temp_directory_path() / ("kestrum_builder_" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
    }
    ~CodeModelBuilderFilesTest() override { std::filesystem::remove_all(Folder); }
    std::string File(const std::string& name, const std::string& text)
    {
        const auto path = Folder / name;
        // Binary mode writes the line breaks just as given. The temporary stream closes at the end
        // of the statement, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::filesystem::path Folder;
};

TEST_F(CodeModelBuilderFilesTest, ReportsEachFileAndAParseErrorByLineAndColumn)
{
    Builder.AddFile(File("a.h", "#include <x>\nclass A;\n"));
    Builder.AddFile(File("b.h", "class B {\n  int b;\n};\n  }\n"));
    // A missing file can be queued. It fails only when its turn to be read comes.
    Builder.AddFile((Folder / "missing.h").string());
    Builder.AddFile(File("c.h", "class A { int a; };\n"));
    Builder.AddFile((Folder / "." / "c.h").string());
    // Five calls give four files, because the path with "." in it names c.h again.
    EXPECT_EQ(Builder.GetFileCount(), 4);
    std::vector<std::string> events;
    Builder.OnFileAnalyzing = [&](int i, int n, const std::string&) {
        events.push_back("start " + std::to_string(i) + "/" + std::to_string(n));
    };
    Builder.OnFileAnalyzed
        = [&](int i, int, const std::string&) { events.push_back("done " + std::to_string(i)); };
    Builder.OnFileFailed
        = [&](int i, int, const std::string&) { events.push_back("failed " + std::to_string(i)); };
    Builder.Build();
    // Indexes count from 1. Each start is followed by one done or failed, and a failure does not
    // keep the next file from being read.
    EXPECT_EQ(events,
        (std::vector<std::string> { "start 1/4", "done 1", "start 2/4", "failed 2", "start 3/4", "failed 3",
            "start 4/4", "done 4" }));
    // The syntax error leaves a message, while the missing file is reported through OnFileFailed
    // alone.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0],
        "구문 오류 ( " + (Folder / "b.h").string()
            + " )\r\n설명 : The closing bracket closes nothing.\r\n위치 : 4행 2열");
    EXPECT_EQ(Builder.GetErrorLine(), -1); // reset for the file read after it
    ASSERT_NE(Class("A"), nullptr);
    EXPECT_EQ(Class("A")->DataMembers().GetCount(), 1);
    // Class B was complete before the stray bracket, yet nothing of a file that fails to parse
    // enters the model.
    EXPECT_EQ(Class("B"), nullptr);
    // Called directly, ParseFile lets the exception out; within Build the same failure became an
    // event.
    EXPECT_THROW(Builder.ParseFile((Folder / "missing.h").string()), EFileNotFound);
}

TEST_F(CodeModelBuilderFilesTest, StopsAfterTheFileBeingReadWhenCancelled)
{
    // Every file also holds a class with an unknown scope, so that there is waiting work when the
    // build is cancelled.
    for (const char* name : { "one", "two", "three" })
        Builder.AddFile(
            File(std::string(name) + ".h", std::string("class ") + name + " {};\nclass Pending::X {};\n"));
    Builder.OnFileAnalyzing = [&](int index, int, const std::string&) {
        // Cancel comes as the second file is announced. That file is still read to its end, and
        // only the third is skipped.
        if (index == 2)
            Builder.Cancel();
    };
    Builder.Build();
    EXPECT_NE(Class("one"), nullptr);
    EXPECT_NE(Class("two"), nullptr);
    EXPECT_EQ(Class("three"), nullptr);
    EXPECT_FALSE(Builder.IsRunning());
    // The pending type was still attached.
    ASSERT_NE(Named(Root.Namespaces(), "Pending"), nullptr);
    EXPECT_NE(ClassNamed(Named(Root.Namespaces(), "Pending")->Types(), "X"), nullptr);
}

TEST(CodeModelBuilderInitTest, RefusesToBuildWithoutARoot)
{
    PCodeModelBuilder builder;
    try {
        builder.Build();
        // Reached only when Build throws nothing. The try block is used because the text of the
        // exception is checked as well as its type.
        FAIL();
    } catch (const kit::ENotInitialized& error) {
        EXPECT_EQ(error.Message(), "CodeModelBuilder component is not initialized.");
    }
}

} // namespace
} // namespace kestrum

namespace kestrum {
namespace {

TEST_F(CodeModelBuilderTest, NestedTypesAndMacroUsesKeepTheirAccess)
{
    Read("class A {\n"
         "  MACRO_USE(x)\n"
         "  enum Hidden { H };\n"
         "public:\n"
         "  class Open { };\n"
         "protected:\n"
         "  struct Kept { };\n"
         "};\n");
    PCppClassType* a = Class("A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->FunctionMembers().GetCount(), 1);
    // The macro use has no semicolon after it, and it still must not disturb the enumeration that
    // follows. Both stand before any access label, so both get 0.
    EXPECT_EQ(a->FunctionMembers().GetAt(0)->GetAccess(), 0);
    EXPECT_EQ(Named(a->NestedTypes(), "Hidden")->GetAccess(), 0);
    EXPECT_EQ(Named(a->NestedTypes(), "Open")->GetAccess(), 3);
    EXPECT_EQ(Named(a->NestedTypes(), "Kept")->GetAccess(), 2);
}

TEST_F(CodeModelBuilderTest, ASpecializationsArgumentsAreNoScopes)
{
    Read("struct QMetaType { enum Kind { PointerToQObject }; };\n"
         "template <typename T, int K> struct QMetaTypeIdQObject { };\n"
         "template <typename T> struct QMetaTypeIdQObject<T*, QMetaType::PointerToQObject> { int x; };\n"
         "struct Outer { struct Inner; };\n"
         "struct Outer::Inner { int y; };\n");
    // The specialization is a class of its own name, not a class "PointerToQObject>" waiting
    // for a scope "QMetaTypeIdQObject<T*, QMetaType".
    EXPECT_EQ(Root.Namespaces().GetCount(), 0);
    PCppClassType* specialization = Class("QMetaTypeIdQObject<T*, QMetaType::PointerToQObject>");
    ASSERT_NE(specialization, nullptr);
    EXPECT_EQ(specialization->DataMembers().GetCount(), 1);
    EXPECT_EQ(Named(Class("QMetaType")->NestedTypes(), "PointerToQObject>"), nullptr);
    PCppClassType* outer = Class("Outer");
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(Named(outer->NestedTypes(), "Inner"), nullptr);
}

TEST_F(CodeModelBuilderTest, ASpecializationSpreadOverLinesGetsItsNameOnOneLine)
{
    Read("template <typename K, typename V> struct Map { };\n"
         "template <typename V>\n"
         "struct Map<\n"
         "    int,   // keys\n"
         "    V /* values */\n"
         "> { int z; };\n"
         "struct Names : public Map<\n"
         "    int, // ids\n"
         "    char> { };\n");
    // The line breaks and both comments are gone, and one blank stays after the comma. The name
    // must come out this way for a lookup to find it however the source was laid out.
    PCppClassType* specialization = Class("Map<int, V>");
    ASSERT_NE(specialization, nullptr);
    EXPECT_EQ(specialization->DataMembers().GetCount(), 1);
    PCppClassType* names = Class("Names");
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(names->Bases().GetCount(), 1);
    // Base names follow the same rule as the names of the classes themselves.
    EXPECT_EQ(names->Bases().GetAt(0)->GetName(), "Map<int, char>");
}

} // namespace
} // namespace kestrum
