#pragma once

class PClassRegistry;
class PMetaModel;

// Start-up of the framework's view kinds: after the core declaration, before the
// extension and UML declarations.

// The node, edge, label and parasitic view classes, in their fixed order.
void RegisterViewClasses(PClassRegistry& registry);
// "LineStyleKind", "EdgePositionKind", the data type "Points" and the ten view meta
// classes. The model must declare the core ("View"). Does nothing when "NodeView" is
// declared already.
void DeclareViewMetaModel(PMetaModel& model);
// Registers the classes and declares them in the global meta-model; a second run does
// nothing. Needs the core (InitializeCore).
void InitializeViews();
