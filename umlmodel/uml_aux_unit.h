#pragma once

class PClassRegistry;

// Start-up after the UML declaration and the diagram subsystem's UML views: the document
// classes join the class registry, so automation wrappers can be attached to them.

// PUMLDocument, PUMLModelFragmentDocument, PUMLProjectDocument and PUMLUnitDocument, in
// this order; classes registered already are left as they are.
void RegisterUMLAuxClasses(PClassRegistry& registry);
// Into the global class registry; a second run changes nothing.
void InitializeUMLAux();
