/*
 * Runs the start-up steps of the UML model against the global class registry and meta-model.
 */
#include "umlmodel/uml_unit.h"

#include "framework/core/class_registry.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"

void InitializeUMLModel()
{
    PMetaModel* model = GlobalMetaModel();
    // Checked before the registration, so this failure leaves the class registry untouched.
    if (!model)
        throw EMetaClassifierNotExist("MetaClass not found (ExtensibleModel)");
    RegisterUMLClasses(GlobalClassRegistry());
    DefineUMLMetaModel(*model);
}
