#pragma once

#include "framework/core/object.h"
#include "framework/persistence/document_input_stream.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class PReferenceResolver;
class PTable;
class PUMLNamespace;
class PUMLProjectDocument;
class PUMLUnitDocument;

// What was wrong with a sub-unit line of a file.
enum TUMLUnitProblemKind {
    // No regular file of that name (the unit is skipped; devices and pipes count as none).
    upFileNotFound,
    // The file is the listing file itself or one that contains it (refused, not read).
    upRecursive,
    // The file was read already during this load (refused: its elements would exist twice).
    upDuplicate,
    // No namespace has the owner identity, or it lies inside the unit's own package (the
    // unit is read, its package stays unattached).
    upUnknownOwner,
    // The index is no number, is negative or lies beyond the owner's owned elements (the
    // package is appended instead).
    upIndexOutOfRange,
};

struct PUMLUnitProblem {
    TUMLUnitProblemKind Kind;
    // The file that holds the line, and the line's cells as read; for an owner or index
    // problem, FileName is the full name of the unit file read.
    std::string ListingFile;
    std::string FileName;
    std::string Owner;
    std::string Index;
};

// Frees a unit document tree read into the model together with its elements: each unit's
// package first leaves the namespace it was attached to, so everything read goes and
// nothing else does.
void DiscardUnitDocuments(PUMLUnitDocument* top);

// Reads a project file, or unit files into an open project, with every unit they list at
// any depth, and attaches each unit's package at the owner and index its line records;
// the units of one file in increasing order of index, so each recorded position is valid
// when it is used. Lines that cannot be followed are reported and skipped; the rest loads.
// References are only queued with the resolver: the caller resolves when all is read.
//
// A failure other than a reported one (a malformed file) frees whatever the failed call
// read and drops the references it queued, then passes on; when its message does not name
// the unit file, the text of ERR_FILE_LOADING_FAILED with the file's full name goes in
// front of it.
class PUMLUnitLoader {
public:
    using ProblemEvent = std::function<void(const PUMLUnitProblem& problem)>;

    // The resolver is not owned.
    explicit PUMLUnitLoader(PReferenceResolver& resolver);

    ProblemEvent OnProblem;
    // Given to every input stream.
    PDocumentInputStream::ProgressEvent OnReadProgress;

    // The project document owns the tree of unit documents.
    PObjectPtr<PUMLProjectDocument> LoadProject(const std::string& fileName);
    // The profile names of the project file last loaded, in file order.
    const std::vector<std::string>& GetProfileList() const { return FProfileList; }

    // The lines of a sub-unit table read from the parent document's file. Relative names
    // count from the parent's folder; for the lines of a unit, a name not found there is
    // also looked for by its bare file name in the folder of the unit's own parent.
    void LoadSubUnits(PUMLUnitDocument& parent, const PTable& subUnits);
    // One unit file with its own units, as a sub-unit of the parent. Its package goes
    // into the namespace of the owner identity at the index (appended for an empty index,
    // and for one out of range, which is reported); an empty owner leaves it unattached. Raises
    // EFileNotFound for a missing file.
    PUMLUnitDocument* LoadUnitDocument(PUMLUnitDocument& parent, const std::string& owner,
        const std::filesystem::path& fileName, const std::string& index);
    // The file counts as read already, so a line naming it is refused as a duplicate: the
    // files of an open project, when more units are read into it.
    void AddLoadedFile(const std::filesystem::path& fileName);

private:
    using NamespaceIndex = std::unordered_map<std::string, PUMLNamespace*>;

    PUMLUnitDocument* Load(PUMLUnitDocument& parent, const std::string& owner,
        const std::filesystem::path& fileName, const std::string& index, const NamespaceIndex& owners);
    void Report(TUMLUnitProblemKind kind, const PUMLUnitDocument& listing, const std::string& fileName,
        const std::string& owner, const std::string& index) const;
    std::filesystem::path FindUnitFile(const PUMLUnitDocument& listing, const std::string& text) const;
    // The owner is looked for among the namespaces of the listing file, then anywhere.
    void Attach(PUMLUnitDocument& unit, const std::string& owner, const std::string& index,
        const NamespaceIndex& owners);

    PReferenceResolver& FResolver;
    std::vector<std::string> FProfileList;
    // Canonical names of the files read by this loader.
    std::set<std::filesystem::path> FLoadedFiles;
};
