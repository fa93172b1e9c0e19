#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nuvrek::testing {

// Writes the text of a legacy object stream the way the earlier product laid it out: one
// keyword and value per line, objects opened by "object <class> <id>" and closed by "end".
class TStreamWriter {
public:
    TStreamWriter& Integer(int64_t value) { return Line("integer " + std::to_string(value)); }
    TStreamWriter& String(std::string_view value)
    {
        std::string quoted = "string \"";
        for (const char c : value) {
            quoted += c;
            if (c == '"')
                quoted += '"';
        }
        return Line(quoted + "\"");
    }
    TStreamWriter& Boolean(bool value) { return Line(value ? "boolean TRUE" : "boolean FALSE"); }
    TStreamWriter& Real(std::string_view value) { return Line("real " + std::string(value)); }
    TStreamWriter& Char(std::string_view value) { return Line("char " + std::string(value)); }
    TStreamWriter& Begin(std::string_view className, int id)
    {
        return Line("object " + std::string(className) + " " + std::to_string(id));
    }
    TStreamWriter& End() { return Line("end"); }
    TStreamWriter& Reference(std::string_view className, int id)
    {
        return Line("reference " + std::string(className) + " " + std::to_string(id));
    }
    TStreamWriter& Nil() { return Line("nil"); }
    TStreamWriter& Raw(std::string_view text) { return Line(text); }
    const std::string& GetText() const { return FText; }

private:
    TStreamWriter& Line(std::string_view line)
    {
        FText.append(line);
        FText.append("\r\n");
        return *this;
    }

    std::string FText;
};

} // namespace nuvrek::testing
