#pragma once

#include <string>

namespace kit {

enum class TMessageKind {
    Information, // one OK button
    Warning, // one OK button
    Error, // one OK button
    Question, // Yes and No
};

// The message boxes of an add-in: modal over the main window, captioned with the program's
// title. Behind an interface so that a test answers instead of a person.
class IMessageBoxes {
public:
    virtual ~IMessageBoxes() = default;
    // True for Yes (and for OK); false for No or a box closed otherwise.
    virtual bool Show(TMessageKind kind, const std::string& text) = 0;
};

} // namespace kit
