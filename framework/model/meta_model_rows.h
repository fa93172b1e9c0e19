#pragma once

#include "framework/model/meta_element.h"

#include <span>

class PMetaModel;
struct PClassInfo;
struct PSlotAccess;

// A meta-model declaration as plain rows, so that a large generated declaration is data
// rather than hundreds of calls.

// One literal; an enumeration is declared at its first literal, literals in row order.
struct PLiteralRow {
    const char* Enumeration;
    const char* Literal;
};

// Parent is nil for a root class. Access is nil for a class that answers its slots by
// name only; else the members these rows declare for the class get it, each where its
// name stands in Access's list of its kind.
struct PClassRow {
    const PClassInfo* ElementClass;
    const char* Name;
    const char* Parent;
    bool IsAbstract;
    const PSlotAccess* Access = nullptr;
};

enum PMemberRowKind { mrClass, mrAttribute, mrReference, mrCollection };

// An mrClass row names the meta class whose members the rows after it declare (Name only).
// Attributes use Name, Type, Default (nil: empty), IsReadOnly and IsDerived; ends use the
// rest.
struct PMemberRow {
    PMemberRowKind Kind;
    const char* Name;
    const char* Type;
    const char* Default;
    bool IsReadOnly;
    MetaAggregateKind Aggregate;
    const char* OtherSide;
    MetaAssociationEndKind OtherSideKind;
    bool IsDerived;
};

struct PGeneralizationRow {
    const char* Superclass;
    const char* Subclass;
};

struct PMetaModelRows {
    std::span<const PLiteralRow> Literals;
    std::span<const PClassRow> Classes;
    std::span<const PMemberRow> Members;
    // The order of the generalizations, where it is not the order of the classes (the
    // order of a meta class's subclasses follows it); each must agree with the class rows.
    std::span<const PGeneralizationRow> Generalizations;
    // Declared after the enumerations, before the classes.
    std::span<const char* const> DataTypes;
};

// Declares, in this order, the enumerations with their literals, the data types, the classes, the members
// class by class, and the generalizations (in the order of Generalizations when given,
// else of Classes). Every parent and type that the rows do not declare themselves must be
// in the model already: that is checked first, and EMetaClassifierNotExist leaves the
// model as it was.
void DeclareMetaModelRows(PMetaModel& model, const PMetaModelRows& rows);
