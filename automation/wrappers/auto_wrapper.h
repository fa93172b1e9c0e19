#pragma once

#include "framework/core/auto_object.h"
#include "platform/mcom/bstr.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/unknown.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

class PElement;
class PMorvaneApplication;
class PObject;

namespace MORVANE {
struct IElement;
}

// An automation wrapper as the framework caches it on its object, seen from the component
// side: its identity is the IUnknown of its own interface. The member-template operations
// and the guard live here, out of line, so that each of the many wrapper classes adds only
// one forwarding call per member.
class PAutoWrapper : public PAutoObject {
public:
    using PAutoObject::PAutoObject;

    // The wrapper's IUnknown; no reference is taken.
    virtual IUnknown* GetUnknown() = 0;
    bool IsComponentWrapper() const final { return true; }

    // How an attribute's text crosses: as it stands, Boolean, integer, real, enumeration
    // ordinal, colour text ("$" and eight hex digits) or font-style bits.
    enum class TValueKind { vkText, vkBool, vkLong, vkDouble, vkEnum, vkColour, vkFontStyle };
    enum class TCollectionWrite { cwAdd, cwRemove, cwInsert, cwDelete };

    HRESULT OpAttributeRead(const char* name, TValueKind kind, void* value);
    HRESULT OpAttributeWrite(const char* name, TValueKind kind, const void* value);
    HRESULT OpReferenceRead(const char* name, REFIID iid, void** value);
    HRESULT OpReferenceWrite(const char* name, const char* metaClass, MORVANE::IElement* value);
    HRESULT OpCollectionCount(const char* name, int32_t* value);
    HRESULT OpCollectionAt(const char* name, int32_t index, REFIID iid, void** value);
    HRESULT OpCollectionIndexOf(
        const char* name, const char* metaClass, MORVANE::IElement* value, int32_t* index);
    HRESULT OpCollectionWrite(TCollectionWrite kind, const char* name, const char* metaClass, int32_t index,
        MORVANE::IElement* value);

    // Reads of the wrapped element handing out a text, a Boolean or an object's wrapper.
    HRESULT ReadText(BSTR* value, std::string (*read)(const PElement&));
    // The same for a text the element holds (its identity, its class name): not copied first.
    HRESULT ReadText(BSTR* value, const std::string& (*read)(const PElement&));
    HRESULT ReadBool(VARIANT_BOOL* value, bool (*read)(const PElement&));
    HRESULT ReadObject(REFIID iid, void** value, PObject* (*read)(const PElement&));

    // Runs a member's body as a client's call: any exception becomes the result, with error
    // information for the wrapper's interface (and its source, when it has one), and so do the
    // boxes it raised that nobody could see and the questions the user declined (TClientCall).
    template <class Body> HRESULT Guard(Body&& body)
    {
        return RunGuarded([](void* context) { (*static_cast<Body*>(context))(); }, &body);
    }
    // The same, placed in the caller: for the few out-of-line members that most calls go
    // through (the reflective and typed reads), which then make no further call for the guard.
    // Reads raise no box, so they run as no client's call.
    template <class Body> HRESULT GuardInline(Body&& body)
    {
        ClearErrorInfo();
        try {
            body();
            return S_OK;
        } catch (...) {
            return HandledFailure();
        }
    }
    // The wrapped element; raises when it has ended or is no element.
    PElement& Element() const;
    // The same for a member that changes it: one out of the model is refused (CheckInModel).
    PElement& WrittenElement() const;
    // The wrapped object as T, null when it is of another kind; raises when it has ended.
    template <class T> T* TargetAs() const
    {
        return static_cast<T*>(
            CastTarget(typeid(T), [](PObject& target) -> void* { return dynamic_cast<T*>(&target); }));
    }

protected:
    // The error information's source; empty for wrappers of model objects.
    virtual std::string_view GetErrorSource() const { return {}; }
    // The ISupportErrorInfo answer.
    HRESULT SupportsErrorInfo(REFIID iid) const;

private:
    HRESULT RunGuarded(void (*body)(void*), void* context);
    // The result of the exception being handled, with error information for this wrapper.
    HRESULT HandledFailure();
    void* CastTarget(const std::type_info& wanted, void* (*cast)(PObject&)) const;

