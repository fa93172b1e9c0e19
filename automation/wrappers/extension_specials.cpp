/*
 * Implements the automation members for stereotypes, constraints and tagged values. A call turns
 * its wrapper into a PExtensibleModel and its BSTR names into UTF-8, then either reads from the
 * model or asks the application object to make the change. Writers go through ChangedExtensible or
 * WrittenElement, which refuse an element out of the model, before any command is issued. Tagged
 * values are held as text or as references, so typed reads and writes convert at this border, by
 * the caller's kind or by the type in the tag definition.
 */
#include "automation/wrappers/extension_specials.h"

#include "appcore/application/application_exceptions.h"
#include "appcore/application/morvane_application.h"
#include "framework/extensions/constraint.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/stereotype.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tag_definition_set.h"
#include "framework/extensions/tagged_value.h"
#include "nls/messages/message_table.h"
#include "platform/mcom/ole_variant.h"
#include "platform/mcom/safe_array.h"
#include "platform/rtl/conversions.h"

namespace {

using TTag = TExtensibleModelMembers::TTag;
using TText = TExtensibleModelMembers::TText;

// Gives a reference that is never null, so callers use it without a test. An element of another
// sort ends in an exception, which is why it is called inside guarded lambdas.
PExtensibleModel& Extensible(PAutoWrapper& self)
{
    self.Element(); // raises first for a target that is no element
    auto* model = self.TargetAs<PExtensibleModel>();
    if (!model)
        throw Exception("The element carries no extensions");
    return *model;
}

// The same for a member that changes it: one out of the model is refused.
PExtensibleModel& ChangedExtensible(PAutoWrapper& self)
{
    // Called for its check alone; the element it returns is not used. It has to come first, so
    // that no caller gets a reference to change before the check has passed.
    self.WrittenElement();
    return Extensible(self);
}

// The three parts that identify a tag, as strings that own their text, so they stay valid for the
// whole call whatever happens to the client's BSTRs.
struct TTagNames {
    std::string Profile;
    std::string Set;
    std::string Name;
};

TTagNames Names(const TTag& tag)
{
    return { BstrToUtf8(tag.Profile), BstrToUtf8(tag.Set), BstrToUtf8(tag.Name) };
}

// Callers treat null as "no such tagged value on this element" and answer with null, 0 or -1
// instead of raising.
PTaggedValue* FindTaggedValue(PAutoWrapper& self, const TTagNames& tag)
{
    return Extensible(self).GetTaggedValue(tag.Profile, tag.Set, tag.Name);
}

// For arguments that are merely looked up: what does not resolve to an extensible model becomes
// null, and the caller then finds nothing.
PExtensibleModel* FindExtensible(MORVANE::IExtensibleModel* argument)
{
    return dynamic_cast<PExtensibleModel*>(ResolveElement(argument, "ExtensibleModel"));
}

// An argument to write: one that names no extensible model is refused, not taken for null.
PExtensibleModel* WrittenExtensible(MORVANE::IExtensibleModel* argument)
{
    return dynamic_cast<PExtensibleModel*>(ResolveWrittenElement(argument, "ExtensibleModel"));
}

// A reference of a tagged value as a client holds it: its IExtensibleModel, as IDispatch.
VARIANT ReferenceVariant(PExtensibleModel* target)
{
    // The caller owns the variant and must adopt or clear it, or the wrapper's reference leaks.
    // The wrapper pointer starts as null, so a target that yields no wrapper gives a VT_DISPATCH
    // variant with a null pointer.
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_DISPATCH;
    MORVANE::IExtensibleModel* wrapper = nullptr;
    HandOut(target, &wrapper);
    value.pdispVal = wrapper;
    return value;
}

// The definition, not the text, decides the variant's type: the text "42" comes back as the
// integer 42 under tkInteger and as the string "42" under tkString.
OleVariant TaggedValueVariant(const PTaggedValue& value, const PTagDefinition& definition)
{
    const std::string& text = value.GetDataValue();
    switch (definition.GetTagType()) {
    case tkInteger:
        return OleVariant::FromInt(StrToInt(text));
    case tkBoolean:
        return OleVariant::FromBool(text == "True");
    case tkReal:
        return OleVariant::FromDouble(StrToFloat(text));
    case tkString:
    case tkEnumeration:
        return OleVariant::FromText(text);
    case tkReference: {
        // A single reference is kept in the same list as a collection, as its first item.
        VARIANT reference = ReferenceVariant(value.GetReferenceValueAt(0));
        return OleVariant::Adopt(reference);
    }
    case tkCollection: {
        const int count = value.GetReferenceValueCount();
        // The array is zero-based, so three references fill indexes 0 to 2. A count of 0 gives an
        // empty array, which a client can tell from the null variant of a missing value.
        SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(count));
        if (!array)
            throw Exception("Out of memory");
        VARIANT result;
        VariantInit(&result);
        result.vt = VT_ARRAY | VT_VARIANT;
        result.parray = array;
        // The array gets its owner before the loop, since wrapping a reference may raise; the
        // array is then released together with owned.
        OleVariant owned = OleVariant::Adopt(result);
        for (LONG index = 0; index < count; ++index) {
            // The array keeps a copy.
            VARIANT reference = ReferenceVariant(value.GetReferenceValueAt(index));
            SafeArrayPutElement(array, &index, &reference);
            // Drops the local reference. The copy in the array holds its own, so without this the
            // wrapper would never be released.
            VariantClear(&reference);
        }
        return owned;
    }
    }
    // Reached for a tag type that none of the cases covers.
    return OleVariant::Null();
}

