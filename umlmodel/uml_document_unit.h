#pragma once

class PClassRegistry;

// Start-up of the UML documents, after the UML model: the four document classes join
// the class registry, so automation wrappers can be attached to them.
void RegisterUMLDocumentClasses(PClassRegistry& registry);
// Into the global class registry; a second run changes nothing.
void InitializeUMLDocuments();
