#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The rows of the factory's model kinds: which owners a kind accepts and where in them it
// goes, how it is named, and what else a new element of the kind gets. Data only; the
// factory reads it.

// Where in the accepting owner the new element goes.
enum TOwnerVia {
    ovSelf,
    // The owner's top state (an element made in a state machine or activity graph).
    ovTopState,
    // The owner's context (an interaction's collaboration, an interaction instance set's
    // collaboration instance set).
    ovContext,
};

// One kind of owner a kind accepts, tested in row order.
struct TPlacement {
    std::string_view OwnerKind;
    TOwnerVia Via = ovSelf;
    // Empty: the collection is chosen by the kind code.
    std::string_view Collection;
    // The name word when it differs from the row's.
    std::string_view Word;
};

enum TNaming {
    // The kind name (or the placement's word) and the first free number.
    nmWord,
    nmNone,
    // By the kind code (pseudostates, actions in a state).
    nmByCode,
};

enum TModelSetup {
    msNone,
    // A new composite state "TOP" becomes the machine's Top.
    msTopState,
    // The code gives PseudostateKind.
    msPseudostate,
    // The code gives the state's action list.
    msStateAction,
    // The two ends get references FirstReference and SecondReference.
    msTwoEnds,
    // Two association ends; the code gives navigability and aggregation.
    msAssociation,
    msAssociationClass,
    // Two link ends.
    msLink,
    // Two navigable association end roles.
    msAssociationRole,
    // The code gives the action and the direction; the context becomes the communication
    // link or connection.
    msStimulus,
    msMessage,
};

struct TModelKindRow {
    std::string_view Kind;
    std::string_view MetaClass;
    std::array<TPlacement, 3> Placements;
    TNaming Naming = nmWord;
    TModelSetup Setup = msNone;
    // The meta classes the first and second ends must be of; empty for no ends.
    std::string_view FirstKind;
    std::string_view SecondKind;
    // The references of the new element that take the ends (TwoEnds, Stimulus, Message: the
    // sender and receiver before the direction is applied).
    std::string_view FirstReference;
    std::string_view SecondReference;
    // Stimulus and message: the context element must be nil or of this meta class, and
    // becomes this reference of the new element.
    std::string_view ContextKind;
    std::string_view ContextReference;
};

// Nil for a kind outside the table.
const TModelKindRow* FindModelKindRow(std::string_view kind);

// Pseudostate codes 0 to 6: the UMLPseudostateKind ordinal and the name word.
struct TPseudostateCode {
    int Kind;
    std::string_view Word;
};
extern const std::array<TPseudostateCode, 7> PseudostateCodes;

// Codes 0 to 2 of an uninterpreted action in a state: its list and the name word.
struct TStateActionCode {
    std::string_view Collection;
    std::string_view Word;
};
extern const std::array<TStateActionCode, 3> StateActionCodes;

// Message and stimulus codes 0 to 9: the action's meta class is entry code % 5; codes 5 to
// 9 make the second end the sender.
extern const std::array<std::string_view, 5> MessageActionClasses;
