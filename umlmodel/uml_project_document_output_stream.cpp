/*
 * Extends the unit file's header with a section of profile names, which the project reader takes
 * back in the same order.
 */
#include "umlmodel/uml_project_document_output_stream.h"

#include "framework/persistence/object_xml_text.h"
#include "umlmodel/uml_project_document.h"

std::string PUMLProjectDocumentOutputStream::GetRootName() const
{
    return "PROJECT";
}

void PUMLProjectDocumentOutputStream::WriteHeader(PDocument& document)
{
    PUMLUnitDocumentOutputStream::WriteHeader(document);
    AddLine("<KVR:PROFILES>");
    // A document of another class still gets the section, with no entries in it.
    if (const auto* project = dynamic_cast<const PUMLProjectDocument*>(&document))
        for (int i = 0; i < project->GetIncludedProfileCount(); ++i)
            AddLine("<KVR:PROFILE>" + EscapeXmlValue(project->GetIncludedProfileAt(i)) + "</KVR:PROFILE>");
    AddLine("</KVR:PROFILES>");
}
