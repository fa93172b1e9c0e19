#pragma once

#include "appcore/commands/abstract_change_views_command.h"
#include "framework/drawing/points.h"
#include "platform/device/rect.h"

#include <cstdint>

class PDiagramView;
class PEdgeView;
class PNodeView;
class PParasiticView;

// The commands that change where views are and how edges run, each giving back the exact
// earlier geometry on undo.

// Views moved by an offset, with the loops of the moved node views: edges between two moved
// nodes follow their ends when arranged, a loop would not.
class PMoveViewsCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PMoveViewsCommand)
public:
    void Initialize(PDiagramView* diagramView, const POrderedSet& views, int32_t dx, int32_t dy);

    // Something to move, by something.
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PMoveViewsCommand() override;

private:
    void MoveAll(int32_t dx, int32_t dy);

    PDiagramView* FDiagramView = nullptr;
    int32_t FDx = 0;
    int32_t FDy = 0;
};

// A label moved around its host: its angle and distance.
class PMoveParasiticViewCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PMoveParasiticViewCommand)
public:
    void Initialize(PParasiticView* view, double alpha, double distance);

    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PMoveParasiticViewCommand() override;

private:
    void Place(double alpha, double distance);

    PParasiticView* FView = nullptr;
    double FOldAlpha = 0;
    double FNewAlpha = 0;
    double FOldDistance = 0;
    double FNewDistance = 0;
};

// A node view given a new rectangle (left, top, right, bottom).
class PResizeNodeCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PResizeNodeCommand)
public:
    void Initialize(PNodeView* nodeView, const TRect& rect);

    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PResizeNodeCommand() override;

private:
    void Place(const TRect& rect);

    PNodeView* FNodeView = nullptr;
    TRect FOldRect {};
    TRect FNewRect {};
};

// An edge view given a new route.
class PReshapeEdgeCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PReshapeEdgeCommand)
public:
    void Initialize(PEdgeView* edgeView, const PPoints& points);

    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PReshapeEdgeCommand() override;

private:
    PEdgeView* FEdgeView = nullptr;
    PPoints FOldPoints;
    PPoints FNewPoints;
};
