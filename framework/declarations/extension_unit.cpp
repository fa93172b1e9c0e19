#include "framework/declarations/extension_unit.h"

#include "framework/core/class_registry.h"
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
    if (model.FindMetaClass("ExtensibleModel"))
        return;
    // Checked first, so a failed declaration leaves nothing half made.
    for (const char* required : { "Element", "Model" })
        if (!model.FindMetaClass(required))
            throw EMetaClassifierNotExist(std::string("MetaClass not found (") + required + ")");
    PMetaClass* extensible = model.AddMetaClass(PExtensibleModel::ClassInfo, "ExtensibleModel", true);
    PMetaClass* constraint = model.AddMetaClass(PConstraint::ClassInfo, "Constraint", false);
    PMetaClass* tagged = model.AddMetaClass(PTaggedValue::ClassInfo, "TaggedValue", false);

    model.AddMetaAttribute(extensible, "StereotypeProfile", "String", false, false);
    model.AddMetaAttribute(extensible, "StereotypeName", "String", false, false);
    model.AddMetaCollection(
        extensible, "Constraints", "Constraint", true, false, makComposite, "ConstrainedModel", maeReference);
    model.AddMetaCollection(
        extensible, "TaggedValues", "TaggedValue", true, false, makComposite, "TaggedModel", maeReference);
    model.AddMetaCollection(
        extensible, "ReferencingTags", "TaggedValue", true, false, makNone, "ReferenceValues", maeCollection);

    model.AddMetaAttribute(constraint, "Name", "String", false, false);
    model.AddMetaAttribute(constraint, "Body", "String", false, false);
    model.AddMetaReference(constraint, "ConstrainedModel", "ExtensibleModel", true, false, makNone,
        "Constraints", maeCollection);

    model.AddMetaAttribute(tagged, "ProfileName", "String", true, false);
    model.AddMetaAttribute(tagged, "TagDefinitionSetName", "String", true, false);
    model.AddMetaAttribute(tagged, "Name", "String", true, false);
    model.AddMetaAttribute(tagged, "DataValue", "String", false, false);
    model.AddMetaReference(
        tagged, "TaggedModel", "ExtensibleModel", true, false, makNone, "TaggedValues", maeCollection);
    model.AddMetaCollection(
        tagged, "ReferenceValues", "ExtensibleModel", true, false, makNone, "ReferencingTags", maeCollection);

    model.SetSuperclass("Model", "ExtensibleModel");
    model.SetSuperclass("Element", "Constraint");
    model.SetSuperclass("Element", "TaggedValue");
}

void InitializeExtensions()
{
    RegisterExtensionClasses(GlobalClassRegistry());
    PMetaModel* model = GlobalMetaModel();
    if (!model)
        throw EMetaClassifierNotExist("MetaClass not found (Model)");
    DeclareExtensionMetaModel(*model);
    CreateGlobalExtensionManager();
}

void FinalizeExtensions()
{
    FreeGlobalExtensionManager();
}
