/*
 * Registers the four document classes by walking a fixed list of their class infos, with
 * PUMLDocument ahead of the others; start-up passes in the global registry.
 */
#include "umlmodel/uml_document_unit.h"

#include "framework/class_registry.h"
#include "umlmodel/uml_model_fragment_document.h"
#include "umlmodel/uml_project_document.h"

void RegisterUMLDocumentClasses(PClassRegistry& registry)
{
    for (const PClassInfo* cls : {&PUMLDocument::ClassInfo, &PUMLUnitDocument::ClassInfo,
                                  &PUMLProjectDocument::ClassInfo, &PUMLModelFragmentDocument::ClassInfo})
        registry.RegisterClass(*cls);
}

void InitializeUMLDocuments() { RegisterUMLDocumentClasses(GlobalClassRegistry()); }
