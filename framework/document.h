#pragma once

#include "framework/object.h"

class PElement;

// The file an element tree is stored in; it refers to its root element without owning it.
class PDocument : public PObject {
    MORVANE_DECLARE_CLASS_REFERENCE(PDocument)
public:
    PElement* GetDocumentElement() const { return FDocumentElement; }
    // Two-way with the element's Document.
    void SetDocumentElement(PElement* element);

    bool IsReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }

protected:
    ~PDocument() override;
    // The element stays; only the link goes.
    void BeforeDestruction() override;

private:
    PElement* FDocumentElement = nullptr;
    bool FReadOnly = false;
};
