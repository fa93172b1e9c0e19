/*
 * Loads a profile from its XML file in two passes. The first creates the stereotypes, tag
 * definition sets and data types and adds them to the profile, while FStereotypeTable collects the
 * parent and set names that stereotypes refer to. The second looks those names up and sets the
 * pointers; it has to wait because a parent may stand later in the file and the sets are read
 * after the stereotypes. Nameless entries are skipped one by one, whereas a wrong root, an
 * incomplete header or a caught exception fails the whole read.
 */
#include "framework/extensions/profile_reader.h"

#include "framework/core/log_manager.h"
#include "framework/extensions/data_type.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/stereotype.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tag_definition_set.h"
#include "platform/files/paths.h"
#include "platform/rtl/conversions.h"
#include "platform/xml/xml_document.h"

#include <exception>
#include <filesystem>
#include <string_view>

namespace {

// A missing element and one without text both read as empty.
std::string TextOf(const XmlElement& element)
{
    return element.Text().value_or(std::string());
}

std::string ChildText(const XmlElement& parent, std::string_view name)
{
    return TextOf(parent.FindChild(name));
}

// The children of that name in document order; others in between are passed over.
template <class Visit> void ForEachChild(const XmlElement& parent, std::string_view name, Visit visit)
{
    for (XmlElement child = parent.FindChild(name); child; child = child.NextSibling())
        if (child.IsNamed(name))
            visit(child);
}

// The texts of owner/LIST/ITEM, empty ones skipped.
template <class Add>
void ForEachListText(const XmlElement& owner, std::string_view list, std::string_view item, Add add)
{
    ForEachChild(owner.FindChild(list), item, [&](const XmlElement& element) {
        std::string text = TextOf(element);
        if (!text.empty())
            add(std::move(text));
    });
}

void ReadBaseClasses(const XmlElement& owner, PBaseClassList& baseClasses)
{
    ForEachListText(
        owner, "BASECLASSES", "BASECLASS", [&](std::string name) { baseClasses.Add(std::move(name)); });
}

// The default covers an absent attribute as well as a text that does not convert: minWidth="abc"
// on an icon gives 24, not the 0 that value starts with.
int IntAttribute(const XmlElement& element, std::string_view name, int defaultValue)
{
    const std::optional<std::string> text = element.Attribute(name);
    int value = 0;
    return text && TryStrToInt(*text, value) ? value : defaultValue;
}

bool BoolAttribute(const XmlElement& element, std::string_view name, bool defaultValue)
{
    const std::optional<std::string> text = element.Attribute(name);
    bool value = false;
    return text && TryStrToBool(*text, value) ? value : defaultValue;
}

// The sizes are set before the test for a text, so an ICON without a file name still passes on its
// minWidth and minHeight.
void ReadIcon(const PProfile& profile, const XmlElement& owner, PStereotype& stereotype)
{
    const XmlElement icon = owner.FindChild("ICON");
    stereotype.SetIconMinSize(IntAttribute(icon, "minWidth", PStereotype::DefaultIconMinSize),
        IntAttribute(icon, "minHeight", PStereotype::DefaultIconMinSize));
    const std::string text = TextOf(icon);
    if (text.empty())
        return;
    const std::filesystem::path file = ResolvePath(profile.GetPath(), text);
    // With an error_code the test answers false instead of throwing. A throw would reach
    // ReadProfile and fail the whole profile over one icon.
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error))
        stereotype.SetIconFile(file.string());
}

PObjectPtr<PTagDefinition> ReadTagDefinition(const XmlElement& element)
{
    std::string name = ChildText(element, "NAME");
    const std::string type = ChildText(element, "TAGTYPE");
    // The type has to be tested here because StrToTagTypeKind turns unknown text into tkString:
    // "integer" in lower case would pass as a string tag. The caller skips a null result and goes
    // on with the next definition.
    if (name.empty() || !IsTagTypeName(type))
        return nullptr;
    PObjectPtr<PTagDefinition> definition(new PTagDefinition(std::move(name)));
    definition->SetTagType(StrToTagTypeKind(type));
    definition->SetLock(BoolAttribute(element, "lock", false));
    std::string value = ChildText(element, "DEFAULTDATAVALUE");
    // Needs the tag type set above. Without a DEFAULTDATAVALUE a Real tag gets "0.0", and an
    // Enumeration tag gets an empty text, not its first literal.
    definition->SetDefaultValue(value.empty() ? DefaultTagValue(definition->GetTagType()) : std::move(value));
    ForEachListText(element, "LITERALS", "LITERAL",
        [&](std::string literal) { definition->AddLiteral(std::move(literal)); });
    definition->SetReferenceType(ChildText(element, "REFERENCETYPE"));
    return definition;
}

} // namespace

bool PProfileReader::ReadProfile(PProfile& profile)
{
    // Cleared before and after, so that one reader can serve several profiles: LinkStereotypes
    // uses the stereotype found for an item without a null test, and a leftover item might name
    // one that the next profile lacks.
    FStereotypeTable.clear();
    bool result = false;
    try {
        result = Read(profile);
    } catch (const std::exception&) {
        // Whatever goes wrong with the file only means that this profile is not there.
        result = false;
    }
    FStereotypeTable.clear();
    return result;
}

