/*
 * Builds the global meta-model before a test and afterwards frees the surviving elements, then the
 * model, so that no test sees another's state.
 */
#include "framework/tests/model_fixture.h"

#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"

#include <vector>

void ModelTest::SetUp()
{
    FMetaModel = &CreateGlobalMetaModel();
    DeclareItemModel(*FMetaModel);
}

void ModelTest::TearDown()
{
    // Whatever a test left alive goes with its top owner, which frees its parts.
    std::vector<PElement*> tops;
    // The tops are gathered first and freed later, because freeing alters the instance lists
    // walked here. Owned models are skipped: their owner frees them, and a second free would hit
    // dead memory.
    for (int c = 0; c < FMetaModel->GetMetaClassCount(); ++c) {
        const PMetaClass* metaClass = FMetaModel->GetMetaClassAt(c);
        for (int i = 0; i < metaClass->GetInstanceCount(); ++i) {
            PElement* element = metaClass->GetInstanceAt(i);
            const auto* model = dynamic_cast<const PModel*>(element);
            if (!model || !model->GetOwner())
                tops.push_back(element);
        }
    }
    for (PElement* top : tops)
        FreeObject(top);
    FreeGlobalMetaModel();
}

TItem* ModelTest::NewItem(const std::string& name, TItem* owner, const std::string& metaClass)
{
    // The cast is unchecked, so metaClass must name a class whose instances are TItem.
    auto* item = static_cast<TItem*>(FMetaModel->CreateInstance(metaClass));
    item->SetName(name);
    if (owner)
        owner->AddOwnedElement(item);
    return item;
}
