#pragma once

#include "panels/inspector/abstract_property_adaptor.h"

#include <functional>
#include <string>
#include <vector>

class PElement;
class PElementListSelector;
class PElementSelector;
class POrderedSet;
class PStereotypeSelector;
class PUMLClassifier;

// The property grid's adaptor for UML elements: the rows of each kind (uml_property_rows.h),
// their values as display texts and the edits and buttons turned into its eight events. It
// changes nothing itself. The pickers it opens for button rows are not owned and may be null
// (then those buttons do nothing).
class PUMLPropertyAdaptor : public PAbstractPropertyAdaptor {
public:
    using SingleEvent = std::function<void(
        PUMLPropertyAdaptor& sender, PElement* element, const std::string& name, const std::string& value)>;
    using ElementsEvent = std::function<void(PUMLPropertyAdaptor& sender, const POrderedSet& elements,
        const std::string& name, const std::string& value)>;

    void SpecifyProperties(PElement* element, PPropertySpecifier& specifier) override;
    std::string GetPropertyValue(PElement* element, const std::string& key) override;
    void SetPropertyValue(
        const POrderedSet& elements, const std::string& key, const std::string& text) override;
    void PropertyButtonClick(const POrderedSet& elements, const std::string& key) override;

    void SetPickers(PElementSelector* selector, PElementListSelector* list, PStereotypeSelector* stereotypes);

    std::function<void(PUMLPropertyAdaptor& sender, PElement* element, const std::string& name)> OnNameChange;
    // Profile empty when no included profile defines the name; name empty clears it.
    ElementsEvent OnStereotypeChange;
    SingleEvent OnAttributeChange;
    ElementsEvent OnElementsAttributeChange;
    // Target nil clears the reference.
    std::function<void(
        PUMLPropertyAdaptor& sender, PElement* element, const std::string& referenceName, PElement* target)>
        OnReferenceChange;
    // Classifier nil when only text was given.
    std::function<void(PUMLPropertyAdaptor& sender, PElement* element, const std::string& key,
        const std::string& typeText, PUMLClassifier* classifier)>
        OnTypeChange;
    std::function<void(PUMLPropertyAdaptor& sender, PElement* element, const std::string& collectionName)>
        OnCollectionEdit;
    std::function<void(PUMLPropertyAdaptor& sender, PElement* element, const std::string& kindText)>
        OnActionKindChange;

private:
    std::string ReadValue(PElement* element, const std::string& key);
    void ClickReferenceButton(PElement* element, const std::string& key);

    PElementSelector* FSelector = nullptr;
    PElementListSelector* FList = nullptr;
    PStereotypeSelector* FStereotypes = nullptr;
};

// The classifier whose operations a call action may call: the base of its message's
// receiver role, or the classifier of its stimulus's receiver instance; nil when there is
// none (no message or stimulus, no receiver, no classifier).
PElement* CallActionTargetClassifier(PElement* callAction);