bool PProfileReader::Read(PProfile& profile)
{
    const XmlDocument document = XmlDocument::LoadFromFile(profile.GetFileName());
    const XmlElement root = document.DocumentElement();
    if (!root || root.LocalName() != "MORVANEPROFILE")
        return false;
    const XmlElement header = root.FindChild("HEADER");
    std::string name = ChildText(header, "NAME");
    std::string displayName = ChildText(header, "DISPLAYNAME");
    // Both names are tested before the first setter runs, so a false result up to here leaves the
    // profile as it was.
    if (name.empty() || displayName.empty())
        return false;
    profile.SetName(std::move(name));
    profile.SetDisplayName(std::move(displayName));
    profile.SetDescription(ChildText(header, "DESCRIPTION"));
    ReadBody(profile, root.FindChild("BODY"));
    LinkStereotypes(profile);
    return true;
}

// Each list is looked up by its element name, so the order of the three lists in the file does not
// matter.
void PProfileReader::ReadBody(PProfile& profile, const XmlElement& body)
{
    ForEachChild(body.FindChild("STEREOTYPELIST"), "STEREOTYPE",
        [&](const XmlElement& element) { ReadStereotype(profile, element); });
    ForEachChild(body.FindChild("TAGDEFINITIONSETLIST"), "TAGDEFINITIONSET",
        [&](const XmlElement& element) { ReadTagDefinitionSet(profile, element); });
    ForEachChild(body.FindChild("DATATYPELIST"), "DATATYPE", [&](const XmlElement& element) {
        std::string name = ChildText(element, "NAME");
        if (!name.empty())
            profile.AddDataType(PObjectPtr<PDataType>(new PDataType(std::move(name))));
    });
}

void PProfileReader::ReadStereotype(PProfile& profile, const XmlElement& element)
{
    std::string name = ChildText(element, "NAME");
    if (name.empty())
        return;
    // The name is copied, not moved, since the table item below still needs it.
    PObjectPtr<PStereotype> stereotype(new PStereotype(name));
    stereotype->SetDescription(ChildText(element, "DESCRIPTION"));
    ReadBaseClasses(element, stereotype->BaseClasses());
    ReadIcon(profile, element, *stereotype);
    profile.AddStereotype(std::move(stereotype));
    // Parent and set stay plain text here. The item follows its AddStereotype, so LinkStereotypes
    // can count on finding item.Name in the profile.
    FStereotypeTable.push_back(
        { std::move(name), ChildText(element, "PARENT"), ChildText(element, "RELATEDTAGDEFINITIONSET") });
}

void PProfileReader::ReadTagDefinitionSet(PProfile& profile, const XmlElement& element)
{
    std::string name = ChildText(element, "NAME");
    if (name.empty())
        return;
    PObjectPtr<PTagDefinitionSet> set(new PTagDefinitionSet(std::move(name)));
    ReadBaseClasses(element, set->BaseClasses());
    ForEachChild(element.FindChild("TAGDEFINITIONLIST"), "TAGDEFINITION", [&](const XmlElement& item) {
        if (PObjectPtr<PTagDefinition> definition = ReadTagDefinition(item))
            set->AddTagDefinition(std::move(definition));
    });
    profile.AddTagDefinitionSet(std::move(set));
}

void PProfileReader::LinkStereotypes(PProfile& profile)
{
    for (const PStereotypeTableItem& item : FStereotypeTable) {
        // With two stereotypes of one name, both items act on the first.
        PStereotype* stereotype = profile.FindStereotype(item.Name);
        // An unknown parent is passed over without a log line. If A names B and B names A, A gets
        // its parent first; B is then refused and logged, and stays a root.
        if (!item.Parent.empty())
            if (PStereotype* parent = profile.FindStereotype(item.Parent);
                parent && !stereotype->SetParent(parent))
                GlobalLogManager().Log("Profile \"" + profile.GetName() + "\": stereotype \"" + item.Name
                    + "\" cannot have the parent \"" + item.Parent + "\": that would make a cycle.");
        // When two stereotypes name the same set, both point to it, but the set points back to the
        // later one in the file.
        if (!item.RelatedTagDefinitionSet.empty())
            if (PTagDefinitionSet* set = profile.FindTagDefinitionSet(item.RelatedTagDefinitionSet)) {
                stereotype->SetTagDefinitionSet(set);
                set->SetStereotype(stereotype);
            }
    }
    // Runs after the loop, when the back link of each set is final. A linked set takes the base
    // classes of its stereotype; one without a stereotype keeps those read from its own element.
    for (int i = 0; i < profile.GetTagDefinitionSetCount(); ++i) {
        PTagDefinitionSet* set = profile.GetTagDefinitionSetAt(i);
        if (const PStereotype* stereotype = set->GetStereotype())
            set->BaseClasses().Assign(stereotype->BaseClasses());
    }
}
