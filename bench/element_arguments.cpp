// The cost of one element argument of an automation call at a growing project (250,000
// classes by default): the program's own wrapper resolved to its element, against the search
// of the class's instances by identity that every argument once cost (and that objects of
// other components still need). Prints microseconds per argument, each the best of a few
// rounds over 1,000 arguments spread over the project.
//
// Usage: element_arguments [class count]

#include "automation/generated/sdk/element.h"
#include "automation/server/automation_server.h"
#include "automation/wrappers/auto_wrapper.h"
#include "framework/declarations/framework_startup.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/com_ptr.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_unit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Arguments = 1000;
constexpr int Rounds = 5;

using Clock = std::chrono::steady_clock;

template <class Body> double BestMicrosecondsPerArgument(Body&& body)
{
    double best = 1e30;
    for (int round = 0; round < Rounds; ++round) {
        const auto start = Clock::now();
        body();
        best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return best / Arguments;
}

} // namespace

int main(int argc, char** argv)
{
    const int classes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 250000;
    CoInitialize(nullptr);
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLAux();
    TAutomationServer::Initialize();

    PMetaModel& metaModel = *GlobalMetaModel();
    auto* project = static_cast<PUMLProject*>(metaModel.CreateInstance("UMLProject"));
    std::vector<PUMLClass*> made;
    made.reserve(static_cast<size_t>(classes));
    for (int i = 0; i < classes; ++i) {
        auto* element = static_cast<PUMLClass*>(metaModel.CreateInstance("UMLClass"));
        element->SetName("Class" + std::to_string(i + 1));
        project->AddOwnedElement(element);
        made.push_back(element);
    }
    std::vector<ComPtr<MORVANE::IElement>> wrappers;
    std::vector<std::string> guids;
    for (int i = 0; i < Arguments; ++i) {
        PUMLClass* element = made[static_cast<size_t>(i) * made.size() / Arguments];
        ComPtr<MORVANE::IElement> wrapper;
        HandOut(element, wrapper.Receive());
        wrappers.push_back(wrapper);
        guids.push_back(element->GetGuid());
    }

    int found = 0;
    const double own = BestMicrosecondsPerArgument([&] {
        for (const auto& wrapper : wrappers)
            found += ResolveElement(wrapper.Get(), "UMLClassifier") != nullptr;
    });
    const PMetaClass* classifier = metaModel.FindMetaClass("UMLClassifier");
    const double search = BestMicrosecondsPerArgument([&] {
        for (const std::string& guid : guids)
            found += classifier->FindInstanceByGuidRecurse(guid) != nullptr;
    });
    std::printf("%d classes, %d arguments: own wrapper %.3f us, search by identity %.1f us per argument "
                "(%.0f times as long)\n",
        classes, Arguments, own, search, search / std::max(own, 1e-9));
    if (found != 2 * Rounds * Arguments) {
        std::fprintf(stderr, "an argument was not found\n");
        return 1;
    }

    wrappers.clear();
    FreeObject(project);
    TAutomationServer::Finalize();
    FinalizeFramework();
    CoUninitialize();
    return 0;
}
