#pragma once

#include "automation/generated/sdk/points.h"
#include "automation/wrappers/auto_frame.h"
#include "framework/core/free_notification.h"
#include "framework/drawing/points.h"

class PEdgeView;

// IPoints: the bend points of one edge view, edited one change at a time or collected in a
// buffer between BeginUpdate and EndUpdate and committed as one reshape. Made by the edge
// view's wrapper on the first Points read and shared by every client of that edge. It holds
// the edge without owning it; once the edge is freed every member fails.
class PPointsAuto final : public PAutoFrame<MORVANE::IPoints>, private PFreeNotificationListener {
public:
    explicit PPointsAuto(PEdgeView& edge);
    ~PPointsAuto() override;

    HRESULT ClearPoints() override;
    HRESULT AddPoint(int32_t X, int32_t Y) override;
    HRESULT InsertPoint(int32_t Index, int32_t X, int32_t Y) override;
    HRESULT DeletePoint(int32_t Index) override;
    HRESULT BeginUpdate() override;
    HRESULT EndUpdate() override;
    HRESULT GetPointX(int32_t Index, int32_t* ReturnValue) override;
    HRESULT GetPointY(int32_t Index, int32_t* ReturnValue) override;
    HRESULT GetPointCount(int32_t* ReturnValue) override;

private:
    void ObjectFreed(PObject* object) noexcept override;
    PEdgeView& Edge() const;
    // What the reads see: the buffer inside an update, the edge's own points outside.
    const PPoints& Shown() const;
    // Outside an update the edit is made on a copy of the edge's points and committed, and the
    // buffer follows the edge; inside one the edit stays in the buffer.
    template <class Edit> void EditPoints(Edit&& edit);
    // The edge takes the points as one undoable change; fewer than two are refused.
    void Commit(const PPoints& points);
    TPoint PointAt(int32_t index) const;

    PEdgeView* FEdge;
    PPoints FBuffer;
    bool FUpdating = false;
};
