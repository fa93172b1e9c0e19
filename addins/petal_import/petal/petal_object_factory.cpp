/*
 * Looks up petal types in a table built from the type list, and holds the checks and the linking
 * step that the creation templates share. A type name leads to a row, and the row's Create makes
 * the object.
 */
#include "addins/petal_import/petal/petal_object_factory.h"

#include "addins/petal_import/messages/ilvaset_messages.h"
#include "addins/petal_import/petal/petal_syntax_tree.h"

#include <string>

namespace ilvaset {

namespace {

template <class T> std::unique_ptr<RPetalObject> Make()
{
    return std::make_unique<T>();
}

// Rows stand in the order of the TPetalType enumerators, since both expand the same list;
// PetalTypeName relies on this to index by type.
constexpr TPetalClassInfo kClasses[] = {
#define PETAL_TYPE(name, cls, base) { #name, TPetalType::name, &Make<cls> },
#include "addins/petal_import/petal/petal_types.def"
#undef PETAL_TYPE
};

} // namespace

const TPetalClassInfo& ClassOfPetalType(std::string_view typeName)
{
    for (const TPetalClassInfo& row : kClasses)
        if (typeName == row.TypeName)
            return row;
    throw EUnknownObject(FormatMsg(TIlvasetMessage::ERR_UNKNOWN_OBJECT, { typeName }));
}

const char* PetalTypeName(TPetalType type)
{
    return kClasses[static_cast<size_t>(type)].TypeName;
}

void RaisePetalAssertion(std::string_view what, const char* file, int line)
{
    std::string_view name(file);
    if (const size_t slash = name.rfind('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    throw EPetalAssertion(
        std::string(what) + " (" + std::string(name) + ", line " + std::to_string(line) + ")");
}

void CheckPetalTypeName(const NObject& node, std::string_view expected, std::string_view alternative)
{
    // Without the empty test, a node with an empty type name would match the default alternative
    // and pass.
    if (node.GetTypeName() != expected && (alternative.empty() || node.GetTypeName() != alternative))
        RaisePetalAssertion(
            "type name \"" + node.GetTypeName() + "\" where \"" + std::string(expected) + "\" belongs",
            __FILE__, __LINE__);
}

// Runs after the slot has taken ownership, as Children holds bare pointers.
void RPetalObjectFactory::Attach(RPetalObject& parent, RPetalObject& child, NObject& node)
{
    parent.AddChild(&child);
    child.SetNode(&node);
}

} // namespace ilvaset
