#pragma once

#include <type_traits>

class PObject;

using PObjectFactory = PObject* (*)();

// A class reference: the class's own name (the one the registry, the meta-model and
// automation know it by, never a compiler's type name), its parent class and its
// virtual constructor, which is nil for classes that are not made by name.
struct PClassInfo {
    const char* Name;
    const PClassInfo* Parent;
    PObjectFactory Create;

    bool InheritsFrom(const PClassInfo& ancestor) const
    {
        for (const PClassInfo* c = this; c; c = c->Parent)
            if (c == &ancestor)
                return true;
        return false;
    }
};

// Inside the class body, first thing: the class reference, its virtual accessor and a
// protected destructor, so that only FreeObject ends the object. Cleanup that needs
// the overrides belongs in BeforeDestruction; members clean up after themselves.
#define MORVANE_DECLARE_CLASS(Class)                                                                         \
    MORVANE_DECLARE_CLASS_REFERENCE(Class)                                                                   \
protected:                                                                                                   \
    ~Class() override = default;                                                                             \
                                                                                                             \
private:

// The same for a class that declares its own (protected) destructor. ClassInfoOwner tells a
// class's own reference from one it inherits.
#define MORVANE_DECLARE_CLASS_REFERENCE(Class)                                                               \
public:                                                                                                      \
    using ClassInfoOwner = Class;                                                                            \
    static const PClassInfo ClassInfo;                                                                       \
    const PClassInfo& GetClass() const override;                                                             \
                                                                                                             \
private:

// A class's parent reference must name a C++ base of it: code that finds an ancestor through
// the references casts statically.
#define MORVANE_ASSERT_CLASS_PARENT(Class, ParentClass)                                                      \
    static_assert(std::is_base_of_v<ParentClass, Class>, #ParentClass " is not a base class of " #Class);

// In the class's .cpp: a class that is made by name through its default constructor.
#define MORVANE_DEFINE_CLASS(Class, ParentClass)                                                             \
    MORVANE_ASSERT_CLASS_PARENT(Class, ParentClass)                                                          \
    const PClassInfo Class::ClassInfo { #Class, &ParentClass::ClassInfo,                                     \
        []() -> PObject* { return new Class; } };                                                            \
    const PClassInfo& Class::GetClass() const                                                                \
    {                                                                                                        \
        return ClassInfo;                                                                                    \
    }

// In the class's .cpp: a class that is never made by name (no virtual constructor).
#define MORVANE_DEFINE_CLASS_NO_FACTORY(Class, ParentClass)                                                  \
    MORVANE_ASSERT_CLASS_PARENT(Class, ParentClass)                                                          \
    const PClassInfo Class::ClassInfo { #Class, &ParentClass::ClassInfo, nullptr };                          \
    const PClassInfo& Class::GetClass() const                                                                \
    {                                                                                                        \
        return ClassInfo;                                                                                    \
    }
