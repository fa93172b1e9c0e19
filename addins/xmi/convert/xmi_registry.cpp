/*
 * Reads a stereotype node once into plain fields, so that asking what it extends searches the
 * stored identifiers and not the XMI tree.
 */
#include "addins/xmi/convert/xmi_registry.h"

#include "addins/xmi/xmi/xmi_value_readers.h"
#include "addins/xmi/xmi/xml_util.h"
#include "platform/rtl/strings.h"

#include <algorithm>

namespace hulvern {

PXMIStereotypeWrapper::PXMIStereotypeWrapper(const TXmiElement& node)
    : Node(node)
    , XmiId(PXMLUtil::Shared().GetAttribute(node, "xmi.id"))
    , Name(Trim(ReadName(node)))
    , ExtendedElements(ReadReferenceIds(node, "extendedElement", "UML:Stereotype.extendedElement"))
{
}

bool PXMIStereotypeWrapper::Extends(std::string_view xmiId) const
{
    // Case counts here, and a stereotype with no extended elements gives false.
    return std::find(ExtendedElements.begin(), ExtendedElements.end(), xmiId) != ExtendedElements.end();
}

} // namespace hulvern
