#include "framework/core/object.h"

#include "framework/core/auto_object.h"
#include "framework/core/class_registry.h"
#include "framework/core/free_notification.h"
#include "framework/core/object_pool.h"
#include "platform/rtl/guid.h"

#include <algorithm>

const PClassInfo PObject::ClassInfo { "PObject", nullptr, []() -> PObject* { return new PObject; } };

PObject::PObject() = default;

void* PObject::operator new(std::size_t size)
{
    return AllocateObjectMemory(size);
}

void PObject::operator delete(void* memory, std::size_t size) noexcept
{
    FreeObjectMemory(memory, size);
}

PObject::~PObject()
{
    if (FAutoObject) {
        FAutoObject->Detach();
        FAutoObject->Release();
    }
}

const PClassInfo& PObject::GetClass() const
{
    return ClassInfo;
}

void PObject::SaveObject(PObjectWriter&) { }

void PObject::LoadObject(PObjectReader&) { }

PAutoObject* PObject::GetAutomationObject()
{
    if (!FAutoObject) {
        const PClassRegistryEntry* entry = GlobalClassRegistry().FindByName(GetClass().Name);
        if (entry && entry->GetAutomationClass()) {
            PAutoObject* wrapper = entry->GetAutomationClass()(entry->GetInterfaceID());
            if (wrapper) {
                wrapper->AddRef();
                wrapper->Attach(this);
                FAutoObject = wrapper;
            }
        }
    }
    return FAutoObject;
}

void FreeObject(PObject* object)
{
    if (!object)
        return;
    object->BeforeDestruction();
    NotifyObjectFreed(object);
    delete object;
}

std::string MakeGuid()
{
    return GuidToIdentity(CreateGUID());
}

std::string GuidToIdentity(const TGUID& guid)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::array<uint8_t, 16> raw = GUIDToBytes(guid);
    uint8_t bytes[18] = {};
    std::copy(raw.begin(), raw.end(), bytes);

    std::string text;
    text.reserve(24);
    for (int i = 0; i < 18; i += 3) {
        const uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += alphabet[(group >> 6) & 63];
        text += alphabet[group & 63];
    }
    return text;
}
