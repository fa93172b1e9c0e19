#pragma once

#include <filesystem>
#include <memory>

class POptionSchema;

// Reads one schema file. Null, without a message, when the file does not exist, its root
// is not "OPTIONSCHEMA" or has no "id". A file that cannot be read or parsed, or whose
// range bounds are no integers, shows the invalid-file message and gives null too: one
// bad schema is skipped and never keeps the others, or the program, from starting. A key that
// several items share is reported, and the schema loads all the same.
std::shared_ptr<POptionSchema> LoadOptionSchema(const std::filesystem::path& fileName);
