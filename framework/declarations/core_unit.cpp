/*
 * Brings up the core in two steps: the class descriptors go into the global registry, then the
 * global meta-model is created and filled from the core rows. Shutting down frees only the
 * meta-model; the class registrations are left as they are.
 */
#include "framework/declarations/core_unit.h"

#include "framework/core/class_registry.h"
#include "framework/declarations/framework_rows.h"
#include "framework/model/diagram.h"
#include "framework/model/document.h"
#include "framework/model/meta_model.h"
#include "framework/model/meta_model_rows.h"
#include "framework/views/diagram_view.h"

void RegisterCoreClasses(PClassRegistry& registry)
{
    for (const PClassInfo* cls :
        { &PElement::ClassInfo, &PModel::ClassInfo, &PView::ClassInfo, &PDiagram::ClassInfo,
            &PDiagramView::ClassInfo, &PMetaElement::ClassInfo, &PMetaClassifier::ClassInfo,
            &PMetaSlot::ClassInfo, &PMetaAttribute::ClassInfo, &PMetaAssociationEnd::ClassInfo,
            &PMetaReference::ClassInfo, &PMetaCollection::ClassInfo, &PMetaClass::ClassInfo,
            &PMetaLiteral::ClassInfo, &PMetaEnumeration::ClassInfo, &PMetaPrimitiveType::ClassInfo,
            &PMetaDataType::ClassInfo, &PMetaModel::ClassInfo, &PDocument::ClassInfo })
        registry.RegisterClass(*cls);
}

void DeclareCoreMetaModel(PMetaModel& model)
{
    // One name stands for the whole set: a model that has "Element" gets none of the rows,
    // whatever else it may lack.
    if (model.FindMetaClass("Element"))
        return;
    DeclareMetaModelRows(model, CoreMetaModelRows());
}

void InitializeCore()
{
    RegisterCoreClasses(GlobalClassRegistry());
    DeclareCoreMetaModel(CreateGlobalMetaModel());
}

void FinalizeCore()
{
    FreeGlobalMetaModel();
}
