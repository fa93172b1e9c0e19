#include "framework/core/object.h"

#include "framework/core/auto_object.h"
#include "framework/core/class_registry.h"
#include "framework/core/free_notification.h"
#include "framework/core/object_pool.h"
#include "platform/rtl/guid.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

namespace {

// The registry entry of a class, kept by the class's address: each wrapper made looked its class
// up by name (a hash of the name), while a model's objects are of a few dozen classes. Only
// entries found are kept (a class may be registered later); the registry never lets an entry go
// nor gives a name another one.
const PClassRegistryEntry* RegistryEntryOf(const PClassInfo& cls)
{
    struct TKept {
        const PClassInfo* Class;
        const PClassRegistryEntry* Entry;
    };
    thread_local std::array<TKept, 64> kept {};
    TKept& slot
        = kept[static_cast<size_t>((reinterpret_cast<uintptr_t>(&cls) * 0x9E3779B97F4A7C15ull) >> 58)];
    if (slot.Class == &cls)
        return slot.Entry;
    const PClassRegistryEntry* entry = GlobalClassRegistry().FindByName(cls.Name);
    if (entry)
        slot = { &cls, entry };
    return entry;
}

} // namespace

PAutoObject* PObject::MakeAutomationObject()
{
    const PClassRegistryEntry* entry = RegistryEntryOf(GetClass());
    if (entry && entry->GetAutomationClass()) {
        PAutoObject* wrapper = entry->GetAutomationClass()(entry->GetInterfaceID());
        if (wrapper) {
            wrapper->AddRef();
            wrapper->Attach(this);
            FAutoObject = wrapper;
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
