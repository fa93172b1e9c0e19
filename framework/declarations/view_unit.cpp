/*
 * Registers the view classes and adds their meta classes to the global meta-model, which must
 * already hold the core's "View". It creates no global object of its own, so there is no matching
 * shut-down step here.
 */
#include "framework/declarations/view_unit.h"

#include "framework/core/class_registry.h"
#include "framework/declarations/framework_rows.h"
#include "framework/model/meta_model.h"
#include "framework/model/meta_model_rows.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/label_view.h"
#include "framework/views/node_label_view.h"
#include "platform/rtl/exceptions.h"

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
    // "NodeView" stands for all the view rows, so a second declaration ends here.
    if (model.FindMetaClass("NodeView"))
        return;
    DeclareMetaModelRows(model, ViewMetaModelRows());
}

void InitializeViews()
{
    RegisterViewClasses(GlobalClassRegistry());
    PMetaModel* model = GlobalMetaModel();
    // Both a missing meta-model and one without the core are refused before any row is declared;
    // the class registrations made above remain.
    if (!model || !model->FindMetaClass("View"))
        throw Exception("The view kinds are declared after the framework core");
    DeclareViewMetaModel(*model);
}
