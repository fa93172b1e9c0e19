#pragma once

#include "framework/persistence/document_input_stream.h"
#include "framework/persistence/document_output_stream.h"
#include "framework/persistence/reference_resolver.h"

#include <string>
#include <utility>
#include <vector>

class PDocument;
class PModel;
class PUMLPackage;
class PUMLUnitDocument;

// The document side of splitting packages into units, merging them back, and moving
// packages between projects as model-fragment files. Misuse (nil, the project, a package
// that is or is not a unit as the operation needs) raises an Exception with the message
// ERR_IMPROPER_ELEMENET and changes nothing. So does a file name that is empty or that the
// project or one of its units is saved to (message ERR_INVALID_FILE_NAME): writing there
// would overwrite that file.

// Every model below the element (not the element itself) that is the root of a document,
// with its document, owners before their parts.
void CollectDocumentRoots(const PModel& model, std::vector<std::pair<PModel*, PDocument*>>& roots);

// The package becomes the root of a new unit document with that file name, a sub-unit
// of the document that held it; the unit documents below the package that were sub-units
// of that document move under the new one. Answers the new document, owned by its
// parent. A relative file name counts from the folder of the parent's file. Nothing is
// written.
PUMLUnitDocument* SeparateUnit(PUMLPackage* package, const std::string& fileName);
// The package's unit document hands its sub-units (the last first) to its parent and is
// freed; the package stays in its namespace and is written in place again. A unit
// package that sits in no namespace is refused: no file would hold it any more.
void MergeUnit(PUMLPackage* package);

// Writes the package with everything beneath it (units inside it included) to a
// model-fragment file. For the time of writing the package is out of its namespace and
// of its document; afterwards it is back where it was, also when writing fails.
void ExportModelFragment(PUMLPackage* package, const std::string& fileName,
    const PDocumentOutputStream::ProgressEvent& onWriteProgress = {});
// Reads a model-fragment file and appends its package to the target's owned elements.
// Every imported element gets a fresh identity; references inside the fragment are linked
// to the imported elements, references out of it stay empty. Answers the imported
// package; nil for a fragment with an empty body. A failed read leaves nothing behind.
PUMLPackage* ImportModelFragment(PUMLPackage* target, const std::string& fileName,
    const PDocumentInputStream::ProgressEvent& onReadProgress = {},
    const PReferenceResolver::ProgressEvent& onResolveProgress = {});
