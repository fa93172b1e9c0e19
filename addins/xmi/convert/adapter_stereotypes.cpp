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
    static constexpr std::string_view kTags[]
        = { "documentation", "ordering", "isMultiInstance", "return", "arguments", "iteration", "branch",
              "attachment", "RationalRose:externalFile", "RationalRose:externalURL" };
    std::string tag;
    MC::Element element;
    try {
        tag = ReadTextProperty(entry.Node, "tag", "UML:TaggedValue.tag");
        const std::vector<std::string> ids
            = ReadReferenceIds(entry.Node, "modelElement", "UML:TaggedValue.modelElement");
        if (tag.empty() || ids.empty())
            return;
        element = ExtensionHolder(FindElement(ids.front()));
        if (!element)
            return;
        if (std::find(std::begin(kTags), std::end(kTags), tag) == std::end(kTags)) {
            if (!ApplyProfileTaggedValue(element, tag, entry.Node))
                LogDroppedTaggedValue(tag, element);
            return;
        }
        const std::string value = ReadTextProperty(entry.Node, "value", "UML:TaggedValue.value");
        if (value.empty())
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
        } else if (element.IsKindOf("Model")) {
            // Every element holds attachments, not only a model.
            element.As<MC::Model>().AddAttachment(value);
        } else {
            LogDroppedTaggedValue(tag, element);
        }
    } catch (const std::exception&) {
        // A value the program refuses is passed over, and said so.
        if (element)
            LogDroppedTaggedValue(tag, element);
    }
}

bool PXMIToMorvaneAdapter::ApplyProfileTaggedValue(
    const MC::Element& element, const std::string& tag, const TXmiElement& node)
{
    const MC::ExtensibleModel extensible = element.As<MC::ExtensibleModel>();
    if (!extensible)
        return false;
    // The file names the tag only: the first tag definition of that name among the included
    // profiles that may be applied to the element is the one.
    const std::string className = element.GetClassName();
    auto [found, first] = FProfileTags.try_emplace(className + '|' + tag);
    TProfileTag& where = found->second;
    if (first)
        for (const MC::Profile& profile : FApplication.GetExtensionManager().IncludedProfiles()) {
            for (const MC::TagDefinitionSet& set : profile.TagDefinitionSets())
                if (const MC::TagDefinition definition = set.FindTagDefinition(tag);
                    definition && set.CanApplyTo(className)) {
                    where = { profile.GetName(), set.GetName(), definition.GetTagType() };
                    break;
                }
            if (!where.Profile.empty())
                break;
        }
    if (where.Profile.empty())
        return false;
    if (where.Type == MORVANE::tkBoolean) {
        extensible.SetTaggedValueAsBoolean(where.Profile, where.Set, tag,
            TextToBoolean(ReadTextProperty(node, "value", "UML:TaggedValue.value")));
        return true;
    }
    if (where.Type != MORVANE::tkReference && where.Type != MORVANE::tkCollection) {
        extensible.SetTaggedValueAsString(
            where.Profile, where.Set, tag, ReadTextProperty(node, "value", "UML:TaggedValue.value"));
        return true;
    }
    // References name elements of the file; the identity texts our own writer puts there name
    // elements of the project it came from, which the import cannot know.
    std::vector<MC::ExtensibleModel> targets;
    for (const std::string& id : ReadReferenceIds(node, "value", "UML:TaggedValue.value")) {
        const MC::Element target = FindElementOfKind(id, "ExtensibleModel");
        if (!target)
            return false;
        targets.push_back(target.As<MC::ExtensibleModel>());
    }
    if (targets.empty())
        return false;
    if (where.Type == MORVANE::tkReference)
        extensible.SetTaggedValueAsReference(where.Profile, where.Set, tag, targets.front());
    else
        for (const MC::ExtensibleModel& target : targets)
            extensible.AddReferenceToTaggedValue(where.Profile, where.Set, tag, target);
    return true;
}

void PXMIToMorvaneAdapter::LogDroppedTaggedValue(const std::string& tag, const MC::Element& element) const
{
    std::string display;
    try {
        const MC::Model model = element.As<MC::Model>();
        display = model ? model.GetPathname() : element.GetClassName();
    } catch (const std::exception&) {
    }
    ++FLosses.Properties;
    Log(FormatMsg(M::MSG_TAGGED_VALUE_NOT_CONVERTED, { tag, display }));
}

} // namespace hulvern
