// The reader over headers nobody here wrote: the installed Qt and libstdc++ headers.
#include "addins/cpp/reverse/codemodel/code_model_builder.h"
#include "addins/cpp/reverse/tests/named_part.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kestrum {
namespace {

const std::filesystem::path kQtCore = "/usr/include/x86_64-linux-gnu/qt6/QtCore";

using kestrum::testing::Named;

// Types() also holds enumerations, so the cast yields null both when no type has the name and when
// the first one found is not a class. A failing ASSERT_NE on the result can mean either.
PCppClassType* ClassNamed(const PCppNamespace& scope, std::string_view name)
{
    return dynamic_cast<PCppClassType*>(Named(scope.Types(), name));
}

class RealHeadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp returns at once and keeps the test body from running. The check
        // guards each test of this fixture, the libstdc++ one included.
        if (!std::filesystem::exists(kQtCore / "qstring.h"))
            GTEST_SKIP() << "the Qt headers are not installed";
        Root.SetGlobal(true);
        Builder.SetRootNamespace(&Root);
        // The callbacks only gather text. A test compares Failed with the empty string and streams
        // Messages as the explanation when they differ.
        Builder.OnMessage = [this](const std::string& text) { Messages += text + "\n"; };
        Builder.OnFileFailed = [this](int, int, const std::string& file) { Failed += file + "\n"; };
    }

    // Declared before Builder, which keeps a pointer to it: members are destroyed in reverse
    // order, so the namespace outlives the builder.
    PCppNamespace Root;
    PCodeModelBuilder Builder;
    std::string Messages;
    std::string Failed;
};

TEST_F(RealHeadersTest, FindsQtClassesTheirBasesMembersAndParameters)
{
    // All three headers go into one Build under the same Root, so the lookups below start from a
    // single namespace.
    for (const char* file : { "qstring.h", "qobject.h", "qabstractitemmodel.h" })
        Builder.AddFile((kQtCore / file).string());
    Builder.Build();
    EXPECT_EQ(Failed, "") << Messages;

    PCppClassType* string = ClassNamed(Root, "QString");
    ASSERT_NE(string, nullptr);
    // A lower bound still holds when a Qt release adds members, where an exact count would not.
    EXPECT_GT(string->FunctionMembers().GetCount(), 200);
    const PCppFunctionMember* size = Named(string->FunctionMembers(), "size");
    ASSERT_NE(size, nullptr);
    EXPECT_TRUE(size->IsConst());
    EXPECT_EQ(size->GetReturnType(), "qsizetype");
    // Access is a number: 3 is public and 2 protected, the same codes that
    // PModelTranslator::MapVisibility reads.
    EXPECT_EQ(size->GetAccess(), 3);
    const PCppFunctionMember* ctor = Named(string->FunctionMembers(), "QString");
    ASSERT_NE(ctor, nullptr);
    EXPECT_TRUE(ctor->IsConstructor());
    EXPECT_NE(Named(string->NestedTypes(), "SectionFlag"), nullptr);

    PCppClassType* object = ClassNamed(Root, "QObject");
    ASSERT_NE(object, nullptr);
    // A macro call in a class body is kept as a function member in source order, so Q_OBJECT sits
    // at 0 and the first Q_PROPERTY at 1.
    const PCppFunctionMember* objectMacro = object->FunctionMembers().GetAt(0);
    EXPECT_TRUE(objectMacro->IsMacro());
    EXPECT_EQ(objectMacro->GetName(), "Q_OBJECT");
    const PCppFunctionMember* property = object->FunctionMembers().GetAt(1);
    EXPECT_EQ(property->GetName(), "Q_PROPERTY");
    ASSERT_EQ(property->Parameters().GetCount(), 1);
    // The whole macro argument is one parameter name. "QString objectName" is 7 + 1 + 10 = 18
    // characters, so the cut drops the READ and WRITE clauses behind it.
    EXPECT_EQ(property->Parameters().GetAt(0)->GetName().substr(0, 18), "QString objectName");
    const PCppFunctionMember* setParent = Named(object->FunctionMembers(), "setParent");
    ASSERT_NE(setParent, nullptr);
    ASSERT_EQ(setParent->Parameters().GetCount(), 1);
    EXPECT_EQ(setParent->Parameters().GetAt(0)->GetTypeName(), "QObject");
    EXPECT_EQ(setParent->Parameters().GetAt(0)->GetPointerForm(), "*");
    const PCppFunctionMember* event = Named(object->FunctionMembers(), "event");
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->IsVirtual());
    const PCppDataMember* d = Named(object->DataMembers(), "d_ptr");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetTypeName(), "QScopedPointer<QObjectData>");
    EXPECT_EQ(d->GetAccess(), 2);

    PCppClassType* model = ClassNamed(Root, "QAbstractItemModel");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Bases().GetCount(), 1);
    EXPECT_EQ(model->Bases().GetAt(0)->GetName(), "QObject");
    EXPECT_EQ(model->Bases().GetAt(0)->GetAccess(), 3);
    const PCppFunctionMember* rowCount = Named(model->FunctionMembers(), "rowCount");
    ASSERT_NE(rowCount, nullptr);
    EXPECT_TRUE(rowCount->IsPureVirtual());
    EXPECT_TRUE(rowCount->IsConst());
    EXPECT_EQ(rowCount->GetReturnType(), "int");
    ASSERT_EQ(rowCount->Parameters().GetCount(), 1);
    // One declaration, "const QModelIndex &parent = QModelIndex()", is split into type name, const
    // flag, pointer form, name and default value, each checked on its own.
    const PCppParameter* parent = rowCount->Parameters().GetAt(0);
    EXPECT_EQ(parent->GetTypeName(), "QModelIndex");
    EXPECT_TRUE(parent->IsConst());
    EXPECT_EQ(parent->GetPointerForm(), "&");
    EXPECT_EQ(parent->GetName(), "parent");
    EXPECT_EQ(parent->GetDefaultValue(), "QModelIndex()");
    PCppClassType* index = ClassNamed(Root, "QModelIndex");
    ASSERT_NE(index, nullptr);
    EXPECT_NE(Named(index->FunctionMembers(), "row"), nullptr);
}

