#pragma once

#include "platform/rtl/exceptions.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

enum class TIdentifierLanguage { Cpp, CSharp, Java };

// Whether the UTF-8 text is one identifier of the language, as its compilers take it (keywords
// are the generators' own affair):
// - C++: ASCII letters, digits and "_", and beyond ASCII the characters that both the ranges
//   C++11 to C++20 allow and the identifier classes of Unicode (XID_Start first, XID_Continue
//   after) take, so that g++ of any of those standards reads the name; Korean names pass.
// - C#: a letter (Lu, Ll, Lt, Lm, Lo) or letter number (Nl) or "_" first, then also decimal
//   digits, connectors and combining marks, all in the basic plane.
// - Java: what Character.isJavaIdentifierStart and isJavaIdentifierPart take ("$" and currency
//   symbols among them), without the characters Java ignores.
// For C# and Java a character counts only with a class Unicode 3.2 gave it too, since their
// compilers read names by the Unicode of their own runtime. Format characters (a right-to-left
// override, a zero width joiner), which C# and Java accept and drop, count as not an identifier
// in any language: they make code read other than it compiles. The Unicode classes are those of
// the version in generated/identifier_classes.inc; invalid UTF-8 is no identifier.
bool IsIdentifier(std::string_view name, TIdentifierLanguage language);

// The name for a message: control characters written "\xNN" (as VisibleText does) and format
// characters "\uNNNN", so that a right-to-left override shows instead of turning the message.
std::string VisibleName(std::string_view name);

// The names a generator refuses while it writes one element, each told once, so that the element
// fails naming all of them and not only the first.
class TNameRefusals {
public:
    // A refusal already held is not added again.
    void Add(std::string message);
    bool IsEmpty() const { return FMessages.empty(); }
    const std::vector<std::string>& GetMessages() const { return FMessages; }
    void Clear() { FMessages.clear(); }
    // Raises Exception with every refusal, one a line (CR LF), and `also` after them, when it
    // holds any; empties the list either way.
    void RaiseAny(std::string_view also = {});
    // Runs `step`, which may add refusals. When it fails, the refusals held are raised with its
    // message after them; when none are held, its own exception goes on.
    template <class TStep> void Gather(TStep&& step)
    {
        try {
            std::forward<TStep>(step)();
        } catch (const Exception& error) {
            RaiseAny(error.Message());
            throw;
        }
    }

private:
    std::vector<std::string> FMessages;
};

} // namespace kit
