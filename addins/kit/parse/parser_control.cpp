/*
 * Runs one parse from a text or a file: the setters only note the source, and Parse brings the
 * bytes into the tree and hands it to the grammar. Failures before the grammar starts become an
 * error in the tree, while a stop from the poll leaves as an exception. Searches are kept by
 * number so that callers can hold several open at once.
 */
#include "addins/kit/parse/parser_control.h"

#include "addins/kit/parse/read_source.h"
#include "platform/files/file_io.h"
#include "platform/rtl/exceptions.h"

namespace kit {

void PParserControl::SetInputString(std::string text)
{
    FInput = std::move(text);
    FInputInTree = false;
    FInputFile.clear();
    FFromFile = false;
}

void PParserControl::SetInputFilename(std::filesystem::path path)
{
    FInputFile = std::move(path);
    FInput.clear();
    FFromFile = true;
}

void PParserControl::Parse()
{
    // Ids keep counting across parses, so an old id finds nothing here and FindNext answers 0.
    FSearches.clear();
    std::string failure;
    std::string input;
    TParsePoll none;
    TParsePoll& poll = FPoll ? *FPoll : none;
    if (FFromFile) {
        try {
            input = ReadSourceFile(FInputFile, kMaxInputBytes, poll);
        } catch (const EParseStopped&) {
            // EParseStopped is itself an Exception; without this handler first, a stop would be
            // recorded as a read failure.
            throw;
        } catch (const Exception& error) {
            failure = error.Message();
        }
    } else if (FInputInTree) {
        // Parsed again: the text went to the tree the first time.
        input = FTree.GetInput();
    } else {
        // Moved, not copied: a text of tens of megabytes is in memory once.
        input = std::move(FInput);
        FInput.clear();
        FInputInTree = true;
    }
    if (failure.empty() && !FGrammar)
        failure = "No grammar is set.";
    // Reset comes before the failure check, so the error lands in a fresh tree, not among an
    // earlier parse's results.
    FTree.Reset(std::move(input));
    if (!failure.empty()) {
        FTree.AddError({ 0, 1, 0, 0, failure });
        FTree.Finish(ParseStatus::Error);
        return;
    }
    FGrammar->Parse(FTree, poll);
}

std::string PParserControl::GetErrorDetail(int index, std::string_view detailName) const
{
    const ParseError& error = FTree.GetError(index);
    if (detailName == "StartPos")
        return std::to_string(error.StartPos);
    if (detailName == "NumChars")
        return std::to_string(error.NumChars);
    return {};
}

int PParserControl::StartSearch(std::string_view pattern, ParseNodeId start)
{
    const int id = FNextSearchId++;
    FSearches.emplace(id, FTree.StartSearch(pattern, start));
    return id;
}

ParseNodeId PParserControl::FindNext(int searchId)
{
    const auto search = FSearches.find(searchId);
    if (search == FSearches.end())
        return 0;
    const ParseNodeId node = search->second.FindNext();
    if (node == 0)
        FSearches.erase(search);
    return node;
}

} // namespace kit
