/*
 * Keeps one error information object per thread and builds new ones. ErrorResult creates an
 * object, fills it through ICreateErrorInfo and stores its IErrorInfo side with SetErrorInfo;
 * GetErrorInfo takes it out again and leaves the slot empty. The slots are thread-local, while
 * GErrorInfoSlotsHeld counts across threads how many hold something.
 */
#include "platform/mcom/error_info.h"

#include "platform/mcom/bstr.h"
#include "platform/mcom/com_object.h"
#include "platform/rtl/text_codecs.h"

namespace {

class ErrorInfoObject final : public ComObject<IErrorInfo, ICreateErrorInfo> {
public:
    HRESULT GetGUID(GUID* guid) override
    {
        if (!guid)
            return E_POINTER;
        *guid = FGuid;
        return S_OK;
    }
    HRESULT GetSource(BSTR* source) override { return Hand(FSource, source); }
    HRESULT GetDescription(BSTR* description) override { return Hand(FDescription, description); }
    HRESULT GetHelpFile(BSTR* helpFile) override { return Hand(FHelpFile, helpFile); }
    HRESULT GetHelpContext(DWORD* helpContext) override
    {
        if (!helpContext)
            return E_POINTER;
        *helpContext = FHelpContext;
        return S_OK;
    }

    HRESULT SetGUID(REFGUID guid) override
    {
        FGuid = guid;
        return S_OK;
    }
    HRESULT SetSource(OLECHAR* source) override { return Take(source, FSource); }
    HRESULT SetDescription(OLECHAR* description) override { return Take(description, FDescription); }
    HRESULT SetHelpFile(OLECHAR* helpFile) override { return Take(helpFile, FHelpFile); }
    HRESULT SetHelpContext(DWORD helpContext) override
    {
        FHelpContext = helpContext;
        return S_OK;
    }

private:
    static HRESULT Hand(const std::u16string& text, BSTR* out)
    {
        if (!out)
            return E_POINTER;
        *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        // An empty text still yields a non-null, empty BSTR, so null means the allocation failed.
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    static HRESULT Take(const OLECHAR* text, std::u16string& field)
    {
        try {
            // Copies up to the terminator, so the caller's buffer may go away after the call; null
            // empties the field.
            field = text ? text : u"";
            return S_OK;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }

    // Zero until SetGUID runs: new T() in CreateComObject value-initialises this class, which
    // declares no constructor.
    GUID FGuid;
    std::u16string FSource, FDescription, FHelpFile;
    DWORD FHelpContext = 0;
};

// The thread's error information, counted in GErrorInfoSlotsHeld while it holds some.
class TErrorSlot {
public:
    TErrorSlot() = default;
    TErrorSlot(const TErrorSlot&) = delete;
    TErrorSlot& operator=(const TErrorSlot&) = delete;
    // Runs at thread exit. The count is corrected here, then FInfo releases its object as a
    // member.
    ~TErrorSlot() { Counted(false); }

    void Set(IErrorInfo* info)
    {
        // The new reference is taken before the former object is released, so setting the same
        // object again keeps it alive.
        FInfo = ComPtr<IErrorInfo>(info);
        Counted(FInfo.Get() != nullptr);
    }
    IErrorInfo* Detach()
    {
        IErrorInfo* info = FInfo.Detach();
        Counted(false);
        return info;
    }

private:
    void Counted(bool held)
    {
        // Only a change of state moves the counter: setting two objects in a row adds 1, not 2.
        if (held != FCounted) {
            GErrorInfoSlotsHeld.fetch_add(held ? 1 : -1, std::memory_order_relaxed);
            FCounted = held;
        }
    }

    ComPtr<IErrorInfo> FInfo;
    bool FCounted = false;
};

TErrorSlot& Slot()
{
    thread_local TErrorSlot slot;
    return slot;
}

} // namespace

std::atomic<long> GErrorInfoSlotsHeld { 0 };

HRESULT CreateErrorInfo(ICreateErrorInfo** info)
{
    if (!info)
        return E_POINTER;
    try {
        return CreateComObject<ErrorInfoObject>(IID_ICreateErrorInfo, reinterpret_cast<void**>(info));
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info)
{
    if (reserved != 0)
        return E_INVALIDARG;
    Slot().Set(info);
    return S_OK;
}

HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (reserved != 0)
        return E_INVALIDARG;
    *info = Slot().Detach();
    // S_FALSE is a success code, so callers must compare with S_OK instead of testing FAILED. A
    // second call in a row answers it, since the first emptied the slot.
    return *info ? S_OK : S_FALSE;
}

HRESULT ErrorResult(HRESULT hr, REFGUID guid, std::string_view description, std::string_view source,
    DWORD helpContext, std::string_view helpFile) noexcept
{
    try {
        ComPtr<ICreateErrorInfo> create;
        if (FAILED(CreateErrorInfo(create.Receive())))
            return hr;
        create->SetGUID(guid);
        // The temporary string lives until the end of this statement, which is enough because the
        // setter copies it.
        create->SetDescription(const_cast<OLECHAR*>(Utf8ToUtf16(description).c_str()));
        create->SetSource(const_cast<OLECHAR*>(Utf8ToUtf16(source).c_str()));
        create->SetHelpFile(const_cast<OLECHAR*>(Utf8ToUtf16(helpFile).c_str()));
        create->SetHelpContext(helpContext);
        // The slot takes its own reference before the temporary pointer and create release theirs.
        SetErrorInfo(0, create.As<IErrorInfo>().Get());
    } catch (...) {
        // Out of memory while describing a failure: the code alone still tells it.
    }
    return hr;
}
