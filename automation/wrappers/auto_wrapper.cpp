#include "automation/wrappers/auto_wrapper.h"

#include "appcore/application/application_exceptions.h"
#include "appcore/application/morvane_application.h"
#include "appcore/application/view_numbers.h"
#include "automation/generated/sdk/element.h"
#include "automation/wrappers/auto_values.h"
#include "framework/model/element.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "nls/messages/message_table.h"
#include "platform/mcom/bstr.h"
#include "platform/mcom/com_guard.h"
#include "platform/mcom/ole_check.h"
#include "platform/mcom/wide_string.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <typeinfo>

HRESULT PAutoWrapper::RunGuarded(void (*body)(void*), void* context)
{
    // ComGuard, with the error source (a virtual call) asked only when the body failed.
    ClearErrorInfo();
    try {
        TClientCall call;
        body(context);
        // Boxes the call raised that nobody could see (the window hidden) and questions the user
        // declined: it fails with them.
        if (call.GetKept().empty() && call.GetDeclined().empty())
            return S_OK;
        std::string failure = call.GetKept();
        for (const std::string& question : call.GetDeclined())
            failure += (failure.empty() ? "" : "\r\n")
                + FormatMessageText(TMessageKey::ERR_QUESTION_DECLINED, { question });
        throw Exception(failure);
    } catch (...) {
        return HandledFailure();
    }
}

HRESULT PAutoWrapper::HandledFailure()
{
    try {
        throw;
    } catch (const EViewNumberOutOfRange& error) {
        // The client's number, not the program's failure.
        return ErrorResult(E_INVALIDARG, GetInterfaceID(), error.Message(), GetErrorSource());
    } catch (...) {
        return HandledExceptionResult(GetInterfaceID(), GetErrorSource());
    }
}

HRESULT PAutoWrapper::SupportsErrorInfo(REFIID iid) const
{
    return iid == GetInterfaceID() ? S_OK : S_FALSE;
}

namespace {

// The cast of an object to a class, known by the object's class: a cast walks the whole class
// chain, and every wrapper handed out asks for its casts once, while a run of calls meets a
// handful of classes. What a class derives from never changes, so what its first object showed
// holds for all (a pair whose result the plain address would not give is cast in full each time).
void* KnownCast(
    PObject& target, const std::type_info& kind, const std::type_info& wanted, void* (*cast)(PObject&))
{
    enum class TCast : unsigned char { None, Plain, Full };
    struct TKnown {
        const std::type_info* Kind;
        const std::type_info* Wanted;
        TCast Cast;
    };
    // Kept in a small table, at one of the two places of the pair's hash: a model's few dozen
    // classes, each asked for two or three casts, fill a table of single places unevenly, and
    // two pairs that met at one place were cast in full by turns.
    thread_local std::array<TKnown, 256> known {};
    const uint64_t pair = reinterpret_cast<uintptr_t>(&kind) ^ (reinterpret_cast<uintptr_t>(&wanted) >> 4);
    const size_t place = static_cast<size_t>((pair * 0x9E3779B97F4A7C15ull) >> 56);
    for (const size_t at : { place, place ^ 1 }) {
        const TKnown& entry = known[at];
        if (entry.Kind != &kind || entry.Wanted != &wanted)
            continue;
        switch (entry.Cast) {
        case TCast::None:
            return nullptr;
        case TCast::Plain:
            return static_cast<void*>(&target);
        case TCast::Full:
            break;
        }
        return cast(target);
    }
    void* const result = cast(target);
    const TCast learnt = !result                ? TCast::None
        : result == static_cast<void*>(&target) ? TCast::Plain
                                                : TCast::Full;
    // The newest pair at its first place, the one it displaces at the other.
    known[place ^ 1] = known[place];
    known[place] = { &kind, &wanted, learnt };
    return result;
}

PElement* ElementOf(PObject& target, const std::type_info& kind)
{
    return static_cast<PElement*>(KnownCast(target, kind, typeid(PElement),
        [](PObject& object) -> void* { return dynamic_cast<PElement*>(&object); }));
}

} // namespace

namespace {
// Set in a wrapper's kept class when the class is an element's; type descriptions are aligned.
constexpr std::uintptr_t ElementKindBit = 1;
static_assert(alignof(std::type_info) > ElementKindBit);
} // namespace

// Element's way when the target's class is not the one last seen (or no element's): out of
// the way of the usual path, which then saves no registers.
[[gnu::noinline]] PElement& PAutoWrapper::LearnTargetKind(PObject& target) const
{
    const std::type_info& kind = typeid(target);
    PElement* element = static_cast<PElement*>(ElementOf(target, kind));
    FTargetKind = reinterpret_cast<std::uintptr_t>(&kind);
    if (!element)
        throw Exception("The object of this automation object is no model element");
    // The usual path takes the fixed offset only where it finds the same element.
    if (element == &static_cast<PElement&>(target))
        FTargetKind |= ElementKindBit;
    return *element;
}

