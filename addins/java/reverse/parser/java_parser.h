#pragma once

#include "addins/java/reverse/codemodel/java_code_model.h"
#include "addins/kit/parse/parse_poll.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The Java reader of a reverse engineering: a hand-written recursive-descent reader of the
// declarations of Java source files (the language as written today: generics, annotations
// and annotation types, enumerations, records, sealed types, lambdas and anonymous classes in
// bodies), in this process. Files read one after another accumulate in one model until
// Clear. Method bodies and initialisers are passed over by their paired brackets; only field
// initialisers are kept, as text. A file with a syntax error adds nothing and leaves its
// error (line, column, description) for the caller.
namespace wendrel {

class PJavaParser {
public:
    PJavaParser();
    ~PJavaParser();
    PJavaParser(const PJavaParser&) = delete;
    PJavaParser& operator=(const PJavaParser&) = delete;

    // Reads one file into the model. False on a syntax error or a file that cannot be read:
    // one that is missing, no regular file (a pipe, a device, a folder) or larger than
    // MaxFileBytes, refused before it is read, with the file's name and why in the error text.
    // kit::EParseStopped when the poll stopped it: the file adds nothing then.
    bool ParseFile(const std::string& path);
    // The same for a text in memory; `fileName` names the compilation unit.
    bool ParseText(std::string_view text, const std::string& fileName);
    // What the reading of every file asks as it goes (nothing unless set).
    void SetPoll(kit::TParsePoll poll) { FPoll = std::move(poll); }

    // The top-level packages (first name segments, and the unnamed package), in the order
    // the files brought them.
    const std::vector<std::unique_ptr<PJavaPackage>>& Packages() const { return FPackages; }
    // Empties the model; the next file starts a new one.
    void Clear();

    // The last error, 1-based line and column.
    int32_t GetErrorLine() const { return FErrorLine; }
    int32_t GetErrorColumn() const { return FErrorColumn; }
    const std::string& GetErrorText() const { return FErrorText; }
    // Set when the last file was read but declares no types on purpose (a module
    // declaration); empty otherwise.
    const std::string& GetNotice() const { return FNotice; }

    // The largest source file read, as for the other languages' sources.
    static constexpr std::uintmax_t MaxFileBytes = 64u << 20;
    // Nesting deeper than this (types in types, type arguments in type arguments) is an error.
    static constexpr int MaxDepth = 200;

private:
    PJavaPackage& PackageOf(const std::vector<std::string>& segments);

    std::vector<std::unique_ptr<PJavaPackage>> FPackages;
    kit::TParsePoll FPoll;
    int32_t FErrorLine = 0;
    int32_t FErrorColumn = 0;
    std::string FErrorText;
    std::string FNotice;
};

} // namespace wendrel
