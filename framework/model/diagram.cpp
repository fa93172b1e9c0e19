/*
 * Ties a diagram to its view and to the model that owns it. Both links are two-way, and
 * destruction lets go of them after the inherited step has run.
 */
#include "framework/model/diagram.h"

#include "framework/model/element_cast.h"
#include "framework/views/diagram_view.h"
#include "platform/rtl/conversions.h"

MORVANE_DEFINE_CLASS(PDiagram, PModel)

PDiagram::PDiagram() = default;

PDiagram::~PDiagram() = default;

void PDiagram::BeforeDestruction()
{
    PModel::BeforeDestruction();
    // Without a declaration behind them the ends are only let go.
    SetDiagramOwner(nullptr);
    SetDiagramView(nullptr);
}

void PDiagram::SetDefaultDiagram(bool value)
{
    if (value != FDefaultDiagram)
        FDefaultDiagram = value;
}

void PDiagram::SetDiagramView(PDiagramView* view)
{
    if (view == FDiagramView)
        return;
    PDiagramView* old = FDiagramView;
    // Stored before either view is told, so a call back with the same view returns at the first
    // test.
    FDiagramView = view;
    // An old view that already points to another diagram keeps that link.
    if (old && old->GetDiagram() == this)
        old->SetDiagram(nullptr);
    if (view)
        view->SetDiagram(this);
}

void PDiagram::SetDiagramOwner(PModel* owner)
{
    // Refused before the old owner lets go, so the diagram is never left without one.
    if (owner == FDiagramOwner || (owner && owner->ClosesCycle(this)))
        return;
    // FDiagramOwner is not assigned here: recording it is left to the owner's add and remove,
    // which PModel can do as a friend.
    if (FDiagramOwner)
        FDiagramOwner->RemoveOwnedDiagram(this);
    if (owner)
        owner->AddOwnedDiagram(this);
}

const PElement* PDiagram::GetDocumentHolder() const
{
    return FDiagramOwner;
}

void PDiagram::Accept(PVisitor& visitor)
{
    PModel::Accept(visitor);
    if (FDiagramView)
        FDiagramView->Accept(visitor);
}

bool PDiagram::CanContainKind(std::string_view) const
{
    return false;
}
