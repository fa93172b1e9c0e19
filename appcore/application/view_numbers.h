#pragma once

#include "platform/rtl/exceptions.h"

#include <cstdint>
#include <string>
#include <string_view>

class POrderedSet;
class PView;

// The ranges of framework/views/view_limits.h for what a script or the user gives a view:
// each check raises EViewNumberOutOfRange, naming the number and the range, before anything
// changes ("Left 2147483647 is out of range (-30000 to 30000)"). Automation members answer it
// as an invalid argument.
class EViewNumberOutOfRange : public Exception {
public:
    using Exception::Exception;
};

// A position or a size (Left, Top, Width, Height, a point's X or Y).
void CheckViewCoordinate(std::string_view name, int64_t value);
void CheckViewFontSize(int64_t size);
// The text an attribute of the view is set to, where the attribute is one of those numbers;
// a text that is no number is left to the attribute's own conversion.
void CheckViewAttributeText(const PView& view, std::string_view name, const std::string& text);
// A move of the views: DX and DY at most across the range, and no view, nor a view it
// contains, taken past the range (a view already beyond it may come back).
void CheckViewMove(const POrderedSet& views, int32_t dx, int32_t dy);
