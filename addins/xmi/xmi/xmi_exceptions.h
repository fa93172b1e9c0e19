#pragma once

#include "platform/rtl/exceptions.h"

#include <string>
#include <utility>

namespace hulvern {

// A file that cannot be imported as XMI: unreadable, no XML, not XMI, or beyond the bounds the
// import sets. The message says which, and where when the parser knows it.
class EXmiFormatError : public Exception {
public:
    using Exception::Exception;
};

// A file that ends before its elements are closed: cut short, or not saved whole. Says which
// element is left open, innermost, and the line it starts on.
class EXmiEndsEarly : public EXmiFormatError {
public:
    EXmiEndsEarly(const std::string& message, std::string openElement, int openLine)
        : EXmiFormatError(message)
        , FOpenElement(std::move(openElement))
        , FOpenLine(openLine)
    {
    }

    const std::string& GetOpenElement() const { return FOpenElement; }
    int GetOpenLine() const { return FOpenLine; }

private:
    std::string FOpenElement;
    int FOpenLine;
};

} // namespace hulvern
