/*
 * Turns the documentation held on model elements into JavaDoc comments written to a string writer.
 * An element's text becomes one block, while an operation's block goes on with aligned @param
 * entries and a @return entry gathered from its parameters. The entries are laid out as plain
 * lines first, and each line passes through JavaDocText only as it is written, so columns are
 * measured on the unescaped text. Both writing methods return whether they wrote a comment, and
 * without documentation FCreateEmptyJavaDoc decides between an empty comment and none.
 */
#include "addins/java/codegen/java_doc_writer.h"

#include "addins/java/codegen/comment_text.h"

#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_parameter.h"
#include "platform/rtl/strings.h"

#include <algorithm>

namespace wendrel {

namespace MC = MORVANE::Client;

namespace {

bool IsReturn(const MC::UMLParameter& parameter)
{
    return parameter.GetDirectionKind() == MORVANE::pdkReturn;
}

void WriteDocumentationLines(kit::PStringWriter& writer, const std::string& documentation)
{
    // The space after the star also keeps a line that starts with "/" from closing the comment,
    // which escaping line by line would not catch.
    for (const std::string& line : SplitLines(documentation))
        writer.WriteLineFmt(" * %s", JavaDocText(line));
}

} // namespace

// Counts code points, not columns on screen: "é" is two bytes in UTF-8, the second a continuation
// byte, and counts as 1.
int CharacterCount(const std::string& text)
{
    // Continuation bytes of UTF-8 do not start a character.
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool PJavaDocWriter::WriteElementJavaDoc(kit::PStringWriter& writer, const MC::Model& element) const
{
    const std::string documentation = element.GetDocumentation();
    if (!documentation.empty()) {
        writer.WriteLine("/**");
        WriteDocumentationLines(writer, documentation);
        writer.WriteLine("**/");
        return true;
    }
    if (FCreateEmptyJavaDoc) {
        writer.WriteLine("/** */");
        return true;
    }
    return false;
}

bool PJavaDocWriter::WriteOperationJavaDoc(
    kit::PStringWriter& writer, const MC::UMLOperation& operation) const
{
    const std::string documentation = operation.GetDocumentation();
    std::vector<MC::UMLParameter> parameters;
    MC::UMLParameter returnParameter;
    bool anyDocumented = !documentation.empty();
    int width = 0;
    // One pass has to finish before anything is written: the column width depends on the longest
    // name, and documentation on any single parameter is enough for a full comment.
    for (const MC::UMLParameter& parameter : operation.Parameters()) {
        anyDocumented = anyDocumented || !parameter.GetDocumentation().empty();
        if (IsReturn(parameter)) {
            // Of several return parameters the last one counts.
            returnParameter = parameter;
        } else {
            parameters.push_back(parameter);
            width = std::max(width, CharacterCount(parameter.GetName()));
        }
    }
    if (!anyDocumented) {
        if (!FCreateEmptyJavaDoc)
            return false;
        writer.WriteLine("/** */");
        return true;
    }
    writer.WriteLine("/**");
    WriteDocumentationLines(writer, documentation);
    if (!parameters.empty()) {
        writer.WriteLine(" *");
        // Once the comment is written, undocumented parameters are listed too, by name alone.
        for (const MC::UMLParameter& parameter : parameters)
            for (const std::string& line : ParamDocText(parameter, width))
                writer.WriteLineFmt(" * %s", JavaDocText(line));
    }
    // Stays unset when the operation has no return parameter.
    if (returnParameter && !returnParameter.GetDocumentation().empty()) {
        writer.WriteLine(" *");
        for (const std::string& line : ReturnDocText(returnParameter))
            writer.WriteLineFmt(" * %s", JavaDocText(line));
    }
    writer.WriteLine("**/");
    return true;
}

std::vector<std::string> PJavaDocWriter::ParamDocText(const MC::UMLParameter& parameter, int width)
{
    const std::string name = parameter.GetName();
    std::vector<std::string> lines { "@param    " + name };
    const std::vector<std::string> documentation = SplitLines(parameter.GetDocumentation());
    if (documentation.empty())
        return lines;
    // At least two spaces follow the name, even one longer than the given width.
    const int padding = std::max(0, width - CharacterCount(name)) + 2;
    lines.front() += std::string(static_cast<size_t>(padding), ' ') + documentation.front();
    // The 12 is the 10 characters of "@param    " plus the two spaces after the name column. With
    // width 5 and the name "id", the first line has 10 + 2 + 5 = 17 characters before its text,
    // and later lines are indented by 5 + 12 = 17.
    for (size_t i = 1; i < documentation.size(); ++i)
        lines.push_back(std::string(static_cast<size_t>(width) + 12, ' ') + documentation[i]);
    return lines;
}

std::vector<std::string> PJavaDocWriter::ReturnDocText(const MC::UMLParameter& parameter)
{
    const std::vector<std::string> documentation = SplitLines(parameter.GetDocumentation());
    std::vector<std::string> lines { "@return  "
        + (documentation.empty() ? std::string() : documentation.front()) };
    // Nine spaces match the length of "@return  ".
    for (size_t i = 1; i < documentation.size(); ++i)
        lines.push_back(std::string(9, ' ') + documentation[i]);
    return lines;
}

} // namespace wendrel
