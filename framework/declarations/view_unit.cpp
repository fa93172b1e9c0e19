#include "framework/declarations/view_unit.h"

#include "framework/core/class_registry.h"
#include "framework/model/meta_model.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/label_view.h"
#include "framework/views/node_label_view.h"
#include "platform/rtl/exceptions.h"

#include <utility>

void RegisterViewClasses(PClassRegistry& registry)
{
    for (const PClassInfo* cls :
        { &PNodeView::ClassInfo, &PEdgeView::ClassInfo, &PLabelView::ClassInfo, &PParasiticView::ClassInfo,
            &PNodeParasiticView::ClassInfo, &PEdgeParasiticView::ClassInfo, &PNodeLabelView::ClassInfo,
            &PEdgeLabelView::ClassInfo, &PNodeNodeView::ClassInfo, &PEdgeNodeView::ClassInfo })
        registry.RegisterClass(*cls);
}

void DeclareViewMetaModel(PMetaModel& model)
{
    if (model.FindMetaClass("NodeView"))
        return;
    PMetaEnumeration* lineStyle = model.AddMetaEnumeration("LineStyleKind");
    model.AddMetaLiteral(lineStyle, "lsRectilinear");
    model.AddMetaLiteral(lineStyle, "lsOblique");
    PMetaEnumeration* edgePosition = model.AddMetaEnumeration("EdgePositionKind");
    model.AddMetaLiteral(edgePosition, "epHead");
    model.AddMetaLiteral(edgePosition, "epMiddle");
    model.AddMetaLiteral(edgePosition, "epTail");
    model.AddMetaDataType("Points");

    PMetaClass* nodeView = model.AddMetaClass(PNodeView::ClassInfo, "NodeView", true);
    PMetaClass* edgeView = model.AddMetaClass(PEdgeView::ClassInfo, "EdgeView", true);
    PMetaClass* labelView = model.AddMetaClass(PLabelView::ClassInfo, "LabelView", false);
    PMetaClass* parasiticView = model.AddMetaClass(PParasiticView::ClassInfo, "ParasiticView", true);
    PMetaClass* nodeParasiticView
        = model.AddMetaClass(PNodeParasiticView::ClassInfo, "NodeParasiticView", true);
    PMetaClass* edgeParasiticView
        = model.AddMetaClass(PEdgeParasiticView::ClassInfo, "EdgeParasiticView", true);
    PMetaClass* nodeLabelView = model.AddMetaClass(PNodeLabelView::ClassInfo, "NodeLabelView", false);
    PMetaClass* edgeLabelView = model.AddMetaClass(PEdgeLabelView::ClassInfo, "EdgeLabelView", false);
    model.AddMetaClass(PNodeNodeView::ClassInfo, "NodeNodeView", true);
    model.AddMetaClass(PEdgeNodeView::ClassInfo, "EdgeNodeView", true);

    for (const char* name : { "Left", "Top", "Width", "Height" })
        model.AddMetaAttribute(nodeView, name, "Integer", false, false);
    // Computed by the views, so neither saved nor loaded.
    model.AddMetaAttribute(nodeView, "MinWidth", "Integer", true, true);
    model.AddMetaAttribute(nodeView, "MinHeight", "Integer", true, true);
    model.AddMetaAttribute(nodeView, "AutoResize", "Boolean", false, false);

    model.AddMetaAttribute(edgeView, "LineStyle", "LineStyleKind", false, false, "lsOblique");
    model.AddMetaAttribute(edgeView, "Points", "Points", true, false);
    model.AddMetaReference(edgeView, "Head", "View", true, false, makNone, "", maeReference);
    model.AddMetaReference(edgeView, "Tail", "View", true, false, makNone, "", maeReference);

    model.AddMetaAttribute(labelView, "Text", "String", true, false);

    model.AddMetaAttribute(parasiticView, "Alpha", "Real", false, false);
    model.AddMetaAttribute(parasiticView, "Distance", "Real", false, false);

    model.AddMetaReference(nodeParasiticView, "HostNode", "NodeView", true, false, makNone, "", maeReference);

    // A new view starts at epHead, so the files keep epMiddle as their default.
    model.AddMetaAttribute(edgeParasiticView, "EdgePosition", "EdgePositionKind", true, false, "epMiddle");
    model.AddMetaReference(edgeParasiticView, "HostEdge", "EdgeView", true, false, makNone, "", maeReference);

    model.AddMetaAttribute(edgeLabelView, "Text", "String", true, false);
    model.AddMetaAttribute(nodeLabelView, "Text", "String", true, false);

    for (const auto& [super, sub] : { std::pair { "View", "NodeView" }, { "View", "EdgeView" },
             { "NodeView", "LabelView" }, { "NodeView", "ParasiticView" },
             { "ParasiticView", "NodeParasiticView" }, { "ParasiticView", "EdgeParasiticView" },
             { "NodeParasiticView", "NodeLabelView" }, { "EdgeParasiticView", "EdgeLabelView" },
             { "NodeParasiticView", "NodeNodeView" }, { "EdgeParasiticView", "EdgeNodeView" } })
        model.SetSuperclass(super, sub);
}

void InitializeViews()
{
    RegisterViewClasses(GlobalClassRegistry());
    PMetaModel* model = GlobalMetaModel();
    if (!model || !model->FindMetaClass("View"))
        throw Exception("The view kinds are declared after the framework core");
    DeclareViewMetaModel(*model);
}
