/*
 * Adds the extension classes to the global registry, declares their meta classes in the meta-model
 * that the core start-up made, and then creates the global extension manager. The meta-model is
 * only borrowed here, so shutting down frees the manager and leaves the meta-model to the core.
 */
#include "framework/declarations/extension_unit.h"

#include "framework/core/class_registry.h"
#include "framework/declarations/framework_rows.h"
#include "framework/extensions/constraint.h"
#include "framework/extensions/data_type.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/stereotype.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tag_definition_set.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "framework/model/meta_model_rows.h"

#include <string>

void RegisterExtensionClasses(PClassRegistry& registry)
{
    for (const PClassInfo* cls :
        { &PExtensibleModel::ClassInfo, &PConstraint::ClassInfo, &PTaggedValue::ClassInfo,
            &PProfile::ClassInfo, &PTagDefinition::ClassInfo, &PTagDefinitionSet::ClassInfo,
            &PStereotype::ClassInfo, &PDataType::ClassInfo, &PExtensionManager::ClassInfo })
        registry.RegisterClass(*cls);
}

void DeclareExtensionMetaModel(PMetaModel& model)
{
    // "ExtensibleModel" serves as the mark that all extension rows are in; repeating them is
    // avoided by this test alone.
    if (model.FindMetaClass("ExtensibleModel"))
        return;
    // The rows are checked first, so a failed declaration leaves nothing half made.
    DeclareMetaModelRows(model, ExtensionMetaModelRows());
}

void InitializeExtensions()
{
    RegisterExtensionClasses(GlobalClassRegistry());
    PMetaModel* model = GlobalMetaModel();
    // Without the core start-up there is no global meta-model to extend. The classes are
    // registered by then and stay so after the exception.
    if (!model)
        throw EMetaClassifierNotExist("MetaClass not found (Model)");
    DeclareExtensionMetaModel(*model);
    CreateGlobalExtensionManager();
}

void FinalizeExtensions()
{
    FreeGlobalExtensionManager();
}
