#pragma once

#include <string>

class PModel;

// What the UML model relies on from the clipboard manager of the diagram subsystem, which
// implements it. Model data on the clipboard begins with two lines: the copied element's
// kind (its meta-class name, "UMLStatechartDiagram") and the copy context (the Guid text
// of its owner; a diagram's owner is the element that owns the diagram).
class PModelClipboardService {
public:
    virtual ~PModelClipboardService() = default;

    // Puts a copy of the element on the clipboard.
    virtual void WriteModelData(PModel* element) = 0;
    // The two header lines of the model data on the clipboard; false when it holds none.
    virtual bool ReadModelDataHeader(std::string& kind, std::string& copyContext) const = 0;
};

// Whether Paste may be offered on the target: the target's CanPaste of the kind and copy
// context on the clipboard, and for a diagram its CanContainDiagramKind too; false when the
// clipboard holds no model data.
bool CanPasteModelData(const PModel& target, const PModelClipboardService& clipboard);