PElement& PAutoWrapper::Element() const
{
    PObject& target = GetTarget();
    // PObject is a plain (not virtual) base of PElement: an object that is an element is
    // reached from its PObject part by a fixed offset.
    if (FTargetKind == (reinterpret_cast<std::uintptr_t>(&typeid(target)) | ElementKindBit))
        return static_cast<PElement&>(target);
    return LearnTargetKind(target);
}

PElement& PAutoWrapper::WrittenElement() const
{
    PElement& element = Element();
    CheckInModel(element);
    return element;
}

void* PAutoWrapper::CastTarget(const std::type_info& wanted, void* (*cast)(PObject&)) const
{
    PObject& target = GetTarget();
    return KnownCast(target, typeid(target), wanted, cast);
}

void TNameArgument::ConvertInFull(BSTR name)
{
    FConverted = BstrToUtf8(name);
    FView = FConverted;
}

HRESULT PAutoWrapper::OpAttributeRead(const char* name, TValueKind kind, void* value)
{
    if (!value)
        return E_POINTER;
    switch (kind) {
    case TValueKind::vkText:
    case TValueKind::vkColour:
        *static_cast<BSTR*>(value) = nullptr;
        break;
    case TValueKind::vkBool:
        *static_cast<VARIANT_BOOL*>(value) = VARIANT_FALSE;
        break;
    case TValueKind::vkDouble:
        *static_cast<double*>(value) = 0;
        break;
    default:
        *static_cast<int32_t*>(value) = 0;
        break;
    }
    return GuardInline([&] {
        const PElement& element = Element();
        const std::string text = element.MOF_GetAttribute(name);
        switch (kind) {
        case TValueKind::vkText:
            *static_cast<BSTR*>(value) = Utf8ToBstr(text);
            break;
        case TValueKind::vkColour:
            *static_cast<BSTR*>(value) = Utf8ToBstr(ColourText(text));
            break;
        case TValueKind::vkBool:
            *static_cast<VARIANT_BOOL*>(value) = TextToVariantBool(text);
            break;
        case TValueKind::vkLong:
            *static_cast<int32_t*>(value) = StrToInt(text);
            break;
        case TValueKind::vkDouble:
            *static_cast<double*>(value) = StrToFloat(text);
            break;
        case TValueKind::vkEnum:
            *static_cast<int32_t*>(value) = AttributeOrdinal(element, name, text);
            break;
        case TValueKind::vkFontStyle:
            *static_cast<int32_t*>(value) = FontStyleBits(text);
            break;
        }
    });
}

HRESULT PAutoWrapper::OpAttributeWrite(const char* name, TValueKind kind, const void* value)
{
    return Guard([&] {
        PElement& element = WrittenElement();
        std::string text;
        switch (kind) {
        case TValueKind::vkText:
        case TValueKind::vkColour:
            text = BstrToUtf8(*static_cast<const BSTR*>(value));
            break;
        case TValueKind::vkBool:
            text = BoolToStr(*static_cast<const VARIANT_BOOL*>(value) != VARIANT_FALSE);
            break;
        case TValueKind::vkLong:
        case TValueKind::vkFontStyle:
            text = IntToStr(*static_cast<const int32_t*>(value));
            break;
        case TValueKind::vkDouble:
            text = FloatToStr(*static_cast<const double*>(value));
            break;
        case TValueKind::vkEnum:
            text = OrdinalToLiteral(element, name, *static_cast<const int32_t*>(value));
            break;
        }
        WriteAttributeText(element, name, text);
    });
}

HRESULT PAutoWrapper::OpReferenceRead(const char* name, REFIID iid, void** value)
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    return Guard([&] { HandOutWrapper(Element().MOF_GetReference(name), iid, value); });
}

HRESULT PAutoWrapper::OpReferenceWrite(const char* name, const char* metaClass, MORVANE::IElement* value)
{
    return Guard([&] {
        PElement& element = WrittenElement();
        AutoApplication().ChangeModelReference(&element, name, ResolveWrittenElement(value, metaClass));
    });
}

HRESULT PAutoWrapper::OpCollectionCount(const char* name, int32_t* value)
{
    return ValueResult(*this, value, [&] { return Element().MOF_GetCollectionCount(name); });
}

HRESULT PAutoWrapper::OpCollectionAt(const char* name, int32_t index, REFIID iid, void** value)
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    return Guard([&] {
        const PElement& element = Element();
        if (index >= 0 && index < element.MOF_GetCollectionCount(name))
            HandOutWrapper(element.MOF_GetCollectionItem(name, index), iid, value);
    });
}

HRESULT PAutoWrapper::OpCollectionIndexOf(
    const char* name, const char* metaClass, MORVANE::IElement* value, int32_t* index)
{
    if (!index)
        return E_POINTER;
    *index = -1;
    return Guard([&] {
        const PElement& element = Element();
        if (PElement* item = ResolveElement(value, metaClass))
            *index = element.MOF_IndexOfCollectionItem(name, item);
    });
}

