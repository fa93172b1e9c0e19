/*
 * Gathers the views a command affects, then saves and restores the sizes of the nodes among them.
 * The Add methods all end in AddView, which fills FAffectedViews. RememberSizes must follow them:
 * it narrows that set to nodes on a diagram and records widths and heights in the same order.
 * RestoreSizes pairs them again by index, so the set must keep its order in between.
 */
#include "appcore/commands/abstract_command.h"

#include "framework/model/meta_class.h"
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
    // The climb stops at the nearest ancestor that has an owner diagram view; ancestors above it
    // are not added.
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
    // A model without views is stood in for by its direct owner's views, one level up and no
    // further.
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

void PAbstractCommand::AddViewsShowingName(PModel* model)
{
    if (!model || !model->GetMetaClass())
        return;
    // Follows an end only if it is not derived, has another side, and neither side is composite,
    // so links between owner and part are left out.
    const auto linking = [](const PMetaAssociationEnd& end) {
        const PMetaAssociationEnd* other = end.GetOtherSideEnd();
        return !end.IsDerived() && !end.IsComposite() && other && !other->IsComposite();
    };
    // A feature's text is drawn in its classifier's views, a parameter's in its operation's
    // classifier's: the nearest owner that has views shows it.
    const auto add = [this](PElement* element) {
        auto* shown = dynamic_cast<PModel*>(element);
        while (shown && shown->GetViewCount() == 0)
            shown = shown->GetOwner();
        // If the climb runs out of owners, shown is null and AddModelViews ignores it.
        AddModelViews(shown);
    };
    const PSlotLists& slots = model->GetMetaClass()->GetSlotLists();
    for (const PMetaReference* reference : slots.References)
        if (linking(*reference))
            add(model->MOF_GetReference(reference->GetName()));
    for (const PMetaCollection* collection : slots.Collections) {
        if (!linking(*collection))
            continue;
        const std::string& name = collection->GetName();
        const int count = model->MOF_GetCollectionCount(name);
        for (int i = 0; i < count; ++i)
            add(model->MOF_GetCollectionItem(name, i));
    }
}

void PAbstractCommand::RememberSizes()
{
    POrderedSet kept;
    for (PObject* object : FAffectedViews) {
        auto* node = dynamic_cast<PNodeView*>(object);
        if (node && node->GetOwnerDiagramView())
            kept.Add(node);
    }
    // From here on the set holds nothing but node views, which the static_casts here and in
    // RestoreSizes rely on.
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
    // The second bound leaves alone any view that has no saved size, such as one added after
    // RememberSizes.
    for (int i = 0; i < FAffectedViews.GetCount() && i < static_cast<int>(FSavedWidths.size()); ++i) {
        auto* node = static_cast<PNodeView*>(FAffectedViews.GetAt(i));
        const int32_t width = FSavedWidths[static_cast<size_t>(i)];
        const int32_t height = FSavedHeights[static_cast<size_t>(i)];
        node->Update();
        PDiagramView* diagramView = node->GetDiagramView();
        if (diagramView && diagramView->GetCanvas()) {
            node->Arrange(*diagramView->GetCanvas());
            // Set after Arrange, so that the remembered size has the last word over the layout.
            node->SetWidth(width);
            node->SetHeight(height);
        } else {
            GiveBackSize(*node, width, height);
        }
    }
}

// Restores a size where there is no canvas to arrange on. The minimums are lowered first so that
// neither exceeds the size being set: a minimum width of 80 drops to 60 for a saved width of 60,
// but stays 80 for a saved width of 100.
void PAbstractCommand::GiveBackSize(PNodeView& node, int32_t width, int32_t height)
{
    node.SetMinWidth(std::min(node.GetMinWidth(), width));
    node.SetMinHeight(std::min(node.GetMinHeight(), height));
    node.SetWidth(width);
    node.SetHeight(height);
}
