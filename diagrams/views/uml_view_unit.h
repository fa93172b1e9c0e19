#pragma once

class PClassRegistry;
class PMetaModel;

// Start-up of the UML views: after the UML model declaration, before anything creates a view.

// The 76 view classes, in declaration order, each under its class name.
void RegisterUMLViewClasses(PClassRegistry& registry);
// "UMLStereotypeDisplayKind", the view meta classes, their attributes and sub-views, and the
// generalizations. The model must declare the framework's view kinds, else
// EMetaClassifierNotExist and nothing is declared. Does nothing when the views are declared.
void DefineUMLViewMetaModel(PMetaModel& model);
// RegisterUMLViewClasses into the global class registry, then DefineUMLViewMetaModel into the
// global meta-model; a second run does nothing.
void InitializeUMLViews();
