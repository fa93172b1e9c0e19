#pragma once

#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_model_element.h"

#include <filesystem>
#include <functional>
#include <vector>

// What the code generation benchmarks share. The model is the UML benchmark project (classes
// in 10 packages, each a unit file; every class with 5 attributes, 5 operations of 2
// parameters, a generalization and an association), built in a child process, which also
// times its save by the document layer (best of three). Each measured process is a fresh
// child that opens the project in the program without its window (the automation test host),
// as the add-in sees the model, and runs the generator several times: its first run is what
// a user meets, the others show it warm. After each run the files are read back and written
// again plainly under the same names (open, write, close, one sync of the file system at the
// end): the floor any generator writing those bytes stands on. Every figure is given in wall
// and in processor time of the thread (the steadier one on a shared machine), min / median /
// max, for the class count asked for and a tenth of it, and the growth between the two (the
// two counts' processes by turns, each growth figure from a pair).
//
// Usage: <benchmark> [class count] [processes] [runs per process] [folder for the files]

struct TGenerationBench {
    const char* Language; // as printed
    const char* Stem; // the folder's name
    // The profile the add-in's gate asks for ("Cpp"), registered from data/profiles and
    // included in the project; none when null.
    const char* Profile;
    // Sets a generator up for `target` (untimed); answers the run (timed), which lists the
    // classes for the generator and generates, as the wizard does.
    std::function<std::function<void()>(const MORVANE::Client::MorvaneApplication&,
        const std::vector<MORVANE::Client::UMLModelElement>&, const std::filesystem::path&)>
        Prepare;
};

int RunGenerationBench(int argc, char** argv, const TGenerationBench& bench);
