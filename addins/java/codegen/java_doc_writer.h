#pragma once

#include "addins/kit/text/string_writer.h"

#include <string>
#include <vector>

namespace MORVANE::Client {
class Model;
class UMLOperation;
class UMLParameter;
} // namespace MORVANE::Client

namespace wendrel {

// The JavaDoc comments of the Java code generator, from the model's documentation: one line
// "/**", the documentation lines after " * ", and "**/"; an operation adds its parameters'
// @param lines and its return parameter's @return lines. Without documentation, the empty
// comment "/** */" when empty comments are asked for, else nothing.
class PJavaDocWriter {
public:
    bool GetCreateEmptyJavaDoc() const { return FCreateEmptyJavaDoc; }
    void SetCreateEmptyJavaDoc(bool value) { FCreateEmptyJavaDoc = value; }

    // A class, interface, attribute or far association end. Answers whether a comment (a full
    // or an empty one) was written.
    bool WriteElementJavaDoc(kit::PStringWriter& writer, const MORVANE::Client::Model& element) const;
    bool WriteOperationJavaDoc(
        kit::PStringWriter& writer, const MORVANE::Client::UMLOperation& operation) const;

    // "@param    name", the documentation starting `width` + 12 characters after the tag, each
    // further line indented as far.
    static std::vector<std::string> ParamDocText(const MORVANE::Client::UMLParameter& parameter, int width);
    // "@return  " and the documentation, each further line indented by 9 blanks.
    static std::vector<std::string> ReturnDocText(const MORVANE::Client::UMLParameter& parameter);

private:
    bool FCreateEmptyJavaDoc = false;
};

// The number of characters of a UTF-8 text.
int CharacterCount(const std::string& text);

} // namespace wendrel
