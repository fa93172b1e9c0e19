#pragma once

#include "platform/registry/reg_value.h"

#include <string>
#include <string_view>
#include <vector>

// The text form of registry files, close to the exported registry format:
//
//   MORVANE REGISTRY 1
//   ; a comment
//   [HKEY_LOCAL_MACHINE\SOFTWARE\MORVANE SOFTWARE\MORVANE\AddIns\Kestrum]
//   @="the default value"
//   "COMObj"="Kestrum.KestrumObj"
//   "Home"=expand:"%HOME%\\models"
//   "Width"=dword:000002bc
//   "Layout"=hex:01,00,ff,\     (a long one goes on after "\")
//     7f
//   "Old"=-
//   [-HKEY_LOCAL_MACHINE\SOFTWARE\MORVANE SOFTWARE\MORVANE\AddIns\Gone]
//
// Quoted texts are UTF-8 with the escapes \\, \" and \xHH (control characters).
// "=-" and "[-...]" delete a value or a key with everything below it.

struct RegTextEntry {
    enum Kind { Key, DeletedKey, Value, DeletedValue };
    Kind EntryKind = Key;
    HKEY Root = HKEY_LOCAL_MACHINE;
    std::vector<std::string> Path; // below the root; values: of the key they stand in
    std::string Name; // values: "" for the default value
    RegValue Data; // Value only
    int Line = 0;
};

struct RegTextDocument {
    std::vector<RegTextEntry> Entries;
    // "<file>:<line>: <what>" for each line that could not be read (it is skipped;
    // the values of a key whose header is unreadable are skipped with it).
    std::vector<std::string> Problems;
};

RegTextDocument ParseRegText(std::string_view text, std::string_view fileName);

// Builds a file: the header line, then sections in the order they are added.
class RegTextWriter {
public:
    RegTextWriter();
    void Key(HKEY root, const std::vector<std::string>& path);
    void DeletedKey(HKEY root, const std::vector<std::string>& path);
    void Value(std::string_view name, const RegValue& value);
    void DeletedValue(std::string_view name);
    const std::string& Text() const { return FText; }

private:
    std::string FText;
};

// A quoted text with the file's escapes.
std::string QuoteRegText(std::string_view text);
// The data part of a value line ("dword:0000000a", "\"text\"", ...).
std::string FormatRegValueData(const RegValue& value);
// Reads the data part of a value line (not "-").
bool ParseRegValueData(std::string_view data, RegValue& value, std::string& error);
// A key name can hold anything but "\" and control characters.
bool IsValidRegKeyName(std::string_view name);
// How many keys deep a path below `root` may go. Files are read and written by
// recursion over the keys, so a file nested without bound could exhaust the stack;
// HKEY_CLASSES_ROOT is stored two keys down in HKEY_LOCAL_MACHINE.
size_t MaxRegKeyDepth(HKEY root);
