#pragma once

#include "addins/petal_import/petal/petal_syntax_tree.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ilvaset {

// Where a parse stopped: the first syntax error of the file.
struct TPetalSyntaxError {
    int64_t Pos = 0;
    int Line = 0; // from 1
    int Column = 0; // bytes from the line's start, from 1
    std::string Description;
};

// Reads one petal file into the syntax tree: a header part and a design part, one object
// each. A hand-written lexer and recursive-descent parser; nesting deeper than kMaxNesting
// brackets, a file larger than kMaxInputBytes or a string longer than 16 MB stop the parse
// with an error. The first syntax error stops the parse (reported with line and column, the
// trees stay empty); a value that cannot be read (a number outside 32 bits, a word that is no
// truth value) drops the property or list item that holds it, is reported, and the parse goes
// on. Texts are decoded to UTF-8 from the code page of the header's "charSet".
//
// Owns the two roots and their trees until the next parse or its end.
class RPetalASTBuilder {
public:
    static constexpr uintmax_t kMaxInputBytes = uintmax_t { 256 } << 20;
    static constexpr int kMaxNesting = 256;

    RPetalASTBuilder();
    ~RPetalASTBuilder();
    RPetalASTBuilder(const RPetalASTBuilder&) = delete;
    RPetalASTBuilder& operator=(const RPetalASTBuilder&) = delete;

    // True when the file parsed without syntax error into both parts.
    bool BuildSyntaxTree(const std::filesystem::path& fileName);
    // The same over a text in memory.
    bool BuildSyntaxTreeFromText(std::string text);
    // Frees the trees of the last parse and sets the object count to 0.
    void Reset();
    // Frees the trees as Reset does, calling `step` after every `every` nodes freed.
    void ReleaseInSteps(int every, const std::function<void()>& step);

    NHeader& GetHeader() const { return *FHeader; }
    NDesign& GetDesign() const { return *FDesign; }
    // Objects parsed by the last parse (those dropped for a bad value included).
    int32_t GetObjectCount() const { return FObjectCount; }
    // The "charSet" of the header (0 when it has none).
    int32_t GetCharSet() const { return FCharSet; }
    const TPetalSyntaxError* GetSyntaxError() const { return FError.get(); }
    // Line and column (from 1) of a byte offset of the last input.
    std::pair<int, int> LineColumnOf(int64_t pos) const;

    std::function<void(RPetalASTBuilder& sender, const std::string& message)> OnError;
    std::function<void(
        RPetalASTBuilder& sender, int32_t position, int32_t maximum, const std::string& message)>
        OnProgress;

private:
    class TParser;
    friend class TParser;

    void DoError(const std::string& message);

    std::unique_ptr<NHeader> FHeader;
    std::unique_ptr<NDesign> FDesign;
    int32_t FObjectCount = 0;
    int32_t FCharSet = 0;
    std::string FInput;
    mutable std::vector<int64_t> FLineStarts;
    std::unique_ptr<TPetalSyntaxError> FError;
};

} // namespace ilvaset
