#pragma once

#include <string>
#include <string_view>

class PElement;

// Where an element's generic save writes its slots. A writer leaves out a value equal to
// its default. Objects are written nested (composite ends); references by identity.
class PObjectWriter {
public:
    virtual ~PObjectWriter() = default;

    virtual void WriteInteger(std::string_view name, int value, int defaultValue) = 0;
    virtual void WriteBoolean(std::string_view name, bool value, bool defaultValue) = 0;
    virtual void WriteReal(std::string_view name, double value, double defaultValue) = 0;
    virtual void WriteString(std::string_view name, const std::string& value, const std::string& defaultValue)
        = 0;
    virtual void WriteObject(std::string_view name, PElement* object, PElement* defaultObject) = 0;
    virtual void WriteReference(std::string_view name, PElement* target, PElement* defaultTarget) = 0;
    // Enumeration and data-type values, in their own text form.
    virtual void WriteUserDefined(std::string_view typeName, std::string_view name, const std::string& value,
        const std::string& defaultValue)
        = 0;
};
