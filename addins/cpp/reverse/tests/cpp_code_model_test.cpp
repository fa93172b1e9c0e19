/*
 * Builds small trees of C++ model elements under a root namespace and checks how they are counted,
 * visited and moved between owners. A factory makes each element in its owner and hands back a
 * plain pointer that the tests never delete, because the elements go with the tree. Moves are
 * checked from both ends: the old owner's list, the new owner's list and the element's own link.
 */
#include "addins/cpp/reverse/codemodel/cpp_code_model.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

int CountElements(PCppElement& root)
{
    PElementCounter counter;
    counter.Reset();
    // The walk counts its starting element too, so a namespace with nothing in it gives 1.
    root.Accept(counter);
    return counter.GetCount();
}

TEST(CppCodeModelTest, CountsTheGlobalNamespaceAlone)
{
    PCppNamespace root;
    root.SetGlobal(true);
    EXPECT_EQ(CountElements(root), 1);
}

TEST(CppCodeModelTest, CountsEveryPartOfAClassOnce)
{
    PCppNamespace root;
    PCodeModelFactory factory;
    PCppClassType* cls = factory.NewClass(&root);
    factory.NewBase(cls);
    factory.NewBase(cls);
    for (int n = 0; n < 3; ++n)
        factory.NewDataMember(cls);
    PCppTemplate* templ = factory.NewTemplate(cls);
    factory.NewTypeParameter(templ);
    factory.NewTemplateValueParameter(templ);
    // One namespace, one class, two bases, three data members, one template and its two parameters
    // make 10. A part reached by two paths would raise the sum.
    EXPECT_EQ(CountElements(root), 10);
    EXPECT_EQ(templ->GetOwnerClass(), cls);
    EXPECT_EQ(templ->Parameters().GetAt(1)->GetTemplate(), templ);
}

TEST(CppCodeModelTest, VisitsInTheOrderOfTheParts)
{
    // The comma after each name keeps unnamed elements visible: the root gets no name here and
    // leaves the leading comma.
    struct TNames : PCppVisitor {
        void Visit(PCppElement& element) override { Names += element.GetName() + ","; }
        std::string Names;
    } names;
    PCppNamespace root;
    PCodeModelFactory factory;
    PCppClassType* cls = factory.NewClass(&root);
    cls->SetName("C");
    // The parts are made in the order f, d, B but expected as B, d, f, so the visit order follows
    // the kind of part, not the order of creation.
    PCppFunctionMember* f = factory.NewFunctionMember(cls);
    f->SetName("f");
    factory.NewParameter(f)->SetName("p");
    factory.NewDataMember(cls)->SetName("d");
    factory.NewBase(cls)->SetName("B");
    PCppNamespace* ns = factory.NewNamespace(&root);
    ns->SetName("N");
    factory.NewUsing(&root)->SetName("U");
    root.Accept(names);
    EXPECT_EQ(names.Names, ",C,B,d,f,p,N,U,");
}

TEST(CppCodeModelTest, MovingATypeLeavesItInOneList)
{
    PCppNamespace root;
    PCodeModelFactory factory;
    PCppNamespace* a = factory.NewNamespace(&root);
    PCppNamespace* b = factory.NewNamespace(&root);
    PCppClassType* cls = factory.NewClass(a);
    // The class is already in this namespace; setting it again must not list it twice.
    cls->SetNamespace(a);
    EXPECT_EQ(a->Types().GetCount(), 1);
    cls->SetNamespace(b);
    EXPECT_EQ(a->Types().GetCount(), 0);
    ASSERT_EQ(b->Types().GetCount(), 1);
    EXPECT_EQ(b->Types().GetAt(0), cls);
    EXPECT_EQ(cls->GetNamespace(), b);

    PCppClassType* outer = factory.NewClass(&root);
    // Nesting a class takes it out of its namespace, so the namespace link becomes null.
    cls->SetOuterType(outer);
    EXPECT_EQ(b->Types().GetCount(), 0);
    EXPECT_EQ(cls->GetNamespace(), nullptr);
    EXPECT_EQ(outer->NestedTypes().GetAt(0), cls);
}

TEST(CppCodeModelTest, MovingPartsBetweenOwners)
{
    PCppNamespace root;
    PCodeModelFactory factory;
    PCppClassType* a = factory.NewClass(&root);
    PCppClassType* b = factory.NewClass(&root);
    PCppDataMember* d = factory.NewDataMember(a);
    d->SetOwnerClass(b);
    EXPECT_EQ(a->DataMembers().GetCount(), 0);
    EXPECT_EQ(b->DataMembers().GetAt(0), d);
    PCppTemplate* templ = factory.NewTemplate(a);
    templ->SetOwnerClass(b);
    EXPECT_EQ(a->GetTemplate(), nullptr);
    EXPECT_EQ(b->GetTemplate(), templ);
    PCppNamespace* n = factory.NewNamespace(&root);
    PCppNamespace* m = factory.NewNamespace(&root);
    n->SetParent(m);
    EXPECT_EQ(root.Namespaces().GetCount(), 1);
    EXPECT_EQ(m->Namespaces().GetAt(0), n);
}

TEST(CppCodeModelTest, ATypeDefDoesNotOwnItsDefinedType)
{
    PCodeModelFactory factory;
    auto root = std::make_unique<PCppNamespace>();
    PCppClassType* cls = factory.NewClass(root.get());
    PCppTypeDef* first = factory.NewTypeDef(root.get());
    PCppTypeDef* second = factory.NewTypeDef(root.get());
    first->SetDefinedType(cls);
    second->SetDefinedType(cls);
    EXPECT_EQ(cls->DefiningTypeDefs().size(), 2u);
    // Root, class and two typedefs make 4; walking on from a typedef into its defined type would
    // count the class again.
    EXPECT_EQ(CountElements(*root), 4);
    // Destroying the whole tree, type and typedefs in either order, leaves nothing
    // dangling (the sanitizer build checks).
    root.reset();
}

} // namespace
} // namespace kestrum
