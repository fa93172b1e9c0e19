#pragma once

#include "nls/messages/message_table.h"

#include <string>

class PModel;

// Texts and numbers the quick dialogs show, derived from the model alone.

// The edit's hint of a name dialog: objects and classifier roles carry a type.
std::string NameEditHint(const PModel* element);
// The edit's hint of an item dialog by the item's kind.
std::string ItemEditHint(const PModel* item);

// The object dialog's text after its element got a classifier: the text trimmed, cut just
// before its last ":", then ": " and the classifier's name. A text is left as it was when
// the element has no classifier (or base) to show.
std::string RefreshClassifierText(const std::string& text, const PModel* element);

// What the target and new-operation buttons of a message dialog do, by the action of the
// message or stimulus.
enum class TMessageTargetKind { None, Operation, Signal, Instantiation };

struct TMessageActionInfo {
    TMessageTargetKind Target = TMessageTargetKind::None;
    // The hints of the target button and of the new-operation button.
    TMessageKey TargetHint = TMessageKey::TXT_ACTION_WARN;
    TMessageKey NewOperationHint = TMessageKey::TXT_ACTION_WARN;
    // The action's present target (nil when none) and the receiver's classifier, which a
    // call's operation is chosen from and created in.
    PModel* Current = nullptr;
    PModel* ReceiverClassifier = nullptr;
    PModel* Action = nullptr;
};

TMessageActionInfo MessageActionInfoOf(const PModel* message);

// The collaboration message's place in its interaction (or interaction instance set):
// Count items, Current its 1-based position, -1 when it belongs to none.
struct TSequenceNumbers {
    int Count = 0;
    int Current = -1;
};

TSequenceNumbers SequenceNumbersOf(const PModel* message);
// The owner whose list orders the message and that list's collection name; nil when none.
PModel* MessageOrderOwner(const PModel* message, std::string& collectionName);
