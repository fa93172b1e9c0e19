#pragma once

#include "framework/core/class_info.h"

#include <cstddef>
#include <memory>
#include <string>

class PAutoObject;
class PObjectReader;
class PObjectWriter;
struct TGUID;

// A fresh identity text from a new random GUID.
std::string MakeGuid();
// The identity text of a GUID: its 16 bytes in memory order and two zero bytes,
// in standard Base64 without padding (24 characters ending in "AA").
std::string GuidToIdentity(const TGUID& guid);

// Root of every persistent object: its identity text and its one automation wrapper.
//
// Objects are ended only through FreeObject: it runs BeforeDestruction on the fully
// alive object, where overrides still dispatch, and then deletes it. The destructor is
// protected so that a plain delete, or a smart pointer with the default deleter, does
// not compile.
class PObject {
public:
    using ClassInfoOwner = PObject;
    static const PClassInfo ClassInfo;

    PObject();
    PObject(const PObject&) = delete;
    PObject& operator=(const PObject&) = delete;

    // Objects come from pools (framework/core/object_pool.h): a model lies densely in memory
    // taken from the system in large blocks.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    virtual const PClassInfo& GetClass() const;

    // 24 characters; compared as exact, case-sensitive text. A fresh one is made on first
    // request: it is the same to every observer, and an element read from a file, which
    // gets its stored identity at once, never pays for a random GUID it would discard.
    const std::string& GetGuid() const
    {
        if (FGuid.empty())
            FGuid = MakeGuid();
        return FGuid;
    }
    // Only for an identity read from a file and for fresh identities of imported or
    // pasted objects.
    void SetGuid(std::string guid) { FGuid = std::move(guid); }

    virtual void SaveObject(PObjectWriter& writer);
    virtual void LoadObject(PObjectReader& reader);
    // The one wrapper of this object, made on first request from the class registry
    // entry of this very class (ancestors are not searched); nil when it has none. Inline
    // once made: a walk over a model hands out a wrapper per element it meets.
    PAutoObject* GetAutomationObject() { return FAutoObject ? FAutoObject : MakeAutomationObject(); }

protected:
    virtual ~PObject();
    // The destruction step that needs the overrides; runs right before the destructor.
    virtual void BeforeDestruction() { }

private:
    friend void FreeObject(PObject* object);
    PAutoObject* MakeAutomationObject();

    // Beside the table pointer: handing out an element's wrapper reads both, and an object
    // begins on a 16-byte boundary, so they share a cache line.
    PAutoObject* FAutoObject = nullptr;
    mutable std::string FGuid;
};

// Ends an object (nil is ignored): BeforeDestruction, then the free notifications
// (framework/core/free_notification.h), then delete. When BeforeDestruction raises, the
// object stays alive and the exception passes.
void FreeObject(PObject* object);

struct PObjectDeleter {
    void operator()(PObject* object) const { FreeObject(object); }
};

// Owning pointer for objects that have one owner outside the model (meta-model parts,
// commands held by tests); model elements are owned through composite ends instead.
template <class T> using PObjectPtr = std::unique_ptr<T, PObjectDeleter>;
