/*
 * Carries out the reflective calls on a wrapped element: names arrive as BSTR, the element is
 * asked by name, and the answer goes back as a COM value. The plain readers take the element
 * itself and leave the conversion to the wrapper's read helpers, while the others fetch it inside
 * a guarded lambda, so a failure to reach it is raised there.
 */
#include "automation/wrappers/element_specials.h"

#include "framework/model/document.h"
#include "framework/model/element.h"
#include "framework/model/meta_class.h"
#include "platform/mcom/bstr.h"

HRESULT TElementMembers::PutTag(PAutoWrapper& self, BSTR value)
{
    return self.Guard([&] { self.Element().SetTag(BstrToUtf8(value)); });
}

const std::string& TElementMembers::Guid(const PElement& element)
{
    return element.GetGuid();
}

PObject* TElementMembers::MetaClass(const PElement& element)
{
    return element.GetMetaClass();
}

PObject* TElementMembers::ContainingDocument(const PElement& element)
{
    return element.GetContainingDocument();
}

bool TElementMembers::IsDocumentElement(const PElement& element)
{
    return element.IsDocumentElement();
}

bool TElementMembers::IsReadOnly(const PElement& element)
{
    return element.IsReadOnly();
}

const std::string& TElementMembers::ClassName(const PElement& element)
{
    return element.GetClassName();
}

// The result is set to false before the guarded call, so an exception in the lambda leaves a
// defined value behind.
HRESULT TElementMembers::IsKindOf(PAutoWrapper& self, BSTR name, VARIANT_BOOL* result)
{
    if (!result)
        return E_POINTER;
    *result = VARIANT_FALSE;
    return self.Guard(
        [&] { *result = self.Element().IsKindOf(TNameArgument(name)) ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT TElementMembers::GetAttribute(PAutoWrapper& self, BSTR name, BSTR* result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return self.GuardInline(
        [&] { *result = Utf8ToBstr(self.Element().MOF_GetAttribute(TNameArgument(name))); });
}

HRESULT TElementMembers::GetReference(PAutoWrapper& self, BSTR name, MORVANE::IElement** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return self.GuardInline([&] { HandOut(self.Element().MOF_GetReference(TNameArgument(name)), result); });
}

// An unknown name or a bad index is left for the element to judge; if it raises, HandOut is not
// reached and the result stays null.
HRESULT TElementMembers::GetCollectionItem(
    PAutoWrapper& self, BSTR name, int32_t index, MORVANE::IElement** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return self.GuardInline(
        [&] { HandOut(self.Element().MOF_GetCollectionItem(TNameArgument(name), index), result); });
}

HRESULT TElementMembers::GetCollectionCount(PAutoWrapper& self, BSTR name, int32_t* result)
{
    if (!result)
        return E_POINTER;
    *result = 0;
    return self.GuardInline([&] { *result = self.Element().MOF_GetCollectionCount(TNameArgument(name)); });
}
