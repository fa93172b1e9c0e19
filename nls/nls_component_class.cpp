/*
 * Decides whether a Qt object belongs to a control class of the language files: it must derive
 * from a listed class, from none of those set apart for other classes, and pass the optional
 * predicate.
 */
#include "nls/nls_component_class.h"

#include <algorithm>

#include <QMetaObject>
#include <QObject>

TNLSComponentClass::TNLSComponentClass(std::string name, std::vector<const QMetaObject*> classes,
    std::vector<const QMetaObject*> others, bool (*accepts)(const QObject&))
    : FName(std::move(name))
    , FClasses(std::move(classes))
    , FOthers(std::move(others))
    , FAccepts(accepts)
{
}

bool TNLSComponentClass::IsInstance(const QObject& object) const
{
    const QMetaObject* meta = object.metaObject();
    // inherits also holds for the class itself, so a direct instance matches too.
    auto inherits = [meta](const QMetaObject* cls) { return meta->inherits(cls); };
    return std::any_of(FClasses.begin(), FClasses.end(), inherits)
        && std::none_of(FOthers.begin(), FOthers.end(), inherits) && (!FAccepts || FAccepts(object));
}
