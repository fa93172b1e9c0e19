/*
 * Handles the stereotype, visibility and name that a notation text gives an element. Read stores
 * the present values, Take replaces the new ones from the parser, and Write sets either side on
 * the element, which serves both doing and undoing.
 */
#include "appcore/commands/expression_name_parts.h"

#include "appcore/notation/expression_parser.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/stereotype.h"
#include "framework/model/meta_class.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/exceptions.h"
#include "umlmodel/generated/uml_model_element.h"

UMLVisibilityKind VisibilityFromText(std::string_view symbol, UMLVisibilityKind old)
{
    if (symbol.empty())
        return old;
    if (symbol == "+")
        return vkPublic;
    if (symbol == "#")
        return vkProtected;
    if (symbol == "-")
        return vkPrivate;
    if (symbol == "~")
        return vkPackage;
    throw Exception(MessageText(TMessageKey::ERR_CMD_EXPRESSION_PARSING));
}

std::string StereotypeProfileOf(const PModel& element, const std::string& stereotypeName)
{
    const PExtensionManager* extensions = GlobalExtensionManager();
    // Without an extension manager or a meta class there is nothing to search, which counts as no
    // profile.
    if (stereotypeName.empty() || !extensions || !element.GetMetaClass())
        return {};
    const PStereotype* stereotype
        = extensions->FindFirstStereotype(stereotypeName, element.GetMetaClass()->GetName());
    return stereotype && stereotype->GetProfile() ? stereotype->GetProfile()->GetName() : std::string();
}

void TExpressionNameParts::Read(const PUMLModelElement& element)
{
    // Old and new start out equal, so Changed is false until a new value is set.
    OldProfile = NewProfile = element.GetStereotypeProfile();
    OldStereotype = NewStereotype = element.GetStereotypeName();
    OldVisibility = NewVisibility = element.GetVisibility();
    OldName = NewName = element.GetName();
}

void TExpressionNameParts::Take(const PExpressionParser& parser)
{
    NewStereotype = parser.GetStereotypeText();
    NewName = parser.GetNameText();
    // If the symbol raises, the new stereotype and name are already taken while the visibility is
    // still the one from before.
    NewVisibility = VisibilityFromText(parser.GetVisibilityText(), OldVisibility);
}

bool TExpressionNameParts::Changed() const
{
    return NewStereotype != OldStereotype || NewVisibility != OldVisibility || NewName != OldName;
}

void TExpressionNameParts::Write(PUMLModelElement& element, bool newValues) const
{
    // Each test compares old with new, not with the element's present value, so both directions
    // touch the same parts. For a name changed from "a" to "b", true writes "b", false writes "a",
    // and an unchanged visibility is left alone.
    if (NewProfile != OldProfile)
        element.SetStereotypeProfile(newValues ? NewProfile : OldProfile);
    if (NewStereotype != OldStereotype)
        element.MOF_SetAttribute("StereotypeName", newValues ? NewStereotype : OldStereotype);
    if (NewVisibility != OldVisibility)
        element.MOF_SetAttribute(
            "Visibility", VisibilityKindToText(newValues ? NewVisibility : OldVisibility));
    if (NewName != OldName)
        element.MOF_SetAttribute("Name", newValues ? NewName : OldName);
}