// A typed read's result from the effective text; the empty value without one.
void StoreTagValue(TText kind, void* value, const std::string* text)
{
    // value has no type of its own, so kind must name exactly what the caller points to. A
    // mismatch would write the wrong number of bytes, for instance the eight of a double into an
    // int32_t.
    switch (kind) {
    case TText::ttInteger:
        *static_cast<int32_t*>(value) = text ? StrToInt(*text) : 0;
        break;
    case TText::ttBoolean:
        // Exactly "True"; any other text, "true" too, reads false.
        *static_cast<VARIANT_BOOL*>(value) = text && *text == "True" ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case TText::ttReal:
        *static_cast<double*>(value) = text ? StrToFloat(*text) : 0;
        break;
    case TText::ttText:
        *static_cast<BSTR*>(value) = text ? Utf8ToBstr(*text) : nullptr;
        break;
    }
}

} // namespace

// The model stores just the profile and name of its stereotype; the object is looked up on each
// call, with the model's class name as the third key. Without an extension manager the result is
// null.
HRESULT TExtensibleModelMembers::GetStereotype(PAutoWrapper& self, MORVANE::IStereotype** result)
{
    return ObjectResult(self, result, [&]() -> PStereotype* {
        const PExtensibleModel& model = Extensible(self);
        const PExtensionManager* extensions = GlobalExtensionManager();
        return extensions ? extensions->FindStereotype(
                   model.GetStereotypeProfile(), model.GetStereotypeName(), model.GetClassName())
                          : nullptr;
    });
}

HRESULT TExtensibleModelMembers::SetStereotype(PAutoWrapper& self, BSTR profile, BSTR name)
{
    return self.Guard([&] {
        AutoApplication().SetStereotype(&ChangedExtensible(self), BstrToUtf8(profile), BstrToUtf8(name));
    });
}

HRESULT TExtensibleModelMembers::AddConstraint(
    PAutoWrapper& self, BSTR name, BSTR body, MORVANE::IConstraint** result)
{
    return ObjectResult(self, result, [&] {
        return AutoApplication().AddConstraint(&ChangedExtensible(self), BstrToUtf8(name), BstrToUtf8(body));
    });
}

// Checks the element first and the index second. With three constraints, 0 to 2 are accepted,
// while -1 and 3 raise a list index error before the application is called.
HRESULT TExtensibleModelMembers::DeleteConstraint(PAutoWrapper& self, int32_t index)
{
    return self.Guard([&] {
        PExtensibleModel& model = ChangedExtensible(self);
        if (index < 0 || index >= model.GetConstraintCount())
            RaiseListIndexError(index);
        AutoApplication().DeleteConstraint(&model, model.GetConstraintAt(index));
    });
}

