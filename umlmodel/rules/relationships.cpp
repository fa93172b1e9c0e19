#include "umlmodel/generated/uml_association_class.h"
#include "umlmodel/generated/uml_association_end.h"
#include "umlmodel/uml_kinds.h"

// Its qualifiers.
bool PUMLAssociationEnd::CanContainKind(std::string_view metaClassName) const
{
    return IsOfKind(metaClassName, "UMLAttribute") || PModel::CanContainKind(metaClassName);
}

// An end exists only as a part of its association: it goes with it.
bool PUMLAssociationEnd::CanCopy() const
{
    return false;
}

bool PUMLAssociationEnd::CanDelete() const
{
    return false;
}

// It stands for exactly one class and one association, which a copy could not share.
bool PUMLAssociationClass::CanCopy() const
{
    return false;
}
