/*
 * Hands the class infos of the four document classes to a registry, the base PUMLDocument first;
 * the start-up entry merely supplies the global registry.
 */
#include "umlmodel/uml_aux_unit.h"

#include "framework/core/class_registry.h"
#include "umlmodel/uml_model_fragment_document.h"
#include "umlmodel/uml_project_document.h"

void RegisterUMLAuxClasses(PClassRegistry& registry)
{
    for (const PClassInfo* cls : { &PUMLDocument::ClassInfo, &PUMLModelFragmentDocument::ClassInfo,
             &PUMLProjectDocument::ClassInfo, &PUMLUnitDocument::ClassInfo })
        registry.RegisterClass(*cls);
}

void InitializeUMLAux()
{
    RegisterUMLAuxClasses(GlobalClassRegistry());
}
