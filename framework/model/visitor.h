#pragma once

#include "framework/core/ordered_set.h"

class PElement;

// An operation over an element and everything it owns (see PElement::Accept).
class PVisitor {
public:
    virtual ~PVisitor() = default;
    virtual void Visit(PElement* element) = 0;
};

// Collects every visited element once, in visiting order; never frees them.
class PReferenceCollectionVisitor : public PVisitor {
public:
    void Visit(PElement* element) override;

    int GetObjectCount() const { return FObjects.GetCount(); }
    // Nil out of range.
    PElement* GetObjectAt(int index) const;
    void Clear() { FObjects.Clear(); }

private:
    POrderedSet FObjects;
};
