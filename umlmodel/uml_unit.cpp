#include "umlmodel/uml_unit.h"

#include "framework/class_registry.h"
#include "framework/meta_exceptions.h"
#include "framework/meta_model.h"

void InitializeUMLModel()
{
    PMetaModel* model = GlobalMetaModel();
    if (!model)
        throw EMetaClassifierNotExist("MetaClass not found (ExtensibleModel)");
    RegisterUMLClasses(GlobalClassRegistry());
    DefineUMLMetaModel(*model);
}
