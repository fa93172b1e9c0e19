#pragma once

#include <string>

class PElement;
class POrderedSet;
class PPropertySpecifier;

// What the property grid asks of the model it shows: which rows an element has, each value
// as display text, what to do with an edited text and with a row's button. The grid never
// changes the model; an adaptor turns edits into events.
class PAbstractPropertyAdaptor {
public:
    virtual ~PAbstractPropertyAdaptor() = default;

    // Appends the rows of one element.
    virtual void SpecifyProperties(PElement* element, PPropertySpecifier& specifier) = 0;
    // The value of one property of one element, as displayed.
    virtual std::string GetPropertyValue(PElement* element, const std::string& key) = 0;
    // An edited text for the inspected elements.
    virtual void SetPropertyValue(
        const POrderedSet& elements, const std::string& key, const std::string& text)
        = 0;
    // The button of a button row was pressed.
    virtual void PropertyButtonClick(const POrderedSet& elements, const std::string& key) = 0;

    // Kept equal to the grid's read-only state.
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }

private:
    bool FReadOnly = false;
};
