#pragma once

#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_class_diagram.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/view.h"

#include <functional>
#include <string>
#include <vector>

namespace kit {

// How the code engineering add-ins draw their overview diagrams after a reverse engineering.
struct TOverviewStyle {
    enum class TPackages {
        // The target package and every package below it that directly owns a classifier,
        // owner before content (C++).
        WithClassifiers,
        // The target package and every package below it, empty ones too; a sub-package's
        // diagram is finished before its owner's (C#).
        Every,
        // The packages added with AddPackage that directly own a classifier (Java).
        Listed,
    };
    // How InheritanceOnly works: lines other than generalizations and realizations deleted
    // after the views are made, or classifiers without such relationships left out (C#).
    enum class TInheritance { DeleteOtherLines, OmitUnrelatedClassifiers };
    // Which views get the compartment options.
    enum class TViewOptions {
        // Classifier views: attributes, operations, signatures; enumeration views: literals
        // (by SuppressAttributes), operations, signatures (C++).
        ClassifierAndEnumerationViews,
        // As above, but interface views keep their defaults (C#).
        ClassAndEnumerationViews,
        // Class views: attributes and operations; every view: signatures (Java).
        ClassViewsAndSignatures,
    };

    TPackages Packages = TPackages::WithClassifiers;
    // Enumerations count as classifiers (not in the Java add-in).
    bool Enumerations = true;
    // Each diagram in a BeginUpdate / EndUpdate2(true, true) bracket of its own (the C#
    // engine brackets the whole run instead).
    bool BracketEachDiagram = true;
    TInheritance Inheritance = TInheritance::DeleteOtherLines;
    TViewOptions ViewOptions = TViewOptions::ClassifierAndEnumerationViews;
    // A cancel stops inside a diagram too, which is then left unopened (C#); otherwise it
    // takes effect between diagrams.
    bool CancelInsideDiagram = false;
    // The name template used when NameTemplate is empty ("" keeps the empty one).
    std::string EmptyNameTemplate;

    static TOverviewStyle Cpp();
    static TOverviewStyle CSharp();
    static TOverviewStyle Java();
};

// Draws one class diagram per package of a reverse engineering's result: the package's own
// classifiers at (0, 0), the relationship lines the program adds between them, laid out by the
// program, opened. Works only through the client handles; the application comes with the
// constructor.
class POverviewDiagramCreator {
public:
    POverviewDiagramCreator(MORVANE::Client::MorvaneApplication application, TOverviewStyle style);

    // "%s" stands for the package name (every occurrence).
    std::string NameTemplate;
    bool SuppressAttributes = false;
    bool SuppressOperations = false;
    bool HideOperationSignature = false;
    bool InheritanceOnly = false;
    std::string NotInitialized = "DiagramCreator component is not initialized.";

    // (view, views made so far, views in all)
    std::function<void(const MORVANE::Client::View& view, int done, int total)> OnViewCreated;
    // (diagram, its number from 1, the number of packages)
    std::function<void(const MORVANE::Client::UMLClassDiagram& diagram, int index, int count)>
        OnDiagramCreated;
    // Each owned element a diagram's making looks at (the C# engine shows its name).
    std::function<void(const MORVANE::Client::UMLModelElement& element)> OnElementVisited;
    // Lets the window process pending events between opening a diagram and its layout.
    std::function<void()> PumpEvents;
    // How a finished diagram is opened: in the program's working area unless set.
    std::function<void(const MORVANE::Client::UMLClassDiagram& diagram)> OpenDiagram;

    bool IsInitialized() const { return static_cast<bool>(FApplication); }
    // For the Listed style: appends the package unless it is there already (same object).
    void AddPackage(const MORVANE::Client::UMLPackage& package);
    void Clear() { FPackages.clear(); }
    // Whether the package directly owns a classifier (classes, interfaces and, by the style,
    // enumerations).
    bool HasClassifiers(const MORVANE::Client::UMLPackage& package) const;
    // The diagrams of the style for `target` (ignored by the Listed style). ENotInitialized
    // without an application; a failing call ends the run after the current diagram's
    // bracket is closed, the diagrams before stay.
    std::vector<MORVANE::Client::UMLClassDiagram> Run(const MORVANE::Client::UMLPackage& target);
    void Cancel() { FRunning = false; }

private:
    bool IsClassifier(const MORVANE::Client::UMLModelElement& element) const;
    int CountClassifiers(const MORVANE::Client::UMLPackage& package, bool deep) const;
    void Collect(
        const MORVANE::Client::UMLPackage& package, std::vector<MORVANE::Client::UMLPackage>& packages) const;
    std::string DiagramName(const MORVANE::Client::UMLPackage& package) const;
    MORVANE::Client::UMLClassDiagram MakeDiagram(const MORVANE::Client::UMLPackage& package);
    void MakeDiagramsBelow(const MORVANE::Client::UMLPackage& package, int count,
        std::vector<MORVANE::Client::UMLClassDiagram>& made);
    void PlaceClassifier(
        const MORVANE::Client::DiagramView& diagramView, const MORVANE::Client::UMLModelElement& element);
    bool HasInheritance(const MORVANE::Client::UMLModelElement& element) const;
    void Finish(const MORVANE::Client::UMLClassDiagram& diagram);

    MORVANE::Client::MorvaneApplication FApplication;
    TOverviewStyle FStyle;
    std::vector<MORVANE::Client::UMLPackage> FPackages;
    bool FRunning = false;
    int FTotal = 0;
    int FDone = 0;
};

} // namespace kit
