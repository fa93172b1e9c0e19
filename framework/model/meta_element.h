#pragma once

#include "framework/core/object.h"

#include <string>
#include <vector>

enum MetaAssociationEndKind { maeReference = 0, maeCollection = 1 };
enum MetaAggregateKind { makNone = 0, makAggregate = 1, makComposite = 2 };

// Base of every object of the meta-model.
class PMetaElement : public PObject {
    MORVANE_DECLARE_CLASS(PMetaElement)
public:
    explicit PMetaElement(std::string name)
        : FName(std::move(name))
    {
    }
    const std::string& GetName() const { return FName; }

private:
    std::string FName;
};

// Base of the four kinds of type: meta classes, enumerations, primitive and data types.
class PMetaClassifier : public PMetaElement {
    MORVANE_DECLARE_CLASS(PMetaClassifier)
public:
    using PMetaElement::PMetaElement;
};

class PMetaLiteral : public PMetaElement {
    MORVANE_DECLARE_CLASS(PMetaLiteral)
public:
    using PMetaElement::PMetaElement;
};

// Literals in declaration order; a literal's ordinal is its position.
class PMetaEnumeration : public PMetaClassifier {
    MORVANE_DECLARE_CLASS(PMetaEnumeration)
public:
    using PMetaClassifier::PMetaClassifier;

    int GetMetaLiteralCount() const { return static_cast<int>(FLiterals.size()); }
    // Nil for an ordinal without literal.
    PMetaLiteral* GetMetaLiteralAt(int ordinal) const;
    PMetaLiteral* AddLiteral(std::string name);

private:
    std::vector<PObjectPtr<PMetaLiteral>> FLiterals;
};

// "Integer", "Real", "Boolean" and "String".
class PMetaPrimitiveType : public PMetaClassifier {
    MORVANE_DECLARE_CLASS(PMetaPrimitiveType)
public:
    using PMetaClassifier::PMetaClassifier;
};

// A type whose values elements hold in their own text form (such as point lists).
class PMetaDataType : public PMetaClassifier {
    MORVANE_DECLARE_CLASS(PMetaDataType)
public:
    using PMetaClassifier::PMetaClassifier;
};
