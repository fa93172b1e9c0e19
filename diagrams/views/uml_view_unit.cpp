/*
 * Registers the view classes and then declares their meta-model, checking first that a global
 * meta-model exists, so a missing one leaves the registry untouched.
 */
#include "diagrams/views/uml_view_unit.h"

#include "framework/core/class_registry.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"

void InitializeUMLViews()
{
    PMetaModel* model = GlobalMetaModel();
    if (!model)
        throw EMetaClassifierNotExist("MetaClass not found (NodeView)");
    RegisterUMLViewClasses(GlobalClassRegistry());
    DefineUMLViewMetaModel(*model);
}
