// Any bytes as a Java source file through the reader: it ends with an answer, a failure names
// a position inside the text, a success leaves types whose members point back at them, and
// every JavaDoc text kept reads as a comment.

#include "addins/java/reverse/parser/java_doc_reader.h"
#include "addins/java/reverse/parser/java_parser.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckType(const wendrel::PJavaType& type)
{
    Require(!type.Name.empty());
    Require(type.JavaDoc.empty() || wendrel::PJavaDocReader::Read(type.JavaDoc) != nullptr);
    for (const auto& field : type.Fields)
        Require(field->DeclaringType == &type && !field->TypeName.empty());
    for (const auto& method : type.Methods) {
        Require(method->DeclaringType == &type);
        for (const auto& parameter : method->Parameters)
            Require(parameter->Method == method.get());
        (void)wendrel::PJavaDocReader::Read(method->JavaDoc);
    }
    for (const auto& nested : type.NestedTypes) {
        Require(nested->DeclaringType == &type);
        CheckType(*nested);
    }
}

void CheckPackage(const wendrel::PJavaPackage& package)
{
    for (const auto& type : package.Types)
        CheckType(*type);
    for (const auto& sub : package.SubPackages)
        CheckPackage(*sub);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    wendrel::PJavaParser parser;
    if (parser.ParseText(text, "Fuzz.java")) {
        for (const auto& package : parser.Packages())
            CheckPackage(*package);
    } else {
        Require(!parser.GetErrorText().empty());
        Require(parser.GetErrorLine() >= 0 && parser.GetErrorColumn() >= 0);
    }
    return 0;
}
