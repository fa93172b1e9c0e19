/*
 * Makes class diagrams for packages and fills them with views of their classifiers; a
 * TOverviewStyle holds the differences between the languages. Run settles which packages take part
 * and how many classifiers they hold, then either loops over MakeDiagram or, for the Every style,
 * recurses through MakeDiagramsBelow. Both place views with PlaceClassifier and complete a diagram
 * with Finish. FRunning, FTotal and FDone are shared by these steps during a run: the first is
 * polled to stop early, the others feed the progress callback.
 */
#include "addins/kit/model_builder/overview_diagram_creator.h"

#include "addins/kit/client/update_bracket.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "automation/generated/client/diagram_view.h"
#include "automation/generated/client/uml_classifier_view.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration_view.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_generalizable_element.h"
#include "automation/generated/client/uml_namespace.h"
#include "platform/rtl/strings.h"

#include <optional>

namespace kit {

namespace MC = MORVANE::Client;

TOverviewStyle TOverviewStyle::Cpp()
{
    return {};
}

// Every sends Run down the recursive path of MakeDiagramsBelow. When NameTemplate is empty, a
// package "Core" gets the diagram name "Overview of Core".
TOverviewStyle TOverviewStyle::CSharp()
{
    TOverviewStyle style;
    style.Packages = TPackages::Every;
    style.BracketEachDiagram = false;
    style.Inheritance = TInheritance::OmitUnrelatedClassifiers;
    style.ViewOptions = TViewOptions::ClassAndEnumerationViews;
    style.CancelInsideDiagram = true;
    style.EmptyNameTemplate = "Overview of %s";
    return style;
}

// Listed makes Run work from the packages given to AddPackage, not from its target.
TOverviewStyle TOverviewStyle::Java()
{
    TOverviewStyle style;
    style.Packages = TPackages::Listed;
    style.Enumerations = false;
    style.ViewOptions = TViewOptions::ClassViewsAndSignatures;
    return style;
}

POverviewDiagramCreator::POverviewDiagramCreator(MC::MorvaneApplication application, TOverviewStyle style)
    : FApplication(std::move(application))
    , FStyle(std::move(style))
{
}

// Counting and placing both ask this, so totals and views follow the same choice of kinds.
bool POverviewDiagramCreator::IsClassifier(const MC::UMLModelElement& element) const
{
    return element.IsKindOf("UMLClass") || element.IsKindOf("UMLInterface")
        || (FStyle.Enumerations && element.IsKindOf("UMLEnumeration"));
}

// Looks at direct content only: a package holding nothing but sub-packages answers false.
bool POverviewDiagramCreator::HasClassifiers(const MC::UMLPackage& package) const
{
    for (const MC::UMLModelElement& element : package.OwnedElements())
        if (IsClassifier(element))
            return true;
    return false;
}

// A classifier is counted but not entered. For a package with 2 classes and a sub-package with 3,
// the deep count is 5 and the other 2.
int POverviewDiagramCreator::CountClassifiers(const MC::UMLPackage& package, bool deep) const
{
    int count = 0;
    for (const MC::UMLModelElement& element : package.OwnedElements()) {
        if (IsClassifier(element))
            ++count;
        else if (deep)
            if (const MC::UMLPackage inner = element.As<MC::UMLPackage>())
                count += CountClassifiers(inner, true);
    }
    return count;
}

// Duplicates are dropped by object identity, since each entry could get a diagram of its own. The
// order of adding becomes the order of the diagrams.
void POverviewDiagramCreator::AddPackage(const MC::UMLPackage& package)
{
    for (const MC::UMLPackage& known : FPackages)
        if (known.IsSameObject(package))
            return;
    FPackages.push_back(package);
}

void POverviewDiagramCreator::Collect(
    const MC::UMLPackage& package, std::vector<MC::UMLPackage>& packages) const
{
    // Depth first without recursion, owner before its content, siblings in owned order.
    std::vector<MC::UMLPackage> pending { package };
    while (!pending.empty()) {
        const MC::UMLPackage next = pending.back();
        pending.pop_back();
        // A package without classifiers of its own is left out, yet its sub-packages are still
        // searched.
        if (HasClassifiers(next))
            packages.push_back(next);
        std::vector<MC::UMLPackage> inner;
        for (const MC::UMLModelElement& element : next.OwnedElements())
            if (const MC::UMLPackage child = element.As<MC::UMLPackage>())
                inner.push_back(child);
        // Pushed in reverse because the stack is popped from its end: of two sub-packages, the
        // first and everything below it come before the second.
        pending.insert(pending.end(), inner.rbegin(), inner.rend());
    }
}

std::string POverviewDiagramCreator::DiagramName(const MC::UMLPackage& package) const
{
    const std::string& name = NameTemplate.empty() ? FStyle.EmptyNameTemplate : NameTemplate;
    return ReplaceAll(name, "%s", package.GetName());
}

std::vector<MC::UMLClassDiagram> POverviewDiagramCreator::Run(const MC::UMLPackage& target)
{
    if (!IsInitialized())
        throw ENotInitialized(NotInitialized);
    std::vector<MC::UMLClassDiagram> made;
    std::vector<MC::UMLPackage> packages;
    switch (FStyle.Packages) {
    case TOverviewStyle::TPackages::WithClassifiers:
        Collect(target, packages);
        break;
    case TOverviewStyle::TPackages::Listed:
        for (const MC::UMLPackage& package : FPackages)
            if (HasClassifiers(package))
                packages.push_back(package);
        break;
    case TOverviewStyle::TPackages::Every:
        break;
    }
    // The total must be known before the first view is made, as OnViewCreated reports FDone
    // against it.
    FTotal = 0;
    if (FStyle.Packages == TOverviewStyle::TPackages::Every) {
        FTotal = CountClassifiers(target, true);
    } else {
        for (const MC::UMLPackage& package : packages)
            FTotal += CountClassifiers(package, false);
    }
    FDone = 0;
    FRunning = true;
    try {
        if (FStyle.Packages == TOverviewStyle::TPackages::Every) {
            // Only the number of packages is used, the target and packages without classifiers
            // included, so the order of this walk does not matter.
            std::vector<MC::UMLPackage> all;
            for (std::vector<MC::UMLPackage> pending { target }; !pending.empty();) {
                const MC::UMLPackage next = pending.back();
                pending.pop_back();
                all.push_back(next);
                for (const MC::UMLModelElement& element : next.OwnedElements())
                    if (const MC::UMLPackage child = element.As<MC::UMLPackage>())
                        pending.push_back(child);
            }
            MakeDiagramsBelow(target, static_cast<int>(all.size()), made);
        } else {
            const int count = static_cast<int>(packages.size());
            // FRunning is tested between diagrams, so the diagram in hand is still completed and
            // reported before the loop ends. Run then returns those made so far.
            for (int index = 0; index < count && FRunning; ++index) {
                const MC::UMLClassDiagram diagram = MakeDiagram(packages[static_cast<size_t>(index)]);
                made.push_back(diagram);
                if (OnDiagramCreated)
                    OnDiagramCreated(diagram, index + 1, count);
            }
        }
    } catch (...) {
        // Reset on failure too, or FRunning would stay set after Run has ended. The list of
        // diagrams made so far is lost to the caller.
        FTotal = 0;
        FDone = 0;
        FRunning = false;
        throw;
    }
    FTotal = 0;
    FDone = 0;
    FRunning = false;
    return made;
}

void POverviewDiagramCreator::PlaceClassifier(
    const MC::DiagramView& diagramView, const MC::UMLModelElement& element)
{
    // The position is provisional: Finish lays the diagram out later.
    const MC::View view = diagramView.CreateViewOf(element, 0, 0);
    // Counted even when no view was made, so progress still moves on; OnViewCreated may then get
    // an empty handle.
    ++FDone;
    if (OnViewCreated)
        OnViewCreated(view, FDone, FTotal);
    if (!view)
        return;
    const bool showSignature = !HideOperationSignature;
    // Literals follow SuppressAttributes. In the ClassViewsAndSignatures style, enumeration views
    // are handled like other classifier views further down.
    if (const MC::UMLEnumerationView enumeration = view.As<MC::UMLEnumerationView>();
        enumeration && FStyle.ViewOptions != TOverviewStyle::TViewOptions::ClassViewsAndSignatures) {
        enumeration.SetSuppressLiterals(SuppressAttributes);
        enumeration.SetSuppressOperations(SuppressOperations);
        enumeration.SetShowOperationSignature(showSignature);
        return;
    }
    const MC::UMLClassifierView classifier = view.As<MC::UMLClassifierView>();
    switch (FStyle.ViewOptions) {
    case TOverviewStyle::TViewOptions::ClassifierAndEnumerationViews:
        if (!classifier)
            return;
        break;
    // A classifier view that is not a class view keeps the settings it was created with.
    case TOverviewStyle::TViewOptions::ClassAndEnumerationViews:
        if (!classifier || !view.IsKindOf("UMLClassView"))
            return;
        break;
    // Suppression is for class views only, the signature setting for any classifier view. The
    // return keeps the shared calls below from applying all three.
    case TOverviewStyle::TViewOptions::ClassViewsAndSignatures:
        if (view.IsKindOf("UMLClassView") && classifier) {
            classifier.SetSuppressAttributes(SuppressAttributes);
            classifier.SetSuppressOperations(SuppressOperations);
        }
        if (classifier)
            classifier.SetShowOperationSignature(showSignature);
        return;
    }
    // Reached only with a non-empty classifier, as the cases above return otherwise.
    classifier.SetSuppressAttributes(SuppressAttributes);
    classifier.SetSuppressOperations(SuppressOperations);
    classifier.SetShowOperationSignature(showSignature);
}

// Layout comes last, after the diagram is opened and, when PumpEvents is set, pending events have
// had their turn. An OpenDiagram handler replaces the application's own call.
void POverviewDiagramCreator::Finish(const MC::UMLClassDiagram& diagram)
{
    if (OpenDiagram)
        OpenDiagram(diagram);
    else
        FApplication.OpenDiagram(diagram);
    if (PumpEvents)
        PumpEvents();
    diagram.GetDiagramView().LayoutDiagram();
}

MC::UMLClassDiagram POverviewDiagramCreator::MakeDiagram(const MC::UMLPackage& package)
{
    MC::UMLClassDiagram diagram;
    {
        // The bracket covers creating and filling and is closed before Finish, so opening and
        // layout happen outside it. If a call throws, Close is skipped and only the destructor
        // runs.
        std::optional<TUpdateBracket> bracket;
        if (FStyle.BracketEachDiagram)
            bracket.emplace(FApplication);
        diagram = FApplication.GetUMLFactory().CreateClassDiagram(package);
        diagram.SetName(DiagramName(package));
        const MC::DiagramView diagramView = diagram.GetDiagramView();
        for (const MC::UMLModelElement& element : package.OwnedElements()) {
            if (OnElementVisited)
                OnElementVisited(element);
            if (IsClassifier(element))
                PlaceClassifier(diagramView, element);
        }
        if (InheritanceOnly) {
            // Runs from the end so that a deletion does not shift the indexes still to visit.
            // Classifiers without inheritance stay on the diagram here, while MakeDiagramsBelow
            // leaves them out from the start.
            for (int i = diagramView.GetOwnedViewCount() - 1; i >= 0; --i) {
                const MC::View view = diagramView.GetOwnedViewAt(i);
                if (view.IsKindOf("UMLAssociationView") || view.IsKindOf("UMLDependencyView"))
                    FApplication.DeleteView(view);
            }
        }
        if (bracket)
            bracket->Close();
    }
    Finish(diagram);
    return diagram;
}

// A realization counts for its client and, while FRunning is set, for its supplier, so a realized
// interface qualifies as well as the class realizing it.
bool POverviewDiagramCreator::HasInheritance(const MC::UMLModelElement& element) const
{
    if (const MC::UMLGeneralizableElement general = element.As<MC::UMLGeneralizableElement>();
        general && general.GetGeneralizationCount() > 0)
        return true;
    for (const MC::UMLDependency& dependency : element.ClientDependencies())
        if (dependency.IsKindOf("UMLRealization"))
            return true;
    if (!FRunning)
        return false;
    for (const MC::UMLDependency& dependency : element.SupplierDependencies())
        if (dependency.IsKindOf("UMLRealization"))
            return true;
    return false;
}

// Diagrams of sub-packages enter made before their owner's: with two plain sub-packages in the
// target, these are reported as 1 and 2, and the target as 3 of 3.
void POverviewDiagramCreator::MakeDiagramsBelow(
    const MC::UMLPackage& package, int count, std::vector<MC::UMLClassDiagram>& made)
{
    // The C# engine's order: a sub-package's diagram is made while its owner's is being filled.
    if (!FRunning)
        return;
    const MC::UMLClassDiagram diagram = FApplication.GetUMLFactory().CreateClassDiagram(package);
    diagram.SetName(DiagramName(package));
    const MC::DiagramView diagramView = diagram.GetDiagramView();
    for (const MC::UMLModelElement& element : package.OwnedElements()) {
        // On a stop, the diagram being filled is neither added to made nor laid out nor reported.
        if (!FRunning)
            return;
        if (OnElementVisited)
            OnElementVisited(element);
        if (IsClassifier(element)) {
            if (InheritanceOnly && (element.IsKindOf("UMLEnumeration") || !HasInheritance(element)))
                continue;
            PlaceClassifier(diagramView, element);
        } else if (const MC::UMLPackage inner = element.As<MC::UMLPackage>()) {
            MakeDiagramsBelow(inner, count, made);
        }
    }
    // Catches a stop that came while the last element was handled, possibly inside a nested call,
    // which the test at the loop's start would miss.
    if (!FRunning)
        return;
    made.push_back(diagram);
    Finish(diagram);
    if (OnDiagramCreated)
        OnDiagramCreated(diagram, static_cast<int>(made.size()), count);
}

} // namespace kit
