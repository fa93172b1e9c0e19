/*
 * Turns tables of plain rows into calls on a PMetaModel. A first pass only reads and raises on
 * unknown names; the second pass declares everything in an order in which each step finds what it
 * needs: types before members, and superclass links last. While walking the member rows it carries
 * the current meta class and its slot access table from one row to the next, so the order of the
 * rows is part of their meaning.
 */
#include "framework/model/meta_model_rows.h"

#include "framework/model/meta_class.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "framework/model/slot_access.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

[[noreturn]] void RaiseNotFound(std::string_view name)
{
    throw EMetaClassifierNotExist("MetaClass not found (" + std::string(name) + ")");
}

// A slot missing from the class's list keeps being reached by name.
void GiveAccess(PMetaSlot* slot, std::span<const char* const> names, const PSlotAccess* access)
{
    // The position in the list becomes the access index. With the list "Name", "Visibility", the
    // slot "Visibility" gets index 1, and a slot "Alias" keeps a nil access and index -1.
    const auto it
        = std::find_if(names.begin(), names.end(), [&](const char* name) { return slot->GetName() == name; });
    if (it != names.end())
        slot->SetAccess(access, static_cast<int>(it - names.begin()));
}

void CheckPreconditions(const PMetaModel& model, const PMetaModelRows& rows)
{
    // Names the rows will declare themselves, so that a row may refer to a class or type that
    // comes later in the tables.
    std::set<std::string_view> declared;
    for (const PLiteralRow& row : rows.Literals)
        declared.insert(row.Enumeration);
    for (const char* name : rows.DataTypes)
        declared.insert(name);
    for (const PClassRow& row : rows.Classes)
        declared.insert(row.Name);
    // Used for member types, which may be any kind of classifier; parents and superclasses are
    // instead looked up among the model's meta classes.
    auto require = [&](std::string_view name) {
        if (!declared.count(name) && !model.FindMetaClassifier(name))
            RaiseNotFound(name);
    };
    for (const PClassRow& row : rows.Classes)
        if (row.Parent && !declared.count(row.Parent) && !model.FindMetaClass(row.Parent))
            RaiseNotFound(row.Parent);
    for (const PGeneralizationRow& row : rows.Generalizations)
        if (!declared.count(row.Superclass) && !model.FindMetaClass(row.Superclass))
            RaiseNotFound(row.Superclass);
    // Member rows take their class from the latest mrClass row, so a first row of another kind
    // would have no class to go to.
    if (!rows.Members.empty() && rows.Members.front().Kind != mrClass)
        throw EMetaClassifierNotExist("Members declared before their MetaClass");
    for (const PMemberRow& row : rows.Members) {
        if (row.Kind == mrClass && !declared.count(row.Name) && !model.FindMetaClass(row.Name))
            RaiseNotFound(row.Name);
        // An mrClass row fills in the name only, so its Type must not be read.
        if (row.Kind != mrClass)
            require(row.Type);
    }
}

} // namespace

void DeclareMetaModelRows(PMetaModel& model, const PMetaModelRows& rows)
{
    // Has to stay first: the declarations below are not undone when something raises midway.
    CheckPreconditions(model, rows);
    PMetaEnumeration* enumeration = nullptr;
    for (const PLiteralRow& row : rows.Literals) {
        // A change of name from the previous row starts a new enumeration, so the literals of one
        // enumeration must stand together. Rows A/x, A/y, B/z give A the ordinals x = 0 and y = 1,
        // and B the ordinal z = 0.
        if (!enumeration || enumeration->GetName() != row.Enumeration)
            enumeration = model.AddMetaEnumeration(row.Enumeration);
        model.AddMetaLiteral(enumeration, row.Literal);
    }
    for (const char* name : rows.DataTypes)
        model.AddMetaDataType(name);
    std::unordered_map<std::string_view, const PSlotAccess*> accesses;
    for (const PClassRow& row : rows.Classes) {
        model.AddMetaClass(*row.ElementClass, row.Name, row.IsAbstract);
        if (row.Access)
            accesses.emplace(row.Name, row.Access);
    }
    PMetaClass* metaClass = nullptr;
    const PSlotAccess* access = nullptr;
    for (const PMemberRow& row : rows.Members) {
        switch (row.Kind) {
        case mrClass: {
            metaClass = model.FindMetaClass(row.Name);
            const auto it = accesses.find(row.Name);
            // Members may also be added to a class that was in the model before; it has no entry
            // here, so its new slots get no access table.
            access = it == accesses.end() ? nullptr : it->second;
            break;
        }
        case mrAttribute:
            // A nil default becomes empty, which AddMetaAttribute replaces by the type's own
            // default: an "Integer" attribute without one stores "0".
            GiveAccess(model.AddMetaAttribute(metaClass, row.Name, row.Type, row.IsReadOnly, row.IsDerived,
                           row.Default ? row.Default : ""),
                access ? access->Attributes : std::span<const char* const> {}, access);
            break;
        case mrReference:
            GiveAccess(model.AddMetaReference(metaClass, row.Name, row.Type, row.IsReadOnly, row.IsDerived,
                           row.Aggregate, row.OtherSide, row.OtherSideKind),
                access ? access->References : std::span<const char* const> {}, access);
            break;
        case mrCollection:
            GiveAccess(model.AddMetaCollection(metaClass, row.Name, row.Type, row.IsReadOnly, row.IsDerived,
                           row.Aggregate, row.OtherSide, row.OtherSideKind),
                access ? access->Collections : std::span<const char* const> {}, access);
            break;
        }
    }
    // When separate generalization rows are given, they alone make the links; the Parent fields
    // have then served only for the check at the start.
    if (rows.Generalizations.empty())
        for (const PClassRow& row : rows.Classes) {
            if (row.Parent)
                model.SetSuperclass(row.Parent, row.Name);
        }
    else
        for (const PGeneralizationRow& row : rows.Generalizations)
            model.SetSuperclass(row.Superclass, row.Subclass);
}
