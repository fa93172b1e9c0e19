#pragma once

#include "framework/model/model.h"

class PDiagramView;

// A model element that stands for a diagram; its drawing surface is its diagram view,
// which it owns (the factory makes both together).
class PDiagram : public PModel {
    MORVANE_DECLARE_CLASS_REFERENCE(PDiagram)
public:
    PDiagram();

    bool IsDefaultDiagram() const { return FDefaultDiagram; }
    void SetDefaultDiagram(bool value);

    PDiagramView* GetDiagramView() const { return FDiagramView; }
    // Two-way with the view's Diagram: PDiagramView::SetDiagram stores the new diagram
    // before it calls back here, so the call-back finds the link made and stops.
    void SetDiagramView(PDiagramView* view);

    PModel* GetDiagramOwner() const { return FDiagramOwner; }
    // Leaves the old owner's OwnedDiagrams and owned models, joins the new owner's. An
    // owner that is self or nested in self is ignored.
    void SetDiagramOwner(PModel* owner);

    // The diagram's owner.
    const PElement* GetDocumentHolder() const override;
    // As a model, then the diagram view.
    void Accept(PVisitor& visitor) override;
    // A diagram owns no model elements.
    bool CanContainKind(std::string_view metaClassName) const override;

    MORVANE_DECLARE_REFLECTION

protected:
    ~PDiagram() override;
    void BeforeDestruction() override;

private:
    friend class PModel;

    bool FDefaultDiagram = false;
    PDiagramView* FDiagramView = nullptr;
    PModel* FDiagramOwner = nullptr;
};
