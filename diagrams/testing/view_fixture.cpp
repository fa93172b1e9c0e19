#include "diagrams/testing/view_fixture.h"

#include "diagrams/views/uml_view_unit.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"

void UMLViewTest::SetUp()
{
    UMLDocumentTest::SetUp();
    InitializeUMLViews();
}

std::vector<PMetaClass*> UMLViewTest::ViewClasses() const
{
    std::vector<PMetaClass*> result;
    for (int i = 0; i < MetaModel().GetMetaClassCount(); ++i) {
        PMetaClass* metaClass = MetaModel().GetMetaClassAt(i);
        if (metaClass->IsKindOf("View") && metaClass->GetName().starts_with("UML"))
            result.push_back(metaClass);
    }
    return result;
}
