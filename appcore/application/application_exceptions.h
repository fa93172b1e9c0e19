#pragma once

#include "platform/rtl/exceptions.h"

// Failures of the application object's operations, raised before any change is made.

// An operation got an element it cannot work on: a unit or fragment operation the project
// or a package of the wrong kind, an automation client an element of another kind (message
// ERR_IMPROPER_ELEMENET).
class EImproperElement : public Exception {
public:
    using Exception::Exception;
};

// The folder of a file name does not exist (message ERR_DIRECTORY_NOT_FOUND).
class EDirectoryNotFound : public Exception {
public:
    using Exception::Exception;
};

// A file name that is empty or holds a forbidden character (message ERR_INVALID_FILE_NAME).
class EInvalidFileName : public Exception {
public:
    using Exception::Exception;
};

// A view that cannot be deleted on its own (message ERR_SUBVIEW_CANNOT_BE_DELETED), or a model
// (the project, a part that goes only with its owner: message ERR_IMPROPER_ELEMENET).
class EUndeletableElement : public Exception {
public:
    using Exception::Exception;
};

// Notation text that was refused, with the parser's or the command's message.
class EExpressionInvalid : public Exception {
public:
    using Exception::Exception;
};

// A caller's take-back of its group bracket refused before anything was taken back: the bracket
// is still open, for its caller to end.
class ECancelGroupRefused : public Exception {
public:
    using Exception::Exception;
};

// The group holds what another caller (a client, the user in the window) changed since the
// bracket began (message ERR_OTHERS_CHANGES_IN_GROUP).
class EOthersChangesInGroup : public ECancelGroupRefused {
public:
    EOthersChangesInGroup();
};

// The history was emptied (a save, ClearHistory) while it held what the caller changed since the
// bracket began (message ERR_HISTORY_EMPTIED_IN_GROUP): that cannot be taken back any more.
class EHistoryEmptiedInGroup : public ECancelGroupRefused {
public:
    EHistoryEmptiedInGroup();
};

// What the call made was taken back and freed (an undo, a delete) by the subscribers told of the
// change before the call returned (message ERR_MADE_ELEMENT_TAKEN_BACK): nothing is handed back.
class EMadeElementTakenBack : public Exception {
public:
    EMadeElementTakenBack();
};
