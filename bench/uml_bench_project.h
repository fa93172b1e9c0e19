#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class PModel;
class PUMLClass;
class PUMLProjectDocument;
class PUMLUnitDocument;

// The project the UML benchmarks read and write: classes in packages, each package a unit
// file of its own; every class has 5 attributes and 5 operations with 2 parameters each,
// typed by classes anywhere in the project, a generalization and an association.

constexpr int BenchUnits = 10;

// What a UML benchmark's command line gives: "[class count] [folder for the files]".
struct TBenchArguments {
    int ClassCount;
    // A fresh private folder unless one is given (then a sub-folder named after `stem`).
    std::filesystem::path Folder;
};
// Reads the arguments, makes the folder, keeps freed memory with the process (so that runs
// taking turns do not pay for each other's fresh pages) and starts the framework, the UML
// model and its documents.
TBenchArguments StartUMLBench(int argc, char** argv, const std::string& stem);

using BenchClock = std::chrono::steady_clock;
double SecondsSince(BenchClock::time_point since);
size_t HeapInUse();
// Elements alive in the global meta-model.
int ElementCount();

// A new element of the named meta class, with its name.
PModel* NewBenchElement(const char* metaClassName, std::string name);
template <class T> T* MakeBench(const char* metaClassName, std::string name)
{
    return static_cast<T*>(NewBenchElement(metaClassName, std::move(name)));
}
// The project document of "Project.mvj" in the folder, holding a project named "Project" that
// owns nothing yet.
PUMLProjectDocument* NewBenchProjectDocument(const std::filesystem::path& folder);

// Gives every class its attributes, operations, generalization and association, typed and
// paired by classes picked with a fixed seed (the attributes' and the parent among the classes
// before it), then every element of the model its identity.
void FillBenchClasses(const std::vector<PUMLClass*>& classes);
// The project document ("Project.mvj" in the folder), owning one unit document per package
// ("Units/PackageN.mvu"); nothing is written yet.
PUMLProjectDocument* BuildBenchProject(const std::filesystem::path& folder, int classCount);
// The project file and the unit files, in that order.
std::vector<std::filesystem::path> BenchProjectFiles(const std::filesystem::path& folder);
// Writes the document and every sub-unit document at any depth with its kind of stream.
void SaveAllDocuments(PUMLUnitDocument& document);
// The documents and every element of the project.
void FreeBenchProject(PUMLProjectDocument* document);