HRESULT PAutoWrapper::OpCollectionWrite(
    TCollectionWrite kind, const char* name, const char* metaClass, int32_t index, MORVANE::IElement* value)
{
    return Guard([&] {
        PElement& element = WrittenElement();
        if (kind == TCollectionWrite::cwDelete) {
            AutoApplication().DeleteCollectionItem(&element, name, index);
            return;
        }
        if (!value)
            return;
        PElement* item = ResolveWrittenElement(value, metaClass);
        PMorvaneApplication& application = AutoApplication();
        if (kind == TCollectionWrite::cwAdd)
            application.AddCollectionItem(&element, name, item);
        else if (kind == TCollectionWrite::cwRemove)
            application.RemoveCollectionItem(&element, name, item);
        else
            application.InsertCollectionItem(&element, name, index, item);
    });
}

HRESULT PAutoWrapper::ReadText(BSTR* value, std::string (*read)(const PElement&))
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    return GuardInline([&] { *value = Utf8ToBstr(read(Element())); });
}

HRESULT PAutoWrapper::ReadText(BSTR* value, const std::string& (*read)(const PElement&))
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    return GuardInline([&] { *value = Utf8ToBstr(read(Element())); });
}

HRESULT PAutoWrapper::ReadBool(VARIANT_BOOL* value, bool (*read)(const PElement&))
{
    return ValueResult(*this, value, [&] { return read(Element()) ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT PAutoWrapper::ReadObject(REFIID iid, void** value, PObject* (*read)(const PElement&))
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    return Guard([&] { HandOutWrapper(read(Element()), iid, value); });
}

void HandOutWrapper(PObject* object, REFIID iid, void** result)
{
    *result = nullptr;
    if (!object)
        return;
    PAutoObject* automation = object->GetAutomationObject();
    auto* wrapper
        = automation && automation->IsComponentWrapper() ? static_cast<PAutoWrapper*>(automation) : nullptr;
    if (wrapper && FAILED(wrapper->GetUnknown()->QueryInterface(iid, result)))
        *result = nullptr;
}

IID WrapperInterfaceOf(IUnknown* object)
{
    auto* wrapper = dynamic_cast<PAutoWrapper*>(object);
    return wrapper ? wrapper->GetInterfaceID() : IID_NULL;
}

namespace {

// Whether the element is listed among the instances of `metaClass` or of one of its
// subclasses: an element that left the model (deleted, kept for undo) has no meta class.
bool IsListedAs(const PElement& element, const PMetaClass& metaClass)
{
    for (const PMetaClass* kind = element.GetMetaClass(); kind; kind = kind->GetSuperclass())
        if (kind == &metaClass)
            return true;
    return false;
}

PElement* ResolveArgument(MORVANE::IElement* argument, std::string_view metaClass, bool refuseOutOfModel)
{
    if (!argument)
        return nullptr;
    const PMetaModel* metaModel = GlobalMetaModel();
    const PMetaClass* wanted = metaModel ? metaModel->FindMetaClass(metaClass) : nullptr;
    // One of this program's own wrappers holds its element: no search by identity. One whose
    // element has ended is refused, never taken for null; so is one that left the model, unless
    // the caller takes that for nothing found.
    if (const auto* own = dynamic_cast<const PAutoObject*>(argument)) {
        auto* element = dynamic_cast<PElement*>(&own->GetTarget());
        if (element && refuseOutOfModel)
            CheckInModel(*element);
        return element && wanted && IsListedAs(*element, *wanted) ? element : nullptr;
    }
    WideString guid;
    OleCheck(argument->GetGuid(guid.Receive()), argument, MORVANE::IID_IElement);
    return wanted ? wanted->FindInstanceByGuidRecurse(guid.ToUtf8()) : nullptr;
}

} // namespace

PElement* ResolveElement(MORVANE::IElement* argument, std::string_view metaClass)
{
    return ResolveArgument(argument, metaClass, true);
}

PElement* FindElementInModel(MORVANE::IElement* argument, std::string_view metaClass)
{
    return ResolveArgument(argument, metaClass, false);
}

void CheckInModel(const PElement& element)
{
    // Deleting takes an element out of its meta class's instances; undoing puts it back.
    if (!element.GetMetaClass())
        throw EImproperElement(MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
}

PElement* ResolveWrittenElement(MORVANE::IElement* argument, std::string_view metaClass)
{
    PElement* element = ResolveElement(argument, metaClass);
    if (argument && !element)
        throw EImproperElement(MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
    return element;
}

PMorvaneApplication& AutoApplication()
{
    PMorvaneApplication* application = GlobalMorvaneApplication();
    if (!application)
        throw Exception("The application object is not running");
    return *application;
}
