#pragma once

#include <string>
#include <vector>

class QMetaObject;
class QObject;

// A control class of the language files as Qt widgets stand for it. Several of the
// table's classes share one Qt class (a list box and a check list box are both list
// widgets), so a class names the Qt classes whose instances it takes and the Qt
// subclasses that stand for other classes of the table.
class TNLSComponentClass {
public:
    TNLSComponentClass(std::string name, std::vector<const QMetaObject*> classes,
        std::vector<const QMetaObject*> others = {}, bool (*accepts)(const QObject&) = nullptr);

    const std::string& Name() const { return FName; }
    // The first Qt class: what exclusion lists name.
    const QMetaObject* MetaObject() const { return FClasses.front(); }

    // An instance of the class or of a class derived from it.
    bool IsInstance(const QObject& object) const;

private:
    std::string FName;
    std::vector<const QMetaObject*> FClasses;
    std::vector<const QMetaObject*> FOthers;
    bool (*FAccepts)(const QObject&);
};
