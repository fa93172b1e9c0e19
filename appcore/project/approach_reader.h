#pragma once

class PApproach;
class PModelStructureNode;
class XmlElement;

// Reads an approach description file (root "MORVANEAPPROACH").
class PApproachReader {
public:
    // Reads the file named by the approach's FileName into it. False for a missing,
    // unreadable or malformed file, another root, an empty NAME or DISPLAYNAME, a DIAGRAM
    // directly below MODELSTRUCTURE, or a "defaultDiagram" that is no boolean; the
    // approach may then hold part of the file and is the caller's to free.
    bool ReadApproachFile(PApproach& approach);

private:
    // The structure elements below `element` become children of `parent`; false rejects
    // the approach.
    bool ReadModelStructure(const XmlElement& element, PModelStructureNode& parent, bool diagramsAllowed);
};
