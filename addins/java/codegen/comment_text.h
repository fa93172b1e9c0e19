#pragma once

#include <string>
#include <string_view>

// Free text in the comments of generated Java. The language decodes "\u" escapes before
// anything else, in comments too: javac refuses a file with a backslash, "u" and no four hex
// digits after it, and a decoded escape may end a comment.
namespace wendrel {

// The model's documentation in a JavaDoc comment: every backslash that would start an escape
// becomes "\u005c" (a backslash that starts none), so the comment reads back as the text the
// model holds; and "*/", which would end the comment, becomes "*&#47;", which JavaDoc shows as
// the same two characters.
std::string JavaDocText(std::string_view text);

// A header comment, Java text of the user's own: only a backslash that would start an escape
// javac refuses becomes "\u005c".
std::string HeaderCommentText(std::string_view text);

} // namespace wendrel
