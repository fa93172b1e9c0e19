/*
 * Declares a builder that makes UML elements through one factory handle held in the maker. Calls
 * chain by their results: a package serves as the owner of a class, the class as the owner of an
 * attribute or operation, and the operation takes its parameters and result. Relations come after
 * the elements, since they need the handles of both ends. A generalization, realization, import or
 * template parameter is made without an answer, so a test that wants to look at one has to reach
 * it through the model.
 */
#pragma once

#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_model.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_parameter.h"
#include "automation/generated/client/uml_project.h"

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Builds models for the generators' tests through the program's factory, each element named
// and typed in one call. Visibilities and directions are the program's enumeration values.
class TModelMaker {
public:
    // Explicit, so that a factory handle does not turn into a maker unasked; the handle is taken
    // by value and moved into the member.
    explicit TModelMaker(MORVANE::Client::UMLFactory factory)
        : FFactory(std::move(factory))
    {
    }

    MORVANE::Client::UMLPackage Package(
        const MORVANE::Client::UMLNamespace& owner, std::string_view name) const;
    MORVANE::Client::UMLClass Class(const MORVANE::Client::UMLNamespace& owner, std::string_view name) const;
    MORVANE::Client::UMLInterface Interface(
        const MORVANE::Client::UMLNamespace& owner, std::string_view name) const;
    // The literals are given whole in this call, since the maker has no method that adds one
    // later.
    MORVANE::Client::UMLEnumeration Enumeration(const MORVANE::Client::UMLNamespace& owner,
        std::string_view name, const std::vector<std::string>& literals) const;
    // An attribute typed by text (`type`) or, when given, by a classifier.
    MORVANE::Client::UMLAttribute Attribute(const MORVANE::Client::UMLClassifier& owner,
        std::string_view name, std::string_view type, int visibility = 0) const;
    // The third argument picks the overload: a string literal takes the one above, a classifier's
    // handle this one.
    MORVANE::Client::UMLAttribute Attribute(const MORVANE::Client::UMLClassifier& owner,
        std::string_view name, const MORVANE::Client::UMLClassifier& type, int visibility = 0) const;
    MORVANE::Client::UMLOperation Operation(const MORVANE::Client::UMLClassifier& owner,
        std::string_view name, int visibility = 0, bool abstract = false) const;
    MORVANE::Client::UMLParameter Parameter(const MORVANE::Client::UMLOperation& operation,
        std::string_view name, std::string_view type, int direction = 0) const;
    // Unlike Parameter it takes neither name nor direction; the caller chooses the type's text
    // alone.
    MORVANE::Client::UMLParameter Result(
        const MORVANE::Client::UMLOperation& operation, std::string_view type) const;
    void TemplateParameter(
        const MORVANE::Client::UMLClass& owner, std::string_view name, std::string_view type) const;
    // Parent comes before child here, while Realize takes the realizing client before its
    // supplier. Both ends have the same type, so swapped arguments still compile and turn the
    // relation round.
    void Generalize(const MORVANE::Client::UMLNamespace& owner, const MORVANE::Client::UMLClassifier& parent,
        const MORVANE::Client::UMLClassifier& child) const;
    void Realize(const MORVANE::Client::UMLNamespace& owner, const MORVANE::Client::UMLClassifier& client,
        const MORVANE::Client::UMLClassifier& supplier) const;
    // An association from `from` to the navigable end `name` at `to`; answers that end.
    MORVANE::Client::UMLAssociationEnd Associate(const MORVANE::Client::UMLNamespace& owner,
        const MORVANE::Client::UMLClassifier& from, const MORVANE::Client::UMLClassifier& to,
        std::string_view name, int visibility = 0) const;
    // The same with `from` the composite whole of `to`.
    MORVANE::Client::UMLAssociationEnd Compose(const MORVANE::Client::UMLNamespace& owner,
        const MORVANE::Client::UMLClassifier& from, const MORVANE::Client::UMLClassifier& to,
        std::string_view name, int visibility = 0) const;
    // A dependency stereotyped «import» from `client` to `supplier`.
    void Import(const MORVANE::Client::UMLNamespace& owner, const MORVANE::Client::UMLModelElement& client,
        const MORVANE::Client::UMLModelElement& supplier) const;

private:
    // Takes what Associate and Compose take plus the composite flag. Visibility has no default
    // here, so a caller has to pass its own on.
    MORVANE::Client::UMLAssociationEnd Connect(const MORVANE::Client::UMLNamespace& owner,
        const MORVANE::Client::UMLClassifier& from, const MORVANE::Client::UMLClassifier& to,
        std::string_view name, int visibility, bool composite) const;

    MORVANE::Client::UMLFactory FFactory;
};

} // namespace kit
