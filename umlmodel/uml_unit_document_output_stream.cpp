/*
 * Writes a unit file whose header has one line per sub-unit and whose body leaves out the root
 * element's link to its namespace. That link is recorded in the parent document's header instead,
 * as the owner's GUID and an index. WriteBody notes the root before the base class writes, because
 * FilterSlot compares objects with it.
 */
#include "umlmodel/uml_unit_document_output_stream.h"

#include "framework/persistence/object_xml_text.h"
#include "platform/rtl/conversions.h"
#include "umlmodel/generated/uml_namespace.h"
#include "umlmodel/uml_unit_document.h"
#include "umlmodel/unit_file_names.h"

std::string PUMLUnitDocumentOutputStream::GetRootName() const
{
    return "UNIT";
}

void PUMLUnitDocumentOutputStream::FilterSlot(PObject* object, std::string_view slotName, bool& skip)
{
    // The base filter decides first; this one can only add a skip, so it does not bring back a
    // slot the base left out.
    PUMLDocumentOutputStream::FilterSlot(object, slotName, skip);
    // Nested elements keep their link. The null test stops a null object from matching while no
    // root is noted.
    if (object && object == FDocumentElement && slotName == "Namespace")
        skip = true;
}

void PUMLUnitDocumentOutputStream::WriteHeader(PDocument& document)
{
    AddLine("<KVR:SUBUNITS>");
    if (const auto* unit = dynamic_cast<const PUMLUnitDocument*>(&document))
        for (int i = 0; i < unit->GetSubUnitDocumentCount(); ++i) {
            const PUMLUnitDocument* subUnit = unit->GetSubUnitDocumentAt(i);
            std::string line = "<KVR:UNIT";
            auto* package = dynamic_cast<PUMLModelElement*>(subUnit->GetDocumentElement());
            // Without an owner the line carries the file text alone; it reads back as an empty
            // owner, and the loader then attaches the package to nothing.
            if (const PUMLNamespace* owner = package ? package->GetNamespace() : nullptr) {
                line += " owner=\"";
                AppendXmlAttributeValue(line, owner->GetGuid());
                // The position counts among all the owner's elements, which is where the loader
                // inserts the package again.
                line += "\" index=\"" + IntToStr(owner->IndexOfOwnedElement(package)) + "\"";
            }
            line += ">";
            AppendXmlValue(line, UnitFileText(GetFileName(), subUnit->GetFileName()));
            line += "</KVR:UNIT>";
            AddLine(line);
        }
    AddLine("</KVR:SUBUNITS>");
}

void PUMLUnitDocumentOutputStream::WriteBody(PDocument& document)
{
    FDocumentElement = document.GetDocumentElement();
    PUMLDocumentOutputStream::WriteBody(document);
}
