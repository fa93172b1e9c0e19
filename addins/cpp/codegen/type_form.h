#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrum {

// How two written types compare: one type for C++, two, or not to be told here (a name the
// generator does not see declared may be an alias of any type).
enum class TTypeMatch { Same, Differ, Unknown };

// What the written code brings into scope from the standard library: the names of namespace
// std that a using-directive or using-declarations of the default include let it write bare.
struct TTypeScope {
    bool AllOfStd = false;
    std::vector<std::string> StdNames;

    // The using lines of a text of code ("using namespace std;", "using std::string;").
    static TTypeScope Of(std::string_view code);
};

// A C++ type as the model writes it (a type text, or a classifier with the pointer text after
// it) in a form every spelling of one type shares: blanks, the order of a fundamental type's
// words and of const and volatile among the specifiers, "unsigned" for "unsigned int", "long"
// for "long int", ">>" closing two template argument lists, a leading "::", "class", "struct"
// or "typename" before a name, and a name of namespace std written bare where a using brings
// it make no difference. A text it cannot read (a function type, decltype) compares as Unknown
// with anything but its own spelling.
class TTypeForm {
public:
    enum class TBase { Unread, Fundamental, Named, Classifier };
    struct TDeclarator {
        char Kind = '*'; // '*', '&', 'r' (&&) or '['
        bool Const = false;
        bool Volatile = false;
        std::string Bound; // of an array
        bool operator==(const TDeclarator&) const = default;
    };
    struct TArgument;

    static TTypeForm Read(std::string_view text, const TTypeScope& scope);
    // A classifier of the model by its identity (`alias` when it is a typedef, `isClass` when a
    // class or interface) followed by the declarator text ("*", "&", "* const").
    static TTypeForm OfClassifier(
        const void* id, bool alias, bool isClass, std::string_view declarators, const TTypeScope& scope);

    // The same for two spellings of one type.
    const std::string& Key() const { return FKey; }
    // Without the const and volatile of the type itself, which a parameter taken by value does
    // not carry into its function's type.
    TTypeForm WithoutOwnQualifiers() const;

    static TTypeMatch Compare(const TTypeForm& one, const TTypeForm& other);

    // Of a pointer or reference (one level) to a class of the model: the class's identity, else null.
    const void* ReferredClass() const;
    // Whether `narrower`, a pointer or reference to a class of the model derived from this one's
    // class (as the caller has found), may stand as an override's result in place of this: the
    // same declarator, its class qualified no more than this one's.
    bool TakesCovariant(const TTypeForm& narrower) const;

private:
    friend class TTypeReader;
    // Whether a name in it may be an alias the generator does not see: then only the same
    // spelling tells anything.
    bool MayAlias() const;
    static TTypeMatch CompareArguments(const TTypeForm& one, const TTypeForm& other);
    void MakeKey();

    TBase FBase = TBase::Unread;
    // A fundamental type's words as one spelling, or a name qualified as the code means it.
    std::string FName;
    // A name of the standard library known to be a class (or class template), never an alias of
    // another type but the class it is.
    bool FKnownClass = false;
    const void* FClassifier = nullptr;
    bool FAlias = false;
    bool FClass = false;
    bool FConst = false;
    bool FVolatile = false;
    // Of the last part of the name.
    std::vector<TArgument> FArguments;
    // Innermost first, as written left to right.
    std::vector<TDeclarator> FDeclarators;
    std::string FKey;
};

// A template argument: a type, or an expression (its tokens as one spelling).
struct TTypeForm::TArgument {
    bool IsType = true;
    TTypeForm Type;
    std::string Expression;
};

} // namespace kestrum