TEST_F(RealHeadersTest, ReadsLibstdcxxContainers)
{
    std::filesystem::path vector;
    // The directory below /usr/include/c++ is named by compiler version, so it is searched for.
    // With several installed, the one visited last wins, and the iterator's order is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/include/c++"))
        if (std::filesystem::exists(entry.path() / "bits/stl_vector.h"))
            vector = entry.path() / "bits/stl_vector.h";
    if (vector.empty())
        GTEST_SKIP() << "libstdc++ headers are not installed";
    Builder.AddFile(vector.string());
    Builder.Build();
    EXPECT_EQ(Failed, "") << Messages;
    // The variable hides the namespace for a bare "std" only; lookup of a name before "::" ignores
    // variables.
    const PCppNamespace* std = Named(Root.Namespaces(), "std");
    ASSERT_NE(std, nullptr);
    PCppClassType* vec = ClassNamed(*std, "vector");
    ASSERT_NE(vec, nullptr);
    ASSERT_NE(vec->GetTemplate(), nullptr);
    EXPECT_EQ(vec->GetTemplate()->Parameters().GetAt(0)->GetName(), "_Tp");
    ASSERT_EQ(vec->Bases().GetCount(), 1);
    EXPECT_EQ(vec->Bases().GetAt(0)->GetName(), "_Vector_base<_Tp, _Alloc>");
    EXPECT_EQ(vec->Bases().GetAt(0)->GetAccess(), 2);
    EXPECT_NE(Named(vec->FunctionMembers(), "push_back"), nullptr);
    EXPECT_NE(Named(vec->TypeDefs(), "iterator"), nullptr);
}

} // namespace
} // namespace kestrum
