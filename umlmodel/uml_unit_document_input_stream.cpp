/*
 * Reads the header's list of sub-units into a table of texts and creates the unit document for the
 * body; owner and index are stored without being checked.
 */
#include "umlmodel/uml_unit_document_input_stream.h"

#include "framework/persistence/object_xml_text.h"
#include "umlmodel/uml_unit_document.h"

namespace {

// Folds a missing text or attribute into an empty one, so each row has all three values.
std::string Value(std::optional<std::string> text)
{
    return UnescapeXmlValue(std::move(text).value_or(""));
}

} // namespace

// ReadHeader fills rows by position, so its values must keep the order of the columns named here.
PUMLUnitDocumentInputStream::PUMLUnitDocumentInputStream(
    const std::string& fileName, PReferenceResolver* resolver)
    : PUMLDocumentInputStream(fileName, resolver)
    , FSubUnitTable({ "FileName", "Owner", "Index" })
{
}

PObjectPtr<PDocument> PUMLUnitDocumentInputStream::CreateDocument()
{
    CheckDocumentElement("UMLPackage", "UMLProject");
    return PObjectPtr<PDocument>(new PUMLUnitDocument);
}

void PUMLUnitDocumentInputStream::ReadHeader(const XmlElement& header)
{
    // Emptied so that a repeated read does not add to old rows.
    FSubUnitTable.Clear();
    // Element children only: layout and comments between the lines make no rows.
    for (const XmlElement& line : header.FindChild("SUBUNITS").Children())
        FSubUnitTable.AddRow(
            { Value(line.Text()), Value(line.Attribute("owner")), Value(line.Attribute("index")) });
}
