#pragma once

#include "umlmodel/testing/uml_document_fixture.h"
#include "umlmodel/uml_project_document.h"

class PMetaClass;

// The UML model and its documents with the UML views declared on top, as at start-up.
class UMLViewTest : public UMLDocumentTest {
protected:
    void SetUp() override;

    // The 76 view meta classes, in declaration order.
    std::vector<PMetaClass*> ViewClasses() const;
};
