#pragma once

class PClassRegistry;
class PMetaModel;

// Start-up of the framework core: after the class registry and the message table, before
// every other declaring unit.

// The element, meta-model and document classes, in their fixed order.
void RegisterCoreClasses(PClassRegistry& registry);
// "Element", "Model", "View", "Diagram" and "DiagramView" with their slots. The model must
// declare the primitive types. Does nothing when "Element" is declared already.
void DeclareCoreMetaModel(PMetaModel& model);
// Registers the classes, makes the global meta-model "UML" and declares the core in it;
// a second run does nothing.
void InitializeCore();
// Frees the global meta-model.
void FinalizeCore();