    PElement& LearnTargetKind(PObject& target) const;
    // The target's class as last seen (the address of its type description), its lowest bit
    // set when that class is an element's: nearly every member call asks for the element, and
    // a cast walks the whole class chain. A wrapper's target never changes to another object
    // (it only ends, and then GetTarget raises), yet while the target is being built or torn
    // down its class changes. Nothing more is kept: a walk over a large model makes a wrapper
    // for every object it is handed, each fresh memory that walk pays for; other casts are
    // found by class (KnownCast).
    mutable std::uintptr_t FTargetKind = 0;
};

// A name a client passes to the model's lookups by name (slots, meta classes), as the text
// view they take: an ASCII name that fits, as the model's names do, is narrowed on the stack
// instead of converted into a string of its own; any other converts in full. It lives for
// the call.
class TNameArgument {
public:
    explicit TNameArgument(BSTR name)
    {
        const std::u16string_view text = BstrView(name);
        if (text.size() <= sizeof(FBuffer) && NarrowAscii(text, FBuffer) == text.size())
            FView = { FBuffer, text.size() };
        else
            ConvertInFull(name);
    }
    TNameArgument(const TNameArgument&) = delete;
    TNameArgument& operator=(const TNameArgument&) = delete;

    operator std::string_view() const { return FView; }

private:
    void ConvertInFull(BSTR name);

    char FBuffer[64];
    std::string FConverted;
    std::string_view FView;
};

// The wrapper of `object` through interface `iid`, with one reference for the caller: null
// (and S_OK) for no object, an object without a wrapper, or a wrapper without that interface.
void HandOutWrapper(PObject* object, REFIID iid, void** result);
template <class I> void HandOut(PObject* object, I** result)
{
    HandOutWrapper(object, IidOf<I>, reinterpret_cast<void**>(result));
}

// The wrapped object as T; raises when it has ended or is of another kind.
template <class T> T& TargetOf(const PAutoWrapper& self)
{
    T* target = self.TargetAs<T>();
    if (!target)
        throw Exception("The object of this automation object is of another kind");
    return *target;
}
// The same for a member that changes the element: one out of the model is refused.
template <class T> T& WrittenTargetOf(const PAutoWrapper& self)
{
    self.WrittenElement();
    return TargetOf<T>(self);
}

// An element deleted and still held by the undo history is out of the model: a client may read
// it, but no member changes it or takes it as an argument (EImproperElement, message
// ERR_IMPROPER_ELEMENET), where it would be passed over with success.
void CheckInModel(const PElement& element);

// A member's result read inside the guard: the out-parameter is emptied first (E_POINTER for
// none), then `read` fills it: an object's wrapper, a value, or a text.
template <class I, class Read> HRESULT ObjectResult(PAutoWrapper& self, I** value, Read&& read)
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    return self.Guard([&] { HandOut(read(), value); });
}
template <class T, class Read> HRESULT ValueResult(PAutoWrapper& self, T* value, Read&& read)
{
    if (!value)
        return E_POINTER;
    *value = T {};
    return self.Guard([&] { *value = static_cast<T>(read()); });
}
template <class Read> HRESULT TextResult(PAutoWrapper& self, BSTR* value, Read&& read)
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    return self.Guard([&] { *value = Utf8ToBstr(read()); });
}

// The wrapper class's interface ID of an object a client holds; IID_NULL for an object that
// is no wrapper of this program.
IID WrapperInterfaceOf(IUnknown* object);

// The element a client passes in, when it is an instance of `metaClass` or of a subclass in
// the model: one of this program's wrappers gives its own element directly; any other object
// is asked for its GUID text (IElement.GetGuid), which is looked up among those instances.
// Null for a null argument, an element of another kind and a GUID that names nothing there. A
// wrapper whose element has ended raises EAutoObjectDead, as its own members do; one whose
// element left the model (deleted, kept for undo) is refused by CheckInModel; a failing GetGuid
// raises with its own code and text.
PElement* ResolveElement(MORVANE::IElement* argument, std::string_view metaClass);
// The same where an element out of the model counts as nothing found (null): for the members
// whose rule is that an element gone clears what they set.
PElement* FindElementInModel(MORVANE::IElement* argument, std::string_view metaClass);
// The same for an element a member is to write into the model: an argument that is not null
// yet names no element there (of another kind, ended, out of the model, of another project)
// raises EImproperElement (message ERR_IMPROPER_ELEMENET), so that the write is refused
// instead of taking it for null.
PElement* ResolveWrittenElement(MORVANE::IElement* argument, std::string_view metaClass);

// The program's application object; raises when there is none.
PMorvaneApplication& AutoApplication();
