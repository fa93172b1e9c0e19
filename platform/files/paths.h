#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths as the system's texts name them ("NLS\STRS.LNG"): "\" is read as "/", and
// where a name does not exist in the exact letter case, a case-insensitive match in
// the same folder is taken. The current directory of the process is never used.

// Folder of the running program (from /proc/self/exe), or the folder set by
// SetProgramDir (tests, installers) or the environment variable MORVANE_PROGRAM_DIR.
std::filesystem::path ProgramDir();
// An empty path removes the folder set before.
void SetProgramDir(const std::filesystem::path& dir);

// Turns "\" into "/" (nothing else changes).
std::string ToNativeSeparators(std::string_view text);

// `text` resolved against `base` when it is relative, with the case-insensitive
// fall-back applied segment by segment (ASCII letters; when several names differ only
// in case, the first in byte order). From the first segment that matches nothing on,
// the rest stays as written, so a new file lands in the existing folder and the
// caller's "file not found" names what was asked.
std::filesystem::path ResolvePath(const std::filesystem::path& base, std::string_view text);

// A text beside the program: ResolvePath(ProgramDir(), text).
std::filesystem::path ResolveProgramFile(std::string_view text);

// `path` relative to `base` when that is possible, else the absolute path.
std::filesystem::path RelativePath(const std::filesystem::path& path, const std::filesystem::path& base);

// Run-time library style file-name parts of a text in either separator.
std::string ExtractFileName(std::string_view text);
std::string ExtractFileDir(std::string_view text);
std::string ExtractFileExt(std::string_view text); // with the dot, "" when none
std::string ChangeFileExt(std::string_view text, std::string_view ext);

// Whether a file name holds no character below U+0020 and no U+007F: a NUL would cut the name
// the system sees short of the one given, and the others make no name a user types. Every
// member that takes a file name from a user or a script checks it.
bool IsPlainFileName(std::string_view name);

// Raises EInOutError (naming the file, the NUL shown as "\0") for a name holding a NUL, which
// the system would read cut short, as another file's name. Every read and write checks it.
void CheckNoNulInFileName(const std::filesystem::path& path, const char* action);
