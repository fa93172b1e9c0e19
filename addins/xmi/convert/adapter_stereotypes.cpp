// Stereotypes and the tagged values written directly under "XMI.content".
#include "addins/xmi/convert/adapter_common.h"
#include "addins/xmi/convert/xmi_enums.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"

namespace hulvern {

namespace {

// Stereotypes that the creation passes already express as the kind of element they made.
bool IsRepresentedByKind(const std::string& lowerName, const std::string& baseClass)
{
    if (lowerName == "enumeration" && baseClass == "Class")
        return true;
    if (lowerName == "realize" && baseClass == "Abstraction")
        return true;
    if (baseClass == "Message")
        for (const std::string_view kind :
            { "simple", "synchronous", "procededure_call", "asynchronous", "return" })
            if (lowerName == kind)
                return true;
    return false;
}

} // namespace

void PXMIToMorvaneAdapter::ApplyStereotypes(const PXMIStereotypeWrapper& entry)
{
    try {
        std::string baseClass = Attr(entry.Node, "baseClass");
        if (baseClass.empty())
            baseClass = PXMLUtil::GetText(Child(entry.Node, "UML:Stereotype.baseClass"));
        if (IsRepresentedByKind(LowerCase(entry.Name), baseClass))
            return;
        for (const std::string& id : entry.ExtendedElements)
            if (const MC::Element element = FindElementOfKind(id, "ExtensibleModel"))
                element.As<MC::ExtensibleModel>().SetStereotype(entry.Name);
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
