// Any bytes as clipboard data of both private formats: reading and pasting either gives a
// model or views, nothing, or a clear error, and leaves nothing alive that it made. The
// model it may link to (a project with a package, two classes and an association) is the
// same afterwards.

#include "diagrams/clipboard/clipboard_exceptions.h"
#include "diagrams/clipboard/clipboard_payload.h"
#include "diagrams/views/uml_view_unit.h"
#include "framework/declarations/framework_startup.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/views/view.h"
#include "platform/fuzz/fuzz_files.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_unit.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

int LiveElements()
{
    const PMetaModel& metaModel = *GlobalMetaModel();
    int count = 0;
    for (int c = 0; c < metaModel.GetMetaClassCount(); ++c)
        count += metaModel.GetMetaClassAt(c)->GetInstanceCount();
    return count;
}

template <class T> T* Make(const char* kind, const char* name, const char* guid)
{
    auto* element = static_cast<T*>(GlobalMetaModel()->CreateInstance(kind, guid));
    element->SetName(name);
    return element;
}

// Identities the seeds name, so payloads can point at them.
PUMLProject* MakeProject()
{
    auto* project = Make<PUMLProject>("UMLProject", "Project", "projectAAAAAAAAAAAAAAAAA");
    auto* package = Make<PUMLPackage>("UMLPackage", "Shop", "packageAAAAAAAAAAAAAAAAA");
    auto* order = Make<PUMLClass>("UMLClass", "Order", "orderAAAAAAAAAAAAAAAAAAA");
    auto* customer = Make<PUMLClass>("UMLClass", "Customer", "customerAAAAAAAAAAAAAAAA");
    auto* association = Make<PUMLAssociation>("UMLAssociation", "", "associationAAAAAAAAAAAAA");
    project->AddOwnedElement(package);
    package->AddOwnedElement(order);
    package->AddOwnedElement(customer);
    package->AddOwnedElement(association);
    for (PUMLClass* participant : { order, customer }) {
        auto* end = static_cast<PUMLAssociationEnd*>(GlobalMetaModel()->CreateInstance("UMLAssociationEnd"));
        end->SetParticipant(participant);
        association->AddConnection(end);
    }
    return project;
}

// The project's shape: the counts a paste must not change.
std::string Shape(PUMLProject* project)
{
    std::string shape;
    const auto* package = static_cast<PUMLPackage*>(project->GetOwnedElementAt(0));
    shape += std::to_string(project->GetOwnedModelCount()) + "/"
        + std::to_string(package->GetOwnedModelCount());
    for (int i = 0; i < package->GetOwnedElementCount(); ++i) {
        const auto* element = package->GetOwnedElementAt(i);
        shape += "/" + element->GetName() + ":" + std::to_string(element->GetOwnedModelCount());
        if (const auto* klass = dynamic_cast<const PUMLClassifier*>(element))
            shape += "," + std::to_string(klass->GetAssociationCount()) + ","
                + std::to_string(klass->GetViewCount());
    }
    return shape;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PUMLProject* project = [] {
        InitializeFramework();
        InitializeUMLModel();
        InitializeUMLViews();
        return MakeProject();
    }();
    static const int live = LiveElements();
    static const std::string shape = Shape(project);

    const TClipboardPayload payload = ReadPayload(FuzzBytes(data, size));
    try {
        PObjectPtr<PModel> model = ReadModelPayload(payload.Content, payload.ElementKind);
        if (model && model->GetOwner())
            std::abort();
    } catch (const EClipboardDataError&) {
        // A clear refusal is a right answer to bad data.
    }
    try {
        for (const PObjectPtr<PView>& view : ReadViewsPayload(payload.Content))
            if (view->GetOwnerDiagramView() || view->GetContainerView())
                std::abort();
    } catch (const EClipboardDataError&) {
    }
    if (LiveElements() != live || Shape(project) != shape)
        std::abort();
    return 0;
}
