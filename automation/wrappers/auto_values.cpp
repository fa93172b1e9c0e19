/*
 * Converts attribute values between the text the model stores and the forms automation exchanges,
 * and passes writes to the application. An enumeration value crosses as its literal's position in
 * the metamodel's enumeration, and both directions use the same lookup.
 */
#include "automation/wrappers/auto_values.h"

#include "appcore/application/morvane_application.h"
#include "automation/wrappers/auto_wrapper.h"
#include "framework/model/element.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_element.h"
#include "framework/model/meta_slot.h"
#include "framework/views/view.h"
#include "platform/mcom/mcom_exceptions.h"
#include "platform/rtl/colors.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/format.h"

namespace {

// A missing metaclass, an unknown attribute and an attribute of another type all end in the same
// exception, so callers always get a usable enumeration.
const PMetaEnumeration& AttributeEnumeration(const PElement& element, std::string_view name)
{
    const PMetaClass* metaClass = element.GetMetaClass();
    const PMetaAttribute* attribute = metaClass ? metaClass->GetAttributeByName(name) : nullptr;
    const auto* enumeration
        = attribute ? dynamic_cast<const PMetaEnumeration*>(attribute->GetTypeRef()) : nullptr;
    if (!enumeration)
        throw Exception("There is no such enumeration Attribute (" + std::string(name) + ")");
    return *enumeration;
}

} // namespace

VARIANT_BOOL TextToVariantBool(std::string_view text)
{
    bool value = false;
    // Text that cannot be read as a boolean counts as false.
    return TryStrToBool(text, value) && value ? VARIANT_TRUE : VARIANT_FALSE;
}

int32_t AttributeOrdinal(const PElement& element, std::string_view name, std::string_view text)
{
    const PMetaEnumeration& enumeration = AttributeEnumeration(element, name);
    for (int i = 0; i < enumeration.GetMetaLiteralCount(); ++i) {
        if (enumeration.GetMetaLiteralAt(i)->GetName() == text)
            return i;
    }
    // No literal has this text. The -1 cannot be written back, as OrdinalToLiteral refuses it.
    return -1;
}

std::string ColourText(std::string_view stored)
{
    // Eight digits, padded with zeros: a colour value of 255 gives $000000FF.
    return "$" + IntToHex(static_cast<uint32_t>(StringToColor(stored)), 8);
}

int32_t FontStyleBits(std::string_view stored)
{
    // Only the four lowest bits are kept, so "19" gives 3; text that is no number gives 0.
    return StrToIntDef(stored, 0) & 0xF;
}

std::string OrdinalToLiteral(const PElement& element, std::string_view name, int32_t ordinal)
{
    const PMetaEnumeration& enumeration = AttributeEnumeration(element, name);
    if (ordinal < 0 || ordinal >= enumeration.GetMetaLiteralCount()) {
        // With three literals, ordinal 3 is refused and the message gives the range 0 to 2.
        throw EOleSysError(Format("%d is not a literal of %s (0 to %d)",
                               { ordinal, enumeration.GetName(), enumeration.GetMetaLiteralCount() - 1 }),
            E_INVALIDARG);
    }
    return enumeration.GetMetaLiteralAt(ordinal)->GetName();
}

void WriteAttributeText(PElement& element, const std::string& name, const std::string& text)
{
    // Views have a change operation of their own, so the element's runtime type picks the route.
    if (auto* view = dynamic_cast<PView*>(&element))
        AutoApplication().ChangeViewAttribute(view, name, text);
    else
        AutoApplication().ChangeModelAttribute(&element, name, text);
}
