/*
 * Reads a project file on top of the unit reader, which handles the sub-unit section, and adds the
 * list of profile names.
 */
#include "umlmodel/uml_project_document_input_stream.h"

#include "framework/persistence/object_xml_text.h"
#include "umlmodel/uml_project_document.h"

PObjectPtr<PDocument> PUMLProjectDocumentInputStream::CreateDocument()
{
    CheckDocumentElement("UMLProject");
    return PObjectPtr<PDocument>(new PUMLProjectDocument);
}

void PUMLProjectDocumentInputStream::ReadHeader(const XmlElement& header)
{
    PUMLUnitDocumentInputStream::ReadHeader(header);
    // Cleared so that a repeated read does not add to the names of the earlier one.
    FProfileList.clear();
    // Duplicates are kept, and a line without text gives an empty name.
    for (const XmlElement& line : header.FindChild("PROFILES").Children())
        FProfileList.push_back(UnescapeXmlValue(line.Text().value_or("")));
}
