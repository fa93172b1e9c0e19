# Writes OUTPUT, a source defining sorvik::MorvaneTypeLibraryText() with the text of INPUT.
file(READ "${INPUT}" text HEX)
string(LENGTH "${text}" length)
set(body "")
set(position 0)
# As byte values: a raw string literal would be bounded by what the text may contain.
while(position LESS length)
    string(SUBSTRING "${text}" ${position} 4096 chunk)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," chunk "${chunk}")
    string(APPEND body "${chunk}\n")
    math(EXPR position "${position} + 4096")
endwhile()
file(WRITE "${OUTPUT}.tmp" "// Generated from morvane_type_library.json at build time.
#include \"addins/patterns/patterns/type_library_text.h\"

namespace sorvik {
namespace {
const unsigned char kText[] = {
${body}0 };
} // namespace
std::string_view MorvaneTypeLibraryText() { return std::string_view(reinterpret_cast<const char*>(kText), sizeof kText - 1); }
} // namespace sorvik
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