HRESULT TExtensibleModelMembers::MoveConstraint(
    PAutoWrapper& self, MORVANE::IConstraint* constraint, int32_t index)
{
    // Only one of this element's own constraints moves; null does nothing, any other is refused.
    return self.Guard([&] {
        // Comes before the null test, so an element out of the model is refused even when there is
        // no constraint to move.
        PExtensibleModel& model = ChangedExtensible(self);
        if (!constraint)
            return;
        auto* found = dynamic_cast<PConstraint*>(ResolveElement(constraint, "Constraint"));
        if (!found || found->GetConstrainedModel() != &model)
            throw EImproperElement(MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
        // A constraint already at the wanted index causes no command.
        if (model.IndexOfConstraint(found) != index)
            AutoApplication().MoveConstraint(&model, found, index);
    });
}

// Stores the empty value first and the real one after the lookup. If the lookup or the number
// conversion raises, the client finds 0, false or a null string and not an unset variable. For
// text the first store is null, so the second overwrites nothing that would have to be freed.
HRESULT TExtensibleModelMembers::ReadTag(PAutoWrapper& self, const TTag& tag, TText kind, void* value)
{
    if (!value)
        return E_POINTER;
    StoreTagValue(kind, value, nullptr);
    return self.Guard([&] {
        const TTagNames names = Names(tag);
        const std::string text = Extensible(self).GetTaggedValueText(names.Profile, names.Set, names.Name);
        StoreTagValue(kind, value, &text);
    });
}

// The value is turned into text whatever its kind, so the integer 42 is passed on as "42". value
// must point to the type that kind names. For a boolean, anything but VARIANT_FALSE counts as
// true.
HRESULT TExtensibleModelMembers::WriteTag(PAutoWrapper& self, const TTag& tag, TText kind, const void* value)
{
    return self.Guard([&] {
        std::string text;
        switch (kind) {
        case TText::ttInteger:
            text = IntToStr(*static_cast<const int32_t*>(value));
            break;
        case TText::ttBoolean:
            text = BoolToStr(*static_cast<const VARIANT_BOOL*>(value) != VARIANT_FALSE);
            break;
        case TText::ttReal:
            text = FloatToStr(*static_cast<const double*>(value));
            break;
        case TText::ttText:
            text = BstrToUtf8(*static_cast<const BSTR*>(value));
            break;
        }
        const TTagNames names = Names(tag);
        AutoApplication().SetTaggedValue(
            &ChangedExtensible(self), names.Profile, names.Set, names.Name, text);
    });
}

HRESULT TExtensibleModelMembers::GetReference(
    PAutoWrapper& self, const TTag& tag, MORVANE::IExtensibleModel** result)
{
    return ObjectResult(self, result, [&] {
        const TTagNames names = Names(tag);
        return Extensible(self).GetTaggedValueAsReference(names.Profile, names.Set, names.Name);
    });
}

// A missing tagged value gives null; for an existing one the index goes on unchanged, and
// GetReferenceValueAt decides what a bad one means.
HRESULT TExtensibleModelMembers::GetReferenceAt(
    PAutoWrapper& self, const TTag& tag, int32_t index, MORVANE::IExtensibleModel** result)
{
    return ObjectResult(self, result, [&]() -> PExtensibleModel* {
        const PTaggedValue* value = FindTaggedValue(self, Names(tag));
        return value ? value->GetReferenceValueAt(index) : nullptr;
    });
}

HRESULT TExtensibleModelMembers::GetReferenceCount(PAutoWrapper& self, const TTag& tag, int32_t* result)
{
    return ValueResult(self, result, [&] {
        const PTaggedValue* value = FindTaggedValue(self, Names(tag));
        return value ? value->GetReferenceValueCount() : 0;
    });
}

// Starts from -1 because 0 is a valid position. It stays -1 when the element has no such tagged
// value or the argument resolves to no extensible model.
HRESULT TExtensibleModelMembers::IndexOfReference(
    PAutoWrapper& self, const TTag& tag, MORVANE::IExtensibleModel* value, int32_t* result)
{
    if (!result)
        return E_POINTER;
    *result = -1;
    return self.Guard([&] {
        const PTaggedValue* tagged = FindTaggedValue(self, Names(tag));
        const PExtensibleModel* target = FindExtensible(value);
        if (tagged && target)
            *result = tagged->IndexOfReferenceValue(target);
    });
}

HRESULT TExtensibleModelMembers::WriteReference(PAutoWrapper& self, const TTag& tag, TReferenceWrite kind,
    int32_t index, MORVANE::IExtensibleModel* value)
{
    // The model and the target are resolved before the switch, so an argument that is refused
    // stops even rwDelete and rwDefault, which don't use it. index matters to rwInsert and
    // rwDelete alone. With a null target, add, remove and insert issue no command.
    return self.Guard([&] {
        PMorvaneApplication& application = AutoApplication();
        PExtensibleModel& model = ChangedExtensible(self);
        const TTagNames n = Names(tag);
        PExtensibleModel* target = WrittenExtensible(value);
        switch (kind) {
        case TReferenceWrite::rwSet:
            // Null sets no reference.
            application.SetTaggedValueAsReference(&model, n.Profile, n.Set, n.Name, target);
            break;
        case TReferenceWrite::rwAdd:
            if (target)
                application.AddReferenceToTaggedValue(&model, n.Profile, n.Set, n.Name, target);
            break;
        case TReferenceWrite::rwRemove:
            if (target)
                application.RemoveReferenceFromTaggedValue(&model, n.Profile, n.Set, n.Name, target);
            break;
        case TReferenceWrite::rwInsert:
            if (target)
                application.InsertReferenceToTaggedValue(&model, n.Profile, n.Set, n.Name, index, target);
            break;
        case TReferenceWrite::rwDelete:
            application.DeleteReferenceFromTaggedValue(&model, n.Profile, n.Set, n.Name, index);
            break;
        case TReferenceWrite::rwDefault:
            application.SetTaggedValueAsDefault(&model, n.Profile, n.Set, n.Name);
            break;
        }
    });
}

// The result is VT_NULL until a value is found. That state owns nothing, so it can be overwritten
// without a clear, and Detach then passes ownership of the new content to the client.
HRESULT TExtensibleModelMembers::GetTaggedValue(PAutoWrapper& self, const TTag& tag, VARIANT* result)
{
    if (!result)
        return E_POINTER;
    VariantInit(result);
    result->vt = VT_NULL;
    return self.Guard([&] {
        // Null without the element's own tagged value, even where the definition has a default.
        const PTaggedValue* value = FindTaggedValue(self, Names(tag));
        const PTagDefinition* definition = value ? value->GetTagDefinition() : nullptr;
        if (value && definition)
            *result = TaggedValueVariant(*value, *definition).Detach();
    });
}

// ChangeConstraint takes both texts, so the one not being put is sent again unchanged. With name
// "A" and body "x>0", putting the body "x>1" sends "A" and "x>1".
HRESULT TConstraintMembers::Put(PAutoWrapper& self, bool name, BSTR value)
{
    return self.Guard([&] {
        auto* constraint = dynamic_cast<PConstraint*>(&self.WrittenElement());
        PExtensibleModel* owner = constraint ? constraint->GetConstrainedModel() : nullptr;
        // A constraint that no longer belongs to an element stays as it is.
        if (!owner)
            return;
        const std::string text = BstrToUtf8(value);
        AutoApplication().ChangeConstraint(
            owner, constraint, name ? text : constraint->GetName(), name ? constraint->GetBody() : text);
    });
}

// Returns a copy and not a reference, because an element that is no constraint gets a temporary
// empty string.
std::string TConstraintMembers::Name(const PElement& element)
{
    const auto* constraint = dynamic_cast<const PConstraint*>(&element);
    return constraint ? constraint->GetName() : std::string();
}

std::string TConstraintMembers::Body(const PElement& element)
{
    const auto* constraint = dynamic_cast<const PConstraint*>(&element);
    return constraint ? constraint->GetBody() : std::string();
}

// This and the next two readers give null for an element that is no tagged value.
PObject* TTaggedValueMembers::TagDefinition(const PElement& element)
{
    const auto* value = dynamic_cast<const PTaggedValue*>(&element);
    return value ? value->GetTagDefinition() : nullptr;
}

PObject* TTaggedValueMembers::TagDefinitionSet(const PElement& element)
{
    const auto* value = dynamic_cast<const PTaggedValue*>(&element);
    return value ? value->GetTagDefinitionSet() : nullptr;
}

PObject* TTaggedValueMembers::Profile(const PElement& element)
{
    const auto* value = dynamic_cast<const PTaggedValue*>(&element);
    return value ? value->GetProfile() : nullptr;
}
