#pragma once

class PClassRegistry;
class PMetaModel;

// Start-up of the extension mechanisms: after the core and view declarations, before the
// UML declaration.

// PExtensibleModel, PConstraint, PTaggedValue, the profile classes and PExtensionManager.
void RegisterExtensionClasses(PClassRegistry& registry);
// "ExtensibleModel" (under "Model"), "Constraint" and "TaggedValue" (under "Element").
// The model must declare "Element", "Model" and "String". Does nothing when
// "ExtensibleModel" is declared already.
void DeclareExtensionMetaModel(PMetaModel& model);
// Registers the classes, declares them in the global meta-model and makes the global
// extension manager; a second run does nothing.
void InitializeExtensions();
// Frees the global extension manager and with it every profile.
void FinalizeExtensions();
