// The model explorer over a project of classes (10,000 by default) in packages of 100, each
// class with 3 attributes and 2 operations of 2 parameters (10 shown elements per class),
// one model over the packages, and every class associated with the next (associations are
// not shown by default, as in the program). The explorer runs in its frame, offscreen, with
// the root expanded as after a rebuild, and the event loop runs after each step so that the
// view does its layout too.
//
// Printed per size (a quarter, half, the full and twice the size given): nodes, the best of 3
// builds as a full rebuild leaves them (the root's children; the rest are made when the widget
// first asks for them), the time to make every node by walking the whole tree, then the median
// of 200 renames (a class's name changed and its node updated) and of 200 added classes (a
// class with its 3 attributes made and its nodes added), each against its ratio to the
// smallest size: a ratio near 1 means the step does not grow with the project.
//
// Usage: model_explorer [class count]

#include "panels/explorer/model_explorer.h"
#include "framework/core/ordered_set.h"
#include "framework/declarations/framework_startup.h"
#include "framework/model/meta_model.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/explorer/tree_node.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_unit.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int PackageSize = 100;
constexpr int Steps = 200;
using Clock = std::chrono::steady_clock;

template <class T> T* Make(const char* metaClass, const std::string& name)
{
    auto* element = static_cast<T*>(GlobalMetaModel()->CreateInstance(metaClass));
    element->SetName(name);
    return element;
}

PUMLClass* MakeClass(PUMLNamespace* owner, const std::string& name)
{
    auto* made = Make<PUMLClass>("UMLClass", name);
    owner->AddOwnedElement(made);
    for (int a = 0; a < 3; ++a)
        made->AddAttribute(Make<PUMLAttribute>("UMLAttribute", "attribute" + std::to_string(a)));
    for (int o = 0; o < 2; ++o) {
        auto* operation = Make<PUMLOperation>("UMLOperation", "operation" + std::to_string(o));
        made->AddOperation(operation);
        for (int p = 0; p < 2; ++p)
            operation->AddParameter(Make<PUMLParameter>("UMLParameter", "p" + std::to_string(p)));
    }
    return made;
}

struct TProject {
    PUMLProject* Project;
    std::vector<PUMLPackage*> Packages;
    std::vector<PUMLClass*> Classes;
};

TProject MakeProject(int classCount)
{
    TProject made { Make<PUMLProject>("UMLProject", "Project"), {}, {} };
    made.Project->SetTitle("Project");
    auto* model = Make<PUMLModel>("UMLModel", "Model");
    made.Project->AddOwnedElement(model);
    for (int c = 0; c < classCount; ++c) {
        if (c % PackageSize == 0) {
            made.Packages.push_back(
                Make<PUMLPackage>("UMLPackage", "package" + std::to_string(c / PackageSize)));
            model->AddOwnedElement(made.Packages.back());
        }
        made.Classes.push_back(MakeClass(made.Packages.back(), "class" + std::to_string(c)));
    }
    for (size_t c = 0; c + 1 < made.Classes.size(); ++c) {
        auto* association = Make<PUMLAssociation>("UMLAssociation", "");
        made.Packages[c / PackageSize]->AddOwnedElement(association);
        for (PUMLClass* participant : { made.Classes[c], made.Classes[c + 1] }) {
            auto* end = Make<PUMLAssociationEnd>("UMLAssociationEnd", "");
            end->SetParticipant(participant);
            association->AddConnection(end);
        }
    }
    return made;
}

int CountNodes(const PModelExplorer& explorer)
{
    int count = 0;
    std::vector<const PTreeNode*> pending { explorer.GetRoot() };
    while (!pending.empty()) {
        const PTreeNode* node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        ++count;
        for (int i = 0; i < node->GetChildCount(); ++i)
            pending.push_back(node->GetChildAt(i));
    }
    return count;
}

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct TFigures {
    int Classes;
    int Nodes;
    double Build;
    double All;
    double Rename;
    double Add;
};

TFigures Measure(int classCount)
{
    TProject project = MakeProject(classCount);
    TModelExplorerPanel panel;
    panel.resize(300, 800);
    panel.show();
    PModelExplorer& explorer = panel.GetExplorer();
    explorer.SetProject(project.Project);
    double build = 1e9;
    for (int run = 0; run < 3; ++run) {
        const Clock::time_point start = Clock::now();
        panel.RebuildTree(true, true);
        QCoreApplication::processEvents();
        build = std::min(build, Milliseconds(Clock::now() - start));
    }
    const Clock::time_point walk = Clock::now();
    const int nodes = CountNodes(explorer);
    const double all = Milliseconds(Clock::now() - walk);

    std::vector<double> renames;
    for (int step = 0; step < Steps; ++step) {
        PUMLClass* renamed = project.Classes[static_cast<size_t>(step) * project.Classes.size() / Steps];
        POrderedSet changed;
        changed.Add(renamed);
        const Clock::time_point start = Clock::now();
        renamed->SetName("renamed" + std::to_string(step));
        explorer.UpdateElements(changed);
        QCoreApplication::processEvents();
        renames.push_back(Milliseconds(Clock::now() - start));
    }

    std::vector<double> adds;
    for (int step = 0; step < Steps; ++step) {
        PUMLPackage* owner = project.Packages[static_cast<size_t>(step) * project.Packages.size() / Steps];
        const Clock::time_point start = Clock::now();
        PUMLClass* added = MakeClass(owner, "added" + std::to_string(step));
        POrderedSet created;
        created.Add(added);
        explorer.AddElements(created);
        QCoreApplication::processEvents();
        adds.push_back(Milliseconds(Clock::now() - start));
    }

    panel.Clear();
    explorer.SetProject(nullptr);
    FreeObject(project.Project);
    return { classCount, nodes, build, all, Median(renames), Median(adds) };
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const int size = argc > 1 ? std::max(4 * PackageSize, std::atoi(argv[1])) : 10000;
    InitializeFramework();
    InitializeUMLModel();
    std::printf("%8s %8s %10s %10s %12s %8s %12s %8s\n", "classes", "nodes", "build ms", "all ms",
        "rename ms", "ratio", "add ms", "ratio");
    std::vector<TFigures> all;
    for (const int classes : { size / 4, size / 2, size, size * 2 }) {
        const TFigures figures = Measure(classes);
        all.push_back(figures);
        std::printf("%8d %8d %10.1f %10.1f %12.4f %8.2f %12.4f %8.2f\n", figures.Classes, figures.Nodes,
            figures.Build, figures.All, figures.Rename, figures.Rename / all.front().Rename, figures.Add,
            figures.Add / all.front().Add);
    }
    FinalizeFramework();
    return EXIT_SUCCESS;
}
