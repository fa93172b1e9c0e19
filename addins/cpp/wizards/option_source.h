#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kestrum {

// Where a wizard reads its options from: the program's option store (schema
// "MORVANESOFTWARE.Cpp") unless set otherwise. A value that cannot be read is logged with
// ERR_INVALID_OPTION and counts as false, 0 or empty.
struct TOptionSource {
    std::function<bool(std::string_view key)> ReadBoolean;
    std::function<int(std::string_view key)> ReadInteger;
    std::function<std::string(std::string_view key)> ReadText;
};

} // namespace kestrum
