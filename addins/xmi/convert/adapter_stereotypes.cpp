// Stereotypes and the tagged values written directly under "XMI.content".
#include "addins/xmi/convert/adapter_common.h"
#include "addins/xmi/convert/xmi_enums.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"

namespace hulvern {

namespace {

// Stereotypes that the creation passes already express as the kind of element they made.
bool IsRepresentedByKind(const std::string& lowerName, const std::string& baseClass)
{
    return (lowerName == "enumeration" && baseClass == "Class")
        || (lowerName == "realize" && baseClass == "Abstraction")
        || (baseClass == "Message" && IsMessageKindStereotype(lowerName));
}

// The same for a stereotype written without its base class (our own writer leaves it out): what
// was made of the extended element tells.
bool IsRepresentedByElement(const std::string& lowerName, const MC::Element& element)
{
    if (lowerName == "enumeration")
        return element.IsKindOf("UMLEnumeration");
    if (lowerName == "realize")
        return element.IsKindOf("UMLRealization");
    return IsMessageKindStereotype(lowerName) && element.IsKindOf("UMLMessage");
}

// An association class stands in the file for both its halves, with the stereotype and the
// tagged values of its class side: they go back there.
MC::Element ExtensionHolder(const MC::Element& element)
{
    if (element && element.IsKindOf("UMLAssociationClass"))
        if (const MC::UMLClass classSide = element.As<MC::UMLAssociationClass>().GetClassSide())
            return classSide;
    return element;
}

} // namespace

void PXMIToMorvaneAdapter::ApplyStereotypes(const PXMIStereotypeWrapper& entry)
{
    try {
        std::string baseClass = Attr(entry.Node, "baseClass");
        if (baseClass.empty())
            baseClass = PXMLUtil::GetText(Child(entry.Node, "UML:Stereotype.baseClass"));
        const std::string lowerName = LowerCase(entry.Name);
        if (IsRepresentedByKind(lowerName, baseClass))
            return;
        for (const std::string& id : entry.ExtendedElements) {
            const MC::Element element = ExtensionHolder(FindElementOfKind(id, "ExtensibleModel"));
            if (element && !(baseClass.empty() && IsRepresentedByElement(lowerName, element)))
                element.As<MC::ExtensibleModel>().SetStereotype(entry.Name);
        }
    } catch (const std::exception&) {
        // A stereotype the program refuses leaves the elements as they are.
    }
}

void PXMIToMorvaneAdapter::ApplyTaggedValues(const PXMIElementWrapper& entry)
{
    try {
        const std::string tag = ReadTextProperty(entry.Node, "tag", "UML:TaggedValue.tag");
        static constexpr std::string_view kTags[]
            = { "documentation", "ordering", "isMultiInstance", "return", "arguments", "iteration", "branch",
                  "attachment", "RationalRose:externalFile", "RationalRose:externalURL" };
        if (std::find(std::begin(kTags), std::end(kTags), tag) == std::end(kTags))
            return;
        const std::string value = ReadTextProperty(entry.Node, "value", "UML:TaggedValue.value");
        if (value.empty())
            return;
        const std::vector<std::string> ids
            = ReadReferenceIds(entry.Node, "modelElement", "UML:TaggedValue.modelElement");
        if (ids.empty())
            return;
        const MC::Element element = FindElement(ids.front());
        if (!element)
            return;
        if (tag == "documentation") {
            if (element.IsKindOf("Model"))
                element.As<MC::Model>().SetDocumentation(value);
        } else if (tag == "ordering") {
            if (element.IsKindOf("UMLStructuralFeature"))
                element.As<MC::UMLStructuralFeature>().SetOrdering(TextToOrderingKind(value));
        } else if (tag == "isMultiInstance") {
            if (element.IsKindOf("UMLInstance"))
                element.As<MC::UMLInstance>().SetIsMultiInstance(TextToBoolean(value));
        } else if (tag == "return" || tag == "arguments" || tag == "iteration" || tag == "branch") {
            if (!element.IsKindOf("UMLMessage"))
                return;
            const MC::UMLMessage message = element.As<MC::UMLMessage>();
            if (tag == "return")
                message.SetReturn(value);
            else if (tag == "arguments")
                message.SetArguments(value);
            else if (tag == "iteration")
                message.SetIteration(value);
            else
                message.SetBranch(value);
        } else if (element.IsKindOf("UMLModel")) {
            element.As<MC::Model>().AddAttachment(value);
        }
    } catch (const std::exception&) {
        // A value the program refuses is passed over.
    }
}

} // namespace hulvern
