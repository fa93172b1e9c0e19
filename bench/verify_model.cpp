// A model of classes (10,000 by default) in packages of 100, each class with 3 attributes and
// 2 operations of 2 parameters, associated with the class ten places on, every class
// specialising the one before it (one inheritance chain through the whole model, the worst
// case for the cycle rule, with a two-class cycle every 1,000 classes), and for every tenth
// class a state machine (initial, three states, a final state, a history and five
// transitions with triggers) and a collaboration with three roles and an interaction of
// five messages. The whole model is verified against all 38 rules, at a quarter, half and
// the full size, best of a few runs each.
//
// Printed: elements, failures, the time of a run, its time per element (flat when the run
// is linear in the model), and its ratio to a bare walk that hands every element of each
// rule's meta class to a check that only answers true.
//
// Usage: verify_model [class count]

#include "appcore/verifier/uml_verifier.h"
#include "appcore/verifier/verifier_rules.h"
#include "framework/declarations/framework_startup.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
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

using Clock = std::chrono::steady_clock;

template <class T> T* Make(const char* metaClass, const std::string& name)
{
    auto* element = static_cast<T*>(GlobalMetaModel()->CreateInstance(metaClass));
    element->SetName(name);
    return element;
}

void AddMachine(PUMLClass* context, int index)
{
    auto* machine = Make<PUMLStateMachine>("UMLStateMachine", "machine" + std::to_string(index));
    machine->SetContext(context);
    auto* top = Make<PUMLCompositeState>("UMLCompositeState", "top");
    machine->SetTop(top);
    auto vertex = [&](PUMLStateVertex* v) {
        top->AddSubvertex(v);
        return v;
    };
    auto* initial = static_cast<PUMLPseudostate*>(vertex(Make<PUMLPseudostate>("UMLPseudostate", "")));
    initial->SetPseudostateKind(pkInitial);
    auto* history = static_cast<PUMLPseudostate*>(vertex(Make<PUMLPseudostate>("UMLPseudostate", "")));
    history->SetPseudostateKind(pkShallowHistory);
    std::vector<PUMLStateVertex*> states;
    for (int s = 0; s < 3; ++s)
        states.push_back(vertex(Make<PUMLSimpleState>("UMLSimpleState", "s" + std::to_string(s))));
    PUMLStateVertex* final = vertex(Make<PUMLFinalState>("UMLFinalState", "end"));
    const std::pair<PUMLStateVertex*, PUMLStateVertex*> edges[] = { { initial, states[0] },
        { states[0], states[1] }, { states[1], states[2] }, { states[2], final }, { history, states[1] } };
    for (const auto& [source, target] : edges) {
        auto* transition = Make<PUMLTransition>("UMLTransition", "");
        machine->AddTransition(transition);
        transition->SetSource(source);
        transition->SetTarget(target);
        if (source != initial && source != history)
            transition->AddTrigger(Make<PUMLSignalEvent>("UMLSignalEvent", "go"));
    }
}

void AddInteraction(PUMLPackage* package, int index)
{
    auto* collaboration
        = Make<PUMLCollaboration>("UMLCollaboration", "collaboration" + std::to_string(index));
    package->AddOwnedElement(collaboration);
    std::vector<PUMLClassifierRole*> roles;
    for (int r = 0; r < 3; ++r) {
        roles.push_back(Make<PUMLClassifierRole>("UMLClassifierRole", "role" + std::to_string(r)));
        collaboration->AddOwnedElement(roles.back());
    }
    auto* interaction = Make<PUMLInteraction>("UMLInteraction", "interaction");
    interaction->SetContext(collaboration);
    for (int m = 0; m < 5; ++m) {
        auto* message = Make<PUMLMessage>("UMLMessage", "m" + std::to_string(m));
        interaction->AddMessage(message);
        message->SetSender(roles[static_cast<size_t>(m % 3)]);
        message->SetReceiver(roles[static_cast<size_t>((m + 1) % 3)]);
    }
}

PUMLProject* Build(int classes)
{
    auto* project = Make<PUMLProject>("UMLProject", "Project");
    std::vector<PUMLClass*> made;
    PUMLPackage* package = nullptr;
    for (int i = 0; i < classes; ++i) {
        if (i % 100 == 0) {
            package = Make<PUMLPackage>("UMLPackage", "package" + std::to_string(i / 100));
            project->AddOwnedElement(package);
        }
        auto* c = Make<PUMLClass>("UMLClass", "Class" + std::to_string(i));
        package->AddOwnedElement(c);
        for (int a = 0; a < 3; ++a)
            c->AddAttribute(Make<PUMLAttribute>("UMLAttribute", "attribute" + std::to_string(a)));
        for (int o = 0; o < 2; ++o) {
            auto* operation = Make<PUMLOperation>("UMLOperation", "operation" + std::to_string(o));
            c->AddOperation(operation);
            for (int p = 0; p < 2; ++p)
                operation->AddParameter(Make<PUMLParameter>("UMLParameter", "p" + std::to_string(p)));
        }
        if (i > 0) {
            auto* generalization = Make<PUMLGeneralization>("UMLGeneralization", "");
            package->AddOwnedElement(generalization);
            generalization->SetChild(c);
            generalization->SetParent(made.back());
            if (i % 1000 == 999) {
                auto* back = Make<PUMLGeneralization>("UMLGeneralization", "");
                package->AddOwnedElement(back);
                back->SetChild(made.back());
                back->SetParent(c);
            }
        }
        if (i % 10 == 0) {
            AddMachine(c, i);
            AddInteraction(package, i);
        }
        made.push_back(c);
    }
    for (size_t i = 0; i + 10 < made.size(); ++i) {
        auto* association = Make<PUMLAssociation>("UMLAssociation", "");
        made[i]->GetNamespace()->AddOwnedElement(association);
        for (PUMLClass* participant : { made[i], made[i + 10] }) {
            auto* end = Make<PUMLAssociationEnd>("UMLAssociationEnd", "end" + participant->GetName());
            association->AddConnection(end);
            end->SetParticipant(participant);
        }
    }
    return project;
}

double Best(PUMLVerifier& verifier)
{
    double best = 1e9;
    for (int run = 0; run < Runs; ++run) {
        const auto start = Clock::now();
        verifier.Verify();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const int classes = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    InitializeFramework();
    InitializeUMLModel();

    PUMLVerifier verifier;
    RegisterVerifierRules(verifier);
    PUMLVerifier bare;
    for (int i = 0; i < verifier.GetRuleCount(); ++i)
        bare.AddRule(verifier.GetRuleAt(i)->MetaClassName, "", [](PElement*) { return true; });

    std::printf("verify_model: all %d rules, best of %d runs\n", verifier.GetRuleCount(), Runs);
    std::printf("  %8s %9s %9s %9s %12s %12s\n", "classes", "elements", "failures", "time s", "ns/element",
        "to bare walk");
    for (const int size : { classes / 4, classes / 2, classes }) {
        PUMLProject* project = Build(size);
        const int elements = GlobalMetaModel()->FindMetaClass("Element")->GetInclusiveInstanceCount();
        const double time = Best(verifier);
        const double walk = Best(bare);
        std::printf("  %8d %9d %9d %9.3f %12.1f %12.1f\n", size, elements, verifier.GetFailedCount(), time,
            time / elements * 1e9, time / walk);
        FreeObject(project);
    }
    FinalizeFramework();
    return 0;
}
