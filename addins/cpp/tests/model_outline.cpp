/*
 * Turns the model below a namespace into sorted lines of text, so that a test can compare a whole
 * model at once. ModelOutline starts a TOutliner at the root; Namespace and Classifier call each
 * other down the tree and append to the shared Lines, which are sorted at the end. Tagged values
 * are not read, so pointers, default values, const functions and the like must be checked on the
 * elements themselves.
 */
#include "addins/cpp/tests/model_outline.h"

#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_classifier.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_parameter.h"
#include "automation/generated/client/uml_template_parameter.h"

#include <algorithm>

namespace MC = MORVANE::Client;

namespace {

// Collects the lines in the order of the walk. The prefix is fixed at construction from the root,
// so one outliner serves one root.
class TOutliner {
public:
    explicit TOutliner(const MC::UMLNamespace& root)
        : FPrefix(root.GetPathname() + "::")
    {
    }

    std::string Path(const MC::Model& element) const
    {
        // With the root "::Target", the pathname "::Target::Outer::Part" becomes "Outer::Part". An
        // element outside the root keeps its full pathname, which shows a relationship that leaves
        // the outlined part. The "::" that ends the prefix keeps a neighbour such as
        // "::Target2::X" from matching.
        std::string path = element.GetPathname();
        if (path.compare(0, FPrefix.size(), FPrefix) == 0)
            path.erase(0, FPrefix.size());
        return path;
    }

    static const char* Visibility(MORVANE::UMLVisibilityKind visibility)
    {
        switch (visibility) {
        case MORVANE::vkPublic:
            return "public";
        case MORVANE::vkProtected:
            return "protected";
        case MORVANE::vkPrivate:
            return "private";
        default:
            return "package";
        }
    }

    std::string Type(const MC::UMLClassifier& type, const std::string& text) const
    {
        // A classifier wins over the text; the text is used only when the type is null.
        return type ? Path(type) : text;
    }

    void Namespace(const MC::UMLNamespace& scope)
    {
        // Owned elements of other kinds, such as associations, get no line here; relationships are
        // written from the classifier that takes part in them.
        for (const MC::UMLModelElement& element : scope.OwnedElements()) {
            if (element.IsKindOf("UMLPackage")) {
                Lines.push_back("package " + Path(element));
                Namespace(element.As<MC::UMLNamespace>());
            } else if (element.IsKindOf("UMLClassifier")) {
                Classifier(element.As<MC::UMLClassifier>());
            }
        }
    }

    void Classifier(const MC::UMLClassifier& classifier)
    {
        const std::string path = Path(classifier);
        std::string line
            = classifier.GetClassName() + " " + path + " " + Visibility(classifier.GetVisibility());
        if (const std::string stereotype = classifier.GetStereotypeName(); !stereotype.empty())
            line += " <<" + stereotype + ">>";
        // Only a UMLClass is marked abstract, so an interface never carries the word.
        if (classifier.IsKindOf("UMLClass") && classifier.GetIsAbstract())
            line += " abstract";
        Lines.push_back(line);
        // An attribute typed by a classifier comes out as an "end" line, because Feature goes by
        // the type and not by where the feature came from.
        for (const MC::UMLAttribute& attribute : classifier.Attributes())
            Feature(path, attribute.GetName(), attribute.GetType_(), attribute.GetTypeExpression(),
                attribute.GetVisibility(), attribute.GetOwnerScope() == MORVANE::skClassifier,
                attribute.GetChangeability() == MORVANE::ckFrozen);
        // The classifier's own end is only the way to the far one, which has the member's name,
        // type and visibility. A far end that is not navigable is no data member of this class and
        // is left out.
        for (const MC::UMLAssociationEnd& near : classifier.Associations()) {
            const MC::UMLAssociationEnd far = near.GetOtherSide();
            if (far && far.GetIsNavigable())
                Feature(path, far.GetName(), far.GetParticipant(), "", far.GetVisibility(), false,
                    far.GetChangeability() == MORVANE::ckFrozen);
        }
        for (const MC::UMLOperation& operation : classifier.Operations())
            Operation(path, operation);
        if (const auto enumeration = classifier.As<MC::UMLEnumeration>())
            for (const MC::UMLEnumerationLiteral& literal : enumeration.Literals())
                Lines.push_back("literal " + path + "." + literal.GetName());
        if (const auto cls = classifier.As<MC::UMLClass>())
            for (int i = 0; i < cls.GetTemplateParameterCount(); ++i)
                Lines.push_back("template parameter " + path + "." + cls.GetTemplateParameterAt(i).GetName());
        // Written from the child's side only, so each generalization appears once, under the class
        // that names the base.
        for (const MC::UMLGeneralization& generalization : classifier.Generalizations())
            Lines.push_back("generalization " + path + " -> " + Path(generalization.GetParent()));
        // Realizations are client dependencies too and are told apart by kind; friends and
        // synonyms come out as plain "dependency" lines.
        for (const MC::UMLDependency& dependency : classifier.ClientDependencies())
            Lines.push_back(
                std::string(dependency.IsKindOf("UMLRealization") ? "realization " : "dependency ") + path
                + " -> " + Path(dependency.GetSupplier()));
        // A classifier is a namespace as well: this step reaches nested types, as in
        // "Outer::Part".
        Namespace(classifier);
    }

    void Feature(const std::string& owner, const std::string& name, const MC::UMLClassifier& type,
        const std::string& text, MORVANE::UMLVisibilityKind visibility, bool isStatic, bool frozen)
    {
        std::string line = std::string(type ? "end " : "attribute ") + owner + "." + name + " : "
            + Type(type, text) + " " + Visibility(visibility);
        if (isStatic)
            line += " static";
        if (frozen)
            line += " const";
        Lines.push_back(line);
    }

    void Operation(const std::string& owner, const MC::UMLOperation& operation)
    {
        std::string line = "operation " + owner + "." + operation.GetName() + "(";
        std::string result;
        bool first = true;
        for (const MC::UMLParameter& parameter : operation.Parameters()) {
            const std::string type = Type(parameter.GetType_(), parameter.GetTypeExpression());
            // The result is a parameter of its own kind. It is held back until the parenthesis
            // closes, and skipping it before `first` changes keeps the commas right wherever it
            // stands in the list: "count(from : int, at : geo::Point) : int".
            if (parameter.GetDirectionKind() == MORVANE::pdkReturn) {
                if (type != "void")
                    result = " : " + type;
                continue;
            }
            line += (first ? "" : ", ") + parameter.GetName() + " : " + type;
            first = false;
        }
        line += ")" + result + " " + Visibility(operation.GetVisibility());
        if (operation.GetIsAbstract())
            line += " abstract";
        if (operation.GetOwnerScope() == MORVANE::skClassifier)
            line += " static";
        if (const std::string stereotype = operation.GetStereotypeName(); !stereotype.empty())
            line += " <<" + stereotype + ">>";
        Lines.push_back(line);
    }

    std::vector<std::string> Lines;

private:
    std::string FPrefix;
};

} // namespace

std::vector<std::string> ModelOutline(const MC::UMLNamespace& root)
{
    TOutliner outliner(root);
    outliner.Namespace(root);
    // The order is by character code, so capitals come first: "UMLClass" lines precede "attribute"
    // lines. Expected lists in the tests have to be written in this order.
    std::sort(outliner.Lines.begin(), outliner.Lines.end());
    return outliner.Lines;
}

// Every line gets a break, the last one too, and no lines give an empty text. Comparing two joined
// outlines compares the lists.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}
