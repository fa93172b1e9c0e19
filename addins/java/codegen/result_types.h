#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wendrel {

// A method's result as Java compares it with the result of a method it overrides or
// implements: void, a type the model declares (a class, interface or enumeration), or a type
// named by text, each with its dimensions.
struct TJavaResult {
    enum class TKind { Void, Text, Element };
    TKind Kind = TKind::Void;
    // Text: the type's name without blanks or type arguments, "java.lang." left out before a
    // class's name (the short name means the same type); Element: the type's Java name.
    std::string Name;
    // Text: the type arguments, each without blanks; none for a raw or plain type.
    std::vector<std::string> Arguments;
    // Text no rule here reads (an annotation, a member type of a parameterized type): it is
    // never refused.
    bool Opaque = false;
    int Dimensions = 0;
    // Element: its identity and own name; whether it is an enumeration (whose supertypes Java
    // adds); and the types the model puts above it, once read.
    const void* Id = nullptr;
    std::string SimpleName;
    bool Enumeration = false;
    struct TSupertype {
        const void* Id = nullptr;
        std::string Name, SimpleName;
    };
    std::vector<TSupertype> Supertypes;
    bool SupertypesRead = false;
    // As the model writes it, for messages.
    std::string Shown = "void";
};

// Whether two names, each without blanks or type arguments, may name one type: they are equal,
// or one is a qualified name that ends with the other after a dot.
bool SameTypeName(std::string_view one, std::string_view other);

// A result named by text, with `dimensions` more pairs of brackets than the text writes.
TJavaResult JavaResultText(std::string_view text, int dimensions = 0);

// Whether javac refuses a method whose result is `overriding` as an override or implementation
// of one whose result is `overridden`: the two are not the same type and the first is no
// subtype of the second. Answers true only where the model makes that certain: a name the
// model does not declare may be a type variable or a type whose supertypes are unknown here,
// and is refused only where no type can stand in its place (a primitive type, void, an array
// against a class, a final class of java.lang against another type).
bool ResultRefused(const TJavaResult& overriding, const TJavaResult& overridden);

} // namespace wendrel
