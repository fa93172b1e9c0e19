// Any bytes as a petal file: the lexer scans them to the end, and the reader parses them and,
// when they parse, makes and fills the object model (a design only when the file has one),
// without a crash, a hang or a leak, and with a syntax error (line and column within the
// input) when they do not.
#include "addins/petal_import/petal/petal_lexer.h"
#include "addins/petal_import/petal/petal_objects.h"
#include "addins/petal_import/petal/petal_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    ilvaset::TPetalLexer lexer(input);
    int64_t last = -1;
    for (ilvaset::TPetalToken token = lexer.Next(); token != ilvaset::TPetalToken::End;
         token = lexer.Next()) {
        Check(lexer.GetPos() > last && lexer.GetPos() <= static_cast<int64_t>(size));
        last = lexer.GetPos();
        if (token == ilvaset::TPetalToken::Error)
            break;
    }

    ilvaset::RPetalDocument document;
    ilvaset::RPetalReader reader(document);
    size_t messages = 0;
    reader.OnError = [&](ilvaset::RPetalReader&, const std::string& message) {
        Check(!message.empty());
        ++messages;
    };
    const bool read = reader.ReadPetalText(std::string(input));
    if (const ilvaset::TPetalSyntaxError* error = reader.GetBuilder().GetSyntaxError()) {
        Check(!read && messages > 0);
        Check(error->Line >= 1 && error->Column >= 1 && error->Pos <= static_cast<int64_t>(size));
        Check(!document.GetPetal() && !document.GetDesign());
    }
    if (read) {
        // A controlled unit's own file holds a package where the design stands: its document
        // has a header and no design.
        const ilvaset::NObject* second = reader.GetBuilder().GetDesign().GetObject();
        Check(document.GetPetal() && second);
        Check((document.GetDesign() != nullptr) == (second->GetTypeName() == "Design"));
    }
    return 0;
}
