#include "appcore/commands/abstract_command.h"

#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"

#include <algorithm>

MORVANE_DEFINE_CLASS_NO_FACTORY(PAbstractCommand, PCommand)

PAbstractCommand::~PAbstractCommand() = default;

void PAbstractCommand::AddView(PView* view)
{
    if (!view)
        return;
    FAffectedViews.Add(view);
    for (PView* parent = view->GetParent(); parent; parent = parent->GetParent())
        if (parent->GetOwnerDiagramView()) {
            FAffectedViews.Add(parent);
            return;
        }
}

void PAbstractCommand::AddModelViews(PModel* model)
{
    if (!model)
        return;
    if (model->GetViewCount() == 0) {
        if (PModel* owner = model->GetOwner())
            for (int i = 0; i < owner->GetViewCount(); ++i)
                AddView(owner->GetViewAt(i));
        return;
    }
    for (int i = 0; i < model->GetViewCount(); ++i)
        AddView(model->GetViewAt(i));
}

void PAbstractCommand::AddModelsViews(const POrderedSet& models)
{
    for (PObject* object : models)
        AddModelViews(dynamic_cast<PModel*>(object));
}

void PAbstractCommand::AddViews(const POrderedSet& views)
{
    for (PObject* object : views)
        AddView(dynamic_cast<PView*>(object));
}

void PAbstractCommand::RememberSizes()
{
    POrderedSet kept;
    for (PObject* object : FAffectedViews) {
        auto* node = dynamic_cast<PNodeView*>(object);
        if (node && node->GetOwnerDiagramView())
            kept.Add(node);
    }
    FAffectedViews = std::move(kept);
    FSavedWidths.clear();
    FSavedHeights.clear();
    for (PObject* object : FAffectedViews) {
        auto* node = static_cast<PNodeView*>(object);
        FSavedWidths.push_back(node->GetWidth());
        FSavedHeights.push_back(node->GetHeight());
    }
}

void PAbstractCommand::RestoreSizes()
{
    for (int i = 0; i < FAffectedViews.GetCount() && i < static_cast<int>(FSavedWidths.size()); ++i) {
        auto* node = static_cast<PNodeView*>(FAffectedViews.GetAt(i));
        const int32_t width = FSavedWidths[static_cast<size_t>(i)];
        const int32_t height = FSavedHeights[static_cast<size_t>(i)];
        node->Update();
        PDiagramView* diagramView = node->GetDiagramView();
        if (diagramView && diagramView->GetCanvas()) {
            node->Arrange(*diagramView->GetCanvas());
            node->SetWidth(width);
            node->SetHeight(height);
        } else {
            GiveBackSize(*node, width, height);
        }
    }
}

void PAbstractCommand::GiveBackSize(PNodeView& node, int32_t width, int32_t height)
{
    node.SetMinWidth(std::min(node.GetMinWidth(), width));
    node.SetMinHeight(std::min(node.GetMinHeight(), height));
    node.SetWidth(width);
    node.SetHeight(height);
}
