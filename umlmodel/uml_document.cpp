/*
 * Defines the class information that ties PUMLDocument to its parent PDocument.
 */
#include "umlmodel/uml_document.h"

MORVANE_DEFINE_CLASS(PUMLDocument, PDocument)
