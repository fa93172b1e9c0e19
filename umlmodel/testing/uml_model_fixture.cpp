/*
 * Runs the framework and UML start-up for each test and frees what the test created before
 * shutting down again. Elements are remembered by Guid, not by pointer, so one that a test or an
 * owner has freed is simply not found at the end.
 */
#include "umlmodel/testing/uml_model_fixture.h"

#include "framework/declarations/framework_startup.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "umlmodel/uml_unit.h"

void UMLModelTest::SetUp()
{
    InitializeFramework();
    InitializeUMLModel();
}

void UMLModelTest::TearDown()
{
    // Only the elements nothing owns: freeing them frees their parts.
    std::vector<PElement*> top;
    for (const std::string& guid : FGuids)
        if (PElement* element = MetaModel().FindInstanceByGuid(guid)) {
            // An element that is no PModel has no owner to ask for and counts as a top one.
            auto* model = dynamic_cast<PModel*>(element);
            if (!model || !model->GetOwner())
                top.push_back(element);
        }
    // Starts only when the list is complete, so no owner is looked up while elements disappear.
    for (PElement* element : top)
        FreeObject(element);
    FinalizeFramework();
}

PElement* UMLModelTest::NewElement(const std::string& metaClassName)
{
    PElement* element = MetaModel().CreateInstance(metaClassName);
    FGuids.push_back(element->GetGuid());
    return element;
}

PMetaModel& UMLModelTest::MetaModel() const
{
    return *GlobalMetaModel();
}

std::vector<std::string> UMLModelTest::MetaClassNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < MetaModel().GetMetaClassCount(); ++i)
        names.push_back(MetaModel().GetMetaClassAt(i)->GetName());
    return names;
}

bool UMLModelTest::IsAlive(const std::string& guid) const
{
    return MetaModel().FindInstanceByGuid(guid) != nullptr;
}
