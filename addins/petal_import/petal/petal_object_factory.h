#pragma once

#include "addins/petal_import/petal/petal_exceptions.h"
#include "addins/petal_import/petal/petal_objects.h"

#include <memory>
#include <string>
#include <string_view>

namespace ilvaset {

class NObject;

// One row of the petal type table: the type name and the creator of its class.
struct TPetalClassInfo {
    const char* TypeName;
    TPetalType Type;
    std::unique_ptr<RPetalObject> (*Create)();
};

// The row of a petal type name (exact, with case); EUnknownObject (ERR_UNKNOWN_OBJECT) for any
// other name.
const TPetalClassInfo& ClassOfPetalType(std::string_view typeName);
// The type name of a row ("Class" for TPetalType::Class).
const char* PetalTypeName(TPetalType type);

// Raises EPetalAssertion naming the source line when the condition fails.
#define PETAL_ASSERT(condition, what)                                                                        \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::ilvaset::RaisePetalAssertion(what, __FILE__, __LINE__);                                        \
    } while (false)
[[noreturn]] void RaisePetalAssertion(std::string_view what, const char* file, int line);

// The check of a class's own step: the syntax object's type name is the class's type (or the
// alternative a base class's step also takes); EPetalAssertion otherwise.
void CheckPetalTypeName(const NObject& node, std::string_view expected, std::string_view alternative = {});
// The check of the step of class T, whose type its row of the table gives.
template <class T> void CheckPetalTypeOf(const NObject& node, const T&)
{
    CheckPetalTypeName(node, PetalTypeName(TPetalRow<T>::Type));
}

// Creates a child object into one slot of its parent: a fixed class, or the class of a type
// row whose object must be of the kind the slot takes. Every creation hangs the child into
// the parent's slot and Children and binds its syntax object. No state.
class RPetalObjectFactory {
public:
    // A fixed class into a list slot.
    template <class T, class P>
    T& CreateInList(P& parent, T* (P::*add)(std::unique_ptr<T>), NObject& node) const
    {
        T* child = (parent.*add)(std::make_unique<T>());
        Attach(parent, *child, node);
        return *child;
    }

    // A fixed class C into a list slot of one of its bases.
    template <class C, class T, class P>
    C& CreateInListAs(P& parent, T* (P::*add)(std::unique_ptr<T>), NObject& node) const
    {
        auto made = std::make_unique<C>();
        C& child = *made;
        (parent.*add)(std::move(made));
        Attach(parent, child, node);
        return child;
    }

    // A fixed class into a single slot, which must be empty.
    template <class T, class P>
    T& CreateInSlot(P& parent, T* (P::*get)() const, void (P::*set)(std::unique_ptr<T>), NObject& node) const
    {
        PETAL_ASSERT(!(parent.*get)(), "slot already filled");
        (parent.*set)(std::make_unique<T>());
        T* child = (parent.*get)();
        Attach(parent, *child, node);
        return *child;
    }

    // The class of a type row into a list slot that takes A.
    template <class A, class P>
    RPetalObject& CreateByTypeInList(
        const TPetalClassInfo& cls, P& parent, A* (P::*add)(std::unique_ptr<A>), NObject& node) const
    {
        A* child = (parent.*add)(Narrow<A>(cls.Create()));
        Attach(parent, *child, node);
        return *child;
    }

    // The class of a type row into a single slot that takes A, which must be empty.
    template <class A, class P>
    RPetalObject& CreateByTypeInSlot(const TPetalClassInfo& cls, P& parent, A* (P::*get)() const,
        void (P::*set)(std::unique_ptr<A>), NObject& node) const
    {
        PETAL_ASSERT(!(parent.*get)(), "slot already filled");
        (parent.*set)(Narrow<A>(cls.Create()));
        A* child = (parent.*get)();
        Attach(parent, *child, node);
        return *child;
    }

private:
    template <class A> static std::unique_ptr<A> Narrow(std::unique_ptr<RPetalObject> object)
    {
        A* narrowed = dynamic_cast<A*>(object.get());
        PETAL_ASSERT(narrowed, "object of a kind the slot does not take");
        object.release();
        return std::unique_ptr<A>(narrowed);
    }
    static void Attach(RPetalObject& parent, RPetalObject& child, NObject& node);
};

} // namespace ilvaset
