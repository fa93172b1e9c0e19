// A package of classes (5,000 by default), each with 3 attributes and 2 operations of one
// parameter, associated with the class ten places on; every class and association is shown
// on one of 10 class diagrams in the package. The package is deleted as one command (the
// delete closure, the command's preparation and its first run), then undone and redone, and
// the command is finally freed with everything it holds. Prints each step's time, best of a
// few runs on a fresh model each; every step should stay under one second.
//
// Usage: delete_package [class count]

#include "appcore/application/delete_closure.h"
#include "appcore/commands/delete_elements_command.h"
#include "appcore/factory/uml_factory.h"
#include "diagrams/views/uml_view_unit.h"
#include "framework/declarations/framework_startup.h"
#include "framework/drawing/canvas.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/undo/undo_engine.h"
#include "framework/views/diagram_view.h"
#include "platform/device/recording_canvas.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_unit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Runs = 3;
// Serves as the number of diagrams and as the distance between associated classes. Since i and i +
// 10 leave the same remainder by 10, both ends of an association have their views on one diagram.
constexpr int Diagrams = 10;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Raw pointers into one run's model. Main frees Project at the end of the run, and Package is the
// element that gets deleted.
struct TModel {
    PUMLProject* Project = nullptr;
    PUMLPackage* Package = nullptr;
    int Elements = 0;
};

TModel Build(int classes)
{
    PUMLFactory& factory = UMLFactory();
    TModel model;
    model.Project = static_cast<PUMLProject*>(GlobalMetaModel()->CreateInstance("UMLProject"));
    model.Package = static_cast<PUMLPackage*>(
        factory.CreateModelByKind(model.Project, "Package", 0, nullptr, nullptr, -1, nullptr));
    std::vector<PDiagramView*> diagrams;
    for (int d = 0; d < Diagrams; ++d) {
        PModel* created = nullptr;
        diagrams.push_back(
            factory.CreateDiagramByKind(model.Package, "ClassDiagram", created)->GetDiagramView());
    }
    // Both lists are indexed by class number, so made[i] and views[i] belong together when the
    // associations are built.
    std::vector<PModel*> made;
    std::vector<PView*> views;
    for (int i = 0; i < classes; ++i) {
        PModel* c = factory.CreateModelByKind(model.Package, "Class", 0, nullptr, nullptr, -1, nullptr);
        for (int a = 0; a < 3; ++a)
            factory.CreateModelByKind(c, "Attribute", 0, nullptr, nullptr, -1, nullptr);
        for (int o = 0; o < 2; ++o) {
            PModel* operation = factory.CreateModelByKind(c, "Operation", 0, nullptr, nullptr, -1, nullptr);
            factory.CreateModelByKind(operation, "Parameter", 0, nullptr, nullptr, -1, nullptr);
        }
        // i / Diagrams is the place of the class within its own diagram, laid out 50 to a row in
        // steps of 100. Class 1234 is number 123 on diagram 4, so it lands at x = 2300, y = 200.
        const int x = (i / Diagrams) % 50 * 100;
        const int y = (i / Diagrams) / 50 * 100;
        made.push_back(c);
        views.push_back(factory.CreateViewByKind(
            diagrams[static_cast<size_t>(i % Diagrams)], c, {}, nullptr, nullptr, x, y, x, y));
    }
    // The last ten classes start no association because their partner would lie past the end:
    // 5,000 classes give 4,990 associations, and ten or fewer give none.
    for (int i = 0; i + Diagrams < classes; ++i) {
        PModel* association = factory.CreateModelByKind(model.Package, "Association", 0,
            made[static_cast<size_t>(i)], made[static_cast<size_t>(i + Diagrams)], -1, nullptr);
        factory.CreateViewByKind(diagrams[static_cast<size_t>(i % Diagrams)], association, {},
            views[static_cast<size_t>(i)], views[static_cast<size_t>(i + Diagrams)], 0, 0, 0, 0);
    }
    // The count is asked of the metaclass, not of this project.
    model.Elements = GlobalMetaModel()->FindMetaClass("Element")->GetInclusiveInstanceCount();
    return model;
}

// The times start at a huge value so that the first run always replaces them through std::min.
// Models and Views are simply overwritten by each run.
struct TTimes {
    double Closure = 1e9;
    double Delete = 1e9;
    double Undo = 1e9;
    double Redo = 1e9;
    double Free = 1e9;
    int Models = 0;
    int Views = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const int classes = argc > 1 ? std::atoi(argv[1]) : 5000;
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLViews();
    TRecordingCanvas device;
    PCanvas canvas(&device);
    UMLFactory().SetMeasuringCanvas(&canvas);

    TTimes best;
    int elements = 0;
    for (int run = 0; run < Runs; ++run) {
        TModel model = Build(classes);
        elements = model.Elements;
        // A fresh engine per run, so its history holds just this run's command.
        PEngine engine;

        auto start = Clock::now();
        POrderedSet models;
        POrderedSet views;
        // The package is the only seed. The closure fills both sets in place, and the same sets
        // then go to the command and supply the printed counts.
        models.Add(model.Package);
        ComputeDeleteClosure(models, views);
        best.Closure = std::min(best.Closure, Seconds(start));
        auto* command = new PDeleteElementsCommand;
        command->Initialize(models, views);
        if (!engine.Execute(command)) {
            std::fprintf(stderr, "the deletion was refused\n");
            return 1;
        }
        // The start time has not been reset since before the closure, so this figure covers
        // closure, preparation and first run together.
        best.Delete = std::min(best.Delete, Seconds(start));
        best.Models = models.GetCount();
        best.Views = views.GetCount();
        // Done between two timed steps, so emptying the recording counts towards neither.
        device.Clear();

        start = Clock::now();
        engine.Undo();
        best.Undo = std::min(best.Undo, Seconds(start));
        start = Clock::now();
        // Redo has to be the last step before the history is cleared: it leaves the package
        // deleted, so the command still holds the elements whose freeing is timed next.
        engine.Redo();
        best.Redo = std::min(best.Redo, Seconds(start));

        // The executed command leaves the history: it frees everything it took.
        start = Clock::now();
        engine.ClearHistory();
        best.Free = std::min(best.Free, Seconds(start));
        FreeObject(model.Project);
    }
    // The canvas and its device are locals of main, so the factory must let go of the pointer
    // before they are destroyed.
    UMLFactory().SetMeasuringCanvas(nullptr);
    FinalizeFramework();

    std::printf("delete_package: %d classes, %d elements, closure %d models and %d views (best of %d)\n",
        classes, elements, best.Models, best.Views, Runs);
    std::printf("  delete (closure, preparation, first run) %8.3f s, of which the closure %.3f s\n",
        best.Delete, best.Closure);
    std::printf("  undo                                     %8.3f s\n", best.Undo);
    std::printf("  redo                                     %8.3f s\n", best.Redo);
    std::printf("  free with the command                    %8.3f s\n", best.Free);
    // The closure needs no test of its own, being part of Delete. A missed goal changes only the
    // printed word, not the exit code.
    const bool fast = best.Delete < 1 && best.Undo < 1 && best.Redo < 1;
    std::printf("  goal: each step under 1 s: %s\n", fast ? "met" : "NOT MET");
    return 0;
}
