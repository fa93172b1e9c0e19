#pragma once

class PClassRegistry;
class PMetaModel;

// Start-up of the UML model: after the framework core, its view kinds and the extension
// declarations ("ExtensibleModel"), before the diagram subsystem declares the UML views.

// The 109 element classes, in declaration order, each under its class name.
void RegisterUMLClasses(PClassRegistry& registry);
// The UML enumerations, meta classes, members and generalizations. The model must declare
// "ExtensibleModel", "Diagram" and the primitive types, else EMetaClassifierNotExist and
// nothing is declared. Does nothing when "UMLElement" is declared already.
void DefineUMLMetaModel(PMetaModel& model);
// RegisterUMLClasses into the global class registry, then DefineUMLMetaModel into the
// global meta-model; a second run does nothing.
void InitializeUMLModel();
