/*
 * Checks the two functions that refuse a name already in use, one asked through the namespace, the
 * other through the classifier to be named. Both raise ENameConflict, but they differ in which
 * owned elements they compare. Tables of names run against one small namespace show that
 * difference, and the last test covers where the text of the error comes from.
 */
#include "nls/messages/message_table.h"
#include "umlmodel/testing/uml_model_fixture.h"
#include "umlmodel/uml_name_conflict.h"

#include <string>

namespace {

// Namespace N owns class A, package Pkg, subsystem Sub, model Mdl, interface I and a
// dependency named Dep.
class UMLNameConflictTest : public UMLModelTest {
protected:
    void SetUp() override
    {
        UMLModelTest::SetUp();
        N = New<PUMLPackage>("UMLPackage");
        N->SetName("N");
        A = Owned<PUMLClass>("UMLClass", "A");
        Owned<PUMLPackage>("UMLPackage", "Pkg");
        Owned<PUMLSubsystem>("UMLSubsystem", "Sub");
        Owned<PUMLModel>("UMLModel", "Mdl");
        Owned<PUMLInterface>("UMLInterface", "I");
        Owned<PUMLDependency>("UMLDependency", "Dep");
    }

    template <class T> T* Owned(const std::string& metaClassName, const std::string& name)
    {
        T* element = New<T>(metaClassName);
        element->SetName(name);
        // Each element joins the end of N's owned elements, so Dep, made last in SetUp, is the
        // last one. A later test fetches it by that position.
        element->SetNamespace(N);
        return element;
    }

    PUMLPackage* N = nullptr;
    PUMLClass* A = nullptr;
};

TEST_F(UMLNameConflictTest, NamespaceComparesItsClassifiersButNotItsPackages)
{
    // Names compare exactly: "a" and "A " are free beside "A". Pkg, Sub, Mdl and Dep are owned by
    // N as well, yet their names do not count here.
    const struct {
        const char* Name;
        bool Raises;
    } cases[] = { { "A", true }, { "I", true }, { "a", false }, { "A ", false }, { "Pkg", false },
        { "Sub", false }, { "Mdl", false }, { "Dep", false }, { "", false }, { "B", false } };
    for (const auto& row : cases) {
        if (row.Raises)
            EXPECT_THROW(CheckNamespaceNameConflict(N, row.Name), ENameConflict) << row.Name;
        else
            EXPECT_NO_THROW(CheckNamespaceNameConflict(N, row.Name)) << row.Name;
    }
    auto* empty = New<PUMLPackage>("UMLPackage");
    EXPECT_NO_THROW(CheckNamespaceNameConflict(empty, ""));
    EXPECT_NO_THROW(CheckNamespaceNameConflict(nullptr, "A"));
}

TEST_F(UMLNameConflictTest, ClassifierComparesEverySiblingAndItself)
{
    // "A" is the class's own name and still raises, so a caller that sets an unchanged name gets a
    // conflict too. Pkg, Sub and Dep count here, unlike in the check by namespace.
    const struct {
        const char* Name;
        bool Raises;
    } cases[] = { { "A", true }, { "Pkg", true }, { "Sub", true }, { "Dep", true }, { "I", true },
        { "a", false }, { "B", false }, { "", false } };
    for (const auto& row : cases) {
        if (row.Raises)
            EXPECT_THROW(CheckClassifierNameConflict(A, row.Name), ENameConflict) << row.Name;
        else
            EXPECT_NO_THROW(CheckClassifierNameConflict(A, row.Name)) << row.Name;
    }
}

TEST_F(UMLNameConflictTest, ClassifierCheckPassesOverWhatItCannotCompare)
{
    auto* dependency = dynamic_cast<PUMLDependency*>(N->GetOwnedElementAt(N->GetOwnedElementCount() - 1));
    // Has no namespace and so no siblings; even its own name passes.
    auto* homeless = New<PUMLClass>("UMLClass");
    homeless->SetName("A");
    EXPECT_NO_THROW(CheckClassifierNameConflict(dependency, "A"));
    EXPECT_NO_THROW(CheckClassifierNameConflict(homeless, "A"));
    EXPECT_NO_THROW(CheckClassifierNameConflict(nullptr, "A"));
}

TEST_F(UMLNameConflictTest, MessageComesFromTheMessageTable)
{
    try {
        CheckNamespaceNameConflict(N, "A");
        FAIL() << "no conflict raised";
    } catch (const ENameConflict& error) {
        EXPECT_STREQ(error.what(), "중복된 이름은 사용할 수 없습니다.");
    }
    // The destructor restores the table on every way out, including the early return of FAIL.
    // Otherwise the replaced text would stay for later tests in the same process.
    struct TableScope {
        ~TableScope() { ResetMessageTable(); }
    } restore;
    SetMessageText(TMessageKey::ERR_NAME_CONFLICT, "Name taken.");
    try {
        CheckClassifierNameConflict(A, "Pkg");
        FAIL() << "no conflict raised";
    } catch (const ENameConflict& error) {
        EXPECT_STREQ(error.what(), "Name taken.");
    }
}

} // namespace
