#include "framework/declarations/core_unit.h"

#include "framework/core/class_registry.h"
#include "framework/model/diagram.h"
#include "framework/model/document.h"
#include "framework/model/meta_model.h"
#include "framework/views/diagram_view.h"

void RegisterCoreClasses(PClassRegistry& registry)
{
    for (const PClassInfo* cls :
        { &PElement::ClassInfo, &PModel::ClassInfo, &PView::ClassInfo, &PDiagram::ClassInfo,
            &PDiagramView::ClassInfo, &PMetaElement::ClassInfo, &PMetaClassifier::ClassInfo,
            &PMetaSlot::ClassInfo, &PMetaAttribute::ClassInfo, &PMetaAssociationEnd::ClassInfo,
            &PMetaReference::ClassInfo, &PMetaCollection::ClassInfo, &PMetaClass::ClassInfo,
            &PMetaLiteral::ClassInfo, &PMetaEnumeration::ClassInfo, &PMetaPrimitiveType::ClassInfo,
            &PMetaDataType::ClassInfo, &PMetaModel::ClassInfo, &PDocument::ClassInfo })
        registry.RegisterClass(*cls);
}

void DeclareCoreMetaModel(PMetaModel& model)
{
    if (model.FindMetaClass("Element"))
        return;
    PMetaClass* element = model.AddMetaClass(PElement::ClassInfo, "Element", true);
    PMetaClass* modelClass = model.AddMetaClass(PModel::ClassInfo, "Model", true);
    PMetaClass* view = model.AddMetaClass(PView::ClassInfo, "View", true);
    PMetaClass* diagram = model.AddMetaClass(PDiagram::ClassInfo, "Diagram", true);
    PMetaClass* diagramView = model.AddMetaClass(PDiagramView::ClassInfo, "DiagramView", true);

    model.AddMetaAttribute(element, "Tag", "String", false, false);

    model.AddMetaAttribute(modelClass, "Name", "String", false, false);
    model.AddMetaAttribute(modelClass, "Documentation", "String", false, false);
    model.AddMetaAttribute(modelClass, "Attachments", "String", true, false);
    model.AddMetaAttribute(modelClass, "Pathname", "String", true, true);
    model.AddMetaCollection(modelClass, "Views", "View", false, false, makNone, "Model", maeReference);
    model.AddMetaCollection(
        modelClass, "OwnedDiagrams", "Diagram", false, false, makComposite, "DiagramOwner", maeReference);

    model.AddMetaAttribute(view, "LineColor", "String", false, false, "clBlack");
    model.AddMetaAttribute(view, "FillColor", "String", false, false, "clWhite");
    model.AddMetaAttribute(view, "FontFace", "String", false, false, "Tahoma");
    model.AddMetaAttribute(view, "FontSize", "Integer", false, false, "8");
    model.AddMetaAttribute(view, "FontColor", "String", false, false, "clBlack");
    model.AddMetaAttribute(view, "FontStyle", "Integer", true, false, "0");
    model.AddMetaAttribute(view, "Visible", "Boolean", true, false, "True");
    model.AddMetaAttribute(view, "Enabled", "Boolean", true, false, "True");
    model.AddMetaAttribute(view, "Selected", "Boolean", false, true, "False");
    model.AddMetaReference(view, "Model", "Model", false, false, makNone, "Views", maeCollection);
    model.AddMetaReference(
        view, "OwnerDiagramView", "DiagramView", false, false, makNone, "OwnedViews", maeCollection);
    model.AddMetaReference(
        view, "ContainerView", "View", false, false, makNone, "ContainedViews", maeCollection);
    model.AddMetaCollection(
        view, "ContainedViews", "View", false, false, makComposite, "ContainerView", maeReference);

    model.AddMetaAttribute(diagram, "DefaultDiagram", "Boolean", false, false, "False");
    model.AddMetaReference(
        diagram, "DiagramOwner", "Model", false, false, makNone, "OwnedDiagrams", maeCollection);
    model.AddMetaReference(
        diagram, "DiagramView", "DiagramView", true, false, makComposite, "Diagram", maeReference);

    model.AddMetaCollection(diagramView, "SelectedViews", "View", true, true, makNone, "", maeReference);
    model.AddMetaReference(
        diagramView, "Diagram", "Diagram", true, false, makNone, "DiagramView", maeReference);
    model.AddMetaCollection(
        diagramView, "OwnedViews", "View", false, false, makComposite, "OwnerDiagramView", maeReference);

    model.SetSuperclass("Element", "Model");
    model.SetSuperclass("Element", "View");
    model.SetSuperclass("Model", "Diagram");
    model.SetSuperclass("View", "DiagramView");
}

void InitializeCore()
{
    RegisterCoreClasses(GlobalClassRegistry());
    DeclareCoreMetaModel(CreateGlobalMetaModel());
}

void FinalizeCore()
{
    FreeGlobalMetaModel();
}
