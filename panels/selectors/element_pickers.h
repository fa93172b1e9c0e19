#pragma once

#include <string>
#include <vector>

class PElement;
class PModel;
class POrderedSet;

// The two modal element pickers as their callers use them: set up, run, read the result.
// The dialogs implement them; tests answer through fakes.

// Picks one element of a project tree filtered to some kinds, or a data type of the
// included profiles.
class PElementSelector {
public:
    virtual ~PElementSelector() = default;
    // The tree shows the project and the kinds named (exact meta-class names).
    virtual void Filter(const std::vector<std::string>& metaClassNames) = 0;
    virtual void ClearSelectableModels() = 0;
    // OK accepts an element whose meta-class name is exactly one of these.
    virtual void AddSelectableModels(const std::vector<std::string>& metaClassNames) = 0;
    // The first occurrence only; a name not in the list changes nothing.
    virtual void RemoveSelectableModel(const std::string& metaClassName) = 0;
    virtual bool GetAllowNull() const = 0;
    virtual void SetAllowNull(bool allowNull) = 0;
    // Focused at the next run, then forgotten.
    virtual void SetCurrentElement(PModel* element) = 0;
    // An empty title gives the default one. True when closed with OK.
    virtual bool Execute(const std::string& title, bool showDataTypes) = 0;
    // Null when a data type or nothing was chosen.
    virtual PModel* GetSelectedModel() const = 0;
    // The chosen element's path name or data type's name; empty for "not specified".
    virtual std::string GetSelectedText() const = 0;
};

// Picks one element of a list its caller fills.
class PElementListSelector {
public:
    virtual ~PElementListSelector() = default;
    virtual void ClearListElements() = 0;
    virtual void AddListElement(PModel* element) = 0;
    // The items of the element's collection of that name; with showInherited, of its
    // supertypes too.
    virtual void AddListElementsByCollection(
        PElement* element, const std::string& collectionName, bool showInherited)
        = 0;
    // Every live instance of the meta class (exact name), with includeChildren those of its
    // subclasses after them; a name no meta class bears adds nothing.
    virtual void AddListElementsByClass(const std::string& metaClassName, bool includeChildren) = 0;
    virtual bool GetAllowNull() const = 0;
    virtual void SetAllowNull(bool allowNull) = 0;
    virtual void SetCurrentElement(PModel* element) = 0;
    virtual bool Execute(const std::string& title) = 0;
    // Null for "not specified" or no choice.
    virtual PModel* GetSelectedModel() const = 0;
};

// Picks a stereotype (or types any name) for extensible elements.
class PStereotypeSelector {
public:
    virtual ~PStereotypeSelector() = default;
    // False at once for no element or one that is not extensible; true when closed with OK.
    virtual bool Execute(const POrderedSet& elements) = 0;
    virtual std::string GetSelectedName() const = 0;
    // Empty for a name no included profile defines.
    virtual std::string GetSelectedProfile() const = 0;
};
