#pragma once

// How the nodes of a kind render their element: the default text and picture, or one of
// the special renderings (a project's title, a relationship's two ends, a visibility
// picture, and so on).
enum class TTreeNodeClass {
    Default,
    Project,
    UMLDiagram,
    Model,
    Subsystem,
    Package,
    Attribute,
    Operation,
    Pseudostate,
    UninterpretedAction,
    Association,
    AssociationClass,
    Dependency,
    Link,
    Generalization,
    Message,
    Stimulus,
    Include,
    Extend,
    Transition,
};
